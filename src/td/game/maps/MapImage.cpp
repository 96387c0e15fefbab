/*
 * Builds the battlefield's backdrop as one container of pictures laid out by their own heights.
 * The constructor looks the pictures up in the map's atlas, stacks them from the top down and adds
 * those it found. isTouched() and dispose() then work on the same stored pointers, so each has to
 * allow for a null one.
 */
#include "td/game/maps/MapImage.h"

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::game::maps {
namespace {

std::shared_ptr<platform::Image> picture(const std::string& atlas, const char* name) {
    auto texture = Resources::getTexture(atlas, name);
    return texture ? platform::Image::create(texture) : nullptr;
}

float heightOf(const std::shared_ptr<platform::Image>& image) {
    return image ? image->height() : 0.0f;
}

}  // namespace

std::string MapImage::atlasName(std::uint32_t id) {
    return "map" + utils::TextUtils::leadingZero(id) + "a";
}

MapImage::MapImage(std::uint32_t id) {
    std::string atlas = atlasName(id);
    top_ = picture(atlas, "top");
    center_ = picture(atlas, "center");
    bottom_ = picture(atlas, "bottom");
    bottomLine_ = picture(atlas, "bottomLine");
    bottomLine2_ = picture(atlas, "bottomLine");
    // A missing picture counts as height 0, so the parts below it move up. Heights 400, 500 and
    // 380 give centerY 400, bottomY 900 and lineY 1280.
    float centerY = heightOf(top_);
    float bottomY = centerY + heightOf(center_);
    float lineY = bottomY + heightOf(bottom_);
    if (top_) top_->setPosition(0, 0);
    if (center_) center_->setPosition(0, centerY);
    if (bottom_) bottom_->setPosition(0, bottomY);
    if (bottomLine_) {
        // One unit up, so this copy overlaps the lower edge of the bottom part, while the second
        // starts exactly below it.
        bottomLine_->setPosition(0, lineY - 1);
        bottomLine_->setTouchable(false);
    }
    if (bottomLine2_) {
        bottomLine2_->setPosition(0, lineY);
        bottomLine2_->setTouchable(false);
    }
    for (const auto& image : {top_, center_, bottom_, bottomLine_, bottomLine2_}) {
        if (image) addChild(image);
    }
}

bool MapImage::isTouched(const platform::DisplayObject* image) const {
    return image && (image == top_.get() || image == center_.get() || image == bottom_.get());
}

void MapImage::dispose() {
    platform::Sprite::dispose();
    for (const auto& image : {top_, center_, bottom_, bottomLine_, bottomLine2_}) {
        if (image && image->texture()) image->texture()->dispose();
    }
}

}  // namespace td::game::maps
