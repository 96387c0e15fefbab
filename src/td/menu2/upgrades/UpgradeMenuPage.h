#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/menu2/MenuPage.h"

namespace platform {
class TextField;
}

namespace td::menu2::wiki {
class WikiButton;
}

namespace td::menu2::upgrades {

class UpgradePage;

// A tab of the upgrades screen: a row of object tiles, the title of the selected object's tree
// and the tree. Tile i and tree i belong to the same object.
class UpgradeMenuPage : public MenuPage {
public:
    UpgradeMenuPage();
    ~UpgradeMenuPage() override;

    void init() override;
    void changeLang() override;
    void destroy() override;
    virtual void select(std::uint32_t id) = 0;

    std::uint32_t getSelectedId() const { return selectedId_; }
    const std::shared_ptr<platform::TextField>& getPageTitle() const { return pageTitle_; }
    const std::vector<std::shared_ptr<wiki::WikiButton>>& getTiles() const { return buttons_; }
    const std::vector<std::shared_ptr<UpgradePage>>& getTrees() const { return pages_; }
    // The tree of an object, or null.
    std::shared_ptr<UpgradePage> treeOf(std::uint32_t id) const;

protected:
    void placeTitle();
    // Marks the tile of `id` active and every other inactive.
    void activate(std::uint32_t id);
    // Shows the tree of `id` under the title and its first upgrade in the panel.
    void showTree(std::uint32_t id);

    std::uint32_t selectedId_ = 0;
    std::shared_ptr<platform::TextField> pageTitle_;
    std::vector<std::shared_ptr<wiki::WikiButton>> buttons_;
    std::vector<std::shared_ptr<UpgradePage>> pages_;
};

}  // namespace td::menu2::upgrades
