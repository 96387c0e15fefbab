#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace td::menu {

// The menu's backdrop: the start-up picture, made on first use and forgotten with the menu.
class Background : public platform::Sprite {
public:
    static std::shared_ptr<Background> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance() { instance_.reset(); }

    Background();
    ~Background() override;
    // Removes and disposes the picture and forgets the instance.
    void destroy();

private:
    std::shared_ptr<platform::DisplayObject> picture_;
    static std::shared_ptr<Background> instance_;
};

}  // namespace td::menu
