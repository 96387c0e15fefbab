/*
 * Draws one tree node and runs its two-tap purchase. A tap goes from handleClick to select, which
 * has the page move the highlight, shows the upgrade in the shared panel and then either arms the
 * node or buys. The state says whether the upgrade is owned, open or locked, the highlight is kept
 * apart from it, and init turns both into textures, price tag and grey filter. One timer ends the
 * armed phase, and losing the highlight ends it early.
 */
#include "td/menu2/upgrades/UpgradeButton.h"

#include <algorithm>
#include <cmath>

#include "platform/display/GreyFilter.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/upgrades/UpgradeUtils.h"
#include "td/parser/UpgradeTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using utils::TextUtils;

namespace {
constexpr float kInset = 4.f;
constexpr float kTagHeight = 22.f;

// Splits the texture into thirds: a 32 x 32 one gets a centre of 12 x 12 at (10, 10). The lower
// limits of 1 keep the centre from being empty or negative when the texture is tiny or missing.
std::shared_ptr<platform::NineSliceImage> nineSlice(const std::string& name) {
    auto texture = Resources::getTexture(Resources::COMMON_UI, name);
    const float w = texture ? texture->width() : 0.f;
    const float h = texture ? texture->height() : 0.f;
    const float cx = std::max(1.f, std::floor(w / 3.f)), cy = std::max(1.f, std::floor(h / 3.f));
    return platform::NineSliceImage::create(
        texture, platform::Rect(cx, cy, std::max(1.f, w - 2 * cx), std::max(1.f, h - 2 * cy)));
}
}  // namespace

UpgradeButton::UpgradeButton(std::shared_ptr<const parser::UpgradeTemplate> upgrade, bool small)
    : template_(std::move(upgrade)), small_(small) {
    grey_ = platform::GreyFilter::create(-1.f);
    look_ = std::make_shared<platform::Sprite>();
    const float side = small_ ? 56.f : 68.f;
    image_ = UpgradeUtils::getImage(getId());
    image_->setWidth(side);
    image_->setHeight(side);
    image_->setPosition(kInset, kInset);
    frame_ = nineSlice(small_ ? "upgradeSmallBorder" : "upgradeMediumBorder");
    frame_->setSize(frameSize(), frameSize());
    price_ = std::make_shared<platform::Sprite>();
    priceBack_ = nineSlice("upgradePrice");
    auto ruby = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    ruby->setScale(0.3f);
    ruby->setPosition(4.f, 5.f);
    const std::string cost = std::to_string(template_ ? template_->getCost() : 0);
    priceText_ = TextUtils::createTextField(TextUtils::MENU, 19, 0, TextUtils::WHITE, cost, 16, 50, "left",
                                            "jura", static_cast<int>(kTagHeight), true);
    priceText_->setAutoScale(true);
    // The tag grows with the price up to a text width of 50; beyond that the text has to shrink by
    // its auto scale.
    const float textW = std::min(50.f, std::ceil(priceText_->textBounds().width));
    priceText_->setWidth(std::max(1.f, textW + 2.f));
    const float tagW = 22.f + textW;
    priceBack_->setSize(tagW, kTagHeight);
    price_->addChild(priceBack_);
    price_->addChild(ruby);
    price_->addChild(priceText_);
    // The tag's right edge lies 5 past the frame whatever its width. Its bottom, 52 + 22 = 74 or
    // 64 + 22 = 86, must agree with nodeHeight, which the page uses to place nodes.
    price_->setPosition(frameSize() - tagW + 5.f, small_ ? 52.f : 64.f);
    look_->addChild(image_);
    look_->addChild(frame_);
    look_->addChild(price_);
    setUpSkin(look_);
    // state_ is still NO_STATE, so this first call always gets past the early return in init and
    // draws.
    init(AVAILABLE);
}

UpgradeButton::~UpgradeButton() {
    if (timer_) platform::Timers::instance().cancel(timer_);
}

float UpgradeButton::frameSize() const {
    return (small_ ? 56.f : 68.f) + 2.f * kInset;
}

std::uint32_t UpgradeButton::getId() const {
    return template_ ? template_->getId() : 0;
}

bool UpgradeButton::isGrey() const {
    return image_ && image_->filter() != nullptr;
}

bool UpgradeButton::isPriceShown() const {
    return price_ && price_->visible();
}

void UpgradeButton::init(std::uint32_t newState) {
    const std::string frameName =
        std::string(small_ ? "upgradeSmallBorder" : "upgradeMediumBorder") + (on_ ? "On" : "");
    // The frame name carries the highlight, so a change of highlight alone still redraws.
    if (newState == state_ && frameName == frameName_) return;
    state_ = newState;
    frameName_ = frameName;
    if (image_) image_->setFilter(nullptr);
    if (frame_) {
        frame_->setTexture(Resources::getTexture(Resources::COMMON_UI, frameName));
        frame_->setSize(frameSize(), frameSize());
    }
    if (!price_) return;
    price_->setVisible(state_ != ACTIVE);
    if (state_ != ACTIVE && priceBack_) {
        // The width was fitted to the price in the constructor, so it is read before the texture
        // is swapped and set again after.
        const float w = priceBack_->width();
        priceBack_->setTexture(
            Resources::getTexture(Resources::COMMON_UI, on_ ? "upgradePriceOn" : "upgradePrice"));
        priceBack_->setSize(w, kTagHeight);
    }
    if (state_ == NOT_AVAILABLE && image_) image_->setFilter(grey_);
}

void UpgradeButton::handleClick(platform::Event& event) {
    auto keep = weak_from_this().lock();
    common::ui::Button::handleClick(event);
    select(false);
}

void UpgradeButton::select(bool fromTypeButton) {
    auto keep = weak_from_this().lock();  // a purchase refreshes and may rebuild the screen
    // The old timer goes first, so it cannot run out in the middle of a second tap.
    if (timer_) platform::Timers::instance().cancel(timer_);
    timer_ = 0;
    // The page's refreshButtons highlights this node and takes the highlight off the others, which
    // disarms them. Two taps on different nodes therefore never count as a pair.
    if (refreshFunc_) refreshFunc_(getId());
    auto panel = UpgradePanel::getInstance();
    panel->init(template_, state_, towerId_, type_);
    if (state_ != AVAILABLE) return;
    if (fromTypeButton) {
        // A tree shown again never buys: only the node's own second tap does.
        disarm();
        return;
    }
    // A tap at 0 ms arms the node and one at 400 ms lands here and buys. After 1000 ms the timer
    // has cleared armed_, and the next tap only arms again.
    if (armed_) {
        disarm();
        panel->buy();
        return;
    }
    armed_ = true;
    // The timer holds a weak pointer, so a pending one neither keeps a removed node alive nor
    // touches it. shared_from_this needs the node to be owned by a shared_ptr, as makeNode
    // arranges.
    std::weak_ptr<UpgradeButton> self = std::static_pointer_cast<UpgradeButton>(shared_from_this());
    timer_ = platform::Timers::instance().start(
        DISARM_MS,
        [self] {
            if (auto node = self.lock()) {
                node->timer_ = 0;
                node->armed_ = false;
            }
        },
        self);
}

void UpgradeButton::disarm() {
    armed_ = false;
    if (timer_) platform::Timers::instance().cancel(timer_);
    timer_ = 0;
}

void UpgradeButton::setSelected(bool on) {
    if (on == on_) return;
    // Set before init, which reads on_ to choose the frame and tag textures.
    on_ = on;
    if (!on) disarm();
    init(state_);
}

// Clearing refreshFunc_ matters because the callback holds a plain pointer to the page. Once
// template_ is gone getId returns 0.
void UpgradeButton::destroy() {
    common::ui::Button::destroy();
    disarm();
    removeChildren();
    image_.reset();
    frame_.reset();
    price_.reset();
    priceBack_.reset();
    priceText_.reset();
    look_.reset();
    grey_.reset();
    template_.reset();
    refreshFunc_ = nullptr;
}

}  // namespace td::menu2::upgrades
