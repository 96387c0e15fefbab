/*
 * Draws a texture as up to three quads over eight shared vertices, with the spare width going to
 * the middle one. Each render rebuilds the geometry from the current frame size and the texture's
 * stored content, so nothing here needs invalidating when either changes.
 */
#include "platform/display/ThreeSliceImage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Renderer.h"

namespace platform {

ThreeSliceImage::ThreeSliceImage(std::shared_ptr<Texture> texture, float firstSize, float secondSize)
    : Image(std::move(texture)), first_(std::max(firstSize, 0.0f)), second_(std::max(secondSize, 0.0f)) {}

void ThreeSliceImage::render(Renderer& renderer, const RenderState& state) {
    const auto& tex = texture();
    if (!tex) return;
    Rect c = tex->contentRect();
    float tw = c.width, th = c.height;
    if (tw <= 0 || th <= 0) return;
    // Slice sizes count from the untrimmed picture's edge, so the content's offset comes off
    // first: a first size of 20 with c.x = 5 cuts at 15.
    float t1 = std::clamp(first_ - c.x, 0.0f, tw);
    float t2 = std::clamp(first_ + second_ - c.x, t1, tw);
    // The ends keep their shape: they scale with the height, then shrink if they do not fit.
    float k = frameHeight() / th;
    float left = t1 * k, right = (tw - t2) * k;
    float w = frameWidth();
    if (left + right > w && left + right > 0) {
        // With ends of 40 and 60 in a width of 50, f is 0.5: they become 20 and 30, leaving no
        // middle.
        float f = w / (left + right);
        left *= f;
        right *= f;
    }
    float dx[4] = {0, left, std::max(left, w - right), std::max(left, w)};
    float tx[4] = {0, t1, t2, tw};
    float h = frameHeight();
    Point pos[8], uv[8];
    for (int i = 0; i < 4; ++i) {
        pos[i] = {dx[i], 0};
        pos[i + 4] = {dx[i], h};
        uv[i] = {tx[i], 0};
        uv[i + 4] = {tx[i], th};
    }
    int indices[18];
    int n = 0;
    for (int col = 0; col < 3; ++col) {
        // Empty columns add no indices.
        if (dx[col + 1] <= dx[col]) continue;
        int q[6] = {col, col + 1, col + 4, col + 1, col + 5, col + 4};
        std::copy(q, q + 6, indices + n);
        n += 6;
    }
    std::uint32_t tint = color();
    renderer.addTriangles(tex.get(), pos, uv, 8, indices, n, &tint, 1, 1.0f, state, smoothing());
}

}  // namespace platform
