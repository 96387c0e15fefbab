#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "td/game/Attack.h"
#include "td/parser/AchievTemplate.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/BoxTemplate.h"
#include "td/parser/ConfigError.h"
#include "td/parser/FactoryTemplate.h"
#include "td/parser/GoodTemplate.h"
#include "td/parser/GroupTemplate.h"
#include "td/parser/IProfileAccess.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/RealFactoryTemplate.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/parser/SurvivalTemplate.h"
#include "td/parser/UpgradeTemplate.h"

namespace pugi {
class xml_node;
}

namespace td::parser {

// The game data: reads the whole game config once, builds every template and the effective copies
// that apply the owned upgrades and the battle's boosts, and answers lookups for the rest of the run.
class ConfigParser {
public:
    static constexpr uint32_t TOWER_TYPE = 0;
    static constexpr uint32_t SPELL_TYPE = 1;
    static constexpr uint32_t BASE_TYPE = 2;
    static constexpr uint32_t EASY_INDEX = 0;
    static constexpr uint32_t SURVIVAL_INDEX = 1;

    // The registry, reading the document on the first call. Throws ConfigError when the document
    // is unusable; no registry is kept then, and the next call reads the document again.
    static ConfigParser& getInstance();
    static bool hasInstance();
    // Drops the registry (tests); the next getInstance reads the document again.
    static void resetInstance();
    // The document the next getInstance reads; by default the config built into the game.
    static void setDocument(std::string xml);
    static void useEmbeddedDocument();
    // The profile the registry asks about owned upgrades and opens start locations in.
    // Without one no upgrade is owned and start locations open nowhere.
    static void setProfileAccess(std::shared_ptr<IProfileAccess> profile);

    // Reads a whole document; throws ConfigError when it is unusable.
    ConfigParser(std::string_view xml, std::shared_ptr<IProfileAccess> profile);
    ~ConfigParser();
    ConfigParser(const ConfigParser&) = delete;
    ConfigParser& operator=(const ConfigParser&) = delete;

    bool isDebug() const { return debug_; }
    bool isEditor() const { return editor_; }
    void setEditor(bool on) { editor_ = on; }
    void setDebug(bool on) { debug_ = on; }

    const std::vector<std::shared_ptr<game::Attack>>& getAttacks() const { return attacks_; }
    // The locations that are not hidden, in document order.
    const std::vector<std::shared_ptr<LocationTemplate>>& getLocations() const { return locations_; }
    // The last level of the location at this position; none past the last location or for a
    // location without levels.
    std::shared_ptr<LevelTemplate> getLastLvl(size_t index) const;
    std::shared_ptr<LocationTemplate> getLastLoc() const;
    // The first mob with this id, or else the first mob record.
    std::shared_ptr<MobTemplate> getMobTemplate(uint32_t id) const;
    const MobList& getMobs() const { return *mobs_; }
    const GroupList& getGroups() const { return groups_; }
    std::shared_ptr<MapTemplate> getMapTemplate(uint32_t id) const;
    const std::vector<std::shared_ptr<MapTemplate>>& getMaps() const { return maps_; }
    // The effective tower with this id (96: the silver mine's tower-shaped copy), or none.
    std::shared_ptr<RealTowerTemplate> getRealTowerTempate(uint32_t id) const;
    const RealTowerList& getRealTowerTemplates() const { return *realTowers_; }
    const std::shared_ptr<RealRayTemplate>& getRay() const { return realRay_; }
    const std::shared_ptr<RealMineTemplate>& getMine() const { return realMine_; }
    const std::shared_ptr<RealRockTemplate>& getRock() const { return realRock_; }
    const std::shared_ptr<RealRockTemplate>& getGate() const { return realGate_; }
    // The battle's effective silver mine.
    std::shared_ptr<FactoryTemplate> getFactory() const { return realFactory_; }
    // TOWER_TYPE: the list of the tower at position id; SPELL_TYPE: ray 30, mine 31, rock 32;
    // BASE_TYPE: the gate's list for 95. None for anything else.
    const UpgradeList* getUpgrades(uint32_t id, uint32_t type) const;
    const UpgradeList& getAllUpgrades() const { return updates_; }
    const std::vector<UpgradeList>& getTowerUpgrades() const { return tupdates_; }
    const std::vector<UpgradeList>& getSpellUpgrades() const { return supdates_; }
    const std::vector<UpgradeList>& getBaseUpgrades() const { return bupdates_; }
    std::shared_ptr<BoxTemplate> getBox(uint32_t id) const;
    const std::vector<std::shared_ptr<BoxTemplate>>& getBoxes() const { return boxes_; }
    // The boost at this position (ids equal positions); none past the end.
    std::shared_ptr<BoostTemplate> getBoost(size_t position) const;
    const std::vector<std::shared_ptr<BoostTemplate>>& getBoosts() const { return boosts_; }
    const std::vector<std::shared_ptr<GoodTemplate>>& getGoods() const { return goods_; }
    // The first good with this id, or else the last good; none without goods.
    std::shared_ptr<GoodTemplate> getGood(uint32_t id) const;
    std::shared_ptr<StoryTemplate> getStory(uint32_t id) const;
    const std::vector<std::shared_ptr<StoryTemplate>>& getStories() const { return stories_; }
    const std::vector<std::shared_ptr<StoryTemplate>>& getRandomStories() const { return randomStories_; }
    const std::vector<std::shared_ptr<AchievTemplate>>& getAchieves() const { return achieves_; }
    std::shared_ptr<AchievTemplate> getAchiev(uint32_t id) const;

    // Recomputes every effective copy against the current profile slot.
    void refreshAll();
    void setTowerBoost(std::shared_ptr<const BoostTemplate> boost);
    void setHpBoost(std::shared_ptr<const BoostTemplate> boost);
    void setFactoryBoost(std::shared_ptr<const BoostTemplate> boost);
    // Takes the boosts off the towers, the gate, the rock and the silver mine.
    void removeBoosts();

private:
    class Reader;
    friend class Reader;

    std::shared_ptr<IProfileAccess> profile_;
    bool debug_ = false;
    bool editor_ = false;
    std::vector<std::shared_ptr<game::Attack>> attacks_;
    std::vector<std::shared_ptr<TowerTemplate>> towers_;
    std::shared_ptr<FactoryTemplate> factory_;
    std::shared_ptr<RealFactoryTemplate> realFactory_;
    std::vector<std::shared_ptr<BoxTemplate>> boxes_;
    std::shared_ptr<RealTowerList> realTowers_;
    UpgradeList updates_;
    std::vector<UpgradeList> tupdates_;
    std::vector<UpgradeList> supdates_;
    std::vector<UpgradeList> bupdates_;
    std::shared_ptr<MobList> mobs_;
    GroupList groups_;
    std::vector<std::shared_ptr<MapTemplate>> maps_;
    std::vector<std::shared_ptr<LocationTemplate>> locations_;
    std::vector<std::shared_ptr<AchievTemplate>> achieves_;
    std::shared_ptr<RockTemplate> gate_;
    std::shared_ptr<RealRockTemplate> realGate_;
    std::shared_ptr<RayTemplate> ray_;
    std::shared_ptr<RealRayTemplate> realRay_;
    std::shared_ptr<RockTemplate> rock_;
    std::shared_ptr<RealRockTemplate> realRock_;
    std::shared_ptr<MineTemplate> mine_;
    std::shared_ptr<RealMineTemplate> realMine_;
    std::vector<std::shared_ptr<GoodTemplate>> goods_;
    std::vector<std::shared_ptr<BoostTemplate>> boosts_;
    std::vector<std::shared_ptr<StoryTemplate>> stories_;
    std::vector<std::shared_ptr<StoryTemplate>> randomStories_;
};

}  // namespace td::parser
