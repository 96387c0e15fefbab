/*
 * A game service driven by a test: public fields preset the answers, game actions are appended to
 * one list, and notices go out through the inherited listeners. signIn() notifies before it
 * returns, while initialisation and achievement results wait until the test calls the matching
 * method. The support and sign-in flags do not stop actions from being recorded.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/GameService.h"

namespace platform {

// Records the calls of the game in order and delivers the notices a test asks for.
class FakeGameService : public GameService {
public:
    // Equality compares all three fields, so a test can compare whole sequences, such as {"steps",
    // id, 5} followed by {"load", "", 0}.
    struct Call {
        std::string operation;  // "unlock", "steps", "score", "showAchievements", ...
        std::string id;
        // The steps or the score; 0 for the other operations.
        std::int64_t value = 0;
        bool operator==(const Call&) const = default;
    };

    bool supported = true;
    bool setUpAnswer = true;
    bool throwing = false;  // setUp raises std::runtime_error
    bool signedIn = false;
    bool signInSucceeds = true;  // signIn() signs in at once and notifies
    bool achievements = true;
    bool leaderboards = true;
    bool resettable = true;
    std::vector<Settings> setUps;
    std::vector<Call> calls;

    bool isSupported() const override { return supported; }
    bool setUp(const Settings& settings) override {
        // Kept before the possible throw, so a failing set-up is recorded as well.
        setUps.push_back(settings);
        if (throwing) throw std::runtime_error("game service failure");
        return setUpAnswer;
    }
    bool isSignedIn() const override { return signedIn; }
    void signIn() override {
        calls.push_back({"signIn", "", 0});
        // A declined sign-in leaves `signedIn` as it was.
        if (!signInSucceeds) {
            listeners_.notify([](Listener& l) {
                if (l.signInFailed) l.signInFailed("declined");
            });
            return;
        }
        // Set before the notice, so a listener that asks isSignedIn() already gets true.
        signedIn = true;
        listeners_.notify([](Listener& l) {
            if (l.signInSucceeded) l.signInSucceeded();
        });
    }
    bool supportsAchievements() const override { return achievements; }
    bool supportsLeaderboards() const override { return leaderboards; }
    bool canResetAchievements() const override { return resettable; }
    void unlockAchievement(const std::string& id) override { calls.push_back({"unlock", id, 0}); }
    void setAchievementSteps(const std::string& id, std::int32_t steps) override {
        calls.push_back({"steps", id, steps});
    }
    void reportScore(const std::string& id, std::int64_t score) override {
        calls.push_back({"score", id, score});
    }
    void showAchievements() override { calls.push_back({"showAchievements", "", 0}); }
    void showLeaderboards() override { calls.push_back({"showLeaderboards", "", 0}); }
    void resetAchievements() override { calls.push_back({"reset", "", 0}); }
    // Records the request and nothing more; the reply comes from answerAchievements() or
    // failAchievements().
    void loadAchievements() override { calls.push_back({"load", "", 0}); }

    void finishInitialising() {
        listeners_.notify([](Listener& l) {
            if (l.initialised) l.initialised();
        });
    }
    // The optional is passed on as given, so a listener can tell no list from an empty one.
    void answerAchievements(const std::optional<std::vector<Achievement>>& list) {
        listeners_.notify([&](Listener& l) {
            if (l.achievementsLoaded) l.achievementsLoaded(list);
        });
    }
    void failAchievements(const std::string& error) {
        listeners_.notify([&](Listener& l) {
            if (l.achievementsLoadFailed) l.achievementsLoadFailed(error);
        });
    }
    // Lets a test check that the code using the service removed its listeners.
    bool hasListeners() const { return !listeners_.empty(); }
};

}  // namespace platform
