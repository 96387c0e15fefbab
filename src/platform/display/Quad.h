/*
 * Declares a coloured rectangle whose size is fixed at construction and whose colours can change
 * later; bounds and drawing both start from the same local rectangle at the origin.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform {

// A rectangle of solid colour (or of four corner colours).
class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t rgb = 0xFFFFFF);

    static std::shared_ptr<Quad> create(float width, float height, std::uint32_t rgb = 0xFFFFFF) {
        return std::make_shared<Quad>(width, height, rgb);
    }

    // Speaks for the whole quad only while its corners match, since it reads just the top-left
    // one.
    std::uint32_t color() const { return colors_[0]; }
    void setColor(std::uint32_t rgb);
    // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    std::uint32_t vertexColor(int corner) const;
    void setVertexColor(int corner, std::uint32_t rgb);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const RenderState& state) override;

private:
    float quadWidth_, quadHeight_;
    std::array<std::uint32_t, 4> colors_;
};

}  // namespace platform
