#pragma once

#include <memory>

#include "td/game/ui/GameWindow.h"

namespace td::parser {
class LocationTemplate;
}

namespace td::menu2::campaign {

class Campaign;

// Tells the two ways a closed location opens, its stars and its ruby price, and buys it.
class UnlockDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    UnlockDialog();
    ~UnlockDialog() override;

    // Builds the window (call once after construction).
    void build();
    // Shows the prices of `loc`; a purchase refreshes `page`, held weakly.
    void init(std::shared_ptr<parser::LocationTemplate> loc, std::weak_ptr<Campaign> page);
    void buy();
    const std::shared_ptr<parser::LocationTemplate>& getLocation() const { return loc_; }
    const std::shared_ptr<platform::TextField>& getStarPriceText() const { return starPrice_; }
    const std::shared_ptr<platform::TextField>& getRubyPriceText() const { return rubyPrice_; }
    void destroy() override;

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void readTexts();

    std::shared_ptr<parser::LocationTemplate> loc_;
    std::weak_ptr<Campaign> page_;
};

}  // namespace td::menu2::campaign
