#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace td::game::towers {
class Tower;
}
namespace td::game::ui {
class PriceField;
}

namespace td::game::ui::info {

// A push button of the tower ring: a framed icon, an optional price plate centred under it
// that takes the pressed look with it, and the tower it acts on, forgotten once the tower is
// given back to the pool or taken again.
class RingButton : public common::ui::Button {
public:
    RingButton();
    ~RingButton() override;

    // The tower, while it is still the one this button was set up for.
    std::shared_ptr<towers::Tower> getTower() const;
    const std::shared_ptr<PriceField>& getPrice() const { return price_; }
    // The skin in use: the coloured icon, or the grey one that says the money is short.
    const std::string& getIcon() const { return icon_; }
    void destroy() override;

protected:
    void setTower(const std::shared_ptr<towers::Tower>& tower);
    void setIcon(const std::string& icon);
    // A plate under the button, made on first use.
    void showPrice(std::uint32_t type, std::uint32_t cost);
    void scaleSkin() override;

private:
    std::weak_ptr<towers::Tower> tower_;
    std::uint64_t use_ = 0;
    std::string icon_;
    std::shared_ptr<PriceField> price_;
};

}  // namespace td::game::ui::info
