#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform

namespace platform {
class ToggleGroup;
}

namespace td::menu2::wiki {

class LevelButton;
class MobResistPanel;
class WikiParam;

// The encyclopedia's description panel: one tower at one of its levels, an enemy, a spell, a
// part of the base or a map object, with its picture, name, description and up to six figures.
// Towers, spells and the gate show their effective figures (owned upgrades applied); enemies and
// map objects their config values.
class WikiDescription : public platform::Sprite {
public:
    static constexpr float MAIN_WIDTH = 468.f;
    static constexpr std::uint32_t TOWER = 0, MOB = 1, SPELL = 2, BASE = 3, OBJECT = 4, NOTHING = 5;
    static constexpr std::uint32_t COST_INDEX = 0, HP_INDEX = 0, RATE_INDEX = 1, SPEED_INDEX = 1,
                                   DAMAGE_INDEX = 2, RANGE_INDEX = 3;
    static constexpr std::size_t SLOTS = 6;

    WikiDescription();
    ~WikiDescription() override;

    static std::shared_ptr<WikiDescription> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    void setTowerLevelCallback(std::function<void(std::uint32_t)> lvlCallback) {
        lvlCallback_ = std::move(lvlCallback);
    }
    void selectTower(std::uint32_t id, std::uint32_t lvl);
    void selectBaseTower(std::uint32_t id);
    void selectSpell(std::uint32_t id);
    void selectMob(std::uint32_t id);
    void selectObject(std::uint32_t id);
    void selectNothing();
    void changeLang();
    void destroy();

    // The figures of the panel, cut toward zero without binary error: cut(6.49, 1) is "6.4",
    // cut(0.29, 2) is "0.29"; the shortest decimal form, no trailing zeros.
    static std::string cut(double value, int places);
    // value x 100 cut to a whole number and "%" (0.29 gives "29%").
    static std::string toPercent(double value);
    // (factor - 1) x 100 to the nearest whole number, halves upward (1.15 gives 15).
    static long long bonusPercent(double factor);
    // Milliseconds as seconds cut to one place (1599 gives "1.5").
    static std::string roundTime(std::uint32_t ms) { return cut(ms / 1000.0, 1); }

    std::uint32_t getType() const { return type_; }
    std::uint32_t getId() const { return id_; }
    std::uint32_t getLevel() const { return level_; }
    const std::shared_ptr<platform::TextField>& getTitle() const { return title_; }
    const std::shared_ptr<platform::TextField>& getDescr() const { return descr_; }
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }
    const std::vector<std::shared_ptr<WikiParam>>& getParams() const { return params_; }
    const std::shared_ptr<MobResistPanel>& getMobResistPanel() const { return mobResistPanel_; }
    // The hint of one slot, or of the armour panel's armour (true) or attack row (false).
    void showHint(std::size_t index);
    void showMobResistHint(bool armorHint);
    // What slot i shows: visible, icon, value and unit texts, hint key.
    bool slotVisible(std::size_t i) const;
    std::string slotIcon(std::size_t i) const;
    std::string slotValue(std::size_t i) const;
    std::string slotUnit(std::size_t i) const;
    std::string slotHint(std::size_t i) const;
    bool armourVisible() const;
    std::string armourValue() const;
    // Level toggles: how many are visible, which is selected (-1 for none); tapping one.
    std::size_t visibleToggles() const;
    int selectedToggle() const;
    void tapToggle(std::size_t index);

private:
    void begin(std::uint32_t type, std::uint32_t id, bool towerView);
    void setSlot(std::size_t i, const std::string& icon, const std::string& value, const std::string& unitKey,
                 const std::string& hint);
    void setPicture(std::shared_ptr<platform::Image> picture);
    void layoutGrid(bool withExtraSlots, bool withArmour);
    void setToggle(std::size_t selected);
    void placeTexts();
    float rowHeight() const;

    static std::shared_ptr<WikiDescription> instance_;

    std::uint32_t id_ = 0;
    std::uint32_t level_ = 0;
    std::uint32_t type_ = TOWER;
    std::uint32_t selectedTowerId_ = 0;
    std::shared_ptr<platform::NineSliceImage> frame_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::TextField> title_;
    std::shared_ptr<platform::TextField> descr_;
    std::vector<std::shared_ptr<LevelButton>> levelButtons_;
    std::shared_ptr<platform::ToggleGroup> toggleGroup_;
    bool settingToggle_ = false;
    std::vector<std::shared_ptr<WikiParam>> params_;
    std::shared_ptr<MobResistPanel> mobResistPanel_;
    std::function<void(std::uint32_t)> lvlCallback_;
    int selectedToggle_ = 0;
    bool togglesShown_ = true;
};

}  // namespace td::menu2::wiki
