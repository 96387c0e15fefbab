/*
 * Shows the player's silver and gold in one row on a stretching backdrop. init() subscribes to the
 * two update events and reads both amounts at once; from then on an event leads to updateSilver()
 * or updateGold(), which reads ResourceManager, measures the new text and calls layOut() to move
 * everything to its right. stop() ends the subscription and is shared by destroy() and the
 * destructor.
 */
#include "td/game/ui/ResCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/GameEvent.h"
#include "td/game/ResourceManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {
constexpr float kRowX = 12, kRowY = 12, kGap = 12, kHeight = 28, kEndMargin = 12;

std::shared_ptr<platform::TextField> amount() {
    auto field = TextUtils::createTextField(TextUtils::GAME, 0, 0, 0xFFFFFF, "0", 19, 85, "left", "jura",
                                            static_cast<int>(kHeight), true);
    field->setAutoScale(true);
    field->setWordWrap(false);
    return field;
}

std::string shown(std::uint32_t value) {
    // Read as a signed number: a negative amount shows as 0.
    return std::to_string(std::max<std::int32_t>(static_cast<std::int32_t>(value), 0));
}
}  // namespace

ResCounter::ResCounter() {
    setTouchable(false);
    auto texture = Resources::getTexture(Resources::COMMON_UI, "cornerLine");
    line_ = platform::NineSliceImage::create(texture, platform::Rect(2, 2, 1, 1));
    line_->setSize(210, kHeight);
    line_->setPosition(0, 16);
    silverIcon_ = Resources::getImage(Resources::COMMON_UI, "silverBig");
    goldIcon_ = Resources::getImage(Resources::COMMON_UI, "goldBig");
    silver_ = amount();
    gold_ = amount();
    addChild(line_);
    addChild(silverIcon_);
    addChild(silver_);
    addChild(goldIcon_);
    addChild(gold_);
    layOut();
}

ResCounter::~ResCounter() {
    // The listeners call into this object, so they have to be gone before it is.
    stop();
}

void ResCounter::init() {
    // The flag keeps a repeated init() from subscribing twice; the amounts are refreshed either
    // way.
    if (!listening_) {
        listening_ = true;
        auto bus = TowerDispatcher::getInstance();
        bus->addEventListener(GameEvent::UPDATE_SILVER, this, [this](platform::Event&) { updateSilver(); });
        bus->addEventListener(GameEvent::UPDATE_GOLD, this, [this](platform::Event&) { updateGold(); });
    }
    updateSilver();
    updateGold();
}

void ResCounter::stop() {
    if (!listening_) return;
    listening_ = false;
    auto bus = TowerDispatcher::getInstance();
    bus->removeEventListener(GameEvent::UPDATE_SILVER, this);
    bus->removeEventListener(GameEvent::UPDATE_GOLD, this);
}

void ResCounter::updateSilver() {
    if (!silver_) return;
    // The field returns to 85 before measuring, since the last update fitted it to the old text.
    silver_->setWidth(85);
    silver_->setText(shown(ResourceManager::getInstance().getResource(ResourceManager::SILVER)));
    const float text = std::ceil(silver_->textBounds().width);
    // At least 40 plus 10 spare, so small amounts do not shift the gold: a text 33 wide gives 50,
    // one of 60 gives 70.
    silverWidth_ = std::max(40.f, text) + 10.f;
    silver_->setWidth(silverWidth_);
    layOut();
}

void ResCounter::updateGold() {
    if (!gold_) return;
    gold_->setWidth(85);
    const std::uint32_t value = ResourceManager::getInstance().getResource(ResourceManager::GOLD);
    gold_->setText(shown(value));
    const auto signedValue = static_cast<std::int32_t>(value);
    // The least width follows the number of digits: 7 takes at least 16, 42 at least 30, and 100
    // or more at least 40. Within one digit count the backdrop therefore keeps its width unless
    // the text needs more.
    const float least = signedValue < 10 ? 16.f : signedValue < 100 ? 30.f : 40.f;
    goldWidth_ = std::max(least, std::ceil(gold_->textBounds().width));
    gold_->setWidth(goldWidth_);
    layOut();
}

// Walks x from left to right, adding a gap of 12 after each item but the last. With a silver icon
// 30 wide and a silver field of 50, the silver starts at 12 + 30 + 12 = 54 and the gold icon at 54
// + 50 + 12 = 116.
void ResCounter::layOut() {
    if (!line_) return;
    float x = kRowX;
    // Centres an icon in the row of height 28: one 20 high gets y = 12 + 4 = 16.
    auto centre = [](platform::DisplayObject& o) { return kRowY + std::round((kHeight - o.height()) / 2.f); };
    silverIcon_->setPosition(x, centre(*silverIcon_));
    x += silverIcon_->width() + kGap;
    silver_->setPosition(x, kRowY);
    x += silverWidth_ + kGap;
    goldIcon_->setPosition(x, centre(*goldIcon_));
    x += goldIcon_->width() + kGap;
    gold_->setPosition(x, kRowY);
    // The backdrop ends a margin past the gold field, whatever the icons' widths.
    line_->setWidth(x + goldWidth_ + kEndMargin);
}

void ResCounter::destroy() {
    // Unsubscribes before the fields go. Later calls of the update methods and layOut() return at
    // their null checks.
    stop();
    removeChildren();
    line_.reset();
    silverIcon_.reset();
    goldIcon_.reset();
    silver_.reset();
    gold_.reset();
}

}  // namespace td::game::ui
