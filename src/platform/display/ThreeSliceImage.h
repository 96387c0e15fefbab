#pragma once

#include <memory>

#include "platform/display/Image.h"

namespace platform {

// A horizontal three-part image: the left part (`firstSize` points wide) and the right part
// (everything after `firstSize + secondSize`) keep their width, the middle stretches. The
// height scales the whole picture. Width and height set the drawn size directly.
class ThreeSliceImage : public Image {
public:
    ThreeSliceImage(std::shared_ptr<Texture> texture, float firstSize, float secondSize);

    static std::shared_ptr<ThreeSliceImage> create(std::shared_ptr<Texture> texture, float firstSize,
                                                   float secondSize) {
        return std::make_shared<ThreeSliceImage>(std::move(texture), firstSize, secondSize);
    }

    float firstSize() const { return first_; }
    float secondSize() const { return second_; }

    // The drawn size in the parent's space; the scale stays as it is.
    void setWidth(float w) override { resizeFrameWidth(w); }
    void setHeight(float h) override { resizeFrameHeight(h); }
    void setSize(float w, float h) {
        resizeFrameWidth(w);
        resizeFrameHeight(h);
    }
    void render(Renderer& renderer, const RenderState& state) override;

private:
    float first_, second_;
};

}  // namespace platform
