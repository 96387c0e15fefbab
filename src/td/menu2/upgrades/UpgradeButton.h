#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Timers.h"
#include "td/common/ui/Button.h"

namespace platform {
class GreyFilter;
class Image;
class NineSliceImage;
class Sprite;
class TextField;
}  // namespace platform

namespace td::parser {
class UpgradeTemplate;
}

namespace td::menu2::upgrades {

// One node of an upgrade tree: the upgrade's picture in a frame with its ruby price. The first
// tap on a node that may be bought shows it in the purchase panel and arms it; a second tap
// within a second buys it.
class UpgradeButton : public common::ui::Button {
public:
    static constexpr std::uint32_t ACTIVE = 0, AVAILABLE = 1, NOT_AVAILABLE = 2, NO_STATE = 3;
    static constexpr std::int64_t DISARM_MS = 1000;

    UpgradeButton(std::shared_ptr<const parser::UpgradeTemplate> upgrade, bool small = false);
    ~UpgradeButton() override;

    // Redraws for a state and the current highlight.
    void init(std::uint32_t newState);
    // Shows the node in the panel; a tap arms an available node or buys an armed one. A tree
    // or tab selecting its first node (fromTypeButton) only shows it and never buys.
    void select(bool fromTypeButton = false);
    void setSelected(bool on);
    void setTowerId(std::uint32_t id, std::uint32_t type) {
        towerId_ = id;
        type_ = type;
    }
    void setRefreshFunc(std::function<void(std::uint32_t)> func) { refreshFunc_ = std::move(func); }
    std::uint32_t getId() const;
    void destroy() override;

    std::uint32_t getState() const { return state_; }
    bool isOn() const { return on_; }
    bool isArmed() const { return armed_; }
    bool isSmall() const { return small_; }
    bool isGrey() const;
    bool isPriceShown() const;
    const std::shared_ptr<const parser::UpgradeTemplate>& getTemplate() const { return template_; }
    // The frame's side: the centre of a node lies half of it from the node's top.
    float frameSize() const;
    // The node's height with its price tag.
    float nodeHeight() const { return small_ ? 74.f : 86.f; }

protected:
    void handleClick(platform::Event& event) override;

private:
    void disarm();

    std::shared_ptr<const parser::UpgradeTemplate> template_;
    std::uint32_t towerId_ = 0;
    std::uint32_t type_ = 0;
    std::uint32_t state_ = NO_STATE;
    std::string frameName_;
    std::shared_ptr<platform::Sprite> look_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::NineSliceImage> frame_;
    std::shared_ptr<platform::Sprite> price_;
    std::shared_ptr<platform::NineSliceImage> priceBack_;
    std::shared_ptr<platform::TextField> priceText_;
    std::shared_ptr<platform::GreyFilter> grey_;
    bool on_ = false;
    bool armed_ = false;
    bool small_ = false;
    std::function<void(std::uint32_t)> refreshFunc_;
    platform::Timers::Id timer_ = 0;
};

}  // namespace td::menu2::upgrades
