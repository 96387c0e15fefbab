/*
 * Runs the main menu: a frame with one page in it at a time, a top bar with the counters, a row of
 * buttons, a sale badge and a tutorial pointer. Before showing the menu, init reloads the contents
 * through refresh and puts up the map; after that the buttons lead to selectPage, which swaps the
 * page and records the way back for back. placeUI sets positions from the screen offsets, and the
 * pointer is placed again whenever the layout, page or language changes. checkSales runs on each
 * refresh and page change to update the badge and offer a new sale.
 */
#include "td/menu2/Menu2.h"

#include <string>

#include "Analytics.h"
#include "Main.h"
#include "platform/display/Image.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/ui/Window.h"
#include "td/menu2/EnergyPanel.h"
#include "td/menu2/MenuButton.h"
#include "td/menu2/MenuPage.h"
#include "td/menu2/RubyPanel.h"
#include "td/menu2/StarPanel.h"
#include "td/menu2/achievs/Achievements.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/SaleTimer.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/upgrades/UpgradeTutorial.h"
#include "td/menu2/upgrades/Upgrades.h"
#include "td/menu2/wiki/Wiki.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"

namespace td::menu2 {

namespace {
// The analytics screen of each page.
const char* const kScreens[] = {"map", "upgrades", "wiki", "achiv"};
constexpr std::uint32_t kMapCaption = 0x6FB28D, kCaption = 0x6FBED2;
}  // namespace

Menu2::Menu2() {
    frame_ = std::make_shared<game::ui::Window>(10, 10);
    topBar_ = Resources::getImage(Resources::COMMON_UI, Resources::topBar);
    starPanel_ = std::make_shared<StarPanel>();
    rubyPanel_ = std::make_shared<RubyPanel>(starPanel_);
    energyPanel_ = std::make_shared<EnergyPanel>();
    campaign_ = std::make_shared<campaign::Campaign>();
    upgrades_ = upgrades::Upgrades::getInstance();
    wiki_ = wiki::Wiki::getInstance();
    achievs_ = std::make_shared<achievs::Achievements>();
    // The position in this list is the page index used by selectPage, and kScreens follows the
    // same order. Moving a page means changing both, together with the index constants.
    pages_ = {campaign_, upgrades_, wiki_, achievs_};
    struct Spec {
        const char* image;
        const char* label;
        void (Menu2::*action)();
    };
    // The order here is the order on screen from left to right. placeTutorial finds the upgrades
    // button by UPGRADES_BUTTON_INDEX, so that constant has to follow any change.
    static const Spec specs[] = {
        {"settings", "MENU_SETTINGS", &Menu2::showSettings},
        {"achivments", "MENU_ACHIEVEMENTS", &Menu2::selectAchivs},
        {"info", "MENU_INFO", &Menu2::selectWiki},
        {"updates", "MENU_UPGRADES", &Menu2::selectUpgrades},
        {"map", "MENU_MAP", &Menu2::selectMap},
    };
    for (const auto& spec : specs) {
        auto button = std::make_shared<MenuButton>(spec.image, spec.label,
                                                   spec.action == &Menu2::selectMap ? kMapCaption : kCaption);
        auto action = spec.action;
        button->setClickFunction([this, action] { (this->*action)(); });
        buttons_.push_back(button);
    }
    // The frame goes in first because selectPage inserts pages directly above it, which leaves the
    // bar and its panels over the page.
    addChild(frame_);
    addChild(topBar_);
    addChild(energyPanel_);
    addChild(starPanel_);
    addChild(rubyPanel_);
    for (const auto& b : buttons_) addChild(b);
    saleTimer_ = std::make_shared<shop::SaleTimer>(768.f - static_cast<float>(Main::SCREEN_X_OFFSET) - 10.f);
    // Hidden until checkSales finds an active sale while the map is shown.
    saleTimer_->setVisible(false);
    addChild(saleTimer_);
    settings_ = std::make_shared<settings::Settings>();
    LangManager::getInstance()->addEventListener(LangManager::CHANGE_LANG, this,
                                                 [this](platform::Event&) { changeLang(); });
    // Tells destroy and the destructor whether the language listener is still registered, so it is
    // removed once, whichever comes first.
    listening_ = true;
    placeUI();
}

Menu2::~Menu2() {
    if (listening_) LangManager::getInstance()->removeEventListener(LangManager::CHANGE_LANG, this);
}

void Menu2::placeUI() {
    const float left = static_cast<float>(Main::SCREEN_X_OFFSET);
    // The offset is cut from both sides: at an offset of 64 the visible strip is 640 wide and
    // starts at x 64.
    const float visible = 768.f - 2.f * left;
    const float top = static_cast<float>(Main::DELTA_H);
    topBar_->setWidth(visible);
    topBar_->setPosition(left, top);
    const float barHeight = topBar_->height();
    frame_->setSize(static_cast<std::uint32_t>(visible - 8.f), static_cast<std::uint32_t>(FRAME_HEIGHT));
    frame_->setPosition(left + 4.f, top + barHeight - 6.f);
    // The campaign's list fills the frame inside its border.
    if (campaign_)
        campaign_->setArea(frame_->x() + 20.f, frame_->y() + 20.f, visible - 48.f, FRAME_HEIGHT - 45.f);
    energyPanel_->setPosition(left + 10.f, top + 6.f);
    starPanel_->setY(top + 8.f);
    rubyPanel_->setY(top + 8.f);
    rubyPanel_->refresh();
    // The sale badge under the top bar, its right edge at the visible right edge.
    if (saleTimer_) saleTimer_->setY(top + barHeight + 10.f);
    // The five buttons in one row under the frame, with equal gaps.
    float widths = 0;
    for (const auto& b : buttons_) widths += b->getWidth();
    // Five buttons have six gaps, counting the two outer ones. With 768 visible and buttons of 120
    // each, 168 remain and each gap is 28, so the first two buttons stand at 28 and 176.
    const float gap = (visible - widths) / static_cast<float>(buttons_.size() + 1);
    float x = left + gap;
    const float y = frame_->y() + FRAME_HEIGHT - 2.f;
    for (const auto& b : buttons_) {
        b->setPosition(x, y);
        x += b->getWidth() + gap;
    }
    // Kept for placeTutorial, which also runs at times when the row is not laid out.
    gap_ = gap;
    // The pages lay themselves out on the 1024-high design box under the top bar: on screens
    // taller than that box they move with the shell's top.
    for (const auto& page :
         {std::static_pointer_cast<MenuPage>(upgrades_), std::static_pointer_cast<MenuPage>(wiki_),
          std::static_pointer_cast<MenuPage>(achievs_)})
        if (page) page->setY(top);
    placeTutorial();
}

// Does nothing until the pointer is a child of the menu, so callers may run it at any time.
void Menu2::placeTutorial() {
    if (!tutorial_ || tutorial_->parent() != this) return;
    // Placed afresh, then moved by the buttons' spacing: the same place after every layout.
    tutorial_->placeUI();
    tutorial_->setPosition(-gap_, static_cast<float>(Main::DELTA_H));
    // The arrow points into the upgrades button wherever the row has put it on this screen.
    const auto& button = *buttons_[UPGRADES_BUTTON_INDEX];
    // The target is given relative to the pointer's own position, hence the subtraction. For a
    // button at x 500, 120 wide, and a pointer at x -28, the result is 500 + 54 + 28 = 582.
    tutorial_->aimAt(button.x() + button.getWidth() * 0.45f - tutorial_->x(),
                     button.y() + button.getSkinHeight() * 0.35f - tutorial_->y());
}

// Drops the menu's hold on the pointer without destroying it; hideUpgradeTutorial is the variant
// that also destroys it.
void Menu2::takeTutorialOff() {
    if (tutorial_ && tutorial_->parent() == this) removeChild(tutorial_.get());
    tutorial_.reset();
}

void Menu2::hideUpgradeTutorial() {
    // The copy is needed because takeTutorialOff clears the member before destroy can be called on
    // it.
    auto tutorial = tutorial_;
    takeTutorialOff();
    if (tutorial) tutorial->destroy();
}

// refresh has to come before selectPage, which puts up the tutorial pointer that refresh has
// chosen. The map is selected as a back step, so the history starts empty.
void Menu2::init() {
    backList_.clear();
    refresh();
    selectedIndex_ = ACHIV_PAGE_INDEX + 1;  // no page shown yet: the map is always put up
    selectPage(MAP_PAGE_INDEX, true);
    sound::SoundManager::getInstance().playMusic("campaign");
}

void Menu2::refresh() {
    parser::ConfigParser::getInstance().refreshAll();
    updatePanels();
    for (const auto& page : pages_) page->init();
    auto& profile = profile::ProfileHandler::getInstance();
    // The pointer is wanted just between passing level (0, 0) and passing level (0, 1). It is
    // merely chosen here; selectPage puts it on the menu.
    if (profile.isLevelPassed(0, 0) && !profile.isLevelPassed(0, 1))
        tutorial_ = upgrades::UpgradeTutorial::getInstance();
    else
        takeTutorialOff();
    checkSales();
}

void Menu2::updatePanels() {
    starPanel_->update();
    rubyPanel_->init();
    energyPanel_->refresh();
}

// A smaller refresh than updatePanels: energy is left out, as its panel repaints itself on a clock
// tick while on the stage.
void Menu2::refreshMap() {
    if (campaign_) campaign_->init();
    starPanel_->update();
    rubyPanel_->init();
}

void Menu2::refreshAchievs() {
    // After destroy the list is empty, and the size check turns a late call into nothing.
    if (pages_.size() > ACHIV_PAGE_INDEX) pages_[ACHIV_PAGE_INDEX]->init();
}

// Choosing the page already shown, or an index out of range, changes nothing and leaves no history
// entry. Going from map to upgrades to wiki records map, then upgrades. With back set nothing is
// recorded, and neither is the out-of-range index that init uses for no page.
void Menu2::selectPage(std::uint32_t index, bool back) {
    if (index == selectedIndex_ || index >= pages_.size()) return;
    if (!back && selectedIndex_ < pages_.size()) backList_.push_back(selectedIndex_);
    for (const auto& page : pages_)
        if (page->parent() == this) removeChild(page.get());
    selectedIndex_ = index;
    // The page lies in the frame, under the top bar and its panels.
    addChildAt(pages_[index], getChildIndex(frame_.get()) + 1);
    // An undo in the upgrade panel does not outlast a page change. Asking hasInstance first avoids
    // creating the panel just for this.
    if (upgrades::UpgradePanel::hasInstance()) upgrades::UpgradePanel::getInstance()->dropUndo();
    // The pointer must be added before it is placed, since placeTutorial skips one that is not on
    // the menu.
    if (tutorial_) {
        addChild(tutorial_);
        placeTutorial();
    }
    // Runs after selectedIndex_ has changed, because the badge depends on the page now shown.
    checkSales();
    Analytics::getInstance().trackScreen(kScreens[index]);
    if (saleTimer_) addChild(saleTimer_);
}

void Menu2::back() {
    if (backList_.empty()) return;
    const std::uint32_t index = backList_.back();
    // The entry is removed and the page selected as a back step, so repeated calls walk towards
    // the oldest entry instead of swapping between two pages.
    backList_.pop_back();
    selectPage(index, true);
}

void Menu2::selectMap() {
    selectPage(MAP_PAGE_INDEX);
}
void Menu2::selectUpgrades() {
    // Opening the upgrades is what the pointer asks for. It goes first, or selectPage would put it
    // up again; a later refresh brings it back if its condition still holds.
    takeTutorialOff();
    selectPage(UPGRADES_PAGE_INDEX);
}
void Menu2::selectWiki() {
    // The selection is dropped on arrival from another page; pressing the button while already
    // there keeps it.
    if (selectedIndex_ != WIKI_PAGE_INDEX && wiki_) wiki_->dropSelection();
    selectPage(WIKI_PAGE_INDEX);
}
void Menu2::selectAchivs() {
    selectPage(ACHIV_PAGE_INDEX);
}
// Settings lie over the current page and are not a page themselves, so the history and
// selectedIndex_ stay as they are.
void Menu2::showSettings() {
    if (!settings_) return;
    settings_->init();
    addChild(settings_);
}

// The badge needs both the map page and an active sale, while the dialog may open over whichever
// page is shown. The displayed mark makes each offer open by itself once.
void Menu2::checkSales() {
    ++saleChecks_;
    if (!saleTimer_) return;
    auto& sales = shop::SaleManager::getInstance();
    const bool show = selectedIndex_ == MAP_PAGE_INDEX && sales.hasActiveSale();
    if (show && !saleTimer_->visible()) saleTimer_->refresh();  // the countdown from the first frame
    saleTimer_->setVisible(show);
    // With a sale dialog already open the method stops before setting the mark, so a waiting offer
    // is still shown by a later check.
    if (shop::SaleDialog::hasInstance() && shop::SaleDialog::getInstance()->parent()) return;
    if (sales.hasActiveSale() && !sales.isDisplayed()) {
        saleTimer_->showDialog();
        sales.setDisplayed();
    }
}

void Menu2::changeLang() {
    for (const auto& b : buttons_) b->changeLang();
    energyPanel_->changeLang();
    if (saleTimer_) saleTimer_->changeLang();
    for (const auto& page : pages_) page->changeLang();
    if (tutorial_) tutorial_->changeLang();
    // Comes after the buttons have their new captions, as the arrow's aim is computed from the
    // upgrades button's width.
    placeTutorial();
}

// The language listener goes first, so no change of language can reach the parts being taken down.
// Pages are taken off the menu before they are destroyed. Emptied lists and cleared pointers are
// what the checks in methods such as selectPage, showSettings and checkSales test for.
void Menu2::destroy() {
    if (listening_) LangManager::getInstance()->removeEventListener(LangManager::CHANGE_LANG, this);
    listening_ = false;
    removeChildren();
    for (const auto& page : pages_) page->destroy();
    pages_.clear();
    campaign_.reset();
    upgrades_.reset();
    wiki_.reset();
    achievs_.reset();
    // The pointer lives on for the next menu.
    tutorial_.reset();
    for (const auto& b : buttons_) b->destroy();
    buttons_.clear();
    if (rubyPanel_) rubyPanel_->destroy();
    if (starPanel_) starPanel_->destroy();
    if (energyPanel_) energyPanel_->destroy();
    if (settings_) settings_->destroy();
    settings_.reset();
    if (frame_) frame_->destroy();
    if (saleTimer_) saleTimer_->destroy();
    saleTimer_.reset();
}

}  // namespace td::menu2
