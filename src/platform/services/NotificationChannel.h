#pragma once

#include <string>

namespace platform {

// A channel that notifications are shown on; an empty sound is the system's default.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string sound;
};

}  // namespace platform
