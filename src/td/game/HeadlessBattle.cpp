/*
 * Plays a level on frames fed in from outside: setUp picks the level and mode, puts its own clock
 * into BattleHost and starts a BattleRun, and step pushes one frame through that clock. The
 * verdict comes back by callbacks: the mob layer's listener counts down to a win, the GAME_OVER
 * event marks a loss, and whichever comes first stands. Actions are handed to BattleCommands, and
 * their refusals come back as text. Host and battlefield are process-wide, so two of these battles
 * cannot run side by side.
 */
#include "td/game/HeadlessBattle.h"

#include <algorithm>

#include "platform/device/Random.h"
#include "td/game/BattleCommands.h"
#include "td/game/BattleHost.h"
#include "td/game/GameEvent.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/StateHash.h"
#include "td/game/Stats.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Cells.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Loot.h"
#include "td/game/mobs/LootHelper.h"
#include "td/game/mobs/Mob.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/Mine.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/Rock.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/AuraState.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerKinds.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/TextUtils.h"

namespace td::game {
using Hash = StateHash;

HeadlessBattle::~HeadlessBattle() {
    tearDown();
}

std::string HeadlessBattle::setUp(const Options& options) {
    // The earlier battle goes first, so it is gone even when the new options are refused.
    tearDown();
    options_ = options;
    // This also keeps 0 away from runTimeMs below, which divides by the rate.
    if (options.fps != 60 && options.fps != 30) return "the frame rate must be 60 or 30";
    auto& config = parser::ConfigParser::getInstance();
    std::shared_ptr<parser::LocationTemplate> location;
    for (const auto& l : config.getLocations()) {
        if (l->getId() == options.locId) location = l;
    }
    if (!location) return "the config has no location " + std::to_string(options.locId);
    std::shared_ptr<parser::LevelTemplate> level;
    for (const auto& l : location->getLevels()) {
        if (l->getId() == options.levelId) level = l;
    }
    if (!level)
        return "location " + std::to_string(options.locId) + " has no level " +
               std::to_string(options.levelId);
    const auto& modes = level->getModes();
    // The position in the level's mode list decides: campaign is 0, survival is 1. A missing or
    // null entry is refused below.
    std::size_t position = options.survival ? 1 : 0;
    if (modes.size() <= position || !modes[position])
        return "level " + std::to_string(options.levelId) + " of location " + std::to_string(options.locId) +
               " has no " + (options.survival ? "survival" : "campaign") + " mode";
    // The level object is shared with the config, so the mode is selected there too. It has to be
    // chosen before the run is set up, which reads the spells from it.
    level->selectMode(modes[position]->getId());
    level_ = level;

    efm_ = std::make_shared<utils::EnterFrameManager>(nullptr, options.fps);
    BattleHost host;
    host.efm = efm_;
    host.realFps = options.fps;
    host.device2014 = options.device2014;
    host.pause = [this] { efm_->pause(); };
    host.unpause = [this] { efm_->unpause(); };
    host.isPaused = [this] { return efm_->isPaused(); };
    host.isSpeededUp = [this] { return efm_->getSpeed() == 2; };
    host.speedUp = [this] { efm_->speedUp(); };
    host.slowDown = [this] { efm_->slowDown(); };
    // Time is derived from frames, not from the wall clock, so it repeats from run to run: 90
    // frames at 60 a second give 1500 ms.
    host.runTimeMs = [this] { return frames_ * 1000 / options_.fps; };
    // The host has to be in place before beginRun, because GameClock registers nothing while there
    // is no clock. The seeding comes before it too, so draws made during the set-up are covered.
    BattleHost::set(host);
    platform::Random::seedAll(options.seed);

    if (auto problem = beginRun(); !problem.empty()) {
        tearDown();
        return problem;
    }
    // Added once per setUp and kept through restarts, which is why beginRun does not add it.
    TowerDispatcher::getInstance()->addEventListener(GameEvent::GAME_OVER, this, [this](platform::Event&) {
        if (!won_) lost_ = true;
    });
    ready_ = true;
    return {};
}

std::string HeadlessBattle::beginRun() {
    // The level's money; the profile's boosts stay where they are.
    if (auto problem = run_.setUp(options_.locId, level_); !problem.empty()) return problem;
    allMobCount_ = run_.getMobCount();
    // BattleRun::stop clears this listener, so each run needs it set anew, and before the start so
    // that no mob goes uncounted. With 3 mobs the third to go brings the count to 0 and wins,
    // unless the gate has already fallen. In survival the count still falls but wins nothing.
    maps::Map::getInstance()->getMobs()->setGoneListener([this] {
        if (--allMobCount_ <= 0 && !options_.survival && !lost_) won_ = true;
    });
    run_.start(false);
    return {};
}

std::string HeadlessBattle::restart() {
    if (!ready_) return "no battle";
    run_.stop(true);
    efm_->slowDown();
    // Cleared after the stop, so an event sent during it leaves no verdict on the new run. The
    // random generators are not seeded again here; only setUp does that.
    won_ = lost_ = false;
    if (auto problem = beginRun(); !problem.empty()) {
        tearDown();
        return problem;
    }
    return {};
}

void HeadlessBattle::step() {
    if (!ready_) return;
    // Counted before the clock runs, so steps that read runTimeMs see the current frame included:
    // 16 ms in the first one at 60 a second.
    ++frames_;
    efm_->onFrame();
}

BattleCommands HeadlessBattle::commands() const {
    return BattleCommands(options_.locId, ready_ ? level_ : nullptr);
}

std::string HeadlessBattle::onTower(
    std::uint32_t cell, const std::function<Refusal(const std::shared_ptr<towers::Tower>&)>& action) {
    if (!ready_) return "no battle";
    auto tower = BattleCommands::towerAt(cell);
    if (!tower) return BattleCommands::noTowerAt(cell).reason;
    return action(tower).reason;
}

std::string HeadlessBattle::build(std::uint32_t towerId, std::uint32_t cell) {
    return commands().build(towerId, cell).reason;
}

std::string HeadlessBattle::collect(std::uint32_t cell, std::uint32_t* paid) {
    // Zeroed first, so a refusal does not leave the caller's old value standing.
    if (paid) *paid = 0;
    return onTower(cell, [paid](const auto& tower) { return BattleCommands::collect(tower, paid); });
}

std::uint32_t HeadlessBattle::pickUpLoot() {
    if (!ready_) return 0;
    // A pickup taken goes off the field, so the touches go over a copy of it. The pool's coins
    // and rubies, rather than every object on the field: what is out of the pool and has landed.
    std::vector<std::shared_ptr<mobs::Loot>> lying;
    auto& pool = Pool::getInstance();
    for (const char* key : {"gd", "rb"}) {
        for (const auto& object : pool.getList(key)) {
            if (!object->isBusy()) continue;
            if (auto loot = std::dynamic_pointer_cast<mobs::Loot>(object); loot && loot->isDropped())
                lying.push_back(std::move(loot));
        }
    }
    std::uint32_t taken = 0;
    for (const auto& loot : lying) {
        const auto& helper = loot->getHelper();
        // Checked again because an earlier click in this loop may have changed this pickup.
        if (!loot->isBusy() || !helper) continue;
        helper->handleClick();
        // Only a pickup that the click really took off the field counts.
        if (!loot->isBusy()) ++taken;
    }
    return taken;
}

std::string HeadlessBattle::cast(std::uint32_t spellId, std::uint32_t cell) {
    return commands().castAt(spellId, cell).reason;
}

std::string HeadlessBattle::castRay(std::uint32_t fromCell, std::uint32_t toCell) {
    return commands().castRay(fromCell, toCell).reason;
}

std::string HeadlessBattle::upgrade(std::uint32_t cell) {
    return onTower(cell, [](const auto& tower) { return BattleCommands::upgrade(tower); });
}

std::string HeadlessBattle::branch(std::uint32_t cell, std::uint32_t towerId) {
    return onTower(cell, [towerId](const auto& tower) { return BattleCommands::branch(tower, towerId); });
}

std::string HeadlessBattle::sell(std::uint32_t cell) {
    return onTower(cell, [](const auto& tower) { return BattleCommands::sell(tower); });
}

std::string HeadlessBattle::switchState(std::uint32_t cell, std::uint32_t state) {
    return onTower(cell, [state](const auto& tower) { return BattleCommands::switchState(tower, state); });
}

std::string HeadlessBattle::startWaves() {
    if (!ready_) return "no battle";
    return BattleCommands::start().reason;
}

void HeadlessBattle::setSpeed(bool doubled) {
    if (ready_) BattleCommands::speed(doubled);
}

std::uint32_t HeadlessBattle::getStars() const {
    // A lost or unfinished battle has no stars, and a win can still have none. By the gate's
    // remaining share, 0.95 gives 3, 0.5 gives 2, 0.49 gives 1 and 0.1 gives 0.
    if (!won_) return 0;
    const auto& base = maps::Map::getInstance()->getTowers()->getBase();
    const auto gate = base ? base->getGate() : nullptr;
    if (!gate || gate->getMaxHp() <= 0) return 0;
    double ratio = gate->getHp() / gate->getMaxHp();
    if (ratio >= 0.95) return 3;
    if (ratio <= 0.1) return 0;
    return ratio < 0.5 ? 1 : 2;
}

std::uint32_t HeadlessBattle::getWaves() const {
    return wave::WaveManager::getInstance().getWaveNumber();
}

std::uint64_t HeadlessBattle::getKills() const {
    return Stats::getInstance().getMobs();
}

std::uint32_t HeadlessBattle::getSilver() const {
    return ResourceManager::getInstance().getResource(ResourceManager::SILVER);
}

std::uint32_t HeadlessBattle::getGold() const {
    return ResourceManager::getInstance().getResource(ResourceManager::GOLD);
}

// Adding, dropping or reordering a value here can change the result, so hashes kept from before
// would no longer match. The frame number is not among the values; whoever compares two battles
// has to pair the frames.
std::uint64_t HeadlessBattle::checksum() const {
    Hash hash;
    if (!ready_) return hash.value();
    auto map = maps::Map::getInstance();
    hash.add(map->getTowers()->checksum());
    hash.add(map->getFactories()->checksum());
    hash.add(map->getRoad()->checksum());
    hash.add(spells::RayHandler::getInstance().getFreeCount());
    hash.add(spells::RockHandler::getInstance().getFreeCount());
    for (const auto& ray : spells::RayHandler::burning()) {
        hash.add(ray->getX());
        hash.add(ray->getY());
        hash.add(ray->getTimeCounter());
        hash.add(ray->getShotCounter());
    }
    for (const auto& object : map->getFactories()->getObjects()) {
        if (auto mine = std::dynamic_pointer_cast<towers::factory::Factory>(object))
            hash.add(mine->getMoney());
    }
    for (const auto& mob : map->getMobs()->getMobList()) {
        hash.add(mob->getId());
        hash.add(mob->getX());
        hash.add(mob->getY());
        hash.add(mob->getHp());
        hash.add(mob->getState());
    }
    const auto& waves = wave::WaveManager::getInstance();
    hash.add(waves.getWaveNumber());
    hash.add(waves.getRemainingWaves());
    hash.add(waves.getMobOnMap());
    hash.add(waves.getCounter());
    hash.add(getSilver());
    hash.add(getGold());
    hash.add(allMobCount_);
    hash.add(towers::auraChecksum());
    return hash.value();
}

void HeadlessBattle::tearDown() {
    // A clock without ready_ means that setUp failed halfway, and that still needs clearing. With
    // neither there is nothing to do, so a battle that was not set up leaves the singletons alone
    // when it is destroyed.
    if (!ready_ && !efm_) return;
    ready_ = false;
    TowerDispatcher::getInstance()->removeEventListener(GameEvent::GAME_OVER, this);
    run_.stop(false);
    run_.destroy();
    // The battle's texts (the silver mines' income) go with it, as with the battle root.
    utils::TextUtils::dispose(utils::TextUtils::GAME);
    // The host goes after the run, since GameClock can take steps off only while the host has a
    // clock. It goes before efm_, because its functions hold this object and call through that
    // pointer.
    BattleHost::resetInstance();
    efm_.reset();
    level_.reset();
    frames_ = 0;
    allMobCount_ = 0;
    won_ = lost_ = false;
}

}  // namespace td::game
