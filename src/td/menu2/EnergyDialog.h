#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace platform {
class Image;
class Sprite;
class TextField;
}  // namespace platform

namespace td::menu2 {

// The energy refill window: the missing units as bottles with their ruby price, and the time to
// the next unit. Buying fills the meter at once; waiting closes the window. It does not pause
// the screen beneath, and closes itself once the meter is full.
class EnergyDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 580;

    EnergyDialog();
    ~EnergyDialog() override;

    static std::shared_ptr<EnergyDialog> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();
    // The menu going away: the window stops its fades, gives back its pause and leaves its
    // parent, keeping nothing of the menu.
    static void detachInstance();
    void detach();

    // Closes the window when the meter is full; else shows the countdown, price and bottles.
    void refresh();
    // Fills the meter for rubies, or opens the shop for what is missing.
    void buy();
    // Sample content for the screenshot tool.
    void initForScreen();
    void destroy() override;

    std::uint32_t getBottles() const { return bottles_; }
    std::string getCountdown() const;
    std::string getPrice() const;
    // The price line's parts from the left: "text2", "bottles", "text3", "price".
    std::vector<std::string> getOrder() const;

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void setBottles(std::uint32_t n);
    void setPriceValue(std::uint32_t price);
    void arrangeLine();
    void setTexts();
    void attachClock();
    void detachClock();

    std::shared_ptr<platform::LayoutGroup> line_;
    std::shared_ptr<platform::LayoutGroup> bottleRow_;
    std::shared_ptr<platform::LayoutGroup> priceGroup_;
    std::shared_ptr<platform::TextField> text2_, text3_, price_, countdown_;
    std::shared_ptr<platform::LayoutGroup> text2Group_, text3Group_, countdownGroup_;
    std::uint32_t bottles_ = 0;
    char clockKey_ = 0;

    static std::shared_ptr<EnergyDialog> instance_;
};

}  // namespace td::menu2
