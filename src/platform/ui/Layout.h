#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Rect.h"

namespace platform {

class DisplayObject;

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

struct Padding {
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    float left = 0.f;
};

// The size a layout found for its content.
struct LayoutSize {
    float width = 0.f;
    float height = 0.f;
};

// Places the items of a group. Items are measured by their bounds in the group (so pivots,
// scale and rotation are respected) after nested controls have been laid out. A box side
// left unset means the group takes the size of its content on that axis.
class Layout {
public:
    virtual ~Layout();

    virtual LayoutSize layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                              std::optional<float> boxHeight) = 0;

    // Counts changes of the layout's settings, so that groups using it lay out again.
    std::uint64_t revision() const { return revision_; }

protected:
    void changed() { ++revision_; }

    // Lays out a nested control first, then returns the item's bounds in its parent.
    static Rect measure(DisplayObject* item);
    // Moves the item so that its bounds' top-left corner lands on (left, top).
    static void place(DisplayObject* item, const Rect& bounds, float left, float top);
    // Offset of a length inside free space for an alignment (0 start, 0.5 centre, 1 end).
    static float alignOffset(float freeSpace, float fraction) { return freeSpace * fraction; }
    static float fraction(HorizontalAlign a);
    static float fraction(VerticalAlign a);

private:
    std::uint64_t revision_ = 0;
};

}  // namespace platform
