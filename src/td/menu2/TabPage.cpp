/*
 * Holds a set of sub-pages, of which selectPage puts one on display together with a shared strip
 * of tabs. The setUp call has to come first: it lets the subclass fill pages_, makes the tabs from
 * the page titles and then calls prepareTabs. Selecting rebuilds the child list, while init and
 * changeLang reach the hidden pages too.
 */
#include "td/menu2/TabPage.h"

#include "Main.h"
#include "platform/display/NineSliceImage.h"
#include "td/Resources.h"
#include "td/menu2/Tab.h"

namespace td::menu2 {

namespace {
// The strip lies just above the shell's bottom buttons.
constexpr float kStripY = 800.f;
}  // namespace

TabPage::TabPage(std::uint32_t num) : num_(num == 0 ? 1 : num) {}

TabPage::~TabPage() = default;

int TabPage::tabX(std::uint32_t num, std::uint32_t i) {
    // For three tabs and a side offset of 0: w = 220, g = 6, r = 0, total = 672 and o = 48, so the
    // tabs start at 48, 274 and 500.
    const int w = Tab::getTabWidth(num);
    const int g = tabGap(num);
    const int r = 24 - g * static_cast<int>(num + 1);
    const int total = 2 * g + r + static_cast<int>(num) * w;
    const int o = (768 - 2 * Main::SCREEN_X_OFFSET - total) / 2;
    return Main::SCREEN_X_OFFSET + o + static_cast<int>(i) * (w + g);
}

// Virtual hooks called from the constructor would not reach the subclass, hence a separate step.
// Tabs are appended, so a second run would double them.
void TabPage::setUp() {
    preparePages();
    for (std::uint32_t i = 0; i < num_ && i < pages_.size(); ++i) {
        auto tab = std::make_shared<Tab>(pages_[i]->getTitleLabel(), i, num_);
        tab->setPosition(static_cast<float>(tabX(num_, i)), kStripY);
        tabs_.push_back(tab);
    }
    back_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, "tabBack"),
                                             platform::Rect(12, 12, 1, 1));
    const float w = 768.f - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET) - 8.f - 65.f;
    back_->setSize(w, 65.f);
    back_->setPosition((768.f - w) / 2.f, kStripY - 9.f);
    prepareTabs();
}

void TabPage::selectPage(std::uint32_t index) {
    if (index == selectedIndex_ || index >= pages_.size()) return;
    // Children go back in drawing order: strip, chosen tab, other tabs, and the page last, on top.
    removeChildren();
    if (back_) addChild(back_);
    if (index < tabs_.size()) {
        tabs_[index]->setState(false);
        addChild(tabs_[index]);
    }
    for (std::uint32_t i = 0; i < tabs_.size(); ++i) {
        if (i == index) continue;
        tabs_[i]->setState(false);
        addChild(tabs_[i]);
    }
    if (index < tabs_.size()) tabs_[index]->setState(true);
    addChild(pages_[index]);
    selectedIndex_ = index;
}

void TabPage::init() {
    for (const auto& page : pages_) page->init();
}

void TabPage::updatePages() {
    init();
}

void TabPage::changeLang() {
    for (const auto& tab : tabs_) tab->changeLang();
    for (const auto& page : pages_) page->changeLang();
}

void TabPage::destroy() {
    removeChildren();
    for (const auto& page : pages_) page->destroy();
    for (const auto& tab : tabs_) tab->destroy();
    // With pages_ empty, a later selectPage returns at its range check.
    pages_.clear();
    tabs_.clear();
    back_.reset();
    MenuPage::destroy();
}

}  // namespace td::menu2
