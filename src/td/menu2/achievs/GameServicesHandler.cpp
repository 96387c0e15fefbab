/*
 * Passes achievements and scores to the platform's game service, checking before each request that
 * the service is ready for it, so callers need no checks of their own. The constructor obtains the
 * service and registers a listener that signs in once the service is initialised. sync() pushes
 * the local state and then asks for the service's achievements; the answer arrives later through a
 * temporary listener and goes to merge(), which updates the profile and calls changed_.
 * saveAchivesSteps() is the lighter path and depends on the snapshot written by
 * AchievManager::saveStateBeforeStart().
 */
#include "td/menu2/achievs/GameServicesHandler.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "Constants.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "td/GlobalProfile.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"

namespace td::menu2::achievs {
namespace {

constexpr uint32_t kLocations = 8;
constexpr uint32_t kLevels = 5;

// The service takes signed steps, so larger progress is capped instead of turning negative in the
// cast.
int32_t asSteps(uint32_t progress) {
    return static_cast<int32_t>(std::min<uint32_t>(progress, INT32_MAX));
}

}  // namespace

std::unique_ptr<GameServicesHandler> GameServicesHandler::instance_;
GameServicesHandler::Changed GameServicesHandler::changed_;

GameServicesHandler& GameServicesHandler::getInstance() {
    if (!instance_) {
        instance_.reset(new GameServicesHandler());
        utils::Singletons::enrol(&GameServicesHandler::resetInstance);
    }
    return *instance_;
}

void GameServicesHandler::resetInstance() {
    instance_.reset();
}

void GameServicesHandler::setAchievsChanged(Changed changed) {
    changed_ = std::move(changed);
    // The callback is static and survives resetInstance(), so it is enrolled for a cleanup of its
    // own.
    utils::Singletons::enrol(+[] { changed_ = nullptr; });
}

GameServicesHandler::GameServicesHandler() {
    // The handler stays inert when the service fails. The service outlives this object, so it
    // must not keep a listener that points here.
    auto dropService = [this] {
        // service_ is still null when the failure came before it was assigned; then there is no
        // listener to remove.
        if (service_) service_->removeListener(setUpListener_);
        service_.reset();
    };
    try {
        auto service = platform::Services::gameService();
        // Returning here leaves service_ null, which makes isSupported() false and every later
        // request a no-op.
        if (!service || !service->isSupported()) return;
        // Assigned before setUp(), so that signIn() finds the service even if the initialised
        // callback runs during that call.
        service_ = service;
        platform::GameService::Listener listener;
        listener.initialised = [this] { signIn(true); };
        // Sign-in results are not acted on.
        listener.signInSucceeded = [] {};
        listener.signInFailed = [](const std::string&) {};
        listener.signedOut = [] {};
        setUpListener_ = service_->addListener(std::move(listener));
        if (!service_->setUp(platform::GameService::Settings{})) {
            service_->removeListener(setUpListener_);
            service_.reset();
        }
    } catch (const std::exception& e) {
        platform::log::warn("game services", std::string("cannot set up the game services: ") + e.what());
        dropService();
    } catch (...) {
        platform::log::warn("game services", "cannot set up the game services: an unknown error");
        dropService();
    }
}

GameServicesHandler::~GameServicesHandler() {
    if (!service_) return;
    service_->removeListener(setUpListener_);
    // Nonzero only while a load started by sync() is unanswered; its callbacks capture this too.
    if (loadListener_) service_->removeListener(loadListener_);
}

bool GameServicesHandler::isSupported() const {
    return service_ && service_->isSupported();
}

bool GameServicesHandler::isAuthenticated() const {
    return isSupported() && service_->isSignedIn();
}

// Signed in is not enough: a service can lack achievements or leaderboards, so each feature has
// its own check.
bool GameServicesHandler::achievementsReady() const {
    return isAuthenticated() && service_->supportsAchievements();
}

bool GameServicesHandler::leaderboardsReady() const {
    return isAuthenticated() && service_->supportsLeaderboards();
}

void GameServicesHandler::signIn(bool) {
    if (isSupported() && !service_->isSignedIn()) service_->signIn();
}

void GameServicesHandler::unlockAchiv(const std::string& id) {
    if (achievementsReady()) service_->unlockAchievement(id);
}

void GameServicesHandler::setAchivSteps(const std::string& id, int32_t steps) {
    if (achievementsReady()) service_->setAchievementSteps(id, steps);
}

void GameServicesHandler::reportScore(const std::string& id, int64_t score) {
    if (leaderboardsReady() && !id.empty()) service_->reportScore(id, score);
}

void GameServicesHandler::showAchievments() {
    if (achievementsReady()) service_->showAchievements();
}

void GameServicesHandler::showLeaderboards() {
    if (leaderboardsReady()) service_->showLeaderboards();
}

void GameServicesHandler::reset() {
    if (achievementsReady() && service_->canResetAchievements()) service_->resetAchievements();
}

void GameServicesHandler::saveAchives() {
    if (!achievementsReady()) return;
    auto& profile = profile::ProfileHandler::getInstance();
    for (const auto& achiev : parser::ConfigParser::getInstance().getAchieves()) {
        uint32_t progress = profile.getAchievProgress(achiev->getId());
        // Step-counted achievements are sent with whatever progress they have, even 0; the others
        // have no partial state and are sent only once the count is reached.
        if (Constants::isIncrementalAchiev(achiev->getId())) {
            setAchivSteps(Constants::getAchivId(achiev->getId()), asSteps(progress));
        } else if (progress >= achiev->getCount()) {
            unlockAchiv(Constants::getAchivId(achiev->getId()));
        }
    }
}

void GameServicesHandler::sync() {
    if (!achievementsReady()) return;
    // Local progress goes out before the load is requested, and merge() later takes in what comes
    // back.
    saveAchives();
    // A listener still waiting from an earlier sync() is kept, so overlapping calls do not merge
    // the same answer twice.
    if (!loadListener_) {
        platform::GameService::Listener listener;
        listener.achievementsLoaded = [this](const auto& list) {
            stopLoading();
            merge(list);
        };
        listener.achievementsLoadFailed = [this](const std::string&) { stopLoading(); };
        loadListener_ = service_->addListener(std::move(listener));
    }
    service_->loadAchievements();
    auto& profile = profile::ProfileHandler::getInstance();
    for (uint32_t loc = 0; loc < kLocations; ++loc) {
        for (uint32_t level = 0; level < kLevels; ++level) {
            uint32_t score = profile.getLevelScore(loc, level);
            // Location and level are flattened into one index: location 2, level 3 gives 2 * 5 + 3
            // = 13. A score of 0 counts as nothing to report.
            if (score > 0) reportScore(Constants::getScoreId(loc * kLevels + level), score);
        }
    }
}

void GameServicesHandler::stopLoading() {
    if (loadListener_ && service_) service_->removeListener(loadListener_);
    // 0 means that no load is pending, which lets the next sync() register a new listener.
    loadListener_ = 0;
}

void GameServicesHandler::merge(const std::optional<std::vector<platform::GameService::Achievement>>& list) {
    // An answer without a list leaves the profile as it is.
    if (!list) return;
    auto& profile = profile::ProfileHandler::getInstance();
    const auto& achieves = parser::ConfigParser::getInstance().getAchieves();
    bool raised = false;
    for (const auto& remote : *list) {
        auto local = std::find_if(achieves.begin(), achieves.end(), [&](const auto& a) {
            return Constants::getAchivId(a->getId()) == remote.id;
        });
        // An empty remote id is skipped even if some template's service id is empty too, so the
        // two are never paired.
        if (remote.id.empty() || local == achieves.end()) continue;
        const auto& achiev = **local;
        if (remote.incremental) {
            // Only positive steps are taken, which keeps the cast to unsigned from wrapping. The
            // |= still calls setAchiev() once raised is true, where a short-circuiting || would
            // skip the remaining entries.
            if (remote.steps > 0)
                raised |= profile.setAchiev(achiev.getId(), static_cast<uint32_t>(remote.steps));
        } else if (remote.unlocked) {
            // An unlocked achievement carries no steps here, so it is stored as the full count.
            raised |= profile.setAchiev(achiev.getId(), achiev.getCount());
        }
    }
    // Called once after the whole list, not for each raised achievement.
    if (raised && changed_) changed_();
}

void GameServicesHandler::saveAchivesSteps() {
    if (!achievementsReady()) return;
    auto& profile = profile::ProfileHandler::getInstance();
    for (const auto& achiev : parser::ConfigParser::getInstance().getAchieves()) {
        if (!Constants::isIncrementalAchiev(achiev->getId())) continue;
        int32_t snapshot =
            GlobalProfile::getInstance().getInt(AchievManager::snapshotKey(achiev->getId()), 0);
        uint32_t progress = profile.getAchievProgress(achiev->getId());
        // Both sides are widened so that signed and unsigned compare by value. With a snapshot of
        // 40, a count of 100 and progress 55, the total 55 is sent, not the difference of 15. At
        // 100 nothing is sent here, since AchievManager reports a completion when it happens.
        if (static_cast<int64_t>(snapshot) != static_cast<int64_t>(progress) &&
            progress < achiev->getCount()) {
            setAchivSteps(Constants::getAchivId(achiev->getId()), asSteps(progress));
        }
    }
}

}  // namespace td::menu2::achievs
