/*
 * Sells a full refill of the energy meter and shows the wait for the next unit. The constructor
 * builds the whole window once; while it is on the stage, the frame manager calls refresh(), which
 * copies time, price and missing units from EnergyHandler. The meter counts by itself, so this
 * window only reads it, except when buy() refills it. The price line is put together again on each
 * refresh and language change, since its order depends on the language and its width on the
 * contents.
 */
#include "td/menu2/EnergyDialog.h"

#include <cmath>

#include "Analytics.h"
#include "Constants.h"
#include "Main.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutData.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/shop/Shop.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

namespace {

std::shared_ptr<platform::LayoutGroup> fixedGroup(float w, float h) {
    auto group = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    group->setWidth(w);
    group->setHeight(h);
    return group;
}

std::shared_ptr<platform::Image> plate(float w, float h) {
    auto p = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    p->setWidth(w);
    p->setHeight(h);
    return p;
}

void centreIn(const std::shared_ptr<platform::DisplayObject>& item) {
    platform::AnchorLayoutData a;
    a.horizontalCenter = 0.f;
    a.verticalCenter = 0.f;
    platform::LayoutData::setAnchors(item, a);
}

// A field sized to its text, standing in a group of that size.
void fitText(const std::shared_ptr<platform::TextField>& field,
             const std::shared_ptr<platform::LayoutGroup>& group) {
    // The font is chosen anew on each call, because setTexts() also runs after a language change.
    field->setFont(TextUtils::adaptFont("jura"));
    // One line fitted to its text: a wrap could break a word the width just fits.
    field->setWordWrap(false);
    // The wide setting gives the text room to be measured, free of the width left by the previous
    // text. A text 87.2 wide then gets 88 + 4 = 92, and the group takes the same width so that the
    // row places its neighbours correctly.
    field->setWidth(1000);
    const float w = std::ceil(field->textBounds().width) + 4.f;
    field->setWidth(w);
    group->setWidth(w);
}

}  // namespace

std::shared_ptr<EnergyDialog> EnergyDialog::instance_;

std::shared_ptr<EnergyDialog> EnergyDialog::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<EnergyDialog>();
        utils::Singletons::enrol(&EnergyDialog::resetInstance);
    }
    return instance_;
}

// destroy() does not clear instance_ itself, so the pointer is dropped here; the next
// getInstance() makes and enrols a new window.
void EnergyDialog::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

// The button handlers and stage listeners hold a plain `this`, so none of them may outlive the
// window. Buy must stay the first button and wait the second, since setTexts() labels them by
// index.
EnergyDialog::EnergyDialog() : GameWindow(TextUtils::ALL) {
    pausable_ = false;
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, "", 2));
    mainGroup_->addChild(createDescription(WIDTH));

    // The price line on its plate.
    auto lineGroup = fixedGroup(WIDTH, 70);
    auto linePlate = plate(WIDTH - 100, 70);
    centreIn(linePlate);
    lineGroup->addChild(linePlate);
    line_ = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>(10.f));
    static_cast<platform::LinearLayout&>(*line_->layout()).setVerticalAlign(platform::VerticalAlign::Middle);
    centreIn(line_);
    lineGroup->addChild(line_);
    text2_ = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, "", 26, 100, "left", "jura", 50);
    text2Group_ = fixedGroup(100, 50);
    text2Group_->addChild(text2_);
    text3_ = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, "", 26, 100, "left", "jura", 50);
    text3Group_ = fixedGroup(100, 50);
    text3Group_->addChild(text3_);
    bottleRow_ = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>(5.f));
    priceGroup_ = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>(5.f));
    static_cast<platform::LinearLayout&>(*priceGroup_->layout())
        .setVerticalAlign(platform::VerticalAlign::Middle);
    auto ruby = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    ruby->setScale(0.9f);
    priceGroup_->addChild(ruby);
    price_ = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, "", 35, 80, "left", "jura", 50, true);
    priceGroup_->addChild(price_);
    mainGroup_->addChild(lineGroup);

    mainGroup_->addChild(createDescription2(WIDTH));
    countdownGroup_ = fixedGroup(WIDTH, 70);
    auto countPlate = plate(WIDTH - 260, 70);
    centreIn(countPlate);
    countdownGroup_->addChild(countPlate);
    countdown_ = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, "", 48, WIDTH - 260, "center", "jura",
                                            70, true);
    centreIn(countdown_);
    countdownGroup_->addChild(countdown_);
    mainGroup_->addChild(countdownGroup_);
    mainGroup_->addChild(createButtons(2, {"ENERGY_BUY_BT", "ENERGY_WAIT_BT"},
                                       {[this] { buy(); }, [this] { hide(); }}, WIDTH));

    // The bottles come before the texts, because setTexts() lays out the line and fits the window
    // around whatever the row then holds.
    setBottles(EnergyHandler::MAX_ENERGY);
    setTexts();

    // The address of clockKey_ identifies these two listeners, so that destroy() can remove
    // exactly them; its value does not matter. Tying the clock to the stage means a hidden window
    // costs no refreshes.
    addEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_,
                     [this](platform::Event&) { attachClock(); });
    addEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_,
                     [this](platform::Event&) { detachClock(); });
}

// The manager was given a raw pointer to this window, so the registration must be gone before the
// memory is.
EnergyDialog::~EnergyDialog() {
    detachClock();
}

// The arguments must match those in detachClock(), or the removal would not find this entry.
// Without a Main or a frame manager nothing is registered, and the countdown stands still.
void EnergyDialog::attachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->addFunction(1, this, &EnergyDialog::refresh, true);
}

void EnergyDialog::detachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->removeFunction(1, this, &EnergyDialog::refresh, true);
}

void EnergyDialog::setTexts() {
    setTitle(Resources::getText("ENERGY_TITLE"));
    setDescr(Resources::getText("ENERGY_BUY_TEXT"));
    setDescr2(Resources::getText("ENERGY_WAIT_TEXT"));
    text2_->setText(Resources::getText("ENERGY_BUY_TEXT2"));
    fitText(text2_, text2Group_);
    text3_->setText(Resources::getText("ENERGY_BUY_TEXT3"));
    fitText(text3_, text3Group_);
    buttons_[0]->setText(Resources::getText("ENERGY_BUY_BT"));
    buttons_[1]->setText(Resources::getText("ENERGY_WAIT_BT"));
    arrangeLine();
    adjustWindow();
}

// Word order differs by language: Turkish starts with the bottles and Korean with the price, while
// the others end with the price. Each list names all four parts once; a part left out would vanish
// from the line.
std::vector<std::string> EnergyDialog::getOrder() const {
    if (Constants::LANG == "tr") return {"bottles", "text2", "price", "text3"};
    if (Constants::LANG == "ko") return {"price", "text2", "bottles", "text3"};
    return {"text2", "bottles", "text3", "price"};
}

// The parts are held by members, so they survive being taken off the line. Validating at once
// gives the line its new size before the callers go on to adjustWindow().
void EnergyDialog::arrangeLine() {
    line_->removeChildren();
    for (const auto& part : getOrder()) {
        if (part == "text2") line_->addChild(text2Group_);
        if (part == "text3") line_->addChild(text3Group_);
        if (part == "bottles") line_->addChild(bottleRow_);
        if (part == "price") line_->addChild(priceGroup_);
    }
    line_->invalidate();
    line_->validate();
}

void EnergyDialog::setBottles(std::uint32_t n) {
    // refresh() calls this repeatedly, so an unchanged number leaves the images alone. The child
    // count is compared as well, so that a row out of step with bottles_ is filled again.
    if (n == bottles_ && static_cast<std::uint32_t>(bottleRow_->numChildren()) == n) return;
    bottles_ = n;
    bottleRow_->removeChildren();
    for (std::uint32_t i = 0; i < n; ++i)
        bottleRow_->addChild(Resources::getImage(Resources::COMMON_UI, "energy/bottle"));
    bottleRow_->invalidate();
    bottleRow_->validate();
}

// The group is only marked for layout here; callers follow with arrangeLine(), which lays the line
// out.
void EnergyDialog::setPriceValue(std::uint32_t price) {
    price_->setText(std::to_string(price));
    price_->setWidth(std::ceil(price_->textBounds().width) + 4.f);
    priceGroup_->invalidate();
}

void EnergyDialog::refresh() {
    auto& meter = EnergyHandler::getInstance();
    // This covers a meter that filled up by waiting as well as one refilled elsewhere. The fields
    // keep their last values, as the window is closing.
    if (meter.isMax()) {
        if (isShown()) hide();
        return;
    }
    // The text is minutes and seconds: 893 seconds left gives 893 / 60 = 14 and a remainder of 53,
    // shown as "14:53".
    countdown_->setText(meter.getTimeText());
    setPriceValue(meter.getFullCost());
    setBottles(meter.getEmptyEnergy());
    arrangeLine();
    adjustWindow();
}

// The meter is not touched, so these values last only until the next refresh() overwrites them or,
// with a full meter, closes the window.
void EnergyDialog::initForScreen() {
    countdown_->setText("14:53");
    setPriceValue(30);
    setBottles(2);
    arrangeLine();
    adjustWindow();
}

void EnergyDialog::buy() {
    auto& meter = EnergyHandler::getInstance();
    const std::uint32_t cost = meter.getFullCost();
    auto& wallet = RubyManager::getInstance();
    if (wallet.isEnought(cost)) {
        // Read before the refill, which leaves nothing missing; both the analytics event and the
        // name of the ruby spending need the earlier number.
        const std::uint32_t missing = meter.getEmptyEnergy();
        Analytics::getInstance().trackEnergy(missing);
        {
            // The rubies lie in the profile, the meter in the settings store.
            profile::ProfileHandler::Purchase whole;
            // Cast before the minus sign, since negating the unsigned cost would wrap. Payment and
            // refill share one Purchase scope, which closes before the window hides.
            wallet.increase(-static_cast<std::int32_t>(cost), "energy_" + std::to_string(missing), "menu");
            meter.refill();
        }
        hide();
        return;
    }
    // Nothing has been spent or filled at this point, and this window stays open beneath the shop
    // for another try.
    shop::Shop::showShop(parent(), cost);
}

// Empty once destroy() has released the field, as is getPrice().
std::string EnergyDialog::getCountdown() const {
    return countdown_ ? countdown_->text() : std::string();
}

std::string EnergyDialog::getPrice() const {
    return price_ ? price_->text() : std::string();
}

void EnergyDialog::onLangChanged() {
    GameWindow::onLangChanged();
    // Translated texts differ in width, so the line is measured and ordered again too.
    setTexts();
}

void EnergyDialog::destroy() {
    // The clock goes first, because a refresh() after the resets below would write to null fields.
    // The listeners follow before the base class takes the window apart, so that no later stage
    // event can register the clock again.
    detachClock();
    removeEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_);
    GameWindow::destroy();
    line_.reset();
    bottleRow_.reset();
    priceGroup_.reset();
    text2_.reset();
    text3_.reset();
    price_.reset();
    countdown_.reset();
}

void EnergyDialog::detachInstance() {
    if (instance_) instance_->detach();
}

// Unlike destroy(), this leaves the contents intact, so the same window can be shown again. The
// tweens of the window and its back group are removed before finalize(), so that no fade goes on
// working on a window already closed.
void EnergyDialog::detach() {
    auto& clock = platform::TweenClock::instance();
    clock.removeTweens(weak_from_this());
    if (getBackGroup()) clock.removeTweens(getBackGroup());
    if (parent() || isShown()) finalize();
}

}  // namespace td::menu2
