#pragma once

namespace platform {

// How a drawable's pixels combine with what lies beneath. Auto takes the parent's mode.
enum class BlendMode { Auto, Normal, Add, Multiply, None };

}  // namespace platform
