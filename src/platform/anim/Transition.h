#pragma once

namespace platform {

// Easing curves of the tween clock. Each maps progress p in [0, 1] to eased progress,
// 0 to 0 and 1 to 1; easeOutBack overshoots past 1 on its way.
enum class Transition { Linear, EaseIn, EaseOut, EaseInOut, EaseOutBack };

// easeIn p^3, easeOut 1 - (1 - p)^3, easeInOut the two halves joined at 0.5,
// easeOutBack with the usual overshoot constant 1.70158.
double ease(Transition transition, double progress);

}  // namespace platform
