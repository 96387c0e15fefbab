/*
 * Runs the upgrades page: three tabs share one UpgradePanel, which moves along with the selected
 * tab. getInstance() builds the page, listens for ruby changes and opens the towers tab. Each ruby
 * event leads to updatePages(), which keeps the undo step, while init() and a change of tab drop
 * it. destroy() ends the listening and takes the panel down too.
 */
#include "td/menu2/upgrades/Upgrades.h"

#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/menu2/Tab.h"
#include "td/menu2/upgrades/Base.h"
#include "td/menu2/upgrades/Spells.h"
#include "td/menu2/upgrades/Towers.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/utils/Singletons.h"

namespace td::menu2::upgrades {

std::shared_ptr<Upgrades> Upgrades::instance_;

std::shared_ptr<Upgrades> Upgrades::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Upgrades>();
        utils::Singletons::enrol(&Upgrades::resetInstance);
        // instance_ is already set here, so code run by setUp() that asks for the singleton gets
        // this object instead of starting a second one.
        instance_->setUp();
        game::TowerDispatcher::getInstance()->addEventListener(game::GameEvent::GLOBAL_RUBY, instance_.get(),
                                                               [](platform::Event&) {
                                                                   // Goes through instance_ rather than a captured
                                                                   // pointer, so an event with no page left does
                                                                   // nothing.
                                                                   if (instance_) instance_->updatePages();
                                                               });
        instance_->listening_ = true;
        // selectPage() ignores the index already selected, so another one is stored first to let
        // the towers tab really open.
        instance_->selectedIndex_ = BASE_INDEX;
        instance_->selectPage(TOWERS_INDEX);
    }
    return instance_;
}

void Upgrades::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

Upgrades::Upgrades() = default;

Upgrades::~Upgrades() = default;

// The order must match TOWERS_INDEX, SPELLS_INDEX and BASE_INDEX: the page getters cast by index
// without checking the type.
void Upgrades::preparePages() {
    pages_.push_back(std::make_shared<Towers>());
    pages_.push_back(std::make_shared<Spells>());
    pages_.push_back(std::make_shared<Base>());
}

void Upgrades::prepareTabs() {
    if (tabs_.size() < 3) return;
    tabs_[TOWERS_INDEX]->setClickFunction([this] { selectTowers(); });
    tabs_[SPELLS_INDEX]->setClickFunction([this] { selectSpells(); });
    tabs_[BASE_INDEX]->setClickFunction([this] { selectBase(); });
}

void Upgrades::selectPage(std::uint32_t index) {
    if (index == selectedIndex_ || index >= pages_.size()) return;
    TabPage::selectPage(index);
    auto panel = UpgradePanel::getInstance();
    addChild(panel);
    // The purchase to take back belongs to the tab being left. It is dropped before the new page's
    // init() and show() run.
    panel->dropUndo();
    pages_[index]->init();
    pages_[index]->show();
}

void Upgrades::init() {
    if (UpgradePanel::hasInstance()) UpgradePanel::getInstance()->dropUndo();
    TabPage::init();
}

void Upgrades::updatePages() {
    TabPage::init();
}

std::shared_ptr<Towers> Upgrades::getTowerPage() const {
    return pages_.size() > TOWERS_INDEX ? std::static_pointer_cast<Towers>(pages_[TOWERS_INDEX]) : nullptr;
}
std::shared_ptr<Spells> Upgrades::getSpellPage() const {
    return pages_.size() > SPELLS_INDEX ? std::static_pointer_cast<Spells>(pages_[SPELLS_INDEX]) : nullptr;
}
std::shared_ptr<Base> Upgrades::getBasePage() const {
    return pages_.size() > BASE_INDEX ? std::static_pointer_cast<Base>(pages_[BASE_INDEX]) : nullptr;
}

void Upgrades::changeLang() {
    TabPage::changeLang();
    if (UpgradePanel::hasInstance()) UpgradePanel::getInstance()->changeLang();
}

void Upgrades::destroy() {
    auto keep = self<Upgrades>();  // the singleton may hold the last reference
    // The listener was registered under this object as its key, so it is removed with the same
    // key, before the pages it would refresh are destroyed.
    if (listening_)
        game::TowerDispatcher::getInstance()->removeEventListener(game::GameEvent::GLOBAL_RUBY, this);
    listening_ = false;
    TabPage::destroy();
    UpgradePanel::resetInstance();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2::upgrades
