#pragma once

#include <cstdint>
#include <functional>

#include "td/game/ui/GameWindow.h"

namespace td::menu2::shop {

// The notice of missing rubies that leads to the shop; it never pauses the screen beneath.
class NeedDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    NeedDialog();

    // Shows `missing` rubies; "NEED_BUY" runs `toShop` while the notice fades out.
    void init(std::uint32_t missing, std::function<void()> toShop);
    void destroy() override;

    std::uint32_t getMissing() const { return missing_; }
    // The two buttons, "NEED_BUY" first (tests and the screenshot tool press them).
    void pressBuy();
    void pressQuit();

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    std::function<void()> toShop_;
    std::uint32_t missing_ = 0;
};

}  // namespace td::menu2::shop
