#pragma once

// The layout faults a player sees on a window: a text longer or higher than its own box, a text
// running off the screen, and a picture, plate or other text drawn over a text. What lies under
// a root is walked in drawing order, as shown (hidden and transparent pieces left out).

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

namespace qvtest {

// Overlaps and overflows of less than this are rounding, not faults.
constexpr float kLayoutSlack = 1.5f;

// A rectangle in stage space.
struct Box {
    float left, top, right, bottom;
    bool overlaps(const Box& o, float slack) const {
        return std::min(right, o.right) - std::max(left, o.left) > slack &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > slack;
    }
};

inline Box onStage(const platform::DisplayObject& object, const platform::Rect& local) {
    const auto a = object.localToGlobal({local.left(), local.top()});
    const auto b = object.localToGlobal({local.right(), local.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What a window draws, in drawing order: its pictures, plates and texts that are shown.
struct Drawn {
    const platform::DisplayObject* object;
    platform::TextField* field;  // when it is a text
    Box box;
};

inline void collect(const platform::DisplayObject& node, std::vector<Drawn>& out) {
    if (!node.visible() || node.alpha() <= 0.01f) return;
    if (auto* field = dynamic_cast<const platform::TextField*>(&node)) {
        auto* text = const_cast<platform::TextField*>(field);
        if (!text->text().empty()) out.push_back({&node, text, onStage(node, text->textBounds())});
        return;
    }
    if (dynamic_cast<const platform::Image*>(&node) || dynamic_cast<const platform::Quad*>(&node)) {
        out.push_back({&node, nullptr, onStage(node, node.getBounds(&node))});
        return;
    }
    if (auto* sprite = dynamic_cast<const platform::Sprite*>(&node))
        for (const auto& child : sprite->children()) collect(*child, out);
}

inline std::string describe(const Drawn& d) {
    std::ostringstream s;
    if (d.field)
        s << "the text \"" << d.field->text() << "\"";
    else
        s << "a picture";
    s << " at " << std::lround(d.box.left) << "," << std::lround(d.box.top) << " "
      << std::lround(d.box.right - d.box.left) << "x" << std::lround(d.box.bottom - d.box.top);
    return s.str();
}

inline bool within(const platform::DisplayObject* object, const platform::DisplayObject* ancestor) {
    for (; ancestor && object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Every fault of the layout of what lies under `root`: texts beyond their boxes, and pictures
// or texts drawn over a text. With a screen size, also texts that leave the screen. What lies
// under `overlay` (a tip shown while its icon is held) may cover the rest; nothing covers it.
inline std::vector<std::string> layoutFaults(const platform::DisplayObject& root, float screenWidth = 0,
                                             float screenHeight = 0,
                                             const platform::DisplayObject* overlay = nullptr) {
    std::vector<Drawn> drawn;
    collect(root, drawn);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        platform::TextField* field = drawn[i].field;
        if (!field) continue;
        const auto& layout = field->layout();
        if (layout.width() > field->fieldWidth() + kLayoutSlack)
            out.push_back(describe(drawn[i]) + " is " + std::to_string(std::lround(layout.width())) +
                          " wide in a box " + std::to_string(std::lround(field->fieldWidth())) + " wide");
        if (field->autoSize() == platform::AutoSize::None &&
            layout.height() > field->fieldHeight() + kLayoutSlack)
            out.push_back(describe(drawn[i]) + " is " + std::to_string(std::lround(layout.height())) +
                          " high in a box " + std::to_string(std::lround(field->fieldHeight())) + " high");
        const Box& b = drawn[i].box;
        if (screenWidth > 0 &&
            (b.left < -kLayoutSlack || b.top < -kLayoutSlack || b.right > screenWidth + kLayoutSlack ||
             b.bottom > screenHeight + kLayoutSlack))
            out.push_back(describe(drawn[i]) + " runs off the screen");
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (drawn[j].box.overlaps(b, kLayoutSlack) &&
                (within(drawn[i].object, overlay) || !within(drawn[j].object, overlay)))
                out.push_back(describe(drawn[i]) + " lies under " + describe(drawn[j]));
    }
    return out;
}

}  // namespace qvtest
