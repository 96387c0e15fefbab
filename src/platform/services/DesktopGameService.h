/*
 * A do-nothing implementation of the game service interface: queries answer false and actions have
 * empty bodies, so a caller can use it without a platform check of its own. These overrides notify
 * no listener, so code waiting for a sign-in or achievement notice gets none from them.
 */
#pragma once

#include "platform/services/GameService.h"

namespace platform {

// The desktop has no game services: unsupported, never signed in, every call does nothing.
class DesktopGameService : public GameService {
public:
    bool isSupported() const override { return false; }
    bool setUp(const Settings&) override { return false; }
    bool isSignedIn() const override { return false; }
    void signIn() override {}
    bool supportsAchievements() const override { return false; }
    bool supportsLeaderboards() const override { return false; }
    bool canResetAchievements() const override { return false; }
    void unlockAchievement(const std::string&) override {}
    void setAchievementSteps(const std::string&, std::int32_t) override {}
    void reportScore(const std::string&, std::int64_t) override {}
    void showAchievements() override {}
    void showLeaderboards() override {}
    void resetAchievements() override {}
    void loadAchievements() override {}
};

}  // namespace platform
