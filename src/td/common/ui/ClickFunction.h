#pragma once

#include <any>
#include <functional>

namespace td::common::ui {

// The callback of a control. It receives the argument set with it; an empty std::any means
// that no argument was set (any value, 0, false and "" included, counts as one).
using ClickFunction = std::function<void(const std::any& arg)>;

// Wraps a callback that takes no argument.
inline ClickFunction clickFunction(std::function<void()> func) {
    if (!func) return {};
    return [f = std::move(func)](const std::any&) { f(); };
}

}  // namespace td::common::ui
