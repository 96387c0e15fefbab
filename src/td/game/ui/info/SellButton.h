#pragma once

#include <memory>
#include <string>

#include "td/common/ui/ToggleButton.h"

namespace td::game::towers {
class Tower;
}
namespace td::game::ui {
class PriceField;
}

namespace td::game::ui::info {

// Sells the tower in two taps: the first arms the button, the second sells. The refund stands
// under it.
class SellButton : public common::ui::ToggleButton {
public:
    SellButton();
    ~SellButton() override;
    // Shows the tower's refund and disarms the button.
    void updateTower(const std::shared_ptr<towers::Tower>& tower);
    bool isArmed() const { return isSelected(); }
    const std::shared_ptr<PriceField>& getPrice() const { return price_; }
    void destroy() override;

protected:
    void handleClick(platform::Event& event) override;
    void scaleSkin() override;

private:
    std::shared_ptr<towers::Tower> getTower() const;

    std::weak_ptr<towers::Tower> tower_;
    std::uint64_t use_ = 0;
    std::shared_ptr<PriceField> price_;
};

}  // namespace td::game::ui::info
