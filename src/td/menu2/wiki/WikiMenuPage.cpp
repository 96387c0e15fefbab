/*
 * Lays out one page of tiles, either as captioned, centred rows or as a swipeable grid of three
 * rows with a page indicator beneath. Both layouts only place the tiles they are handed;
 * initialising, looking up, highlighting and tearing down go through tiles_, which neither layout
 * fills. Caption keys and base heights are kept beside the caption fields, so a language change
 * can rebuild text and position in place.
 */
#include "td/menu2/wiki/WikiMenuPage.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "Main.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PagedList.h"
#include "td/Resources.h"
#include "td/menu2/wiki/WikiButton.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::wiki {

using utils::TextUtils;

namespace {
constexpr float kCaptionAbove = 30.f;
}

// lastId_ starts equal to firstId_, so reading it before any change yields the first entry.
WikiMenuPage::WikiMenuPage(std::uint32_t firstId) : firstId_(firstId), lastId_(firstId) {}

WikiMenuPage::~WikiMenuPage() = default;

// Centres n tiles with gaps of 5 in a width of 768 and returns the left edge of tile i. Were tiles
// 95 wide, three would take 295, leaving 236.5 on the left, so tile 0 lands on 237 after rounding.
// n must be at least 1, since n - 1 is unsigned.
float WikiMenuPage::rowX(std::size_t i, std::size_t n) {
    const float w = WikiButton::TILE_WIDTH;
    return std::round((768.f - w * static_cast<float>(n) - 5.f * static_cast<float>(n - 1)) / 2.f +
                      (w + 5.f) * static_cast<float>(i));
}

void WikiMenuPage::init() {
    for (const auto& tile : tiles_) tile->init();
}

std::shared_ptr<WikiButton> WikiMenuPage::tileOf(std::uint32_t id) const {
    for (const auto& tile : tiles_)
        if (tile->getId() == id) return tile;
    return nullptr;
}

// Switches off every tile that doesn't match, so an id without a tile leaves none active.
void WikiMenuPage::activate(std::uint32_t id) {
    for (const auto& tile : tiles_) tile->setActive(tile->getId() == id);
}

void WikiMenuPage::addRow(const std::string& caption, const std::vector<std::shared_ptr<WikiButton>>& tiles,
                          float y) {
    auto field = TextUtils::createTextField(TextUtils::MENU, 0, static_cast<int>(y - kCaptionAbove),
                                            TextUtils::WHITE, Resources::getText(caption), 21, 768, "center");
    captions_.push_back(field);
    captionKeys_.push_back(caption);
    // The height is stored without the Thai lift, so repeated placing starts from the same base
    // and the lift can't add up.
    captionYs_.push_back(y - kCaptionAbove);
    addChild(field);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->setPosition(rowX(i, tiles.size()), y);
        addChild(tiles[i]);
    }
    placeCaptions();
}

void WikiMenuPage::placeCaptions() {
    const float lift = Constants::LANG == "th" ? 10.f : 0.f;
    for (std::size_t i = 0; i < captions_.size(); ++i) captions_[i]->setY(captionYs_[i] - lift);
}

void WikiMenuPage::addGrid(const std::vector<std::shared_ptr<WikiButton>>& tiles, int maxColumns, float y) {
    const float x = static_cast<float>(Main::SCREEN_X_OFFSET + 50);
    const float w = 768.f - 2.f * x;
    const float gap = 5.f;
    // n tiles need n widths and n - 1 gaps, hence the extra gap in the dividend. With w = 668 and
    // tiles of 95, 673 / 100 gives 6 columns; the floor of 1 covers a narrow area.
    const int fit = std::max(1, static_cast<int>((w + gap) / (WikiButton::TILE_WIDTH + gap)));
    list_ = platform::PagedList::create();
    list_->setSnapToPages(true);
    list_->setHorizontalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Auto);
    list_->setVerticalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Off);
    list_->setMinimumPageThrowVelocity(0.6f);
    list_->setMinimumDragDistance(0.05f);
    list_->tiledLayout().setGap(gap);
    list_->tiledLayout().setRequestedColumnCount(std::min(maxColumns, fit));
    list_->tiledLayout().setRequestedRowCount(3);
    list_->setPosition(x, y);
    // The 10 is the two gaps between three rows.
    list_->setSize(w, 3.f * WikiButton::TILE_HEIGHT + 10.f);
    for (const auto& tile : tiles) {
        tile->setList(list_);
        list_->addItem(tile);
    }
    indicator_ = platform::PageIndicator::create();
    indicator_->setNormalSymbolFactory(
        [] { return Resources::getImage(Resources::COMMON_UI, "pageIndicatorNormal"); });
    indicator_->setSelectedSymbolFactory(
        [] { return Resources::getImage(Resources::COMMON_UI, "pageIndicatorSelected"); });
    indicator_->setGap(4.f);
    indicator_->setDirection(platform::PageIndicator::Direction::Horizontal);
    indicator_->setPageCount(1);
    indicator_->setPosition(x, y + list_->explicitHeight().value_or(0.f) + 4.f);
    indicator_->setSize(w, 20.f);
    auto sync = [this] {
        indicator_->setSelectedIndex(list_->currentPage());
        // The count starts at 1, so the indicator joins the page only once the list reports a
        // different number of pages.
        if (indicator_->pageCount() != list_->pageCount()) {
            indicator_->setPageCount(list_->pageCount());
            addChild(indicator_);
        }
    };
    list_->addEventListener(platform::ScrollContainer::SCROLL, this, [sync](platform::Event&) { sync(); });
    indicator_->addEventListener(platform::Event::CHANGE, this, [this](platform::Event&) {
        // Scrolling only on a difference keeps the two listeners from driving each other in a
        // loop.
        if (list_->currentPage() != indicator_->selectedIndex())
            list_->scrollToPage(indicator_->selectedIndex(), 0);
    });
    addChild(list_);
    // Validated first, so the initial sync reads the page count after layout.
    list_->validate();
    sync();
}

void WikiMenuPage::changeLang() {
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        captions_[i]->setText(Resources::getText(captionKeys_[i]));
        captions_[i]->setFont(TextUtils::adaptFont("jura"));
    }
    placeCaptions();
}

void WikiMenuPage::destroy() {
    // Both listeners capture this, so they go before anything they use is released.
    if (list_) list_->removeEventListener(platform::ScrollContainer::SCROLL, this);
    if (indicator_) indicator_->removeEventListener(platform::Event::CHANGE, this);
    MenuPage::destroy();
    for (const auto& tile : tiles_) tile->destroy();
    tiles_.clear();
    if (list_) list_->removeAllItems();
    list_.reset();
    indicator_.reset();
    captions_.clear();
}

}  // namespace td::menu2::wiki
