#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Amf3Externalizable.h"
#include "td/profile/AchievRecord.h"
#include "td/profile/LevelRecord.h"

namespace td::profile {

using IdList = std::vector<uint32_t>;

// The progress of one save slot: rubies, opened locations, level results, opened objects, mobs
// met, owned upgrades, bought boosts and achievement progress, with the save counter of its copy.
// The operations here change the record only; ProfileHandler saves.
class Profile : public platform::Amf3Externalizable {
public:
    static constexpr const char* ALIAS = "ProfileAlias";
    static constexpr int32_t MAX_VERSION = 2147483647;
    // Objects every record holds: towers 0, 1 and 2, the gate, the base's crystals and domes, the silver
    // mine.
    static const IdList& defaultObjects();

    Profile();

    // A new game: no rubies, location 0 open, the default objects, nothing else. The sync
    // fields, the dirty flag and the version stay.
    void clean();

    uint32_t getRubies() const { return rubies_; }
    void setRubies(uint32_t rubies);
    uint32_t getLastLoc() const { return lastLoc_; }
    void setLastLoc(uint32_t loc) { lastLoc_ = loc; }

    bool hasMob(uint32_t id) const;
    void setMob(uint32_t id);
    // A default object, or one in the object list.
    bool hasObject(uint32_t id) const;
    void setObject(uint32_t id);
    void removeObject(uint32_t id);
    bool hasLoc(uint32_t id) const;
    void setLoc(uint32_t id);
    bool hasUpgrade(uint32_t id) const;
    void setUpgrade(uint32_t id);
    void removeUpgrade(uint32_t id);
    bool hasBoost(uint32_t id) const;
    void setBoost(uint32_t id);
    void removeBoost(uint32_t id);

    // The first record of the level, or none.
    std::shared_ptr<LevelRecord> getLevelRecord(uint32_t loc, uint32_t level) const;
    uint32_t getLevelStars(uint32_t loc, uint32_t level) const;
    uint32_t getLevelScore(uint32_t loc, uint32_t level) const;
    bool isLevelPassed(uint32_t loc, uint32_t level) const;
    // Marks the level, appending a record when it has none.
    void setPassed(uint32_t loc, uint32_t level, bool passed);
    // Keep the larger of the stored and the given value, appending a record when there is none.
    void setLevelStars(uint32_t loc, uint32_t level, uint32_t stars);
    void setLevelScore(uint32_t loc, uint32_t level, uint32_t score);

    uint32_t getAchievProgress(uint32_t id) const;
    // Stores a progress above the stored one (a new record with any progress); true when it stored.
    bool setAchiev(uint32_t id, uint32_t progress);

    // The push gift: the first `lvls` levels of the campaign, in config order, passed with 3
    // stars, with their locations and the spells and tower they use; nothing is taken away.
    void unlockLvls(uint32_t lvls);

    bool isFirstLocationPassed() const { return isLevelPassed(0, 4); }
    bool isLastLevelPassed() const { return isLevelPassed(7, 4); }
    uint32_t getLastLevelStars() const { return getLevelStars(7, 4); }
    // The balance plus the ruby price of every owned upgrade of the config.
    uint32_t getTotalRubies() const;

    const std::vector<std::shared_ptr<AchievRecord>>& getAchieves() const { return achieves_; }
    const IdList& getLocs() const { return locs_; }
    const IdList& getMobs() const { return mobs_; }
    const IdList& getObjects() const { return objects_; }
    const IdList& getUpgrades() const { return upgrades_; }
    const std::vector<std::shared_ptr<LevelRecord>>& getLevels() const { return levels_; }
    const IdList& getBoosts() const { return boosts_; }
    double getLastSync() const { return lastSync_; }
    const std::optional<std::string>& getLastSyncText() const { return lastSyncText_; }
    bool isDirty() const { return dirty_; }

    int32_t getVersion() const { return version_; }
    // -1 becomes 1; otherwise one more, and the largest value becomes 0.
    void increaseVersion();
    void dropVersion() { version_ = -1; }
    // A save counter taken from elsewhere (1 to MAX_VERSION - 1).
    void setVersion(int32_t version) { version_ = version; }
    // Reading the stored body failed.
    bool isCorrupted() const { return corrupted_; }
    // The stored copy could not even be decoded as a record.
    void markCorrupted() { corrupted_ = true; }

    void writeExternal(platform::Amf3Writer& output) const override;
    void readExternal(platform::Amf3Reader& input) override;

private:
    bool add(IdList& list, uint32_t id);
    bool remove(IdList& list, uint32_t id);
    std::shared_ptr<LevelRecord> levelRecord(uint32_t loc, uint32_t level);

    uint32_t rubies_ = 0;
    uint32_t lastLoc_ = 0;
    std::vector<std::shared_ptr<AchievRecord>> achieves_;
    IdList locs_;
    IdList mobs_;
    IdList objects_;
    IdList upgrades_;
    std::vector<std::shared_ptr<LevelRecord>> levels_;
    IdList boosts_;
    double lastSync_ = 0;
    std::optional<std::string> lastSyncText_;
    bool dirty_ = false;
    int32_t version_ = -1;
    mutable bool corrupted_ = false;
};

}  // namespace td::profile
