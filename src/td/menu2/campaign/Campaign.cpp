/*
 * Shows the campaign's locations as pages of a snapping list with dots below, and opens the level,
 * energy and unlock dialogs from them. The first init() builds the page; each init() then gives
 * the locations the star total, shows the last visited page, and either schedules a scroll to the
 * location stored under NEXT_LOC or checks the sales at once. List and dots follow each other
 * through events, and settle() records the page in current_ and the profile once scrolling has
 * stopped. Delayed work holds the page weakly and checks destroyed_, which destroy() sets first.
 */
#include "td/menu2/campaign/Campaign.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "platform/anim/Timers.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PagedList.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/menu/Menu.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/PageDots.h"
#include "td/menu2/campaign/Location.h"
#include "td/menu2/campaign/UnlockDialog.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::campaign {

namespace {
constexpr float kIndicatorHeight = 30.f;

// Each link of the chain may be absent, so the result can be null and callers skip the shell's
// update then.
std::shared_ptr<menu2::Menu2> currentShell() {
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    return menu ? menu->getMenu2() : nullptr;
}
}  // namespace

Campaign::Campaign() = default;

Campaign::~Campaign() = default;

void Campaign::build() {
    if (built_) return;
    built_ = true;
    unlock_ = std::make_shared<UnlockDialog>();
    unlock_->build();
    list_ = platform::PagedList::create();
    list_->setSnapToPages(true);
    list_->setHorizontalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Auto);
    list_->setVerticalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Off);
    list_->setMinimumPageThrowVelocity(0.6f);
    list_->setMinimumDragDistance(0.05f);
    indicator_ = PageDots::create();
    // The page owns the locations and they keep these callbacks; a shared pointer inside would
    // form a cycle that keeps the page alive.
    std::weak_ptr<Campaign> weak = self<Campaign>();
    for (const auto& loc : parser::ConfigParser::getInstance().getLocations()) {
        const std::uint32_t locId = loc->getId();
        auto location = std::make_shared<Location>(
            loc,
            [weak, locId](const std::shared_ptr<parser::LevelTemplate>& level) {
                if (auto c = weak.lock()) c->openLevel(level, locId);
            },
            [weak](const std::shared_ptr<parser::LocationTemplate>& l) {
                if (auto c = weak.lock()) c->showUnlockDialog(l);
            });
        locations_.push_back(location);
        auto tile = platform::Sprite::create();
        tiles_.push_back(tile);
        tile->addChild(location);
        list_->addItem(tile);
    }
    // At least one dot, even when the game data has no locations.
    indicator_->setPageCount(static_cast<int>(std::max<std::size_t>(1, locations_.size())));
    list_->addEventListener(platform::ScrollContainer::SCROLL, this, [this](platform::Event&) {
        indicator_->setSelectedIndex(list_->currentPage());
        settle();
    });
    list_->addEventListener(platform::ScrollContainer::SCROLL_COMPLETE, this,
                            [this](platform::Event&) { settle(); });
    indicator_->addEventListener(platform::Event::CHANGE, this, [this](platform::Event&) {
        if (list_->currentPage() != indicator_->selectedIndex())
            list_->scrollToPage(indicator_->selectedIndex(), 0);
        settle();
    });
    addChild(list_);
    addChild(indicator_);
    // Applies the area that setArea() stored while there was no list yet.
    setArea(areaX_, areaY_, areaW_, areaH_);
}

void Campaign::setArea(float x, float y, float w, float h) {
    areaX_ = x;
    areaY_ = y;
    areaW_ = w;
    areaH_ = h;
    // Before build() only the numbers can be kept; build() calls again with them.
    if (!list_) return;
    const float listH = h - kIndicatorHeight;
    list_->setPosition(x, y);
    list_->setSize(w, listH);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        auto& tile = tiles_[i];
        auto& location = locations_[i];
        // Each tile is one page, the location centred in it.
        tile->removeChildren();
        // An invisible quad gives the tile the full size of a page, however small the location is.
        // It is made anew on each call, since the old one had the size of the previous area.
        auto hit = platform::Quad::create(w, listH, 0x000000);
        hit->setAlpha(0.f);
        tile->addChild(hit);
        tile->addChild(location);
        const float lw = location->width(), lh = location->height();
        // Rounded to whole coordinates: a page 700 wide and a location 641 wide give 29.5, placed
        // at 30.
        location->setPosition(std::round((w - lw) / 2.f), std::round((listH - lh) / 2.f));
    }
    list_->invalidate();
    indicator_->setPosition(x, y + listH);
    indicator_->setSize(w, kIndicatorHeight);
}

void Campaign::init() {
    build();
    // built_ stays true after destroy(), so build() does not recreate the list and there is
    // nothing left to set up.
    if (destroyed_) return;
    auto& profile = profile::ProfileHandler::getInstance();
    std::uint32_t total = 0;
    for (const auto& location : locations_)
        for (const auto& level : location->getTemplate()->getLevels())
            total += profile.getLevelStars(location->getTemplate()->getId(), level->getId());
    // Needs its own loop: every location receives the sum over all locations, which is complete
    // only now.
    for (const auto& location : locations_) location->init(total);
    std::uint32_t p = profile.getLastLoc();
    // A stored page can lie past the end of the current game data; the first page is shown then.
    if (p >= locations_.size()) p = 0;
    showPage(p);
    // 0 stands for no pending scroll, so the first location cannot be a target.
    const std::int32_t n = GlobalProfile::getInstance().getInt(GlobalProfile::NEXT_LOC, 0);
    if (n > 0) {
        std::weak_ptr<Campaign> weak = self<Campaign>();
        // The timer may fire after the page is gone, hence the weak pointer; scrollToNew() takes
        // over the sale check in this branch.
        platform::Timers::instance().start(SCROLL_DELAY_MS,
                                           [weak, n] { scrollToNew(weak, static_cast<std::uint32_t>(n)); });
    } else {
        saleCheck();
    }
}

void Campaign::prepare() {
    init();
    if (auto shell = currentShell()) shell->updatePanels();
}

void Campaign::showPage(std::uint32_t page) {
    if (!list_) return;
    list_->validate();
    indicator_->setSelectedIndex(static_cast<int>(page));
    list_->scrollToPage(static_cast<int>(page), 0);
    // Set here as well, because settle() returns without recording anything while the list is
    // scrolling.
    current_ = page;
    settle();
}

void Campaign::settle() {
    // Pages passed on the way are not stored as the last location; the SCROLL_COMPLETE listener
    // calls again at the end.
    if (!list_ || list_->isScrolling()) return;
    const int page = list_->currentPage();
    if (page < 0 || static_cast<std::size_t>(page) >= locations_.size()) return;
    // Set only when different, so the dots are not given an index they already have.
    if (indicator_->selectedIndex() != page) indicator_->setSelectedIndex(page);
    current_ = static_cast<std::uint32_t>(page);
    profile::ProfileHandler::getInstance().setLastLoc(current_);
}

void Campaign::scrollToNew(const std::weak_ptr<Campaign>& page, std::uint32_t n) {
    auto campaign = page.lock();
    if (campaign && !campaign->destroyed_ && campaign->list_) {
        // With the page alive the sale check waits for its own timer while the list scrolls;
        // without it there is nothing to wait for.
        platform::Timers::instance().start(SALE_DELAY_MS, [] { saleCheck(); });
        campaign->list_->scrollToPage(static_cast<int>(n), SCROLL_TIME);
    } else {
        saleCheck();
    }
    // Cleared in both cases, so a later init() does not repeat the scroll.
    GlobalProfile::getInstance().setInt(GlobalProfile::NEXT_LOC, 0);
}

void Campaign::saleCheck() {
    shop::SaleManager::getInstance().checkSales();
    if (auto shell = currentShell()) shell->checkSales();
}

void Campaign::showUnlockDialog(const std::shared_ptr<parser::LocationTemplate>& loc) {
    if (!unlock_ || !loc) return;
    unlock_->init(loc, self<Campaign>());
    // Added to the parent, not to this page, which is why destroy() has to detach the dialog
    // separately.
    if (auto* shell = parent()) shell->addChild(unlock_);
}

void Campaign::openLevel(const std::shared_ptr<parser::LevelTemplate>& level, std::uint32_t locId) {
    auto* shell = parent();
    if (!shell || !level) return;
    // The level's info opens only with energy left; otherwise the energy dialog takes its place,
    // refreshed before it is shown.
    if (EnergyHandler::getInstance().hasEnergy()) {
        auto info = MapInfo::getInstance();
        info->init(locId, level);
        shell->addChild(info);
    } else {
        auto energy = EnergyDialog::getInstance();
        energy->refresh();
        shell->addChild(energy);
    }
}

void Campaign::pause() {
    for (const auto& location : locations_) location->pause();
}

void Campaign::unpause() {
    for (const auto& location : locations_) location->unpause();
}

void Campaign::destroy() {
    destroyed_ = true;
    removeChildren();
    // The listeners capture this and use list_ and indicator_, so they are removed before either
    // is reset.
    if (list_) list_->removeEventListener(platform::ScrollContainer::SCROLL, this);
    if (list_) list_->removeEventListener(platform::ScrollContainer::SCROLL_COMPLETE, this);
    if (indicator_) indicator_->removeEventListener(platform::Event::CHANGE, this);
    if (unlock_) {
        unlock_->removeFromParent();
        unlock_->destroy();
    }
    unlock_.reset();
    for (const auto& location : locations_) location->destroy();
    locations_.clear();
    // The tiles still hold the locations as children, so both are released before the list drops
    // its items.
    for (const auto& tile : tiles_) tile->removeChildren();
    tiles_.clear();
    if (list_) list_->removeAllItems();
    list_.reset();
    indicator_.reset();
    MenuPage::destroy();
}

}  // namespace td::menu2::campaign
