/*
 * Draws an untextured rectangle with one colour per corner, which the renderer blends across two
 * triangles. Colours are cut to 24 bits when stored, as opacity comes from the render state.
 */
#include "platform/display/Quad.h"

#include "platform/display/Renderer.h"

namespace platform {

Quad::Quad(float width, float height, std::uint32_t rgb) : quadWidth_(width), quadHeight_(height) {
    colors_.fill(rgb & 0xFFFFFF);
}

void Quad::setColor(std::uint32_t rgb) {
    colors_.fill(rgb & 0xFFFFFF);
}

std::uint32_t Quad::vertexColor(int corner) const {
    return corner >= 0 && corner < 4 ? colors_[corner] : 0;
}

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
    if (corner >= 0 && corner < 4) colors_[corner] = rgb & 0xFFFFFF;
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, quadWidth_, quadHeight_});
}

void Quad::render(Renderer& renderer, const RenderState& state) {
    // Both triangles share the diagonal from corner 1 to corner 2, in the order colors_ uses.
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    Point pos[4] = {{0, 0}, {quadWidth_, 0}, {0, quadHeight_}, {quadWidth_, quadHeight_}};
    renderer.addTriangles(nullptr, pos, pos, 4, indices, 6, colors_.data(), 4, 1.0f, state, true);
}

}  // namespace platform
