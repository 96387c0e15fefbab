/*
 * Brings one run up on the battle's singletons and takes it down again. setUp fills the map,
 * layers, spells and waves, start puts the routines to work, and stop undoes both; destroy goes
 * further and drops the battlefield and the pool. ready_ is the gate between them: start does
 * nothing without a successful setUp, and setUp first stops a run that is still ready. The stop
 * hooks sit in one list shared by all runs, so a hook stays in force from run to run until it is
 * removed or reset.
 */
#include "td/game/BattleRun.h"

#include <algorithm>
#include <utility>

#include "td/game/BattleCommands.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/Stats.h"
#include "td/game/maps/Cells.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerKinds.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/LevelTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"

namespace td::game {

namespace {

using Hooks = std::vector<std::pair<std::string, std::function<void(bool)>>>;

// Made on first use, so a hook can be added even while other files' statics are still being
// initialised.
Hooks& hooks() {
    static Hooks list;
    return list;
}

}  // namespace

BattleRun::~BattleRun() {
    // Only the routines belong to this object. The map, the waves and the spells are singletons
    // and stay as they are unless stop or destroy is called.
    if (routines_) routines_->stop();
}

void BattleRun::addStopHook(const std::string& name, std::function<void(bool restart)> hook) {
    auto& list = hooks();
    // The reset is enrolled whenever a hook enters an empty list, so also for the first hook after
    // resetHooks has cleared it.
    if (list.empty()) utils::Singletons::enrol(&BattleRun::resetHooks);
    // A replaced hook keeps its place: with a, b, c in the list, adding b again still runs a, b,
    // c.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.first == name; });
    if (it != list.end())
        it->second = std::move(hook);
    else
        list.emplace_back(name, std::move(hook));
}

void BattleRun::removeStopHook(const std::string& name) {
    auto& list = hooks();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h.first == name; }),
               list.end());
}

void BattleRun::resetHooks() {
    hooks().clear();
}

std::string BattleRun::setUp(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                             const std::function<void()>& afterMoney) {
    if (ready_) stop(true);
    if (!level) return "no level";
    towers::TowerKinds::registerAll();
    ResourceManager::getInstance().initLevel(locId, *level);
    if (afterMoney) afterMoney();
    auto map = maps::Map::getInstance();
    // ready_ is still false when this fails, so a start after it does nothing.
    if (!map->init(locId, *level)) {
        return "the map of level " + std::to_string(level->getId()) + " of location " +
               std::to_string(locId) + " cannot be set up";
    }
    map->getTowers()->init(locId, level);
    map->getFactories()->init(locId, level);
    map->getRoad()->init(locId, level);
    // The mode's free uses of the spells it offers; nothing carries over from an earlier battle.
    {
        auto mode = level->getMode();
        // Without a mode or a spell list nothing is offered, so the mode is not dereferenced below
        // when it is null. A mode that offers only the ray starts mines and rocks at 0 free uses.
        auto offered = [&mode](std::uint32_t id) {
            const auto& list = mode ? mode->getSpells() : std::nullopt;
            return list && std::find(list->begin(), list->end(), id) != list->end();
        };
        using S = spells::SpellUtils;
        spells::RayHandler::getInstance().initSpell(locId, level, offered(S::RAY_ID) ? mode->getRays() : 0);
        spells::MineField::getInstance().initSpell(locId, level, offered(S::MINE_ID) ? mode->getMines() : 0);
        spells::RockHandler::getInstance().initSpell(locId, level,
                                                     offered(S::ROCK_ID) ? mode->getRocks() : 0);
    }
    auto& waves = wave::WaveManager::getInstance();
    waves.init(*level);
    mobCount_ = static_cast<std::int64_t>(waves.getAllMobNumber());
    ready_ = true;
    return {};
}

void BattleRun::start(bool music) {
    if (!ready_) return;
    routines_ = std::make_unique<maps::BattleRoutines>(maps::Map::getInstance()->getMobs());
    auto sources = maps::BattleRoutines::fieldSources();
    // A function that does nothing rather than an empty one, so calling it stays valid.
    if (!music) sources.playMusic = [](const std::string&) {};
    routines_->start(std::move(sources));
    Stats::getInstance().start();
}

void BattleRun::stop(bool restart) {
    if (routines_) routines_->stop();
    routines_.reset();
    if (wave::WaveManager::hasInstance()) wave::WaveManager::getInstance().stop();
    if (spells::RayHandler::hasInstance()) spells::RayHandler::getInstance().stop();
    // Hooks run over a copy, so one that adds or removes hooks does not upset the loop; such a
    // change takes effect at the next stop.
    const auto hooked = hooks();
    for (const auto& [name, hook] : hooked)
        if (hook) hook(restart);
    if (maps::Map::hasInstance()) {
        auto map = maps::Map::getInstance();
        auto mobs = map->getMobs();
        // Taken off before the mobs are released below, so mobs cleared away by the teardown
        // cannot be counted by the owner as beaten.
        mobs->setGoneListener(nullptr);
        // The shots first, their hits dropped: nothing in flight lands, kills or pays once the
        // run has stopped, nor reaches the next run.
        map->getTowers()->dropShots();
        map->getTowers()->stop();
        map->getFactories()->stop();
        map->getRoad()->stop();
        mobs->stop();
    }
    profile::ProfileHandler::flushPending();
    ready_ = false;
    mobCount_ = 0;
}

std::string BattleRun::build(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                             std::uint32_t towerId, std::uint32_t cell) {
    return BattleCommands(locId, level).build(towerId, cell).reason;
}

void BattleRun::destroy() {
    // Skipped when the caller has already stopped the run, as HeadlessBattle does, so the hooks
    // are not called twice.
    if (ready_ || routines_) stop(false);
    if (maps::Map::hasInstance()) maps::Map::getInstance()->destroy();
    if (Pool::hasInstance()) Pool::getInstance().destroy();
    if (wave::WaveManager::hasInstance()) wave::WaveManager::getInstance().destroy();
}

}  // namespace td::game
