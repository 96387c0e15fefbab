#include "Packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artgen {

namespace {

bool tryWidth(const std::vector<Rect>& sizes, const std::vector<size_t>& order, int padding, int width,
              int maxSide, Packing& out) {
    out.places.assign(sizes.size(), Rect{});
    int x = padding, y = padding, shelf = 0;
    for (size_t i : order) {
        const Rect& s = sizes[i];
        if (s.w + 2 * padding > width) return false;
        if (x + s.w + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        out.places[i] = Rect{x, y, s.w, s.h};
        x += s.w + padding;
        shelf = std::max(shelf, s.h);
    }
    int height = y + shelf + padding;
    height = (height + 3) / 4 * 4;
    if (height > maxSide) return false;
    out.width = width;
    out.height = height;
    out.ok = true;
    return true;
}

}  // namespace

Packing packShelves(const std::vector<Rect>& sizes, int padding, int maxSide) {
    Packing out;
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });
    double area = 0;
    int widest = 1;
    for (const auto& s : sizes) {
        area += double(s.w + padding) * double(s.h + padding);
        widest = std::max(widest, s.w + 2 * padding);
    }
    int width = 64;
    while (width < widest || double(width) * width < area * 1.1) width *= 2;
    for (; width <= maxSide; width *= 2)
        if (tryWidth(sizes, order, padding, width, maxSide, out)) return out;
    out = Packing{};
    return out;
}

}  // namespace artgen
