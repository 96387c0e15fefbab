#pragma once

namespace platform {

// Hover: a mouse pointer over the stage with no button down.
enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

}  // namespace platform
