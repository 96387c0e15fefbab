/*
 * Fills a paged list with one Achiev tile per template and keeps it in step with a row of page
 * dots. Scrolling updates the dots through syncIndicator(), and a change of the dots turns the
 * list only if their indices differ, which stops the two from answering each other. The tiles are
 * also held in achieves_, so init(), changeLang() and destroy() reach them without going through
 * the list.
 */
#include "td/menu2/achievs/Achievements.h"

#include <algorithm>

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PagedList.h"
#include "td/Resources.h"
#include "td/menu2/PageDots.h"
#include "td/menu2/achievs/Achiev.h"
#include "td/parser/ConfigParser.h"

namespace td::menu2::achievs {

Achievements::Achievements() {
    for (const auto& a : parser::ConfigParser::getInstance().getAchieves())
        achieves_.push_back(std::make_shared<Achiev>(a));
    const float x0 = static_cast<float>(Main::SCREEN_X_OFFSET + 41);
    list_ = platform::PagedList::create();
    list_->setSnapToPages(true);
    list_->setHorizontalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Auto);
    list_->setVerticalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Off);
    list_->setMinimumPageThrowVelocity(0.6f);
    list_->setMinimumDragDistance(0.05f);
    list_->tiledLayout().setGap(4.f);
    list_->tiledLayout().setRequestedColumnCount(1);
    list_->setPosition(x0, 122.f);
    // x0 is the margin on both sides: an offset of 0 would give x0 = 41 and a width of 768 - 82 =
    // 686.
    list_->setSize(768.f - 2.f * x0, 710.f);
    for (const auto& a : achieves_) list_->addItem(a);
    pageIndicator_ = PageDots::create();
    pageIndicator_->setPosition(static_cast<float>(Main::SCREEN_X_OFFSET), 115.f);
    pageIndicator_->setSize(768.f - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET), 720.f);
    pageIndicator_->setPadding(platform::Padding{720.f, 0.f, 0.f, 0.f});
    list_->addEventListener(platform::ScrollContainer::SCROLL, this,
                            [this](platform::Event&) { syncIndicator(); });
    pageIndicator_->addEventListener(platform::Event::CHANGE, this, [this](platform::Event&) {
        if (list_->currentPage() != pageIndicator_->selectedIndex())
            list_->scrollToPage(pageIndicator_->selectedIndex(), 0);
    });
    addChild(pageIndicator_);
    addChild(list_);
    // Lays the list out before syncIndicator() first reads its page count.
    list_->validate();
    syncIndicator();
}

Achievements::~Achievements() = default;

void Achievements::syncIndicator() {
    if (!list_ || !pageIndicator_) return;
    pageIndicator_->setSelectedIndex(list_->currentPage());
    if (pageIndicator_->pageCount() != list_->pageCount()) {
        pageIndicator_->setPageCount(list_->pageCount());
        // Repeats the constructor's order, dots before list, so the two keep their relative order.
        addChild(pageIndicator_);
        addChild(list_);
    }
}

void Achievements::init() {
    MenuPage::init();
    for (const auto& a : achieves_) a->init();
}

void Achievements::changeLang() {
    for (const auto& a : achieves_) a->changeLang();
}

std::uint32_t Achievements::tilesPerPage() const {
    if (achieves_.empty() || !list_) return 1;
    const float gap = 4.f, tile = achieves_.front()->height();
    if (tile <= 0) return 1;
    // The last tile needs no gap after it, hence the gap added to the height. Tiles 115 high give
    // 714 / 119 = 6, and six tiles with five gaps fill exactly 710.
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>((list_->height() + gap) / (tile + gap)));
}

void Achievements::selectPage(int index) {
    if (!list_) return;
    list_->validate();
    list_->scrollToPage(index, 0);
    syncIndicator();
}

void Achievements::destroy() {
    // Both listeners capture this and use the members reset below, so they go first.
    if (list_) list_->removeEventListener(platform::ScrollContainer::SCROLL, this);
    if (pageIndicator_) pageIndicator_->removeEventListener(platform::Event::CHANGE, this);
    MenuPage::destroy();
    if (list_) list_->removeAllItems();
    list_.reset();
    pageIndicator_.reset();
    for (const auto& a : achieves_) a->destroy();
    achieves_.clear();
}

}  // namespace td::menu2::achievs
