/*
 * Draws a tile for one profile slot with its rubies and the share of levels passed, and wipes the
 * slot through a small button in its corner. All figures come from the shared ProfileHandler,
 * which works on one selected slot at a time, so the tile has to switch the selection to its own
 * slot before reading or wiping.
 */
#include "td/menu/ProfileButton.h"

#include <string>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/Profile.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::menu {

using utils::TextUtils;

ProfileButton::ProfileButton(std::uint32_t id) : id_(id) {
    back_ = platform::Quad::create(357, 87, 0xCCCCCC);
    addChild(back_);
    auto ruby = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    ruby->setPosition(10, 45);
    addChild(ruby);
    rubies_ =
        TextUtils::createTextField(TextUtils::MENU, 60, 50, 0x000000, "0", 24, 0, "left", "jura", 0, true);
    progress_ =
        TextUtils::createTextField(TextUtils::MENU, 160, 50, 0x000000, "", 24, 0, "left", "jura", 0, true);
    title_ = TextUtils::createTextField(TextUtils::MENU, 10, 8, 0x000000, "Profile " + std::to_string(id + 1),
                                        24, 0, "left", "jura", 0, true);
    addChild(rubies_);
    addChild(progress_);
    addChild(title_);
    delete_ = common::ui::Button::create();
    delete_->setUpSkin(Resources::getImage(Resources::COMMON_UI, "starSmall"));
    delete_->setPosition(357 - 30, 0);
    addChild(delete_);
    // Reacts when the finger goes down, not when it lifts. func_ is looked up at that moment, so
    // it can be set after construction, and a tile without one ignores the touch.
    back_->addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& e) {
        auto& touch = static_cast<platform::TouchEvent&>(e);
        if (touch.getTouch(back_.get(), platform::TouchPhase::Began) && func_) func_();
    });
    delete_->addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& e) {
        auto& touch = static_cast<platform::TouchEvent&>(e);
        // The slot is wiped on the press itself, with no question asked.
        if (touch.getTouch(delete_.get(), platform::TouchPhase::Began)) clean();
    });
    // Comes last because it writes into the text fields created above.
    refresh();
}

ProfileButton::~ProfileButton() = default;

// The fraction is cut off, not rounded: 2 of 3 gives 66, and 199 of 200 gives 99, so 100 appears
// only when every level is passed. No levels at all gives 0 instead of a division by zero.
std::uint32_t ProfileButton::progressOf(std::uint32_t passed, std::uint32_t all) {
    if (all == 0) return 0;
    return static_cast<std::uint32_t>(static_cast<double>(passed) / static_cast<double>(all) * 100.0);
}

void ProfileButton::refresh() {
    auto& handler = profile::ProfileHandler::getInstance();
    // Remembered so that drawing a tile does not change which profile the game is using.
    const std::uint32_t selected = handler.getIndex();
    handler.select(id_);
    std::uint32_t passed = 0, all = 0;
    // The total is counted from the config, so it follows the levels defined there; only the
    // passed ones depend on the slot.
    for (const auto& loc : parser::ConfigParser::getInstance().getLocations())
        for (const auto& level : loc->getLevels()) {
            ++all;
            if (handler.isLevelPassed(loc->getId(), level->getId())) ++passed;
        }
    rubies_->setText(std::to_string(handler.getRubies()));
    progress_->setText("Progress: " + std::to_string(progressOf(passed, all)) + "%");
    handler.select(selected);
}

// Unlike refresh, this leaves the tile's own slot selected afterwards.
void ProfileButton::clean() {
    auto& handler = profile::ProfileHandler::getInstance();
    handler.select(id_);
    handler.clean();
    refresh();
    handler.select(id_);
}

// The listeners capture this tile, so they go before the children do. func_ is cleared because it
// may point into the menu that is being destroyed.
void ProfileButton::destroy() {
    if (back_) back_->removeEventListener(platform::TouchEvent::TOUCH, this);
    if (delete_) {
        delete_->removeEventListener(platform::TouchEvent::TOUCH, this);
        delete_->destroy();
    }
    removeChildren();
    func_ = nullptr;
}

}  // namespace td::menu
