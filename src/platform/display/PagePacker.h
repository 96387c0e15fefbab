#pragma once

#include <optional>
#include <vector>

namespace platform {

// Places rectangles one by one on a square page, each as low as it can go and then as far left
// (a skyline of the tops of what was placed). What is placed stays; clear() empties the page.
class PagePacker {
public:
    struct Place {
        int x = 0, y = 0;
    };

    explicit PagePacker(int size = 0);

    // The top-left corner of a free `width` x `height` area, marked taken; nothing when the page
    // has no room for it.
    std::optional<Place> place(int width, int height);
    void clear();
    int size() const { return size_; }

private:
    // The skyline, left to right: from `x`, `width` pixels wide, the page is taken down to `y`.
    struct Span {
        int x = 0, y = 0, width = 0;
    };
    std::vector<Span> spans_;
    int size_ = 0;
};

}  // namespace platform
