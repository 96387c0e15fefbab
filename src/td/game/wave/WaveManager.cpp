/*
 * Runs the timetable of a battle's waves: it builds a list of waves for each route, counts down on
 * the game clock and starts the waves of one number together. init builds the lists and sets the
 * first countdown, start puts tick on the clock, and tick starts waves until none remain. The
 * routes share one numbering, in which slot i holds wave first_ + i. An endless run stays two
 * waves ahead and sheds old ones. When the started waves' last mob is gone, decreaseCounter
 * replaces the countdown with the extra time.
 */
#include "td/game/wave/WaveManager.h"

#include <algorithm>
#include <limits>

#include "td/Sounds.h"
#include "td/game/BattleHost.h"
#include "td/game/GameEvent.h"
#include "td/game/Pool.h"
#include "td/game/Stats.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/MobLayer.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/SurvivalTemplate.h"
#include "td/parser/WaveTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"

namespace td::game::wave {

std::unique_ptr<WaveManager> WaveManager::instance_;

WaveManager& WaveManager::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<WaveManager>();
        utils::Singletons::enrol(&WaveManager::resetInstance);
    }
    return *instance_;
}

void WaveManager::resetInstance() {
    // destroy takes tick off the clock, which would otherwise go on calling a freed manager.
    if (instance_) instance_->destroy();
    instance_.reset();
}

void WaveManager::init(const parser::LevelTemplate& level) {
    stop();
    mode_ = level.getMode();
    // Points into the object mode_ owns, so both are dropped together in destroy. Null means
    // listed waves and picks the branch here, in timeOf and in extraTimeOf.
    survival_ = level.isSurvival() ? dynamic_cast<const parser::SurvivalTemplate*>(mode_.get()) : nullptr;
    mobOnMap_ = 0;
    currentWaveNumber_ = 0;
    remWaves_ = 0;
    counter_ = 0;
    waves_.clear();
    first_ = 0;
    if (!mode_) return;
    const auto& paths = maps::MobLayer::getInstance()->getPaths();
    waves_.resize(paths.size());
    if (survival_) {
        remWaves_ = 2;
        buildSurvival(0);
        buildSurvival(1);
    } else if (mode_->getWaves()) {
        const auto& templates = *mode_->getWaves();
        remWaves_ = static_cast<std::uint32_t>(templates.size());
        for (std::size_t r = 0; r < paths.size(); ++r) {
            for (const auto& t : templates) {
                // Path -1 means every route. Other routes get an empty slot, so that a slot's
                // index stays the wave number: with three routes, a wave on path 1 gives null,
                // wave, null.
                bool here = t->getPath() == -1 || t->getPath() == static_cast<std::int32_t>(r);
                waves_[r].push_back(
                    here ? std::make_shared<Wave>(t, paths[r], mode_->getHpMod(), mode_->getGoldMod())
                         : nullptr);
            }
        }
    }
    // Comes after the building because an endless run reads the time from the built wave.
    counter_ = timeOf(0);
}

void WaveManager::buildSurvival(std::uint32_t n) {
    const auto& paths = maps::MobLayer::getInstance()->getPaths();
    // With first_ at 4, wave 7 goes to slot 3 and the list grows to four slots.
    const std::size_t i = n - first_;
    for (std::size_t r = 0; r < paths.size(); ++r) {
        if (waves_[r].size() <= i) waves_[r].resize(i + 1);
        waves_[r][i] = std::make_shared<SurvivalWave>(survival_->getGroup(n), survival_->getPower(n),
                                                      paths[r], mode_->getHpMod(), mode_->getGoldMod());
    }
}

// A listed wave's time comes from the template, since route 0 may have an empty slot for it. An
// endless run builds each wave on every route and follows the one on route 0.
std::uint32_t WaveManager::timeOf(std::uint32_t n) const {
    if (survival_) {
        const auto wave = getWave(0, n);
        return wave ? wave->getTime() : 0;
    }
    if (mode_ && mode_->getWaves() && n < mode_->getWaves()->size())
        return (*mode_->getWaves())[n]->getTime();
    return 0;
}

std::uint32_t WaveManager::extraTimeOf(std::uint32_t n) const {
    if (survival_) {
        const auto wave = getWave(0, n);
        return wave ? wave->getExtraTime() : 0;
    }
    if (mode_ && mode_->getWaves() && n < mode_->getWaves()->size()) {
        return (*mode_->getWaves())[n]->getExtraTime();
    }
    return 0;
}

void WaveManager::start() {
    auto* clock = BattleHost::clock();
    started_ = true;
    // registered_ keeps a second call from adding tick to the clock twice.
    if (registered_ || !clock || remWaves_ == 0) return;
    registered_ = true;
    clock->addFunction(TICK_FPS, this, &WaveManager::tick);
}

void WaveManager::tick() {
    // A countdown of 250 goes to 150, 50 and -50 on three ticks, and the wave starts on the
    // fourth.
    if (counter_ > 0) {
        counter_ -= REFRESH_TIME;
        return;
    }
    if (remWaves_ == 0) {
        unregister();
        return;
    }
    Stats::getInstance().countWave();
    sound::SoundManager::getInstance().playSound(std::string(Sounds::WAVE));
    for (std::size_t r = 0; r < waves_.size(); ++r) {
        if (const auto wave = getWave(r, currentWaveNumber_)) {
            // The whole wave is counted before its first mob is released, so a gap between
            // releases cannot bring the count to zero.
            mobOnMap_ += static_cast<std::int64_t>(wave->getRealMobNumber());
            wave->start();
        }
    }
    // Read before the number moves on: the wave just started sets the wait for the next one.
    counter_ = timeOf(currentWaveNumber_);
    ++currentWaveNumber_;
    --remWaves_;
    if (remWaves_ == 0) {
        unregister();
    } else if (survival_ && remWaves_ == 1) {
        // After wave 0 starts, wave 1 is still pending and wave 2 is built here, which brings
        // remWaves_ back to 2, so an endless run does not reach zero.
        buildSurvival(currentWaveNumber_ + 1);
        ++remWaves_;
    }
    if (survival_) {
        dropSentWaves();
        if (Pool::hasInstance()) Pool::getInstance().letGoIdleMobs(IDLE_MOB_WAVES);
    }
    GameEvent event(NEW_WAVE);
    TowerDispatcher::getInstance()->dispatchEvent(event);
}

void WaveManager::dropSentWaves() {
    // Kept: the wave just started, the one before it (its extra time may still be asked for)
    // and any still sending its mobs.
    std::size_t leading = std::numeric_limits<std::size_t>::max();
    for (auto& route : waves_) {
        // currentWaveNumber_ is already one past the wave just started. After wave 5 starts it is
        // 6, so waves up to 3 may go while 4 and 5 stay.
        for (std::size_t i = 0; first_ + i + 2 < currentWaveNumber_ && i < route.size(); ++i) {
            if (route[i] && !route[i]->isRunning()) route[i].reset();
        }
        std::size_t empty = 0;
        while (empty < route.size() && !route[empty]) ++empty;
        // Only slots empty at the front of all routes are cut, because first_ is one offset for
        // every list. Routes with 3 and 1 leading empty slots lose one each.
        leading = std::min(leading, empty);
    }
    if (waves_.empty() || leading == 0) return;
    for (auto& route : waves_)
        route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(leading));
    first_ += static_cast<std::uint32_t>(leading);
}

std::shared_ptr<Wave> WaveManager::getWave(std::size_t route, std::uint32_t n) const {
    // The check against first_ must precede the subtraction, which is unsigned and would wrap.
    if (route >= waves_.size() || n < first_) return nullptr;
    const auto& list = waves_[route];
    return n - first_ < list.size() ? list[n - first_] : nullptr;
}

void WaveManager::decreaseCounter() {
    --mobOnMap_;
    // Zero means that the mobs of all started waves are gone, including those not yet released
    // when they were counted.
    if (mobOnMap_ != 0) return;
    if (music_) music_(true);
    counter_ = 0;
    if (remWaves_ > 0 && currentWaveNumber_ > 0) counter_ = extraTimeOf(currentWaveNumber_ - 1);
}

std::uint64_t WaveManager::getAllMobNumber() const {
    std::uint64_t sum = 0;
    for (const auto& route : waves_) {
        for (const auto& wave : route) {
            if (wave) sum += wave->getRealMobNumber();
        }
    }
    return sum;
}

std::vector<std::uint32_t> WaveManager::getNextIds() const {
    std::vector<std::uint32_t> ids;
    if (remWaves_ == 0) return ids;
    for (std::size_t r = 0; r < waves_.size(); ++r) {
        // Ids are joined route by route and duplicates are kept.
        if (const auto wave = getWave(r, currentWaveNumber_)) {
            const auto& more = wave->getIds();
            ids.insert(ids.end(), more.begin(), more.end());
        }
    }
    return ids;
}

void WaveManager::unregister() {
    if (!registered_) return;
    registered_ = false;
    if (auto* clock = BattleHost::clock()) clock->removeFunction(TICK_FPS, this, &WaveManager::tick);
}

// Leaves the mode, the wave numbers and the countdown as they are; init resets them.
void WaveManager::stop() {
    unregister();
    for (auto& route : waves_) {
        for (auto& wave : route) {
            if (wave) wave->stop();
        }
    }
    waves_.clear();
    first_ = 0;
    started_ = false;
}

void WaveManager::destroy() {
    unregister();
    for (auto& route : waves_) {
        for (auto& wave : route) {
            if (wave) wave->destroy();
        }
    }
    waves_.clear();
    first_ = 0;
    started_ = false;
    mode_.reset();
    survival_ = nullptr;
}

}  // namespace td::game::wave
