/*
 * Draws a texture stretched to a frame size that is kept apart from the object's scale. Swapping
 * the texture leaves the frame alone until readjustSize is called.
 */
#include "platform/display/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Renderer.h"

namespace platform {

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    Image::readjustSize();
}

Image::~Image() = default;

void Image::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
}

void Image::readjustSize() {
    frameWidth_ = texture_ ? texture_->width() : 0;
    frameHeight_ = texture_ ? texture_->height() : 0;
}

namespace {
// Treats a scale near zero as 1 to avoid dividing by it; mirroring is ignored, so width 100 at
// scale -2 gives a frame of 50.
float unsignedScale(float s) {
    return std::abs(s) > 1e-8f ? std::abs(s) : 1.0f;
}
}  // namespace

void Image::resizeFrameWidth(float w) {
    frameWidth_ = std::max(w, 0.0f) / unsignedScale(scaleX());
}
void Image::resizeFrameHeight(float h) {
    frameHeight_ = std::max(h, 0.0f) / unsignedScale(scaleY());
}

Rect Image::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, frameWidth_, frameHeight_});
}

void Image::render(Renderer& renderer, const RenderState& state) {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    // The image's size may differ from the texture's: stretch the whole picture to it.
    float sx = frameWidth_ / texture_->width();
    float sy = frameHeight_ / texture_->height();
    Rect c = texture_->contentRect();
    // Only the content rectangle is drawn, at its offset within the full picture: with a 100-wide
    // texture, a 50-wide frame and content from 10 to 70, the quad spans 5 to 35.
    float l = c.x * sx, t = c.y * sy, r = (c.x + c.width) * sx, b = (c.y + c.height) * sy;
    Point pos[4] = {{l, t}, {r, t}, {l, b}, {r, b}};
    Point tex[4] = {{0, 0}, {c.width, 0}, {0, c.height}, {c.width, c.height}};
    renderer.addQuad(texture_.get(), pos, tex, color_, 1.0f, state, smoothing_);
}

void Image::dispose() {
    texture_.reset();
    DisplayObject::dispose();
}

}  // namespace platform
