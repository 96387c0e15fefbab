/*
 * Builds the purchase panel and carries out buying, undoing and resetting upgrades. init() stores
 * the shown upgrade with its object id and type, and sets the buttons and texts from it. buy(),
 * undo() and reset() change the wallet and the profile, let branch() open or close a tower, set
 * lastState_ and go through refreshAll(), which recomputes the object's template, has the pages
 * read again and calls init() once more. The tree page is held weakly: while it lives its rule
 * decides what can be bought, otherwise the stored state does.
 */
#include "td/menu2/upgrades/UpgradePanel.h"

#include <algorithm>
#include <cmath>

#include "Analytics.h"
#include "Constants.h"
#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/menu2/shop/Shop.h"
#include "td/menu2/upgrades/ControlButton.h"
#include "td/menu2/upgrades/Towers.h"
#include "td/menu2/upgrades/UpgradeButton.h"
#include "td/menu2/upgrades/UpgradePage.h"
#include "td/menu2/upgrades/UpgradeUtils.h"
#include "td/menu2/upgrades/Upgrades.h"
#include "td/menu2/wiki/Wiki.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/UpgradeTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using parser::ConfigParser;
using utils::TextUtils;

namespace {
constexpr float kTitleHeight = 31.f;
constexpr float kGap = 16.f;
constexpr float kFrame = 120.f;
constexpr float kButtonsWidth = 98.f;
constexpr float kButtonHeight = 50.f;
constexpr float kBackHeight = 202.f;

// Leaves 50 beside the screen offset on both sides, up to 627 wide: an offset of 0 gives min(627,
// 668) = 627, an offset of 40 gives 768 - 180 = 588.
float panelWidth() {
    return std::min(627.f, 768.f - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET + 50));
}
bool thai() {
    return Constants::LANG == "th";
}
}  // namespace

std::shared_ptr<UpgradePanel> UpgradePanel::instance_;

std::shared_ptr<UpgradePanel> UpgradePanel::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<UpgradePanel>();
        utils::Singletons::enrol(&UpgradePanel::resetInstance);
    }
    return instance_;
}

// destroy() already clears instance_ for the singleton, so the reset after it then finds null and
// does nothing.
void UpgradePanel::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

UpgradePanel::UpgradePanel() {
    width_ = panelWidth();
    back_ = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    back_->setSmoothing(false);
    back_->setWidth(width_);
    back_->setHeight(kBackHeight);
    back_->setPosition(0.f, -13.f);
    addChild(back_);

    title_ = TextUtils::createTextField(TextUtils::MENU, 0, 0, TextUtils::WHITE, "", 26, width_, "center",
                                        "jura", static_cast<int>(kTitleHeight));
    addChild(title_);

    const float rowY = kTitleHeight;
    // Three buttons and two gaps of 4 make 158, so the frame starts at 31 + round(38 / 2) = 50,
    // centred on the button column.
    const float rowHeight = 3.f * kButtonHeight + 8.f;
    frame_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, "upgradeBigBorder"),
                                              platform::Rect(20, 20, 80, 80));
    frame_->setSize(kFrame, kFrame);
    frame_->setPosition(0.f, rowY + std::round((rowHeight - kFrame) / 2.f));
    // Picture 0 is shown while there is no upgrade; init() falls back to the same id.
    picture_ = UpgradeUtils::getImage(0);
    addChild(picture_);
    addChild(frame_);

    // At the full width of 627 this leaves 627 - 120 - 32 - 98 = 377 for the description.
    const float descrWidth = width_ - kFrame - 2.f * kGap - kButtonsWidth;
    middle_ = std::make_shared<platform::Sprite>();
    middle_->setPosition(kFrame + kGap, rowY + 4.f);
    descr_ = TextUtils::createTextField(TextUtils::MENU, 0, 0, TextUtils::NEW_GREY, "", 16, descrWidth,
                                        "left", "jura", 110);
    descr_->setAutoScale(true);
    middle_->addChild(descr_);
    ruby_ = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    ruby_->setScale(0.8f);
    ruby_->setPosition(0.f, 117.f);
    middle_->addChild(ruby_);
    price_ = TextUtils::createTextField(TextUtils::MENU, 0, 115, TextUtils::WHITE, "", 31, 60, "left", "jura",
                                        40, true);
    price_->setAutoScale(true);
    middle_->addChild(price_);
    addChild(middle_);

    const char* images[] = {"buy", "undo", "reset"};
    const char* labels[] = {"UPGRADES_BUY", "UPGRADES_UNDO", "UPGRADES_RESET"};
    // i runs in the order of BUY_INDEX, UNDO_INDEX and RESET_INDEX, so both arrays must keep that
    // order. The tops lie at 31, 85 and 139; the last button ends at 189, level with the back (-13
    // + 202).
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto b = ControlButton::createButton(TextUtils::MENU, images[i], Resources::getText(labels[i]));
        b->setWidth(kButtonsWidth);
        b->setButtonHeight(kButtonHeight);
        b->setPosition(width_ - kButtonsWidth, rowY + static_cast<float>(i) * (kButtonHeight + 4.f));
        addChild(b);
        buttons_.push_back(b);
    }
    // The handlers capture a bare this, so the buttons do not keep the panel alive through a
    // reference cycle; destroy() takes the buttons down with the panel.
    buttons_[BUY_INDEX]->setClickFunction([this] { buy(); });
    buttons_[UNDO_INDEX]->setClickFunction([this] { undo(); });
    buttons_[RESET_INDEX]->setClickFunction([this] { reset(); });
    for (const auto& b : buttons_) b->init(false);
    setPosition(std::round((768.f - width_) / 2.f), PANEL_Y);
    placeTexts();
}

UpgradePanel::~UpgradePanel() = default;

// Ownership is asked first because the page's rule may hold for an owned upgrade too. With the
// page gone, the state stored last is returned unchanged, which undo() has to allow for.
std::uint32_t UpgradePanel::stateNow() const {
    if (!template_) return UpgradeButton::NOT_AVAILABLE;
    if (auto page = page_.lock()) {
        if (UpgradePage::isActive(template_->getId())) return UpgradeButton::ACTIVE;
        return page->isAvaliable(*template_) ? UpgradeButton::AVAILABLE : UpgradeButton::NOT_AVAILABLE;
    }
    return lastState_;
}

// The upgrade comes by value, so refreshAll() can pass template_ itself and have it moved back in.
// The caller's state is stored as given, but it decides the Buy button only when there is no page
// or no upgrade.
void UpgradePanel::init(std::shared_ptr<const parser::UpgradeTemplate> upgrade, std::uint32_t state,
                        std::uint32_t towerId, std::uint32_t type) {
    template_ = std::move(upgrade);
    lastState_ = state;
    towerId_ = towerId;
    type_ = type;
    // After destroy() there are no buttons and the fields used below are null.
    if (buttons_.size() < 3) return;
    bool canBuy = false;
    if (auto page = page_.lock(); page && template_) {
        canBuy = !UpgradePage::isActive(template_->getId()) && page->isAvaliable(*template_);
        // The tree highlights the node the panel shows, whoever asked for it to be shown.
        page->refreshButtons(template_->getId());
    } else
        canBuy = state == UpgradeButton::AVAILABLE;
    // The state alone could say AVAILABLE with no upgrade to sell, hence the second test.
    buttons_[BUY_INDEX]->init(canBuy && template_);
    buttons_[UNDO_INDEX]->init(lastUpgrade_ != nullptr);
    // Reset is judged by the first upgrade of the list alone; a null or empty list turns it off.
    const auto* list = ConfigParser::getInstance().getUpgrades(towerId_, type_);
    buttons_[RESET_INDEX]->init(list && !list->empty() &&
                                profile::ProfileHandler::getInstance().hasUpgrade(list->front()->getId()));
    const std::uint32_t id = template_ ? template_->getId() : 0;
    title_->setText(template_ ? UpgradeUtils::getTitle(id) : "");
    descr_->setText(template_ ? UpgradeUtils::getDescription(id) : "");
    price_->setText(template_ ? std::to_string(template_->getCost()) : "");
    auto texture = UpgradeUtils::getTexture(id);
    picture_->setTexture(texture);
    picture_->readjustSize();
    placeTexts();
}

// Fits the texts to the current language and centres the picture in the frame, so it must run
// after each change of language or texture: a picture 90 wide is set 15 in from the frame's left
// edge. It returns at once after destroy(), when the fields are gone.
void UpgradePanel::placeTexts() {
    if (!title_) return;
    title_->setFont(TextUtils::adaptFont("jura"));
    descr_->setFont(TextUtils::adaptFont("jura"));
    // The Thai title is not scaled: its box is taller and sits higher; the row stays 31 high.
    title_->setAutoScale(!thai());
    title_->setHeight(thai() ? 37.f : kTitleHeight);
    title_->setY(thai() ? -10.f : 0.f);
    title_->setWidth(width_);
    if (picture_ && frame_) {
        picture_->setPosition(frame_->x() + std::round((kFrame - picture_->width()) / 2.f),
                              frame_->y() + std::round((kFrame - picture_->height()) / 2.f));
    }
    if (ruby_ && price_) price_->setX(ruby_->x() + ruby_->width() + 5.f);
}

void UpgradePanel::buy() {
    if (!template_) return;
    // Holds the panel until the method returns, in case something called on the way drops the last
    // other reference to it.
    auto keep = self<UpgradePanel>();
    // The local copy stays the upgrade being paid for even if a refresh on the way shows another
    // one in the panel.
    const auto upgrade = template_;
    const std::int64_t price = upgrade->getCost();
    auto& wallet = RubyManager::getInstance();
    if (!wallet.isEnought(price)) {
        // The shortfall window goes over the menu shell that holds the upgrades page.
        platform::Sprite* owner = parent();
        if (owner && owner->parent()) owner = owner->parent();
        if (!owner) owner = Main::getInstance().get();
        shop::Shop::showShop(owner, price, true);
        return;
    }
    const std::string tower = std::to_string(towerId_);
    {
        // This object's scope spans the charge, the upgrade record and the branch tower, and
        // closes before refreshAll(). A step that belongs to the purchase should stay inside the
        // block.
        profile::ProfileHandler::Purchase whole;
        wallet.increase(-static_cast<std::int32_t>(price), "buy_upgrade_" + tower, "upgrade");
        profile::ProfileHandler::getInstance().setUpgrade(upgrade->getId());
        lastUpgrade_ = upgrade;
        // Set before refreshAll(), which hands it to init(): without a page, a state left at
        // AVAILABLE would light Buy again for an owned upgrade.
        lastState_ = UpgradeButton::ACTIVE;
        branch(*upgrade, true);
    }
    Analytics::getInstance().trackUpgradeEvent(upgrade->getId(), towerId_);
    refreshAll();
}

void UpgradePanel::undo() {
    if (!lastUpgrade_) return;
    auto keep = self<UpgradePanel>();
    const auto upgrade = lastUpgrade_;
    auto& profile = profile::ProfileHandler::getInstance();
    // A purchase taken away meanwhile (the progress erased) is not refunded a second time.
    if (profile.hasUpgrade(upgrade->getId())) {
        profile::ProfileHandler::Purchase whole;
        RubyManager::getInstance().increase(static_cast<std::int32_t>(upgrade->getCost()),
                                            "undo_upgrade_" + std::to_string(towerId_), "upgrade");
        profile.removeUpgrade(upgrade->getId());
        branch(*upgrade, false);
    }
    lastState_ = stateNow();
    // With no page stateNow() has just returned the old state, possibly ACTIVE from the purchase
    // taken back. The tree's first upgrade is then taken as available and a later one as not.
    if (!page_.lock() && template_) {
        const auto* list = ConfigParser::getInstance().getUpgrades(towerId_, type_);
        lastState_ = list && !list->empty() && list->front()->getId() == template_->getId()
                         ? UpgradeButton::AVAILABLE
                         : UpgradeButton::NOT_AVAILABLE;
    }
    // Must come before refreshAll(), because init() lights Undo whenever lastUpgrade_ is set.
    dropUndo();
    refreshAll();
}

// Takes back every owned upgrade of the shown tree and pays the sum in one go: with costs 10, 20
// and 30 and the first two owned, 30 rubies return. Branch towers opened by those upgrades are
// closed along the way.
void UpgradePanel::reset() {
    auto keep = self<UpgradePanel>();
    const auto* list = ConfigParser::getInstance().getUpgrades(towerId_, type_);
    if (!list) return;
    auto& profile = profile::ProfileHandler::getInstance();
    const std::string tower = std::to_string(towerId_);
    {
        profile::ProfileHandler::Purchase whole;
        // Summed in 64 bits and capped at INT32_MAX below, since the wallet is given a 32-bit
        // amount and a plain cast of a larger sum would change it.
        std::int64_t refund = 0;
        for (const auto& up : *list) {
            if (!up || !profile.hasUpgrade(up->getId())) continue;
            profile.removeUpgrade(up->getId());
            refund += up->getCost();
            branch(*up, false);
        }
        RubyManager::getInstance().increase(
            static_cast<std::int32_t>(std::min<std::int64_t>(refund, INT32_MAX)), "reset_upgrades_" + tower,
            "upgrade");
    }
    dropUndo();
    // Nothing of the list is owned any more, so its first upgrade is the one that can be bought
    // next.
    lastState_ = template_ && !list->empty() && list->front()->getId() == template_->getId()
                     ? UpgradeButton::AVAILABLE
                     : UpgradeButton::NOT_AVAILABLE;
    refreshAll();
    Analytics::getInstance().trackResetUpgradeEvent(towerId_);
    if (type_ == ConfigParser::TOWER_TYPE && !profile.hasObject(towerId_) && Upgrades::hasInstance()) {
        // The branch tower whose tree was reset has just been locked again.
        if (auto towers = Upgrades::getInstance()->getTowerPage()) {
            towers->select(0);
            towers->scrollToPage(0);
        }
    }
}

void UpgradePanel::branch(const parser::UpgradeTemplate& upgrade, bool open) {
    // A negative branch means the upgrade unlocks no tower; otherwise the number is the tower's
    // object id.
    if (upgrade.getBranch() < 0) return;
    auto& profile = profile::ProfileHandler::getInstance();
    const auto tower = static_cast<std::uint32_t>(upgrade.getBranch());
    if (open)
        profile.setObject(tower);
    else
        profile.removeObject(tower);
    // hasInstance() is asked first because getInstance() would build the whole page just to
    // refresh it.
    if (Upgrades::hasInstance()) Upgrades::getInstance()->updatePages();
    if (wiki::Wiki::hasInstance()) wiki::Wiki::getInstance()->init();
}

// The order matters: the object's template is recomputed first, then the pages are read again, and
// the panel comes last. init() receives lastState_, so callers must set it beforehand.
void UpgradePanel::refreshAll() {
    auto& config = ConfigParser::getInstance();
    if (type_ == ConfigParser::TOWER_TYPE) {
        if (auto t = config.getRealTowerTempate(towerId_)) t->refresh();
    } else if (type_ == ConfigParser::SPELL_TYPE) {
        // Ids 30, 31 and 32 are matched to the ray, mine and rock templates; another spell id
        // refreshes no template.
        if (towerId_ == 30 && config.getRay()) config.getRay()->refresh();
        if (towerId_ == 31 && config.getMine()) config.getMine()->refresh();
        if (towerId_ == 32 && config.getRock()) config.getRock()->refresh();
    } else if (type_ == ConfigParser::BASE_TYPE && config.getGate()) {
        config.getGate()->refresh();
    }
    if (Upgrades::hasInstance()) Upgrades::getInstance()->updatePages();
    if (wiki::Wiki::hasInstance()) wiki::Wiki::getInstance()->updatePages();
    init(template_, lastState_, towerId_, type_);
}

void UpgradePanel::dropUndo() {
    lastUpgrade_.reset();
    // Upgrades may call this when destroy() has already emptied the buttons.
    if (buttons_.size() > UNDO_INDEX) buttons_[UNDO_INDEX]->init(false);
}

// The price is a bare number and needs no new text. With no upgrade shown the title and
// description stay empty, but fonts and button labels still change.
void UpgradePanel::changeLang() {
    if (template_) {
        title_->setText(UpgradeUtils::getTitle(template_->getId()));
        descr_->setText(UpgradeUtils::getDescription(template_->getId()));
    }
    placeTexts();
    const char* labels[] = {"UPGRADES_BUY", "UPGRADES_UNDO", "UPGRADES_RESET"};
    for (std::size_t i = 0; i < buttons_.size() && i < 3; ++i)
        buttons_[i]->changeLang(Resources::getText(labels[i]));
}

void UpgradePanel::destroy() {
    auto keep = self<UpgradePanel>();  // the singleton may hold the last reference
    removeChildren();
    for (const auto& b : buttons_) b->destroy();
    buttons_.clear();
    template_.reset();
    lastUpgrade_.reset();
    page_.reset();
    // The description, ruby and price are children of middle_, so removing the panel's own
    // children does not detach them from it.
    if (middle_) middle_->removeChildren();
    middle_.reset();
    back_.reset();
    title_.reset();
    descr_.reset();
    picture_.reset();
    frame_.reset();
    ruby_.reset();
    price_.reset();
    // A panel made outside getInstance() must not clear the singleton.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2::upgrades
