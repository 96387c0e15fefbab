#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::parser {
class GoodTemplate;
}

namespace td::menu2::shop {

// One row of the shop: the picture of its visible position with the ruby icon, the title, the
// rubies it gives and, for a best-price or people's-choice good, a badge in its top right
// corner.
class GoodButton : public common::ui::Button {
public:
    static constexpr float WIDTH = 430;

    GoodButton(std::shared_ptr<parser::GoodTemplate> good, std::uint32_t position);
    ~GoodButton() override;

    // The title of visible position v, or "Good Title " and v when the language has none.
    static std::string getTitle(std::uint32_t v);

    void changeLang();
    void destroy() override;

    const std::shared_ptr<parser::GoodTemplate>& getGood() const { return good_; }
    std::uint32_t getPosition() const { return position_; }
    const std::shared_ptr<platform::TextField>& getTitleField() const { return title_; }
    const std::shared_ptr<platform::TextField>& getCountField() const { return count_; }
    // Empty when the good has no badge.
    const std::shared_ptr<platform::TextField>& getBadgeField() const { return badge_; }

private:
    void fitBadge();

    std::shared_ptr<parser::GoodTemplate> good_;
    std::uint32_t position_;
    float width_ = 0, height_ = 0;
    std::shared_ptr<platform::TextField> title_, count_, badge_;
    std::shared_ptr<platform::Image> badgeBack_;
};

}  // namespace td::menu2::shop
