/*
 * Draws a tile as a stack of picture or lock under a frame and passes a tap on only while the tile
 * is open. The open and active flags can be set at any time; redraw() turns them into the children
 * shown. Kinds supply the picture through getImage() and set the open state in init().
 */
#include "td/menu2/wiki/WikiButton.h"

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "td/Resources.h"

namespace td::menu2::wiki {

namespace {
constexpr float kPictureWidth = 65.f, kPictureHeight = 106.f, kInset = 4.f;

// Width and height are set separately, so a picture of other proportions is stretched to 65 by
// 106.
void place(platform::DisplayObject& picture) {
    picture.setPosition(kInset, kInset);
    picture.setWidth(kPictureWidth);
    picture.setHeight(kPictureHeight);
}
}  // namespace

WikiButton::WikiButton(std::uint32_t id, std::function<void(std::uint32_t)> wikiFunc)
    : id_(id), wikiFunc_(std::move(wikiFunc)) {
    // A tap's callback: only an open tile selects.
    setClickFunction([this] {
        if (opened_ && wikiFunc_) wikiFunc_(id_);
    });
}

WikiButton::~WikiButton() = default;

void WikiButton::setUp() {
    // An invisible quad of the full tile size lies at the bottom. redraw() leaves it in place, so
    // the tile covers 74 by 116 whatever picture it shows.
    auto hit = platform::Quad::create(TILE_WIDTH, TILE_HEIGHT, 0x000000);
    hit->setAlpha(0.f);
    addChild(hit);
    lock_ = Resources::getImage(Resources::COMMON_UI2, "wiki/towerLock");
    place(*lock_);
    image_ = getImage();
    if (image_) place(*image_);
    frame_ = platform::NineSliceImage::create(
        Resources::getTexture(Resources::COMMON_UI, Resources::wikiSmall), platform::Rect(12, 12, 50, 92));
    frame_->setSize(TILE_WIDTH, TILE_HEIGHT);
    redraw();
}

void WikiButton::draw(std::uint32_t action) {
    lastAction_ = action;  // pressing does not change the tile's look
}

void WikiButton::click() {
    if (opened_ && wikiFunc_) wikiFunc_(id_);
}

void WikiButton::setOpened(bool opened) {
    opened_ = opened;
    redraw();
}

void WikiButton::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    redraw();
}

// Before setUp() and after destroy() there is no frame and nothing is drawn, though the flags are
// kept. Otherwise the parts are taken out and added again, with the frame last so that it lies
// over the picture.
void WikiButton::redraw() {
    if (!frame_) return;
    for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(lock_),
                             std::static_pointer_cast<platform::DisplayObject>(image_),
                             std::static_pointer_cast<platform::DisplayObject>(frame_)})
        if (part && part->parent() == this) removeChild(part.get());
    // An open tile whose kind gave no picture still shows the lock.
    auto picture = opened_ && image_ ? std::static_pointer_cast<platform::DisplayObject>(image_) : lock_;
    if (picture) addChild(picture);
    frame_->setTexture(
        Resources::getTexture(Resources::COMMON_UI, active_ ? Resources::wikiSmallOn : Resources::wikiSmall));
    frame_->setSize(TILE_WIDTH, TILE_HEIGHT);
    addChild(frame_);
}

void WikiButton::destroy() {
    TabButton::destroy();
    // The function captures the page that made the tile, so it must not outlive the tile's use.
    wikiFunc_ = nullptr;
    lock_.reset();
    image_.reset();
    frame_.reset();
}

}  // namespace td::menu2::wiki
