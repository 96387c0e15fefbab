#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace platform {
class Sprite;
}

namespace td::menu2::shop {

class GoodButton;
class NeedDialog;

// The ruby shop, one window for the whole run: a row per good of the config that is not
// hidden, and the one door through which every screen short of rubies opens it.
class Shop : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 530;

    Shop();
    ~Shop() override;

    static std::shared_ptr<Shop> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    // Opens the shop over `parent`. A caller `need` rubies short of its price first sees the
    // missing-rubies notice, which leads on to the shop; a caller that is not short (need at
    // or below the balance) opens the shop directly. A null parent shows nothing.
    static void showShop(platform::Sprite* parent, std::int64_t need = 0, bool pausable = true);

    void init(bool pausable);
    // Takes good k (its position in the config's shop section).
    void buy(std::uint32_t k);
    // Takes good k as the offer of the running sale.
    void buyFromSale(std::uint32_t k);
    void destroy() override;

    const std::vector<std::shared_ptr<GoodButton>>& getRows() const { return rows_; }
    const std::shared_ptr<NeedDialog>& getNeedDialog() const { return need_; }
    // The success message (made on first use), added to the screen root.
    const std::shared_ptr<game::ui::GameWindow>& getMessage() const { return message_; }
    // Shows the message window with the texts of these keys over every screen.
    void showMessageLabel(const std::string& title, const std::string& text, const std::string& button);
    // Closes the message window when it is up.
    void hideMessage();

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void credit(std::uint32_t k);

    std::vector<std::shared_ptr<GoodButton>> rows_;
    std::shared_ptr<NeedDialog> need_;
    std::shared_ptr<game::ui::GameWindow> message_;

    static std::shared_ptr<Shop> instance_;
};

}  // namespace td::menu2::shop
