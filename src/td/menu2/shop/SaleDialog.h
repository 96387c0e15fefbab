#pragma once

#include <functional>
#include <memory>

#include "td/game/ui/GameWindow.h"

namespace platform {
class TextField;
}

namespace td::menu2::shop {

class SaleGoodButton;

// The sale window: the countdown and the two offers of the running sale. It closes only
// through its button or by taking an offer; a tap on the backdrop does nothing.
class SaleDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 530;

    SaleDialog();
    ~SaleDialog() override;

    static std::shared_ptr<SaleDialog> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    // Fills both offers when a sale runs, and keeps the function to run once the window has
    // faded out; without a sale nothing changes.
    void init(std::function<void()> onDialogHidden);
    void refresh();
    void close() { hide(); }
    // Takes the first or the second offer through the shop.
    void buy(bool first);
    void initForScreen();
    void destroy() override;

    const std::shared_ptr<SaleGoodButton>& getOffer(bool first) const { return first ? first_ : second_; }
    const std::shared_ptr<platform::TextField>& getCountdown() const { return countdown_; }

protected:
    void finalize() override;
    void onLangChanged() override;

private:
    void setTexts();
    void attachClock();
    void detachClock();

    std::shared_ptr<SaleGoodButton> first_, second_;
    std::shared_ptr<platform::TextField> remaining_, or_, countdown_;
    std::function<void()> onDialogHidden_;
    char clockKey_ = 0;

    static std::shared_ptr<SaleDialog> instance_;
};

}  // namespace td::menu2::shop
