#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/IPausable.h"
#include "td/menu2/MenuPage.h"

namespace platform {
class PageIndicator;
class PagedList;
}  // namespace platform

namespace td::parser {
class LevelTemplate;
class LocationTemplate;
}  // namespace td::parser

namespace td::menu2::campaign {

class Location;
class UnlockDialog;

// The campaign map, page 0 of the menu shell: one location a page, swiped through, with a
// page indicator under it. After a battle that opened a new location it scrolls there and
// then checks for a timed sale offer.
class Campaign : public MenuPage, public IPausable {
public:
    static constexpr std::int64_t SCROLL_DELAY_MS = 500;
    static constexpr std::int64_t SALE_DELAY_MS = 2000;
    static constexpr double SCROLL_TIME = 2.0;

    Campaign();
    ~Campaign() override;

    void init() override;
    // After a battle: init, then the shell's panels.
    virtual void prepare();
    void refreshAfterUnlock() { init(); }
    void showUnlockDialog(const std::shared_ptr<parser::LocationTemplate>& loc);
    // The flag handler: the level window with energy left, else the energy window.
    void openLevel(const std::shared_ptr<parser::LevelTemplate>& level, std::uint32_t locId);
    // The area of the content frame that the list fills, in shell coordinates.
    void setArea(float x, float y, float w, float h);
    void pause() override;
    void unpause() override;
    void destroy() override;

    const std::vector<std::shared_ptr<Location>>& getLocations() const { return locations_; }
    std::uint32_t getCurrent() const { return current_; }
    const std::shared_ptr<platform::PagedList>& getList() const { return list_; }
    const std::shared_ptr<platform::PageIndicator>& getIndicator() const { return indicator_; }
    const std::shared_ptr<UnlockDialog>& getUnlockDialog() const { return unlock_; }
    bool isDestroyed() const { return destroyed_; }

    // The sale check: the sale service first, then the menu's own check when a menu exists.
    static void saleCheck();
    // The scroll to a newly opened location `n` (or, with the page gone, the sale check).
    static void scrollToNew(const std::weak_ptr<Campaign>& page, std::uint32_t n);

private:
    void build();
    void settle();
    void showPage(std::uint32_t page);

    std::shared_ptr<UnlockDialog> unlock_;
    std::vector<std::shared_ptr<Location>> locations_;
    std::vector<std::shared_ptr<platform::Sprite>> tiles_;
    std::shared_ptr<platform::PagedList> list_;
    std::shared_ptr<platform::PageIndicator> indicator_;
    std::uint32_t current_ = 0;
    float areaX_ = 4, areaY_ = 70, areaW_ = 760, areaH_ = 800;
    bool built_ = false;
    bool destroyed_ = false;
};

}  // namespace td::menu2::campaign
