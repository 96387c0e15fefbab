#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class Image;
class Sprite;
class TextField;
}  // namespace platform

namespace td::menu2::shop {

// One offer of the sale window: the offer's picture, the good's title, its rubies with the
// bonus and the discount badge.
class SaleGoodButton : public common::ui::Button {
public:
    SaleGoodButton();
    ~SaleGoodButton() override;

    // Fills the first or the second offer of the running sale.
    void init(bool first);
    // Sample values for the screenshot tool.
    void initForScreen(bool first);
    // The title of good k: goods 0 and 7 stand in for the first and the last visible row.
    static std::string getTitle(std::uint32_t k);
    // The amount as shown: above 10000 with a blank before the last three digits.
    static std::string amountText(std::uint32_t n);
    void changeLang();
    void destroy() override;

    bool isFirst() const { return first_; }
    const std::shared_ptr<platform::TextField>& getTitleField() const { return title_; }
    const std::shared_ptr<platform::TextField>& getAmountField() const { return amount_; }
    const std::shared_ptr<platform::TextField>& getBadgeField() const { return badge_; }

private:
    void setPicture(bool first);
    void fill(std::uint32_t good, std::uint32_t amount, std::uint32_t percent);

    bool first_ = true;
    std::uint32_t good_ = 0;
    std::shared_ptr<platform::Sprite> up_, down_;
    std::shared_ptr<platform::TextField> title_, amount_, badge_;
    std::shared_ptr<platform::Image> badgeBack_;
};

}  // namespace td::menu2::shop
