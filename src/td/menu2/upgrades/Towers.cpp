/*
 * Keeps a scrolling row of eight tiles, a page indicator and eight trees in step. A tapped tile
 * calls select, which empties the page and puts back the title, the row and the one tree that
 * belongs to the tile. Two listeners tie the row and the indicator together, so moving either one
 * moves the other. The row and the indicator live as long as the page and are only taken off and
 * added again.
 */
#include "td/menu2/upgrades/Towers.h"

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PagedList.h"
#include "td/Resources.h"
#include "td/menu2/upgrades/FreezeUps.h"
#include "td/menu2/upgrades/GunUps.h"
#include "td/menu2/upgrades/MagicUps.h"
#include "td/menu2/upgrades/SupplyUps.h"
#include "td/menu2/upgrades/Type2Ups.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/wiki/TowerButton.h"
#include "td/parser/ConfigParser.h"

namespace td::menu2::upgrades {

namespace {
constexpr double kScrollTime = 0.5;
}

Towers::Towers() {
    titleLabel_ = "UPGRADES_TOWERS";
    const float x = static_cast<float>(Main::SCREEN_X_OFFSET + 50);
    const float w = 768.f - 2.f * x;
    list_ = platform::PagedList::create();
    list_->setSnapToPages(true);
    list_->setHorizontalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Auto);
    list_->setVerticalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Off);
    list_->setMinimumPageThrowVelocity(0.6f);
    list_->setMinimumDragDistance(0.05f);
    list_->tiledLayout().setGap(5.f);
    list_->setPosition(x, 133.f);
    list_->setSize(w, wiki::WikiButton::TILE_HEIGHT);
    for (std::uint32_t id = 0; id < 8; ++id) {
        auto tile = wiki::TowerButton::create(id, [this](std::uint32_t t) { select(t); });
        tile->setList(list_);
        list_->addItem(tile);
        // The same tile is held by the list for display and by buttons_ for lookup, so destroy has
        // to empty both.
        buttons_.push_back(tile);
    }
    indicator_ = platform::PageIndicator::create();
    indicator_->setNormalSymbolFactory(
        [] { return Resources::getImage(Resources::COMMON_UI, "pageIndicatorNormal"); });
    indicator_->setSelectedSymbolFactory(
        [] { return Resources::getImage(Resources::COMMON_UI, "pageIndicatorSelected"); });
    indicator_->setGap(4.f);
    indicator_->setDirection(platform::PageIndicator::Direction::Horizontal);
    // Under the tiles, which are taller than the gap to the tree's title.
    indicator_->setPosition(x, 133.f + wiki::WikiButton::TILE_HEIGHT + 2.f);
    indicator_->setSize(w, 20.f);
    // The list is laid out first, so that the page count read next reflects the tiles just added.
    list_->validate();
    indicator_->setPageCount(list_->pageCount());
    // The list is the source here: a drag updates the indicator's index, and its page count too if
    // a layout has changed it.
    list_->addEventListener(platform::ScrollContainer::SCROLL, this, [this](platform::Event&) {
        indicator_->setSelectedIndex(list_->currentPage());
        if (indicator_->pageCount() != list_->pageCount()) indicator_->setPageCount(list_->pageCount());
    });
    // The comparison ends the loop between the two listeners: an index that came from the list's
    // own scrolling already matches its page and starts no new scroll.
    indicator_->addEventListener(platform::Event::CHANGE, this, [this](platform::Event&) {
        if (list_->currentPage() != indicator_->selectedIndex())
            list_->scrollToPage(indicator_->selectedIndex(), 0);
    });
    // Trees go in by tower id, 0 to 7, because treeOf matches tile i with tree i. The loop gives
    // towers 4 to 7 the bases 40, 50, 60 and 70.
    pages_.push_back(std::make_shared<GunUps>());
    pages_.push_back(std::make_shared<MagicUps>());
    pages_.push_back(std::make_shared<FreezeUps>());
    pages_.push_back(std::make_shared<SupplyUps>());
    for (std::uint32_t id = 4; id < 8; ++id)
        pages_.push_back(std::make_shared<Type2Ups>(id, parser::ConfigParser::TOWER_TYPE, 10 * id));
}

Towers::~Towers() = default;

void Towers::show() {
    select(0);
}

void Towers::select(std::uint32_t id) {
    auto keep = self<Towers>();
    selectedId_ = id;
    auto panel = UpgradePanel::getInstance();
    panel->dropUndo();
    // Takes off the previous tree along with everything else, so select needs no record of which
    // tree was up.
    removeChildren();
    addChild(pageTitle_);
    list_->validate();
    if (list_->pageCount() > 1) addChild(indicator_);
    addChild(list_);
    activate(id);
    showTree(id);
}

void Towers::scrollToPage(int index, bool forced) {
    indicator_->setSelectedIndex(index);
    // Forced means a duration of 0; otherwise the turn takes half a second.
    list_->scrollToPage(index, forced ? 0.0 : kScrollTime);
}

// The listeners capture this page, so they go before anything is torn down. The base class then
// destroys the tiles and trees, and the list lets go of its items last.
void Towers::destroy() {
    if (list_) list_->removeEventListener(platform::ScrollContainer::SCROLL, this);
    if (indicator_) indicator_->removeEventListener(platform::Event::CHANGE, this);
    UpgradeMenuPage::destroy();
    if (list_) list_->removeAllItems();
    list_.reset();
    indicator_.reset();
}

}  // namespace td::menu2::upgrades
