#pragma once

#include <memory>

namespace platform {
class DisplayObject;
}

namespace td::utils {

// Visual hooks that paused views call; this game leaves its views as they are.
class ImageUtils {
public:
    static void fade(const std::shared_ptr<platform::DisplayObject>& target, bool enabled);
    static void freeze(const std::shared_ptr<platform::DisplayObject>& target, bool enabled);
    static void halt(const std::shared_ptr<platform::DisplayObject>& target, bool enabled);
};

}  // namespace td::utils
