#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "td/game/ui/GameWindow.h"

namespace platform {
class Image;
class NineSliceImage;
class Sprite;
class TextField;
class ToggleGroup;
}  // namespace platform
namespace td::parser {
class TowerTemplate;
}
namespace td::game::towers {
class Tower;
}
namespace td::menu2::wiki {
class LevelButton;
class MobResistPanel;
class WikiParam;
}  // namespace td::menu2::wiki

namespace td::game::ui::info {

// The battle window that describes a built tower at one of its levels, or an enemy kind: its
// picture, title, four figure rows, the enemy's armour row and a description. A tower shows
// the supply-aura bonus acting on it; its level toggles browse the other levels (the supply
// tower's browse its modes) without changing the tower.
class InfoDialog : public GameWindow {
public:
    static constexpr float WIDTH = 570;
    static constexpr float COLUMN_WIDTH = 366;
    static constexpr std::size_t ROWS = 4;

    static std::shared_ptr<InfoDialog> getInstance();
    // Destroys the dialog; the next getInstance() makes a new one.
    static void resetInstance();
    // The dialog if one is made, without making one.
    static std::shared_ptr<InfoDialog> peekInstance() { return instance_; }

    InfoDialog();
    ~InfoDialog() override;

    // Callers add the dialog onto the battle root first (which shows it and pauses the
    // battle), then fill it.
    void initTower(const std::shared_ptr<towers::Tower>& tower, std::uint32_t lvl);
    void initMob(std::uint32_t id);
    void hide() override;
    // The bubble of row `index` (4 or more: none) and of no other row or the armour panel.
    void showHint(std::uint32_t index);
    void showMobResistHint(bool armorHint);
    // For the screenshot tool: a fresh, never placed tower of the kind; the supply tower's
    // `lvl` is its mode.
    void initTowerForScreen(const std::shared_ptr<parser::TowerTemplate>& tower, std::uint32_t lvl);
    void initTowerForScreenById(std::uint32_t id, std::uint32_t lvl);
    void destroy() override;

    // What the window shows now.
    std::shared_ptr<towers::Tower> getSelectedTower() const;
    std::uint32_t getShownId() const { return id_; }
    std::uint32_t getShownLevel() const { return level_; }
    const std::array<std::shared_ptr<menu2::wiki::WikiParam>, ROWS>& getParams() const { return params_; }
    const std::array<std::shared_ptr<menu2::wiki::LevelButton>, 3>& getLevelButtons() const {
        return toggles_;
    }
    const std::shared_ptr<platform::ToggleGroup>& getToggleGroup() const { return group_; }
    const std::shared_ptr<menu2::wiki::MobResistPanel>& getResist() const { return resist_; }
    const std::shared_ptr<platform::LayoutGroup>& getResistGroup() const { return resistGroup_; }
    const std::shared_ptr<platform::LayoutGroup>& getTogglesGroup() const { return togglesGroup_; }
    const std::shared_ptr<platform::TextField>& getDescription() const { return description_; }
    const std::shared_ptr<platform::LayoutGroup>& getDescriptionGroup() const { return descriptionGroup_; }
    const std::string& getTitleText() const { return titleText_; }
    const std::shared_ptr<platform::Image>& getPicture() const { return picture_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void renderTower(std::uint32_t lvl, bool fromToggle);
    void renderMob();
    void selectToggle(std::uint32_t index);
    void onToggleChanged();
    void setPicture(const std::shared_ptr<platform::Image>& image);
    void setShownTitle(const std::string& text);
    void fitDescription(float height);
    void hideRows();
    void fit();

    static std::shared_ptr<InfoDialog> instance_;

    std::array<std::shared_ptr<menu2::wiki::WikiParam>, ROWS> params_;
    std::array<std::shared_ptr<menu2::wiki::LevelButton>, 3> toggles_;
    std::shared_ptr<platform::ToggleGroup> group_;
    std::shared_ptr<menu2::wiki::MobResistPanel> resist_;
    std::shared_ptr<platform::LayoutGroup> resistGroup_, togglesGroup_, descriptionGroup_, pictureGroup_;
    std::shared_ptr<platform::LayoutGroup> rowsGroup_, leftColumn_, rightColumn_;
    std::shared_ptr<platform::NineSliceImage> frame_;
    std::shared_ptr<platform::Image> picture_;
    std::shared_ptr<platform::TextField> description_;
    std::string titleText_;

    // The shown tower, as the pool's use count knew it: a tower given back to the pool, or
    // taken again for another place, is not the one shown.
    std::weak_ptr<towers::Tower> selectedTower_;
    std::uint64_t selectedUse_ = 0;
    // A tower made only for this window (the screenshot tool's); it is never placed.
    std::shared_ptr<towers::Tower> ownTower_;
    bool towerShown_ = false;
    std::uint32_t id_ = 0;
    std::uint32_t level_ = 0;
    bool updating_ = false;
};

}  // namespace td::game::ui::info
