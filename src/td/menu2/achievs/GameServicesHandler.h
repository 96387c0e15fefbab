#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/GameService.h"

namespace td::menu2::achievs {

// The platform's game services: sign-in once the service is ready, achievements and survival
// scores mirrored to it, its screens, and the merge of its achievement state into the profile.
// Everything fails silently: signed out, or without the service, each call does nothing.
class GameServicesHandler {
public:
    // Refreshes the achievements page after a merge raised stored progress (the screen root sets it).
    using Changed = std::function<void()>;

    static GameServicesHandler& getInstance();
    static void resetInstance();
    static void setAchievsChanged(Changed changed);

    ~GameServicesHandler();
    GameServicesHandler(const GameServicesHandler&) = delete;
    GameServicesHandler& operator=(const GameServicesHandler&) = delete;

    bool isSupported() const;
    bool isAuthenticated() const;
    void signIn(bool syncIfSign);
    void unlockAchiv(const std::string& id);
    void setAchivSteps(const std::string& id, int32_t steps);
    // A score under the empty id (a level past the leaderboards) is dropped.
    void reportScore(const std::string& id, int64_t score);
    void showAchievments();
    void showLeaderboards();
    void reset();
    // Sends the whole local state and every best survival score, then merges the service's answer.
    void sync();
    void saveAchives();
    // Sends the step counts that changed since the battle-start snapshot.
    void saveAchivesSteps();

private:
    GameServicesHandler();
    bool achievementsReady() const;
    bool leaderboardsReady() const;
    void merge(const std::optional<std::vector<platform::GameService::Achievement>>& list);
    void stopLoading();

    std::shared_ptr<platform::GameService> service_;
    platform::GameService::ListenerId setUpListener_ = 0;
    platform::GameService::ListenerId loadListener_ = 0;

    static std::unique_ptr<GameServicesHandler> instance_;
    static Changed changed_;
};

}  // namespace td::menu2::achievs
