#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/menu2/MenuPage.h"

namespace platform {
class NineSliceImage;
}

namespace td::menu2 {

class Tab;

// A page of several sub-pages with a strip of tabs along the bottom of the content area.
// Built in two phases: construct, then setUp(), which calls the subclass's hooks.
class TabPage : public MenuPage {
public:
    explicit TabPage(std::uint32_t num = 3);
    ~TabPage() override;

    // Makes the sub-pages, the tabs and the strip; nothing is shown yet.
    void setUp();
    void init() override;
    // The same as init, for callers outside the shell.
    void updatePages();
    void changeLang() override;
    void destroy() override;

    std::uint32_t getSelectedIndex() const { return selectedIndex_; }
    const std::vector<std::shared_ptr<Tab>>& getTabs() const { return tabs_; }
    const std::vector<std::shared_ptr<MenuPage>>& getPages() const { return pages_; }
    // x of tab i of a strip of num tabs, in design units.
    static int tabX(std::uint32_t num, std::uint32_t i);
    static int tabGap(std::uint32_t num) { return 24 / static_cast<int>(num + 1); }

protected:
    virtual void preparePages() {}
    virtual void prepareTabs() {}
    virtual void selectPage(std::uint32_t index);

    std::uint32_t num_;
    std::uint32_t selectedIndex_ = 0;
    std::vector<std::shared_ptr<Tab>> tabs_;
    std::vector<std::shared_ptr<MenuPage>> pages_;

private:
    std::shared_ptr<platform::NineSliceImage> back_;
};

}  // namespace td::menu2
