/*
 * Shows one boost with its picture, text and price, and sells it for rubies. The single window is
 * reused: init() loads the level, boost and callback, and readTexts() rebuilds everything that
 * depends on them, on the language or on whether the boost is held. The first button follows
 * offersBuy_, so it either buys or merely closes. A completed purchase spends the rubies, marks
 * the boost in the profile, runs the callback and hides the window, in that order.
 */
#include "td/menu2/BoostDialog.h"

#include "Analytics.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/BoostUtils.h"
#include "td/menu2/shop/Shop.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/LevelTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

namespace {
constexpr float kFrame = 120.f;
}

std::shared_ptr<BoostDialog> BoostDialog::instance_;

// build() runs only once instance_ owns the window, because it takes a weak pointer to itself,
// which a constructor could not do.
std::shared_ptr<BoostDialog> BoostDialog::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<BoostDialog>();
        utils::Singletons::enrol(&BoostDialog::resetInstance);
        instance_->build();
    }
    return instance_;
}

void BoostDialog::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

void BoostDialog::detachInstance() {
    if (instance_) instance_->detach();
}

BoostDialog::BoostDialog() : GameWindow(utils::TextUtils::ALL) {
    pausable_ = false;
}

BoostDialog::~BoostDialog() = default;

void BoostDialog::build() {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    auto holder = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    holder->setWidth(WIDTH);
    holder->setHeight(kFrame);
    frame_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, "upgradeBigBorder"),
                                              platform::Rect(12, 12, 1, 1));
    frame_->setSize(kFrame, kFrame);
    frame_->setPosition((WIDTH - kFrame) / 2.f, 0);
    image_ = platform::Image::create(nullptr);
    holder->addChild(image_);
    holder->addChild(frame_);
    mainGroup_->addChild(holder);
    mainGroup_->addChild(createDescription(WIDTH));
    mainGroup_->addChild(createPrice(true, WIDTH));
    // The window owns its buttons and they own these handlers, so a strong pointer here would form
    // a cycle and keep the window alive for good.
    std::weak_ptr<BoostDialog> weak = self<BoostDialog>();
    mainGroup_->addChild(createButtons(2, {"BOOST_BUY", "BOOST_QUIT"},
                                       {[weak] {
                                            auto d = weak.lock();
                                            if (!d) return;
                                            if (d->offersBuy_)
                                                d->buy();
                                            else
                                                d->hide();
                                        },
                                        [weak] {
                                            if (auto d = weak.lock()) d->hide();
                                        }},
                                       WIDTH));
    readTexts();
}

// With a null boost the price from the previous call stays, and readTexts() falls back to the
// texts and picture of DAMAGE.
void BoostDialog::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
                       std::shared_ptr<parser::BoostTemplate> boost, std::function<void()> callback) {
    locId_ = locId;
    level_ = std::move(level);
    boost_ = std::move(boost);
    callback_ = std::move(callback);
    if (boost_) setRubyPrice(boost_->getCost());
    readTexts();
}

void BoostDialog::readTexts() {
    const std::uint32_t id = boost_ ? boost_->getId() : BoostUtils::DAMAGE;
    setTitle(BoostUtils::getName(id));
    setDescr(BoostUtils::getDescription(id));
    // The picture takes its new texture's size: an image made without one is 0 by 0.
    image_->setScale(1.f);
    image_->setTexture(BoostUtils::getTexture(id));
    image_->readjustSize();
    // The picture is only ever shrunk, to fit 112 (the frame less 4 on each side). A 224 by 160
    // texture gets scale 0.5, becomes 112 by 80 and is placed at (224, 20). The inner max with 1
    // avoids a division by zero when there is no picture.
    const float scale =
        std::min(1.f, (kFrame - 8.f) / std::max(1.f, std::max(image_->width(), image_->height())));
    image_->setScale(scale);
    image_->setPosition((WIDTH - image_->width()) / 2.f, (kFrame - image_->height()) / 2.f);
    const bool held = boost_ && profile::ProfileHandler::getInstance().hasBoost(boost_->getId());
    offersBuy_ = !held;
    if (buttons_.size() == 2) {
        buttons_[BUY_INDEX]->setText(Resources::getText(held ? "BOOST_QUIT" : "BOOST_BUY"));
        buttons_[CLOSE_INDEX]->setText(Resources::getText("BOOST_QUIT"));
        buttons_[CLOSE_INDEX]->setVisible(!held);
        // For a held boost the first button already reads as quit, so the second leaves the row
        // altogether. It comes back through the first button's parent, which is why the first one
        // must stay in the row.
        if (held)
            buttons_[CLOSE_INDEX]->removeFromParent();
        else if (!buttons_[CLOSE_INDEX]->parent() && buttons_[BUY_INDEX]->parent())
            buttons_[BUY_INDEX]->parent()->addChild(buttons_[CLOSE_INDEX]);
    }
    adjustWindow();
}

// Does nothing without a boost or when it is already held, so a repeated call cannot charge twice.
// If the rubies fall short, the shop opens over the same parent and this window stays, with the
// callback not run.
void BoostDialog::buy() {
    if (!boost_) return;
    auto& profile = profile::ProfileHandler::getInstance();
    if (profile.hasBoost(boost_->getId())) return;
    auto& wallet = RubyManager::getInstance();
    wallet.init();
    const std::uint32_t cost = boost_->getCost();
    if (!wallet.isEnought(cost)) {
        auto owner = parent() ? parent()->self<platform::Sprite>() : nullptr;
        shop::Shop::showShop(owner.get(), cost, false);
        return;
    }
    Analytics::getInstance().trackBoostEvent(locId_, level_ ? level_->getId() : 0, boost_->getId());
    {
        profile::ProfileHandler::Purchase whole;
        // The cost is made signed before it is negated: 30 becomes -30, where negating the
        // unsigned value would wrap round to a huge number. Payment and boost share the scope of
        // `whole`, which ends before the callback runs.
        wallet.increase(-static_cast<std::int32_t>(cost), BoostUtils::getAnalyticsID(boost_->getId()),
                        "booster");
        profile.setBoost(boost_->getId());
    }
    if (callback_) {
        // A copy is called because the callback may itself reach init() or detach(), which replace
        // callback_ while it would still be running.
        auto callback = callback_;
        callback();
    }
    hide();
}

// The window survives for the next init(). Dropping the callback frees whatever it captured; the
// level and boost stay until they are replaced.
void BoostDialog::detach() {
    auto& clock = platform::TweenClock::instance();
    clock.removeTweens(weak_from_this());
    if (getBackGroup()) clock.removeTweens(getBackGroup());
    if (parent() || isShown()) finalize();
    callback_ = nullptr;
}

void BoostDialog::onLangChanged() {
    GameWindow::onLangChanged();
    readTexts();
}

void BoostDialog::destroy() {
    // Clearing instance_ below may drop the last other reference, so this one keeps the object
    // alive until the function returns.
    auto keep = self<BoostDialog>();
    callback_ = nullptr;
    level_.reset();
    boost_.reset();
    GameWindow::destroy();
    image_.reset();
    frame_.reset();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2
