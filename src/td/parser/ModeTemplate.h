#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "td/parser/MobTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/WaveTemplate.h"
#include "td/utils/Pair.h"

namespace td::parser {

using MobList = std::vector<std::shared_ptr<MobTemplate>>;
using RealTowerList = std::vector<std::shared_ptr<RealTowerTemplate>>;
using WaveList = std::vector<std::shared_ptr<WaveTemplate>>;
// (tower id, highest level) caps of a mode.
using TowerLevelCaps = std::vector<utils::Pair>;

// One way to play a level: the normal mode is a script of waves (a survival mode is a subclass).
class ModeTemplate {
public:
    ModeTemplate(uint32_t id, std::optional<WaveList> waves, std::vector<uint32_t> towers,
                 uint32_t startSilver);
    virtual ~ModeTemplate() = default;

    // The registry's mob kinds (for child kinds) and effective towers (for level caps).
    void setRegistry(std::shared_ptr<const MobList> mobs, std::shared_ptr<const RealTowerList> towers);

    void setGold(uint32_t gold) { startGold_ = gold; }
    void setTowerMaxLevels(std::optional<TowerLevelCaps> caps) { maxTowerLevels_ = std::move(caps); }
    void setHpMod(double factor) { hpMod_ = factor; }
    void setGoldMod(double factor) { goldMod_ = factor; }
    void setRubies(uint32_t rubies) { rubies_ = rubies; }
    void setSpells(std::optional<std::vector<uint32_t>> ids) { spells_ = std::move(ids); }
    void setMines(uint32_t count) { mines_ = count; }
    void setRays(uint32_t count) { rays_ = count; }
    void setRocks(uint32_t count) { rocks_ = count; }
    void setObjects(std::optional<std::vector<uint32_t>> pairs) { objects_ = std::move(pairs); }
    void setMineObjects(std::optional<std::vector<uint32_t>> pairs) { mineObjects_ = std::move(pairs); }
    void setSaveMe(uint32_t price) { saveMe_ = price; }
    void setWeaponHint(bool on) { weaponHint_ = on; }
    void setMagicHint(std::optional<std::vector<uint32_t>> ids) { magicHintIds_ = std::move(ids); }

    uint32_t getId() const { return id_; }
    // The scripted waves; none in survival.
    const std::optional<WaveList>& getWaves() const { return waves_; }
    const std::vector<uint32_t>& getTowers() const { return towers_; }
    uint32_t getStartSilver() const { return startSilver_; }
    uint32_t getStartGold() const { return startGold_; }
    // Every mob kind the mode sends.
    const std::vector<uint32_t>& getMobs() const { return mobs_; }
    const std::optional<TowerLevelCaps>& getTowerMaxLevels() const { return maxTowerLevels_; }
    double getHpMod() const { return hpMod_; }
    double getGoldMod() const { return goldMod_; }
    uint32_t getRubies() const { return rubies_; }
    const std::optional<std::vector<uint32_t>>& getSpells() const { return spells_; }
    uint32_t getMines() const { return mines_; }
    uint32_t getRays() const { return rays_; }
    uint32_t getRocks() const { return rocks_; }
    // Pairs (object id, cell number) standing on the map at the start.
    const std::optional<std::vector<uint32_t>>& getObjects() const { return objects_; }
    const std::optional<std::vector<uint32_t>>& getMineObjects() const { return mineObjects_; }
    uint32_t getSaveMe() const { return saveMe_; }
    bool hasWeaponHint() const { return weaponHint_; }
    const std::optional<std::vector<uint32_t>>& getMagicHint() const { return magicHintIds_; }

    bool hasTower(uint32_t id) const;
    // The kind is sent by the mode, or released by a kind the mode sends.
    bool hasMob(uint32_t id) const;
    bool hasMagicHint() const { return magicHintIds_ && !magicHintIds_->empty(); }
    // The mode's cap for the tower, or else the tower's own number of levels (0 for an unknown tower).
    uint32_t getMaxTowerLevel(uint32_t id) const;

protected:
    uint32_t id_;
    std::optional<WaveList> waves_;
    std::vector<uint32_t> towers_;
    uint32_t startSilver_;
    uint32_t startGold_ = 0;
    std::vector<uint32_t> mobs_;
    std::optional<TowerLevelCaps> maxTowerLevels_;
    double hpMod_ = 1;
    double goldMod_ = 1;
    uint32_t rubies_ = 0;
    std::optional<std::vector<uint32_t>> spells_;
    uint32_t rays_ = 0;
    uint32_t mines_ = 0;
    uint32_t rocks_ = 0;
    uint32_t saveMe_ = 100;
    std::optional<std::vector<uint32_t>> objects_;
    std::optional<std::vector<uint32_t>> mineObjects_;
    bool weaponHint_ = false;
    std::optional<std::vector<uint32_t>> magicHintIds_;
    std::shared_ptr<const MobList> mobTemplates_;
    std::shared_ptr<const RealTowerList> towerTemplates_;
};

}  // namespace td::parser
