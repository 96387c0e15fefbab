#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace td::menu2::shop {

// The ruby shop window, made once.
class Shop : public platform::Sprite {
public:
    static std::shared_ptr<Shop> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance() { instance_.reset(); }

private:
    static std::shared_ptr<Shop> instance_;
};

}  // namespace td::menu2::shop
