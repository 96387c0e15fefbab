#pragma once

#include <memory>

namespace platform {
class PageIndicator;
}

namespace td::menu2 {

// The row of page dots under the menu's paged lists.
class PageDots {
public:
    // A horizontal indicator of the menu's normal and selected dots, 4 apart.
    static std::shared_ptr<platform::PageIndicator> create();
};

}  // namespace td::menu2
