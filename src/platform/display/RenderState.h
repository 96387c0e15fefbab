#pragma once

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"

namespace platform {

class GreyFilter;

// What a drawable inherits from its ancestors while the tree is drawn.
struct RenderState {
    Matrix matrix;       // the drawable's space to output pixels
    float alpha = 1.0f;  // product of the ancestors' alphas
    BlendMode blendMode = BlendMode::Normal;
    const GreyFilter* filter = nullptr;  // innermost filter of the ancestors, if any
};

}  // namespace platform
