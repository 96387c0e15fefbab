#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "td/game/towers/ShootingElObject.h"

namespace td::parser {
class LevelTemplate;
class RealTowerTemplate;
class TowerTemplate;
}  // namespace td::parser

namespace td::game::maps {
class TowerLayer;
}
namespace td::game {
class StateHash;
}

namespace td::game::towers {

class Building;

// The player's tower, and through its kinds the base's domes and crystals: placed and paid for,
// selected with its range shown, upgraded level by level, turned into a branch tower at its last
// level, switched between states, and sold for a refund. A tower being sold is gone for the
// player at once: it cannot be tapped, selected, upgraded, branched or sold again.
class Tower : public ShootingElObject {
public:
    // What the battle screen shows of a tower: its context panel and the tower info layer.
    struct Screen {
        std::function<void(Tower&)> refreshPanel;  // the panel fills itself for a selected tower
        std::function<void()> closePanel;          // the panel leaves its parent
        std::function<void(Tower&)> openInfo;      // the info layer opens at the tower
        std::function<void()> hideInfo;            // the info layer closes
    };
    static Screen& screen();
    static void setScreen(Screen hooks);
    static void resetScreen();

    explicit Tower(std::uint32_t id);

    void init() override;
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void handleSpecialClick(platform::TouchEvent* event) override;
    bool canShoot() const override;
    // Towers take the auras meant for towers.
    bool isAuraSuitable(const Aura& aura) const override;
    void release() override;
    void destroy() override;

    void setLevelTemplate(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    void place(bool free);
    virtual std::shared_ptr<maps::TowerLayer> getLayer() const;
    void prepareNextLevel();
    virtual void prepareObjects(std::uint32_t /*level*/, std::uint32_t /*state*/) {}
    virtual void setIndices() {}
    const std::shared_ptr<parser::RealTowerTemplate>& getTowerTemplate() const { return towerTemplate_; }
    std::uint32_t getLevel() const { return level_; }
    std::uint32_t getMaxLevel() const { return maxLevel_; }

    bool isMaxLevel() const;
    void update();
    bool canUpdate() const;

    bool isBranchLevel() const;
    bool canBranch(std::uint32_t id) const;
    std::shared_ptr<parser::RealTowerTemplate> getBranchTemplate(std::uint32_t id) const;
    void branch(std::uint32_t id);

    bool canSet() const;
    void sell();
    std::uint32_t getRefund() const;
    bool isSelling() const { return selling_; }
    bool isPlaced() const { return placed_; }
    std::uint32_t getBaseCost() const { return baseCost_; }

    bool isSwitchable() const { return switchable_; }
    void switchState(std::uint32_t newState);
    std::uint32_t getState() const { return state_; }
    void changeStateForScreen(std::uint32_t newState) { state_ = newState; }
    virtual std::optional<std::vector<std::uint32_t>> getStates() const { return std::nullopt; }
    virtual void prepareAuraOffsets(std::uint32_t /*level*/) {}
    // Adds what a kind keeps of its own to the battle-state checksum; nothing here.
    virtual void addState(StateHash& /*hash*/) const {}

protected:
    void setUp() override;
    // A cost of the template's list, or none past its end.
    std::optional<std::uint32_t> costAt(std::uint32_t level) const;
    bool isInGold() const;
    void startBuilding(bool build, bool upgrade);
    // The player has given the tower up (sold or branched away).
    bool isGone() const { return selling_ || gone_; }

    std::uint32_t level_ = 0;
    std::uint32_t nextLevel_ = 0;
    std::uint32_t maxLevel_ = 0;
    std::shared_ptr<parser::RealTowerTemplate> towerTemplate_;
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> levelTemplate_;
    bool selling_ = false;
    bool switchable_ = false;
    std::uint32_t state_ = 0;
    std::uint32_t baseCost_ = 0;
    bool placed_ = false;

private:
    void sold();

    bool gone_ = false;
    std::vector<std::pair<std::shared_ptr<Building>, std::uint64_t>> buildings_;
};

}  // namespace td::game::towers
