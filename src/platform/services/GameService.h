#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ListenerList.h"

namespace platform {

// The platform's game services: sign-in, achievements (one-step unlocks and step counts),
// leaderboards and their system screens. Notices arrive on the main thread.
class GameService {
public:
    struct Settings {
        std::string environment = "production";
        bool savedGames = true;
    };
    // An achievement as the service reports it.
    struct Achievement {
        std::string id;
        bool incremental = false;
        bool unlocked = false;
        std::int32_t steps = 0;
    };
    struct Listener {
        std::function<void()> initialised{};
        std::function<void()> signInSucceeded{};
        std::function<void(const std::string& error)> signInFailed{};
        std::function<void()> signedOut{};
        // The answer to loadAchievements(); nothing when the answer carries no list.
        std::function<void(const std::optional<std::vector<Achievement>>& achievements)> achievementsLoaded{};
        std::function<void(const std::string& error)> achievementsLoadFailed{};
    };
    using ListenerId = ListenerList<Listener>::Id;

    virtual ~GameService() = default;
    virtual bool isSupported() const = 0;
    // Sets the service up and asks it to initialise; `initialised` follows. False on failure.
    virtual bool setUp(const Settings& settings) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn() = 0;
    virtual bool supportsAchievements() const = 0;
    virtual bool supportsLeaderboards() const = 0;
    virtual bool canResetAchievements() const = 0;
    virtual void unlockAchievement(const std::string& id) = 0;
    // Sets the absolute step count of an incremental achievement.
    virtual void setAchievementSteps(const std::string& id, std::int32_t steps) = 0;
    virtual void reportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;
    virtual void resetAchievements() = 0;
    virtual void loadAchievements() = 0;

    ListenerId addListener(Listener listener) { return listeners_.add(std::move(listener)); }
    void removeListener(ListenerId id) { listeners_.remove(id); }

protected:
    ListenerList<Listener> listeners_;
};

}  // namespace platform
