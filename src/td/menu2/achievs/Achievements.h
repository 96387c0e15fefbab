#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/menu2/MenuPage.h"

namespace platform {
class PageIndicator;
class PagedList;
}  // namespace platform

namespace td::menu2::achievs {

class Achiev;

// The achievements page of the menu: one tile per achievement of the game data, on pages the
// player flicks sideways, with the page dots below. It only shows the stored progress.
class Achievements : public MenuPage {
public:
    Achievements();
    ~Achievements() override;

    void init() override;
    void changeLang() override;
    // Turns the list to a page at once.
    void selectPage(int index);
    // How many tiles one page of the list holds (the list's height over a tile's, with the gap).
    std::uint32_t tilesPerPage() const;
    void destroy() override;

    const std::vector<std::shared_ptr<Achiev>>& getAchieves() const { return achieves_; }
    const std::shared_ptr<platform::PagedList>& getList() const { return list_; }
    const std::shared_ptr<platform::PageIndicator>& getIndicator() const { return pageIndicator_; }

private:
    void syncIndicator();

    std::shared_ptr<platform::PagedList> list_;
    std::shared_ptr<platform::PageIndicator> pageIndicator_;
    std::vector<std::shared_ptr<Achiev>> achieves_;
};

}  // namespace td::menu2::achievs
