#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/Bitmap.h"
#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"

namespace platform {

class DisplayObject;

// A texture that display objects can be drawn into, at `scale` pixels per point.
class RenderTexture : public Texture {
public:
    // nullptr when there is no renderer or it cannot make render targets.
    static std::shared_ptr<RenderTexture> create(float width, float height, float scale = 1.0f);

    // Draws `object` (with its subtree) into the texture. Without a matrix the object's own
    // transform places it; with one, the matrix replaces that transform. Alpha and blend mode
    // of the object apply either way.
    void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt);
    // Fills the whole texture with one colour (0xRRGGBB) and alpha.
    void clear(std::uint32_t rgb = 0, float alpha = 0.0f);

protected:
    RenderTexture() = default;
};

}  // namespace platform
