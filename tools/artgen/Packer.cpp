#include "Packer.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace artgen {

namespace {

bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// Places every size, each padded on its right and bottom, in a `width` x `maxSide` area whose
// top-left corner is `padding` pixels in: the free areas are kept as maximal rectangles, and
// each size takes the one where its bottom lies highest, then leftmost.
bool tryWidth(const std::vector<Rect>& sizes, const std::vector<size_t>& order, int padding, int width,
              int maxSide, Packing& out) {
    out.places.assign(sizes.size(), Rect{});
    std::vector<Rect> free{{padding, padding, width - padding, maxSide - padding}};
    int bottom = 0;
    for (size_t i : order) {
        const int w = sizes[i].w + padding, h = sizes[i].h + padding;
        int best = -1;
        for (int f = 0; f < int(free.size()); ++f) {
            const Rect& r = free[size_t(f)];
            if (w > r.w || h > r.h) continue;
            if (best < 0 || r.y + h < free[size_t(best)].y + h ||
                (r.y == free[size_t(best)].y && r.x < free[size_t(best)].x))
                best = f;
        }
        if (best < 0) return false;
        const Rect taken{free[size_t(best)].x, free[size_t(best)].y, w, h};
        out.places[i] = Rect{taken.x, taken.y, sizes[i].w, sizes[i].h};
        bottom = std::max(bottom, taken.y + h);
        // Every free area the place overlaps gives way to what is left of it on each side.
        std::vector<Rect> next;
        next.reserve(free.size() + 8);
        for (const Rect& r : free) {
            if (taken.x >= r.x + r.w || taken.x + taken.w <= r.x || taken.y >= r.y + r.h ||
                taken.y + taken.h <= r.y) {
                next.push_back(r);
                continue;
            }
            if (taken.x > r.x) next.push_back({r.x, r.y, taken.x - r.x, r.h});
            if (taken.x + taken.w < r.x + r.w)
                next.push_back({taken.x + taken.w, r.y, r.x + r.w - taken.x - taken.w, r.h});
            if (taken.y > r.y) next.push_back({r.x, r.y, r.w, taken.y - r.y});
            if (taken.y + taken.h < r.y + r.h)
                next.push_back({r.x, taken.y + taken.h, r.w, r.y + r.h - taken.y - taken.h});
        }
        // Areas inside others go (the first of two equal ones stays).
        free.clear();
        for (size_t a = 0; a < next.size(); ++a) {
            bool inside = false;
            for (size_t b = 0; b < next.size() && !inside; ++b)
                inside = a != b && contains(next[b], next[a]) && (!contains(next[a], next[b]) || b < a);
            if (!inside) free.push_back(next[a]);
        }
    }
    int height = std::max(bottom, padding);
    height = (height + 3) / 4 * 4;
    if (height > maxSide) return false;
    out.width = width;
    out.height = height;
    out.ok = true;
    return true;
}

}  // namespace

Packing packAtlas(const std::vector<Rect>& sizes, int padding, int maxSide) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });
    int widest = 1;
    for (const auto& s : sizes) widest = std::max(widest, s.w + 2 * padding);
    int width = 64;
    while (width < widest) width *= 2;
    Packing best;
    for (; width <= maxSide; width *= 2) {
        Packing out;
        if (!tryWidth(sizes, order, padding, width, maxSide, out)) continue;
        if (!best.ok || std::int64_t{out.width} * out.height < std::int64_t{best.width} * best.height)
            best = std::move(out);
    }
    return best;
}

}  // namespace artgen
