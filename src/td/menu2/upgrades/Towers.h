#pragma once

#include "td/menu2/upgrades/UpgradeMenuPage.h"

namespace platform {
class PageIndicator;
class PagedList;
}  // namespace platform

namespace td::menu2::upgrades {

// The towers tab: the eight tower tiles in a paged list with its page indicator, and the
// trees of towers 0 to 7.
class Towers : public UpgradeMenuPage {
public:
    Towers();
    ~Towers() override;

    void show() override;
    void select(std::uint32_t id) override;
    // Turns the tile list to a page, at once when forced.
    void scrollToPage(int index, bool forced = false);
    void destroy() override;

    const std::shared_ptr<platform::PagedList>& getList() const { return list_; }
    const std::shared_ptr<platform::PageIndicator>& getIndicator() const { return indicator_; }

private:
    std::shared_ptr<platform::PagedList> list_;
    std::shared_ptr<platform::PageIndicator> indicator_;
};

}  // namespace td::menu2::upgrades
