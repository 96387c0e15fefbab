#include "platform/display/NineSliceImage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Renderer.h"

namespace platform {

namespace {
// Splits a drawn length into (start, middle, end) given the fixed start and end lengths:
// when they do not fit, both shrink in proportion and the middle vanishes.
void split(float drawn, float start, float end, float out[4]) {
    float fixed = start + end;
    if (fixed > drawn && fixed > 0) {
        float k = drawn / fixed;
        start *= k;
        end *= k;
    }
    out[0] = 0;
    out[1] = start;
    out[2] = std::max(start, drawn - end);
    out[3] = std::max(out[2], drawn);
}

}  // namespace

NineSliceImage::NineSliceImage(std::shared_ptr<Texture> texture, const Rect& grid)
    : Image(std::move(texture)), grid_(grid) {}

void NineSliceImage::render(Renderer& renderer, const RenderState& state) {
    const auto& tex = texture();
    if (!tex) return;
    Rect c = tex->contentRect();
    float tw = c.width, th = c.height;
    if (tw <= 0 || th <= 0) return;
    // The grid is given in the picture's points; take it into the stored content's space.
    float gx0 = std::clamp(grid_.x - c.x, 0.0f, tw), gx1 = std::clamp(grid_.right() - c.x, gx0, tw);
    float gy0 = std::clamp(grid_.y - c.y, 0.0f, th), gy1 = std::clamp(grid_.bottom() - c.y, gy0, th);
    float tx[4] = {0, gx0, gx1, tw}, ty[4] = {0, gy0, gy1, th};
    float dx[4], dy[4];
    split(frameWidth(), gx0, tw - gx1, dx);
    split(frameHeight(), gy0, th - gy1, dy);

    Point pos[16], uv[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            pos[row * 4 + col] = {dx[col], dy[row]};
            uv[row * 4 + col] = {tx[col], ty[row]};
        }
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) continue;
            int tl = row * 4 + col, tr = tl + 1, bl = tl + 4, br = bl + 1;
            int q[6] = {tl, tr, bl, tr, br, bl};
            std::copy(q, q + 6, indices + n);
            n += 6;
        }
    std::uint32_t tint = color();
    renderer.addTriangles(tex.get(), pos, uv, 16, indices, n, &tint, 1, 1.0f, state, smoothing());
}

}  // namespace platform
