/*
 * Offers a closed location for stars or rubies and carries out the ruby purchase. build() makes
 * the window once, then init() sets the location, its prices and the page to refresh, and buy()
 * works on what init() stored. A purchase or an already open location ends with the page refreshed
 * and the dialog hidden; too few rubies lead to the shop instead.
 */
#include "td/menu2/campaign/UnlockDialog.h"

#include "Analytics.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/VerticalLayout.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/shop/Shop.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::campaign {

UnlockDialog::UnlockDialog() : GameWindow(utils::TextUtils::MENU) {}

UnlockDialog::~UnlockDialog() = default;

void UnlockDialog::build() {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("UNLOCK_TITLE")));
    auto prices = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(10.f));
    prices->addChild(createPrice(false, WIDTH));
    prices->addChild(createDescription(WIDTH));
    prices->addChild(createPrice(true, WIDTH));
    mainGroup_->addChild(prices);
    // The buttons belong to this window, so closures holding it strongly would form a cycle and
    // keep it alive. Taking self() needs an existing shared owner, one reason why this isn't done
    // in the constructor.
    std::weak_ptr<UnlockDialog> weak = self<UnlockDialog>();
    mainGroup_->addChild(createButtons(2, {"UNLOCK_UNLOCK", "UNLOCK_QUIT"},
                                       {[weak] {
                                            if (auto d = weak.lock()) d->buy();
                                        },
                                        [weak] {
                                            if (auto d = weak.lock()) d->hide();
                                        }},
                                       WIDTH));
    readTexts();
}

void UnlockDialog::readTexts() {
    setTitle(Resources::getText("UNLOCK_TITLE"));
    setDescr(Resources::getText("UNLOCK_OR"));
    // The button texts are set only once both buttons exist. The window is adjusted last, as texts
    // of another language take up different room.
    if (buttons_.size() == 2) {
        buttons_[0]->setText(Resources::getText("UNLOCK_UNLOCK"));
        buttons_[1]->setText(Resources::getText("UNLOCK_QUIT"));
    }
    adjustWindow();
}

void UnlockDialog::init(std::shared_ptr<parser::LocationTemplate> loc, std::weak_ptr<Campaign> page) {
    loc_ = std::move(loc);
    page_ = std::move(page);
    // With no location the old prices stay on display, but buy() then returns at once.
    if (!loc_) return;
    setStarPrice(loc_->getStars());
    setRubyPrice(loc_->getRubies());
    adjustWindow();
}

void UnlockDialog::buy() {
    if (!loc_) return;
    auto& handler = profile::ProfileHandler::getInstance();
    // A location that stars or a gift opened in the meantime costs nothing more.
    if (handler.hasLoc(loc_->getId())) {
        if (auto page = page_.lock()) page->refreshAfterUnlock();
        hide();
        return;
    }
    auto& wallet = RubyManager::getInstance();
    wallet.init();
    const std::uint32_t price = loc_->getRubies();
    // Nothing is charged or opened on this way out, and the dialog isn't hidden, so the player can
    // try again after a visit to the shop. The price is passed on to the shop.
    if (!wallet.isEnought(price)) {
        auto owner = parent() ? parent()->self<platform::Sprite>() : nullptr;
        shop::Shop::showShop(owner.get(), price, true);
        return;
    }
    Analytics::getInstance().trackUnlockLocationEvent(loc_->getId());
    {
        // This object's scope spans both the charge and the opening and ends before the page is
        // refreshed; keep the two changes together inside it.
        profile::ProfileHandler::Purchase whole;
        // The price is made signed before it is negated, because negating the unsigned value would
        // wrap: 30 becomes -30.
        wallet.increase(-static_cast<std::int32_t>(price), "unlock_loc", "menu");
        handler.setLoc(loc_->getId());
    }
    // The refresh has to follow setLoc(), since the locations read the profile to choose between
    // lock and flags.
    if (auto page = page_.lock()) page->refreshAfterUnlock();
    hide();
}

void UnlockDialog::onLangChanged() {
    GameWindow::onLangChanged();
    readTexts();
}

void UnlockDialog::destroy() {
    // With the location gone, a late call of buy() does nothing.
    loc_.reset();
    page_.reset();
    GameWindow::destroy();
}

}  // namespace td::menu2::campaign
