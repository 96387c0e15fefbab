#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "td/parser/AchievTemplate.h"
#include "td/utils/Pair.h"

namespace td::menu2::achievs {

// Counts the achievement progress of a battle: the battle objects report kills, builds,
// destroyed map objects, silver and gold; progress is kept in memory and written at the
// battle's stop, while a completion is announced and stored at once.
class AchievManager {
public:
    // Shows the completion banner over the battle (the battle screen sets it).
    using Banner = std::function<void(uint32_t id)>;

    static AchievManager& getInstance();
    static void resetInstance();
    static void setBanner(Banner banner);
    // The settings key of an achievement's battle-start snapshot: "a" + id.
    static std::string snapshotKey(uint32_t id);

    void handleKill(uint32_t id);
    void handleBuild(uint32_t id);
    void handleDestroy(uint32_t id);
    void handleSilver(uint32_t silver);
    void handleGold(uint32_t gold);
    // Writes the pending progress to the profile and forgets it.
    void save();
    // The stored progress of every step-counted achievement, under "a" + id, in one write.
    void saveStateBeforeStart();

    // Pending (achievement id, progress) pairs, one per achievement touched since the last save.
    const std::vector<utils::Pair>& getPending() const { return achievs_; }

private:
    AchievManager() = default;
    // Events of one kind count 1 for the goals of their object, or of any object.
    void countEvent(bool (parser::AchievTemplate::*kind)() const, uint32_t id);
    // Amounts count for every goal of their kind.
    void countAmount(bool (parser::AchievTemplate::*kind)() const, uint32_t amount);
    void handleProgress(uint32_t id, uint32_t count, uint32_t increment);

    std::vector<utils::Pair> achievs_;
    static std::unique_ptr<AchievManager> instance_;
    static Banner banner_;
};

}  // namespace td::menu2::achievs
