#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace td::menu2::shop {

// The ruby shop window, made once. Every screen that lacks rubies comes here through
// showShop. The shop's goods are not in this build yet: a request is only kept.
class Shop : public platform::Sprite {
public:
    static std::shared_ptr<Shop> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance() { instance_.reset(); }

    // Opens the shop over `parent`; with `need` above 0 it first tells how many rubies are
    // missing. The parent is held weakly.
    static void showShop(const std::shared_ptr<platform::Sprite>& parent, std::uint32_t need, bool pausable);

    struct Request {
        std::weak_ptr<platform::Sprite> parent;
        std::uint32_t need = 0;
        bool pausable = true;
    };
    const Request& lastRequest() const { return last_; }
    std::uint32_t requestCount() const { return requests_; }

private:
    Request last_;
    std::uint32_t requests_ = 0;
    static std::shared_ptr<Shop> instance_;
};

}  // namespace td::menu2::shop
