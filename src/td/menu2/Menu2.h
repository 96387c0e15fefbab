#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace platform {
class Image;
}

namespace td::game::ui {
class Window;
}

namespace td::menu2::campaign {
class Campaign;
}

namespace td::menu2::upgrades {
class Upgrades;
class UpgradeTutorial;
}  // namespace td::menu2::upgrades

namespace td::menu2::wiki {
class Wiki;
}

namespace td::menu2::achievs {
class Achievements;
}

namespace td::menu2::settings {
class Settings;
}

namespace td::menu2::shop {
class SaleTimer;
}

namespace td::menu2 {

class EnergyPanel;
class MenuButton;
class MenuPage;
class RubyPanel;
class StarPanel;

// The menu shell: the content frame, the top bar with the star, ruby and energy indicators,
// five buttons along the bottom and one of four pages in the frame, with a history of page
// switches for the back key, the sale badge over the campaign page and the settings window.
// Windows opened from the menu lie over it; its pause does nothing.
class Menu2 : public platform::Sprite, public IPausable {
public:
    static constexpr std::uint32_t MAP_PAGE_INDEX = 0, UPGRADES_PAGE_INDEX = 1, WIKI_PAGE_INDEX = 2,
                                   ACHIV_PAGE_INDEX = 3;
    static constexpr std::uint32_t SETTINGS_BUTTON_INDEX = 0, ACHIV_BUTTON_INDEX = 1, WIKI_BUTTON_INDEX = 2,
                                   UPGRADES_BUTTON_INDEX = 3, MAP_BUTTON_INDEX = 4;
    static constexpr float FRAME_HEIGHT = 823;

    Menu2();
    ~Menu2() override;

    // Refreshes everything, shows the map without a history entry and plays the map music.
    virtual void init();
    // Recomputes the effective templates, the panels and all four pages.
    virtual void refresh();
    virtual void updatePanels();
    virtual void refreshMap();
    virtual void refreshAchievs();
    virtual std::shared_ptr<campaign::Campaign> getCampaign() const { return campaign_; }
    std::shared_ptr<upgrades::Upgrades> getUpgrades() const { return upgrades_; }
    std::shared_ptr<wiki::Wiki> getWiki() const { return wiki_; }
    std::shared_ptr<achievs::Achievements> getAchievs() const { return achievs_; }
    // The pointer to the upgrades page while it is set, or null.
    const std::shared_ptr<upgrades::UpgradeTutorial>& getUpgradeTutorial() const { return tutorial_; }
    // Takes the pointer off the shell and destroys it.
    void hideUpgradeTutorial();
    // Whether there is a page to go back to.
    virtual bool hasHistory() const { return !backList_.empty(); }
    bool isBackAvailable() const { return hasHistory(); }
    // Shows the last page of the history, without a new entry.
    virtual void back();
    void handleBackButton() { back(); }
    virtual void destroy();

    void selectMap();
    void selectUpgrades();
    void selectWiki();
    void selectAchivs();
    void showSettings();
    // The badge shows while the map is up and a sale runs; a sale's window opens by itself once.
    void checkSales();
    void placeUI();

    std::uint32_t getSelectedIndex() const { return selectedIndex_; }
    const std::vector<std::uint32_t>& getBackList() const { return backList_; }
    const std::vector<std::shared_ptr<MenuPage>>& getPages() const { return pages_; }
    const std::vector<std::shared_ptr<MenuButton>>& getButtons() const { return buttons_; }
    const std::shared_ptr<StarPanel>& getStarPanel() const { return starPanel_; }
    const std::shared_ptr<RubyPanel>& getRubyPanel() const { return rubyPanel_; }
    const std::shared_ptr<EnergyPanel>& getEnergyPanel() const { return energyPanel_; }
    const std::shared_ptr<shop::SaleTimer>& getSaleTimer() const { return saleTimer_; }
    const std::shared_ptr<settings::Settings>& getSettings() const { return settings_; }
    std::uint32_t saleChecks() const { return saleChecks_; }

    void pause() override {}
    void unpause() override {}

private:
    void selectPage(std::uint32_t index, bool back = false);
    void changeLang();
    void placeTutorial();
    void takeTutorialOff();

    std::shared_ptr<game::ui::Window> frame_;
    std::shared_ptr<platform::Image> topBar_;
    std::shared_ptr<StarPanel> starPanel_;
    std::shared_ptr<RubyPanel> rubyPanel_;
    std::shared_ptr<EnergyPanel> energyPanel_;
    std::shared_ptr<campaign::Campaign> campaign_;
    std::shared_ptr<upgrades::Upgrades> upgrades_;
    std::shared_ptr<wiki::Wiki> wiki_;
    std::shared_ptr<achievs::Achievements> achievs_;
    std::shared_ptr<upgrades::UpgradeTutorial> tutorial_;
    std::shared_ptr<shop::SaleTimer> saleTimer_;
    std::shared_ptr<settings::Settings> settings_;
    std::vector<std::shared_ptr<MenuPage>> pages_;
    std::vector<std::shared_ptr<MenuButton>> buttons_;
    std::uint32_t selectedIndex_ = MAP_PAGE_INDEX;
    std::vector<std::uint32_t> backList_;
    std::uint32_t saleChecks_ = 0;
    float gap_ = 0.f;
    bool listening_ = false;
};

}  // namespace td::menu2
