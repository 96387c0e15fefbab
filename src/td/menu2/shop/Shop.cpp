/*
 * Shows the goods as rows and credits their rubies. showShop compares the caller's need with the
 * balance and opens either the window or the NeedDialog, whose callback opens the window later. A
 * tapped row goes through buy to credit; a sale offer goes through buyFromSale, which first notes
 * the good and its bonus step in the settings store. credit reads that note to choose the amount,
 * then pays, ends a running sale, shows the message and records the good.
 */
#include "td/menu2/shop/Shop.h"

#include <algorithm>

#include "Main.h"
#include "platform/display/Sprite.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/VerticalLayout.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/shop/GoodButton.h"
#include "td/menu2/shop/NeedDialog.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/ShopDialog.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {

using utils::TextUtils;

namespace {

GlobalProfile& store() {
    return GlobalProfile::getInstance();
}

}  // namespace

std::shared_ptr<Shop> Shop::instance_;

std::shared_ptr<Shop> Shop::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Shop>();
        // Enrolled each time an instance is made, so a shop created after a reset is registered as
        // well.
        utils::Singletons::enrol(&Shop::resetInstance);
    }
    return instance_;
}

void Shop::resetInstance() {
    // destroy runs while instance_ still owns the window; the next getInstance then builds a fresh
    // one.
    if (instance_) instance_->destroy();
    instance_.reset();
}

Shop::Shop() : GameWindow(TextUtils::ALL) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("SHOP_TITLE")));
    auto rows = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(4.f));
    platform::LayoutData::setAnchors(rows, getHCLayoutData());
    auto rowGroup = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    rowGroup->setWidth(WIDTH);
    rowGroup->addChild(rows);
    const auto& goods = parser::ConfigParser::getInstance().getGoods();
    std::uint32_t v = 0;
    for (std::uint32_t k = 0; k < goods.size(); ++k) {
        if (goods[k]->isHidden()) continue;
        // k counts all goods and v only the visible ones. With goods 0, 1 and 2 and good 1 hidden,
        // the last row gets number 1 but still buys good 2.
        auto row = std::make_shared<GoodButton>(goods[k], v++);
        // The row holds a plain this, so rows must not be tapped after the shop is gone; destroy
        // takes them down first.
        row->setClickFunction([this, k] { buy(k); });
        rows->addChild(row);
        rows_.push_back(row);
    }
    mainGroup_->addChild(rowGroup);
    mainGroup_->addChild(createButtons(1, {"SHOP_RESUME"}, {[this] { hide(); }}, WIDTH));
    adjustWindow();
}

Shop::~Shop() = default;

void Shop::showShop(platform::Sprite* parent, std::int64_t need, bool pausable) {
    auto shop = getInstance();
    if (!parent) return;
    // The shortfall is counted signed: a caller that is not short gets the shop at once.
    const std::int64_t missing = std::max<std::int64_t>(need - RubyManager::getInstance().getRubies(), 0);
    // With 300 rubies, a need of 500 leaves 200 missing and the notice comes first. A need of 0
    // gives -300, raised to 0, and the shop opens at once.
    if (missing == 0) {
        shop->init(pausable);
        parent->addChild(shop);
        return;
    }
    if (!shop->need_) shop->need_ = std::make_shared<NeedDialog>();
    // The callback is handed to a dialog that may outlive the parent's screen, so it holds the
    // parent weakly. When it runs, it gives up if the parent or the shop itself has gone in the
    // meantime.
    std::weak_ptr<platform::DisplayObject> weakParent = parent->self<platform::DisplayObject>();
    shop->need_->init(static_cast<std::uint32_t>(std::min<std::int64_t>(missing, UINT32_MAX)),
                      [weakParent, pausable] {
                          auto owner = std::dynamic_pointer_cast<platform::Sprite>(weakParent.lock());
                          if (!owner || !instance_) return;
                          instance_->init(pausable);
                          owner->addChild(instance_);
                      });
    parent->addChild(shop->need_);
}

void Shop::init(bool pausable) {
    pausable_ = pausable;
}

void Shop::buy(std::uint32_t k) {
    credit(k);
}

void Shop::buyFromSale(std::uint32_t k) {
    profile::ProfileHandler::getInstance().select(0);
    // This object lives to the end of the method, so both notes and the whole of credit, which
    // makes another one, fall within its lifetime.
    profile::ProfileHandler::Purchase whole;
    store().setInt(SaleManager::SALE_BUYING_PRODUCT_INDEX, static_cast<std::int32_t>(k));
    // The step is noted now because completing the sale sends the manager's own step back to the
    // first.
    store().setInt(SaleManager::SALE_BUYING_BONUS_INDEX,
                   static_cast<std::int32_t>(SaleManager::getInstance().getBonusIndex()));
    credit(k);
}

void Shop::credit(std::uint32_t k) {
    const auto& goods = parser::ConfigParser::getInstance().getGoods();
    if (k >= goods.size()) return;
    profile::ProfileHandler::getInstance().select(0);
    // The rubies go to the profile, the record of the good to the settings store.
    profile::ProfileHandler::Purchase whole;
    auto& wallet = RubyManager::getInstance();
    // The note decides the price path: an equal index means the sale amount, anything else the
    // plain count. The default of -1 matches no good, since k has passed the range check.
    if (store().getInt(SaleManager::SALE_BUYING_PRODUCT_INDEX, -1) == static_cast<std::int32_t>(k)) {
        // The stored step is held to 0 to 3, the indexes of SALE_BONUSES, so a stored 7 counts as
        // step 3.
        const auto b = static_cast<std::uint32_t>(
            std::clamp(store().getInt(SaleManager::SALE_BUYING_BONUS_INDEX), 0,
                       static_cast<std::int32_t>(SaleManager::SALE_BONUSES.size() - 1)));
        const std::uint32_t amount = SaleManager::getGoodWithBonusByIndex(k, b);
        // Good 2 at step 1 is labelled tier2s2_40; without a sale it would be tier2.
        const std::string label = "tier" + std::to_string(k) + "s" + std::to_string(k) + "_" +
                                  std::to_string(SaleManager::getAnalyticsBonusId(b));
        wallet.increase(static_cast<std::int32_t>(amount), label, "shop");
        // Clearing the note keeps a later plain purchase of the same good from being credited as
        // an offer.
        store().setInt(SaleManager::SALE_BUYING_PRODUCT_INDEX, -1);
        // An offer taken after its sale ran out (the window stayed open) is still credited,
        // but there is no running sale left to complete.
        auto& sales = SaleManager::getInstance();
        if (sales.hasActiveSale()) sales.completeSale();
    } else {
        wallet.increase(static_cast<std::int32_t>(goods[k]->getCount()), "tier" + std::to_string(k), "shop");
    }
    showMessageLabel("SHOP_SUCCESS_TITLE", "SHOP_SUCCESS_TEXT", "SHOP_DIALOG_RESUME");
    store().setObject(GlobalProfile::DONATE, true);
    store().setGood(k);
    // A purchase while no sale is stored as active also sends the bonus back to the first step;
    // during a running sale its step is left alone.
    if (!store().getBoolean(SaleManager::SALE_ACTIVE)) store().setInt(SaleManager::SALE_BONUS_INDEX, 0);
}

void Shop::showMessageLabel(const std::string& title, const std::string& text, const std::string& button) {
    if (!message_) {
        auto dialog = std::make_shared<ShopDialog>(TextUtils::ALL);
        dialog->build();
        message_ = dialog;
    }
    // The cast holds because message_ is only ever set to a ShopDialog, just above.
    static_cast<ShopDialog&>(*message_).initLabel(title, text, button);
    if (auto main = Main::getInstance()) main->addChild(message_);
}

void Shop::hideMessage() {
    if (message_ && message_->parent()) message_->hide();
}

void Shop::onLangChanged() {
    GameWindow::onLangChanged();
    setTitle(Resources::getText("SHOP_TITLE"));
    for (const auto& row : rows_) row->changeLang();
    buttons_[0]->setText(Resources::getText("SHOP_RESUME"));
    adjustWindow();
}

// The rows and both dialogs are torn down before the base window.
void Shop::destroy() {
    for (const auto& row : rows_) row->destroy();
    rows_.clear();
    if (need_) need_->destroy();
    need_.reset();
    if (message_) message_->destroy();
    message_.reset();
    GameWindow::destroy();
}

}  // namespace td::menu2::shop
