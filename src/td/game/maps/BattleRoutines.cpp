/*
 * Runs the battle's periodic work on the host clock: start() registers the callbacks and stop()
 * takes them off again. The shooting poll and the mob routine both go through offer(), and the
 * shots it gets back go through fired() to the mob layer, the onShot hook and the music switch.
 * The other layers are reached through the functions in Sources, which are tested before use
 * because they may be empty. The music state in idle_ is changed both by shots and by the wave
 * manager's listener.
 */
#include "td/game/maps/BattleRoutines.h"

#include <algorithm>
#include <cmath>

#include "td/game/BattleHost.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/wave/WaveManager.h"
#include "td/sound/SoundManager.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::maps {

double BattleRoutines::mobRoutineFps() {
    // The device test comes first, so a 30 frames a second setting does not lower the rate of 10.
    if (BattleHost::get().device2014) return 10;
    return BattleHost::fps() == 30 ? 5 : 6;
}

// The functions look the map up when they are called, not when they are made, so every call sees
// the objects placed at that moment.
BattleRoutines::Sources BattleRoutines::fieldSources() {
    Sources sources;
    sources.shooters = [] {
        std::vector<std::shared_ptr<IShootable>> list;
        auto map = Map::getInstance();
        for (const TowerLayer* layer :
             {map->getTowers().get(), static_cast<TowerLayer*>(map->getFactories().get())}) {
            for (const auto& object : layer->getObjects()) {
                if (auto shooter = std::dynamic_pointer_cast<IShootable>(object)) list.push_back(shooter);
            }
        }
        return list;
    };
    sources.boxes = [] {
        auto map = Map::getInstance();
        // A copy, so that adding the second layer's boxes leaves the tower layer's own list as it
        // was.
        Targets boxes = map->getTowers()->getBoxes();
        const auto& more = map->getFactories()->getBoxes();
        boxes.insert(boxes.end(), more.begin(), more.end());
        return boxes;
    };
    sources.mobShooters = [] {
        std::vector<std::shared_ptr<IShootable>> list;
        for (const auto& object : Map::getInstance()->getRoad()->getObjects()) {
            if (auto shooter = std::dynamic_pointer_cast<IShootable>(object)) list.push_back(shooter);
        }
        for (const auto& ray : spells::RayHandler::burning()) list.push_back(ray);
        return list;
    };
    sources.breakables = [] {
        auto map = Map::getInstance();
        Targets targets = map->getRoad()->getBreakingObjects();
        const auto& gate = map->getTowers()->getBreakingObjects();
        targets.insert(targets.end(), gate.begin(), gate.end());
        return targets;
    };
    sources.auras = [] { Map::getInstance()->getMobs()->checkAuras(); };
    return sources;
}

BattleRoutines::~BattleRoutines() {
    stop();
}

void BattleRoutines::start(Sources sources) {
    // Stopping first keeps a second start from registering the callbacks twice, and it must come
    // before mobFps_ is overwritten, because stop() removes the mob routine by the old rate.
    stop();
    sources_ = std::move(sources);
    auto* clock = BattleHost::clock();
    // With no clock running_ stays false, so a later stop() has nothing to undo.
    if (!clock) return;
    running_ = true;
    idle_ = true;
    // Played directly, because idle_ is already true and setMusicState(true) would return without
    // a sound.
    play(sources_.idleTrack);
    // The listener holds a bare pointer to this object, so stop(), which the destructor also
    // calls, has to clear it.
    wave::WaveManager::getInstance().setMusicListener([this](bool idle) { setMusicState(idle); });
    // The rate is kept because stop() must name the one used here, even if mobRoutineFps() would
    // answer differently by then.
    mobFps_ = mobRoutineFps();
    clock->addFunction(ROUTINE_FPS, this, &BattleRoutines::poll);
    clock->addFunction(mobFps_, this, &BattleRoutines::mobRoutine);
    slowDue_ = false;
    clock->addFunction(2 * SLOW_ROUTINE_FPS, this, &BattleRoutines::slowBeat);
}

void BattleRoutines::stop() {
    if (!running_) return;
    running_ = false;
    wave::WaveManager::getInstance().setMusicListener(nullptr);
    if (auto* clock = BattleHost::clock()) {
        if (calmPending_) clock->removeFunction(MUSIC_FPS, this, &BattleRoutines::calmAfterEnd);
        clock->removeFunction(ROUTINE_FPS, this, &BattleRoutines::poll);
        clock->removeFunction(mobFps_, this, &BattleRoutines::mobRoutine);
        clock->removeFunction(2 * SLOW_ROUTINE_FPS, this, &BattleRoutines::slowBeat);
    }
    calmPending_ = false;
}

// The first shot fired while the field is calm switches to the battle track; later ones find idle_
// false and leave the music alone.
void BattleRoutines::fired(const std::shared_ptr<towers::Shot>& shot) {
    if (!shot) return;
    mobs_->addShot(shot);
    if (sources_.onShot) sources_.onShot(shot);
    if (idle_) setMusicState(false);
}

void BattleRoutines::play(const std::string& track) {
    if (track.empty()) return;
    if (sources_.playMusic) {
        sources_.playMusic(track);
    } else {
        sound::SoundManager::getInstance().playMusic(track);
    }
}

void BattleRoutines::setMusicState(bool idle) {
    if (idle == idle_) return;
    idle_ = idle;
    auto* clock = BattleHost::clock();
    if (!idle) {
        // Fighting has resumed before the calm track came on: without this removal the pending
        // call would play it over the battle track.
        if (calmPending_ && clock) clock->removeFunction(MUSIC_FPS, this, &BattleRoutines::calmAfterEnd);
        calmPending_ = false;
        play(sources_.actionTrack);
        return;
    }
    play(END_ACTION);
    if (clock && !calmPending_) {
        calmPending_ = true;
        clock->addFunction(MUSIC_FPS, this, &BattleRoutines::calmAfterEnd);
    }
}

void BattleRoutines::calmAfterEnd() {
    calmPending_ = false;
    // The clock repeats its callbacks, so this one takes itself off to run once per cleared field.
    if (auto* clock = BattleHost::clock())
        clock->removeFunction(MUSIC_FPS, this, &BattleRoutines::calmAfterEnd);
    play(sources_.idleTrack);
}

void BattleRoutines::offer(IShootable& shooter, const Targets& targets) {
    // Asked anew on every offer: in poll() a shooter that has just fired at the boxes can decline
    // the mobs offered next.
    if (!shooter.canShoot()) return;
    for (const auto& shot : shooter.shoot(targets)) fired(shot);
}

// Works from lists of mobs and boxes taken once at the start, so all shooters of one poll choose
// from the same mobs in the same order. Towers go first, then the mob shooters, then the depth
// sort.
void BattleRoutines::poll() {
    Targets boxes = sources_.boxes ? sources_.boxes() : Targets{};
    Targets mobs = mobs_->getMobs();
    if (!mobs.empty() || !boxes.empty()) {
        bool started = wave::WaveManager::getInstance().isStarted();
        auto shooters = sources_.shooters ? sources_.shooters() : std::vector<std::shared_ptr<IShootable>>{};
        // Where the mobs stand for this poll (shooting moves none). A tower is offered only
        // the mobs within a box a pixel wider than its range ellipse, in their order: the ones
        // left out could never pass its own range test, so it picks the same, without walking
        // every mob on the field.
        struct Place {
            double x, y, extraR;
        };
        std::vector<Place> places;
        places.reserve(mobs.size());
        for (const auto& mob : mobs) {
            // A null mob still gets a place, which keeps places and mobs matched index by index.
            places.push_back(mob ? Place{static_cast<double>(mob->getTargetX()),
                                         static_cast<double>(mob->getTargetY()), mob->getExtraR()}
                                 : Place{0, 0, 0});
        }
        Targets near;
        near.reserve(mobs.size());
        for (const auto& shooter : shooters) {
            if (!shooter) continue;
            // Boxes are offered before mobs, so they have first call on a shooter that is ready,
            // but not until the waves have started.
            if (started && !boxes.empty()) offer(*shooter, boxes);
            const auto* tower = dynamic_cast<const towers::ShootingObject*>(shooter.get());
            // The range box is worked out for towers alone; other shooters, and mobs that are
            // shooting objects themselves, get the full list.
            if (!tower || dynamic_cast<const mobs::Mob*>(tower)) {
                offer(*shooter, mobs);
                continue;
            }
            const maps::Coordinate offset = tower->getRangeOffset();
            const double x = tower->getX(), y = tower->getY();
            near.clear();
            for (std::size_t i = 0; i < mobs.size(); ++i) {
                const Place& p = places[i];
                const double dx = p.x - x - offset.getX(), dy = p.y - y - offset.getY();
                // With a tower at x 200, a range offset of 10 and a mob at x 300, dx is 90. A
                // range of 80 and an extraR of 5 give a limit of 86, so the mob is left out; a
                // range of 85 gives 91 and keeps it. The floor of 0 holds the limit at 1 or more
                // when a negative extraR outweighs the range. Null entries pass through as they
                // would in the full list.
                if (!mobs[i] || (std::abs(dx) <= std::max(tower->getRx() + p.extraR, 0.0) + 1 &&
                                 std::abs(dy) <= std::max(tower->getRy() + p.extraR, 0.0) + 1))
                    near.push_back(mobs[i]);
            }
            offer(*shooter, near);
        }
        if (!mobs.empty() && sources_.mobShooters) {
            for (const auto& shooter : sources_.mobShooters()) {
                if (shooter) offer(*shooter, mobs);
            }
        }
    }
    // Outside the test above, so the depth order is kept up even when there is nothing to shoot
    // at.
    mobs_->getObjects().sort();
}

void BattleRoutines::mobRoutine() {
    // Leaves before the breakables are gathered, which spares copying them on a field without
    // mobs.
    if (mobs_->getMobList().empty()) return;
    Targets targets = sources_.breakables ? sources_.breakables() : Targets{};
    // A mob that removes itself (a kamikaze's blast) changes the list, not this walk.
    auto copy = mobs_->getMobList();
    for (const auto& mob : copy) {
        // The copy can still list a mob that went out of use earlier in this walk, so each is
        // checked just before it fires.
        if (!mob->isBusy()) continue;
        offer(*mob, targets);
    }
}

void BattleRoutines::slowBeat() {
    // From false, the first beat sets the flag and does nothing more, and the second clears it and
    // runs the routine: two beats a second make one run a second.
    slowDue_ = !slowDue_;
    if (!slowDue_) slowRoutine();
}

void BattleRoutines::slowRoutine() {
    if (sources_.auras) sources_.auras();
}

}  // namespace td::game::maps
