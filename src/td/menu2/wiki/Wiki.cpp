/*
 * Runs the encyclopedia as one shared page with four tabs over a single description panel.
 * getInstance() builds it on first use and opens the towers tab; from then on each tab click goes
 * through selectPage(). The page also owns the end of the description panel, which it resets in
 * destroy().
 */
#include "td/menu2/wiki/Wiki.h"

#include "td/menu2/Tab.h"
#include "td/menu2/wiki/Mobs.h"
#include "td/menu2/wiki/Objects.h"
#include "td/menu2/wiki/Spells.h"
#include "td/menu2/wiki/Towers.h"
#include "td/menu2/wiki/WikiDescription.h"
#include "td/utils/Singletons.h"

namespace td::menu2::wiki {

std::shared_ptr<Wiki> Wiki::instance_;

std::shared_ptr<Wiki> Wiki::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Wiki>();
        utils::Singletons::enrol(&Wiki::resetInstance);
        instance_->setUp();
        // The starting index is set to another tab, so that selecting the towers right after
        // counts as a change.
        instance_->selectedIndex_ = MOBS_INDEX;
        instance_->selectPage(TOWERS_INDEX);
    }
    return instance_;
}

void Wiki::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

Wiki::Wiki() : TabPage(4) {}

Wiki::~Wiki() = default;

// The order must match the index constants, since the getters cast each page to its type by
// position without a check.
void Wiki::preparePages() {
    pages_.push_back(std::make_shared<Towers>());
    pages_.push_back(std::make_shared<Mobs>());
    pages_.push_back(std::make_shared<Spells>());
    pages_.push_back(std::make_shared<Objects>());
}

void Wiki::prepareTabs() {
    if (tabs_.size() < 4) return;
    tabs_[TOWERS_INDEX]->setClickFunction([this] { selectTowers(); });
    tabs_[MOBS_INDEX]->setClickFunction([this] { selectMobs(); });
    tabs_[SPELLS_INDEX]->setClickFunction([this] { selectSpells(); });
    tabs_[OBJECTS_INDEX]->setClickFunction([this] { selectObjects(); });
}

// An index beyond the pages is ignored. The one description panel is attached to this page after
// the base class has switched tabs, and only then is the chosen tab shown.
void Wiki::selectPage(std::uint32_t index) {
    if (index >= pages_.size()) return;
    TabPage::selectPage(index);
    addChild(WikiDescription::getInstance());
    pages_[index]->show();
}

std::shared_ptr<Towers> Wiki::getTowers() const {
    return pages_.size() > TOWERS_INDEX ? std::static_pointer_cast<Towers>(pages_[TOWERS_INDEX]) : nullptr;
}
std::shared_ptr<Mobs> Wiki::getMobs() const {
    return pages_.size() > MOBS_INDEX ? std::static_pointer_cast<Mobs>(pages_[MOBS_INDEX]) : nullptr;
}
std::shared_ptr<Spells> Wiki::getSpells() const {
    return pages_.size() > SPELLS_INDEX ? std::static_pointer_cast<Spells>(pages_[SPELLS_INDEX]) : nullptr;
}
std::shared_ptr<Objects> Wiki::getObjects() const {
    return pages_.size() > OBJECTS_INDEX ? std::static_pointer_cast<Objects>(pages_[OBJECTS_INDEX]) : nullptr;
}

void Wiki::dropSelection() {
    // The cast holds because preparePages() adds nothing but WikiMenuPage kinds.
    for (const auto& page : pages_) static_cast<WikiMenuPage&>(*page).dropSelection();
    selectTowers();
}

void Wiki::changeLang() {
    TabPage::changeLang();
    // The check keeps a language change from creating a panel that nobody has opened.
    if (WikiDescription::hasInstance()) WikiDescription::getInstance()->changeLang();
}

void Wiki::destroy() {
    auto keep = self<Wiki>();  // the singleton may hold the last reference
    TabPage::destroy();
    // This comes after the pages are torn down and also drops the level callback, which holds a
    // plain pointer to the towers tab.
    WikiDescription::resetInstance();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2::wiki
