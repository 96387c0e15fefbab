/*
 * Turns battle events into achievement progress. Each handler filters the templates of the game
 * data by goal kind and passes the matches to handleProgress(), which keeps one progress per id in
 * achievs_, caps it at the goal and announces a completion. An entry starts from the profile's
 * value and returns there through save(), which empties the list, so the next event reads the
 * profile again. saveStateBeforeStart() has to run before a battle changes the stored progress,
 * because GameServicesHandler::saveAchivesSteps() compares against its snapshot.
 */
#include "td/menu2/achievs/AchievManager.h"

#include <algorithm>

#include "Analytics.h"
#include "Constants.h"
#include "td/GlobalProfile.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"

namespace td::menu2::achievs {

std::unique_ptr<AchievManager> AchievManager::instance_;
AchievManager::Banner AchievManager::banner_;

AchievManager& AchievManager::getInstance() {
    if (!instance_) {
        instance_.reset(new AchievManager());
        utils::Singletons::enrol(&AchievManager::resetInstance);
    }
    return *instance_;
}

void AchievManager::resetInstance() {
    instance_.reset();
}

void AchievManager::setBanner(Banner banner) {
    banner_ = std::move(banner);
    // resetInstance() leaves this static callback set, so it gets a cleanup of its own; the plus
    // turns the lambda into a plain function pointer.
    utils::Singletons::enrol(+[] { banner_ = nullptr; });
}

std::string AchievManager::snapshotKey(uint32_t id) {
    std::string key = "a";
    key += std::to_string(id);
    return key;
}

namespace {

template <typename Counts>
void eachTemplate(Counts&& counts) {
    for (const auto& achiev : parser::ConfigParser::getInstance().getAchieves()) counts(*achiev);
}

}  // namespace

void AchievManager::countEvent(bool (parser::AchievTemplate::*kind)() const, uint32_t id) {
    eachTemplate([&](const parser::AchievTemplate& a) {
        // An isAny() goal passes whatever the id. If its count is 0, handleProgress() still
        // ignores it, since any progress is already >= 0.
        if ((a.*kind)() && ((a.getAid() == id && a.getCount() > 0) || a.isAny())) {
            handleProgress(a.getId(), a.getCount(), 1);
        }
    });
}

void AchievManager::countAmount(bool (parser::AchievTemplate::*kind)() const, uint32_t amount) {
    eachTemplate([&](const parser::AchievTemplate& a) {
        if ((a.*kind)()) handleProgress(a.getId(), a.getCount(), amount);
    });
}

void AchievManager::handleKill(uint32_t id) {
    countEvent(&parser::AchievTemplate::isKilling, id);
}
void AchievManager::handleBuild(uint32_t id) {
    countEvent(&parser::AchievTemplate::isBuilding, id);
}
void AchievManager::handleDestroy(uint32_t id) {
    countEvent(&parser::AchievTemplate::isDestroying, id);
}
void AchievManager::handleSilver(uint32_t silver) {
    countAmount(&parser::AchievTemplate::isSilver, silver);
}
void AchievManager::handleGold(uint32_t gold) {
    countAmount(&parser::AchievTemplate::isGold, gold);
}

void AchievManager::handleProgress(uint32_t id, uint32_t count, uint32_t increment) {
    auto it =
        std::find_if(achievs_.begin(), achievs_.end(), [id](const utils::Pair& p) { return p.getX() == id; });
    if (it == achievs_.end()) {
        achievs_.emplace_back(id, profile::ProfileHandler::getInstance().getAchievProgress(id));
        it = achievs_.end() - 1;
    }
    const auto progress = static_cast<uint64_t>(it->getY());
    // Complete already, also when a merge from the game services went past the count.
    if (progress >= count) return;
    // The sum is taken in 64 bits so that a large increment cannot wrap. With a count of 100,
    // progress 95 and increment 10 give min(100, 105) = 100, which completes the goal.
    const uint64_t next = std::min<uint64_t>(count, progress + increment);
    if (next < count) {
        it->setY(static_cast<double>(next));
        return;
    }
    // Set before the announcement, so later events for this id stop at the check above and the
    // banner and sound do not repeat.
    it->setY(count);
    if (banner_) banner_(id);
    sound::SoundManager::getInstance().playSound("achiev");
    Analytics::getInstance().trackAchievEvent(id);
    GameServicesHandler& services = GameServicesHandler::getInstance();
    if (Constants::isIncrementalAchiev(id)) {
        services.setAchivSteps(Constants::getAchivId(id),
                               static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)));
    } else {
        services.unlockAchiv(Constants::getAchivId(id));
    }
    profile::ProfileHandler::getInstance().setAchiev(id, count);
}

void AchievManager::save() {
    for (const auto& pair : achievs_) {
        profile::ProfileHandler::getInstance().setAchiev(static_cast<uint32_t>(pair.getX()),
                                                         static_cast<uint32_t>(pair.getY()));
    }
    achievs_.clear();
}

void AchievManager::saveStateBeforeStart() {
    GlobalProfile& settings = GlobalProfile::getInstance();
    eachTemplate([&](const parser::AchievTemplate& a) {
        if (!Constants::isIncrementalAchiev(a.getId())) return;
        uint32_t progress = profile::ProfileHandler::getInstance().getAchievProgress(a.getId());
        // Capped because saveAchivesSteps() reads the snapshot back as a signed int; a larger
        // value would turn negative in the cast.
        settings.setObject(snapshotKey(a.getId()),
                           static_cast<int32_t>(std::min<uint32_t>(progress, INT32_MAX)), false);
    });
    settings.flush();
}

}  // namespace td::menu2::achievs
