#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace platform {

// Shows a texture (or atlas region) at its size in points; width and height setters scale it.
// The tint colour (0xRRGGBB, white = none) multiplies the picture's colours.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<Texture> texture = nullptr);
    ~Image() override;

    static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture) {
        return std::make_shared<Image>(std::move(texture));
    }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Changing the texture keeps the scale; call readjustSize() to take the new size as well.
    void setTexture(std::shared_ptr<Texture> texture);
    // Takes the texture's size as the image's own size again.
    virtual void readjustSize();

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const RenderState& state) override;
    void dispose() override;

protected:
    // The image's own size in points before its scale.
    float frameWidth() const { return frameWidth_; }
    float frameHeight() const { return frameHeight_; }
    void setFrameSize(float w, float h) {
        frameWidth_ = w;
        frameHeight_ = h;
    }
    // Gives the image a drawn size in the parent's space by changing its own size, not its scale.
    void resizeFrameWidth(float widthInParent);
    void resizeFrameHeight(float heightInParent);

private:
    std::shared_ptr<Texture> texture_;
    std::uint32_t color_ = 0xFFFFFF;
    bool smoothing_ = true;
    float frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace platform
