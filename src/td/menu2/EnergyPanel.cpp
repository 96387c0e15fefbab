/*
 * Draws the player's energy as a row of bottles with a time text and a plus button beside it, and
 * opens the refill dialog when touched. The panel stores no amount of its own: refresh reads the
 * shared EnergyHandler and picks a picture for each slot. Entering the stage repaints the panel
 * and registers refresh on the main clock; leaving the stage takes that registration off again.
 * The flag prevMax_ remembers that the full state is already drawn, so ticks at a full meter skip
 * the text work.
 */
#include "td/menu2/EnergyPanel.h"

#include <cmath>

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

EnergyPanel::EnergyPanel() {
    // The whole 230 by 80 area answers touches as one target.
    auto area = platform::Quad::create(TOUCH_WIDTH, TOUCH_HEIGHT, 0x000000);
    area->setAlpha(0.f);
    addChild(area);
    bottles_ = platform::Sprite::create();
    addChild(bottles_);
    for (std::uint32_t i = 0; i < EnergyHandler::MAX_ENERGY; ++i) {
        // Both pictures of a slot get the same position (slot 3 at x 87), so refresh can swap them
        // without any layout.
        for (auto* list : {&full_, &broken_}) {
            auto bottle = Resources::getImage(Resources::COMMON_UI,
                                              list == &full_ ? "energy/bottle" : "energy/bottleBroken");
            bottle->setWidth(24);
            bottle->setHeight(43);
            bottle->setPosition(29.f * static_cast<float>(i), 0);
            list->push_back(bottle);
        }
    }
    time_ = TextUtils::createTextField(TextUtils::MENU, 0, 0, 0xFFFFFF, "", 26, 100, "left", "jura", 43);
    time_->setWordWrap(false);
    addChild(time_);
    plus_ = common::ui::Button::create();
    plus_->setUpSkin(Resources::getImage(Resources::COMMON_UI, "energy/energyButton"));
    plus_->setTouchable(false);
    addChild(plus_);
    addEventListener(platform::TouchEvent::TOUCH, &clockKey_, [this](platform::Event& e) {
        auto& touch = static_cast<platform::TouchEvent&>(e);
        if (touch.getTouch(this, platform::TouchPhase::Ended)) touched();
    });
    // The repaint comes before the clock because no tick reached the panel while it was off the
    // stage, and the meter may have moved on meanwhile.
    addEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_, [this](platform::Event&) {
        refresh();
        attachClock();
    });
    addEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_,
                     [this](platform::Event&) { detachClock(); });
    refresh();
}

EnergyPanel::~EnergyPanel() {
    detachClock();
}

void EnergyPanel::attachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->addFunction(1, this, &EnergyPanel::refresh, true);
}

// The arguments must match those of attachClock, or the registration would stay behind with a
// pointer to this panel.
void EnergyPanel::detachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->removeFunction(1, this, &EnergyPanel::refresh, true);
}

void EnergyPanel::refresh() {
    auto& meter = EnergyHandler::getInstance();
    bottles_->removeChildren();
    // With 2 units held, slots 0 and 1 get the full bottle and slots 2 and 3 the broken one.
    const std::uint32_t held = meter.getEnergy();
    for (std::uint32_t i = 0; i < EnergyHandler::MAX_ENERGY; ++i)
        bottles_->addChild(i < held ? full_[i] : broken_[i]);
    // The time text stands right of the last bottle, in either state.
    const float lastRight = 29.f * static_cast<float>(EnergyHandler::MAX_ENERGY - 1) + 24.f;
    // With four slots lastRight is 29 * 3 + 24 = 111, so the text stands at x 120 in both states
    // and the plus button at 185.
    if (meter.isMax()) {
        if (!prevMax_) {
            time_->setText(Resources::getText("ENERGY_MAX"));
            time_->setFont(TextUtils::adaptFont("jura"));
            time_->setX(std::round(lastRight + 9.f));
            plus_->removeFromParent();
            setTouchable(false);
            prevMax_ = true;
        }
        return;
    }
    time_->setText(meter.getTimeText());
    time_->setFont("jura");
    if (!plus_->parent()) addChild(plus_);
    setTouchable(true);
    prevMax_ = false;
    time_->setX(std::round(lastRight + 9.f));
    plus_->setPosition(time_->x() + 65.f, 0);
}

// The meter is asked again here, since it may have filled since the last repaint. The dialog goes
// on the panel's parent, so a panel without one opens nothing.
void EnergyPanel::touched() {
    auto& meter = EnergyHandler::getInstance();
    if (meter.isMax()) return;
    auto dialog = EnergyDialog::getInstance();
    dialog->refresh();
    if (auto* owner = parent()) owner->addChild(dialog);
}

// Counts by parent, which works because refresh empties the row and puts back just the chosen
// pictures.
std::uint32_t EnergyPanel::fullBottles() const {
    std::uint32_t n = 0;
    for (const auto& b : full_)
        if (b->parent()) ++n;
    return n;
}

bool EnergyPanel::showsPlus() const {
    return plus_ && plus_->parent() != nullptr;
}

// Clearing the flag makes refresh write the ENERGY_MAX text again; at a full meter it would
// otherwise keep the former language.
void EnergyPanel::changeLang() {
    prevMax_ = false;
    refresh();
}

void EnergyPanel::destroy() {
    detachClock();
    removeEventListener(platform::TouchEvent::TOUCH, &clockKey_);
    removeEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_);
    removeChildren();
}

}  // namespace td::menu2
