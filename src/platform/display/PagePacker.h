#pragma once

#include <optional>
#include <vector>

namespace platform {

// Places rectangles one by one on a page of at most `size` pixels a side, each as low as it can
// go and then as far left (a skyline of the tops of what was placed). The page may start
// narrower than its size and be widened later: what is placed stays where it is, and the new
// columns on the right are free. clear() empties the page, at the width it has.
class PagePacker {
public:
    struct Place {
        int x = 0, y = 0;
    };

    explicit PagePacker(int size = 0) : PagePacker(size, size) {}
    PagePacker(int size, int width);

    // The top-left corner of a free `width` x `height` area, marked taken; nothing when the page
    // has no room for it at its present width.
    std::optional<Place> place(int width, int height);
    // Where place() would put it were the page `pageWidth` wide (at least its present width, at
    // most its size); nothing is marked.
    std::optional<Place> find(int width, int height, int pageWidth) const;
    // Widens the page to `pageWidth` (at most its size); a narrower width does nothing.
    void widen(int pageWidth);
    void clear();
    int size() const { return size_; }
    int width() const { return width_; }

private:
    // The skyline, left to right: from `x`, `width` pixels wide, the page is taken down to `y`.
    struct Span {
        int x = 0, y = 0, width = 0;
    };
    static std::optional<Place> lowest(const std::vector<Span>& spans, int width, int height, int pageWidth,
                                       int pageHeight, int* span);
    std::vector<Span> spans_;
    int size_ = 0;
    int width_ = 0;
};

}  // namespace platform
