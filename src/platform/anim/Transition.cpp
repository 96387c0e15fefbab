/*
 * Computes the easing curves as cubics.
 */
#include "platform/anim/Transition.h"

namespace platform {

double ease(Transition transition, double p) {
    switch (transition) {
        case Transition::Linear:
            return p;
        case Transition::EaseIn:
            return p * p * p;
        case Transition::EaseOut: {
            const double q = p - 1.0;
            return q * q * q + 1.0;
        }
        case Transition::EaseInOut:
            // Each half runs a full curve at double speed and half height: 0.25 gives 0.5 * 0.125
            // = 0.0625, 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
            if (p < 0.5) return 0.5 * ease(Transition::EaseIn, p * 2.0);
            return 0.5 * ease(Transition::EaseOut, p * 2.0 - 1.0) + 0.5;
        case Transition::EaseOutBack: {
            constexpr double s = 1.70158;
            const double q = p - 1.0;
            // At p = 0.5 this is already about 1.088.
            return q * q * ((s + 1.0) * q + s) + 1.0;
        }
    }
    return p;
}

}  // namespace platform
