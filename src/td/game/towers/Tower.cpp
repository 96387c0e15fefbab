/*
 * Runs a tower through placing, upgrading, branching, selling and return to the pool. place and
 * update set up a level through prepareNextLevel, which takes the level from nextLevel_, while
 * branch swaps the tower for a pooled replacement of another id. Prices come from the tower
 * template and are paid through the resource manager in gold or silver. The panel and info window
 * are reached through optional static hooks, and deferred clip events are checked against the use
 * count because both towers and clips are pooled.
 */
#include "td/game/towers/Tower.h"

#include <algorithm>

#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/ResourceManager.h"
#include "td/game/Stats.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/Building.h"
#include "td/game/towers/TowerUtils.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/parser/AuraTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::towers {

Tower::Screen& Tower::screen() {
    static Screen hooks;
    return hooks;
}

void Tower::setScreen(Screen hooks) {
    screen() = std::move(hooks);
    utils::Singletons::enrol(&Tower::resetScreen);
}

void Tower::resetScreen() {
    // Leaves the hooks empty, which is why each call to one tests it first.
    screen() = Screen{};
}

Tower::Tower(std::uint32_t id) : ShootingElObject(id) {}

void Tower::setUp() {
    ShootingElObject::setUp();
    rangeOffset_ = maps::Coordinate(0, 17);
    auraOffset_ = maps::Coordinate(0, 17);
    towerTemplate_ = parser::ConfigParser::getInstance().getRealTowerTempate(id_);
    soundLabel_ = TowerUtils::getShotSoundId(id_);
}

void Tower::init() {
    level_ = nextLevel_ = state_ = baseCost_ = 0;
    selling_ = gone_ = placed_ = false;
    setTemplate(towerTemplate_ ? towerTemplate_->getShot(0) : nullptr);
    // Held until place, which lowers it to NO_PRIORITY.
    zpriority_ = Priority::SET_PRIORITY;
    setTouchable(true);
    ShootingElObject::init();
}

void Tower::setLevelTemplate(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    levelTemplate_ = std::move(level);
    auto mode = levelTemplate_ ? levelTemplate_->getMode() : nullptr;
    // The mode's limit for this id wins; without a mode the template's own applies, and without
    // either the limit is 0, which isMaxLevel treats as nothing left to climb.
    maxLevel_ = mode ? mode->getMaxTowerLevel(id_) : (towerTemplate_ ? towerTemplate_->getMaxLevel() : 0);
}

// No value means no template, no price list or a level past its end. The callers read that
// differently: canSet takes it as nothing to pay, canUpdate as a refusal.
std::optional<std::uint32_t> Tower::costAt(std::uint32_t level) const {
    if (!towerTemplate_ || !towerTemplate_->getCost()) return std::nullopt;
    const auto& cost = *towerTemplate_->getCost();
    if (level >= cost.size()) return std::nullopt;
    return cost[level];
}

bool Tower::isInGold() const {
    return towerTemplate_ && towerTemplate_->isInGold();
}

bool Tower::canSet() const {
    auto cost = costAt(level_);
    if (!cost) return true;
    return ResourceManager::getInstance().isEnoughtSmth(
        isInGold() ? ResourceManager::GOLD : ResourceManager::SILVER, *cost);
}

std::shared_ptr<maps::TowerLayer> Tower::getLayer() const {
    return maps::Map::getInstance()->getTowers();
}

void Tower::place(bool free) {
    // A free placement (the level's own objects) is never refused for money.
    if (!free && !canSet()) return;
    zpriority_ = Priority::NO_PRIORITY;
    prepareNextLevel();
    placed_ = true;
    if (!free) {
        // The second argument picks the currency: true when the tower is not priced in gold.
        ResourceManager::getInstance().decrease(towerTemplate_ ? towerTemplate_->getFullCost(nextLevel_) : 0,
                                                !isInGold());
        startBuilding(true, false);
        Stats::getInstance().countTower();
        menu2::achievs::AchievManager::getInstance().handleBuild(id_);
    }
    hideRange(true);
}

// Callers set nextLevel_ first. The old objects go before level_ changes, and the new level's shot
// template is in place before the animation starts.
void Tower::prepareNextLevel() {
    clearObjects();
    level_ = nextLevel_;
    prepareObjects(level_, state_);
    prepareAuraOffsets(level_);
    addObjects();
    setIndices();
    setTemplate(towerTemplate_ ? towerTemplate_->getShot(level_) : nullptr);
    if (selected_ && screen().refreshPanel) screen().refreshPanel(*this);
    startAnimation();
}

void Tower::startBuilding(bool build, bool upgrade) {
    auto building = Pool::getInstance().getBuilding(build);
    addChild(building);
    // The clip is stored with its use count, so release can tell whether it still belongs to this
    // tower.
    buildings_.emplace_back(building, building->getUseCount());
    building->start(upgrade);
}

void Tower::handleClick(platform::TouchEvent* event) {
    if (isGone()) return;
    ShootingElObject::handleClick(event);
}

void Tower::handleSpecialClick(platform::TouchEvent*) {
    if (screen().refreshPanel) screen().refreshPanel(*this);
    auto map = maps::Map::getInstance();
    map->getTowers()->handleClick(*this);
    map->getFactories()->handleClick(*this);
    // The tower's own layer is told only if it is neither of the two above, so no layer gets the
    // click twice.
    if (auto own = getLayer(); own && own != map->getTowers() && own != map->getFactories())
        own->handleClick(*this);
    if (screen().openInfo) screen().openInfo(*this);
}

bool Tower::isMaxLevel() const {
    // Levels count from 0, so the lower of the two limits is one past the last level: with limits
    // 4 and 3 the cap is 3 and level 2 is the highest.
    std::uint32_t cap = std::min(towerTemplate_ ? towerTemplate_->getMaxLevel() : 0, maxLevel_);
    // A cap of 0 leaves no level to climb to; it must not wrap around.
    return cap == 0 || level_ + 1 >= cap;
}

bool Tower::canUpdate() const {
    if (isGone() || !placed_ || isMaxLevel()) return false;
    auto cost = costAt(level_ + 1);
    if (!cost) return false;
    return ResourceManager::getInstance().isEnoughtSmth(
        isInGold() ? ResourceManager::GOLD : ResourceManager::SILVER, *cost);
}

void Tower::update() {
    if (!canUpdate()) return;
    nextLevel_ = level_ + 1;
    // canUpdate has just found a price for this level, so the dereference has a value. The payment
    // comes before level_ moves.
    ResourceManager::getInstance().decrease(*costAt(nextLevel_), !isInGold());
    // The old level's reload and animation are stopped before its template is replaced.
    stopCounter();
    stopAnimation();
    prepareNextLevel();
    startBuilding(true, true);
}

bool Tower::isBranchLevel() const {
    // The template is asked, not maxLevel_, so the mode's limit plays no part in whether a tower
    // may branch.
    return towerTemplate_ && towerTemplate_->isMaxLevel(level_) && towerTemplate_->hasBranches();
}

std::shared_ptr<parser::RealTowerTemplate> Tower::getBranchTemplate(std::uint32_t id) const {
    return parser::ConfigParser::getInstance().getRealTowerTempate(id);
}

bool Tower::canBranch(std::uint32_t id) const {
    // isBranchLevel comes before the template is dereferenced because it also proves that there is
    // one.
    if (isGone() || !placed_ || !isBranchLevel() || !towerTemplate_->isBranchAvailable(id)) return false;
    auto branchTemplate = getBranchTemplate(id);
    if (!branchTemplate || !branchTemplate->getCost() || branchTemplate->getCost()->empty()) return false;
    return ResourceManager::getInstance().isEnoughtSmth(
        isInGold() ? ResourceManager::GOLD : ResourceManager::SILVER, branchTemplate->getCost()->front());
}

void Tower::branch(std::uint32_t id) {
    if (!canBranch(id)) return;
    // Fetched before anything is torn down: if the pool gives none, this tower stays as it was.
    auto replacement = Pool::getInstance().getTower(id, locId_, levelTemplate_);
    if (!replacement) return;
    auto keep = self<Tower>();
    auto layer = getLayer();
    double x = getX(), y = getY();
    // The value of this tower returns with the sale of the new one. A tiny margin keeps a product
    // such as 205 x 0.6 from falling a whole unit short through rounding of the factor.
    double value = towerTemplate_->getFullCost(level_) * towerTemplate_->getRefundMod();
    auto carried = static_cast<std::uint32_t>(value + 1e-9);
    gone_ = true;
    setTouchable(false);
    dropSelection();
    if (screen().closePanel) screen().closePanel();
    stopAnimation();
    clearObjects();
    stopCounter();
    if (layer) {
        // The cells are freed before the replacement is placed at the same position. `keep` holds
        // this tower while the layer lets it go.
        layer->freeCells(keep);
        layer->removeObject(keep, false);
    }
    replacement->setPosition(x, y);
    // place builds the level in nextLevel_, so the new tower starts at level 0. The carried value
    // is added to its refund.
    replacement->nextLevel_ = 0;
    replacement->baseCost_ = carried;
    if (layer) layer->place(replacement);
}

std::uint32_t Tower::getRefund() const {
    // A branched tower returns both parts: a template refund of 60 and a carried 123 give 183.
    return (towerTemplate_ ? towerTemplate_->getRefund(level_) : 0) + baseCost_;
}

void Tower::sell() {
    // Once sold, a tower is gone for the player, also while its sell clip plays.
    if (isGone() || !placed_) return;
    auto keep = self<Tower>();
    setTouchable(false);
    dropSelection();
    if (screen().closePanel) screen().closePanel();
    stopAnimation();
    // Stops the shooting through canShoot while the sell clip is still running.
    selling_ = true;
    clearObjects();
    stopCounter();
    // The money is returned and the cells are freed at once; only the removal from the layer waits
    // for the end of the clip, in sold.
    ResourceManager::getInstance().increase(getRefund(), !isInGold());
    if (auto layer = getLayer()) layer->freeCells(keep);
    auto building = Pool::getInstance().getBuilding(false);
    addChild(building);
    buildings_.emplace_back(building, building->getUseCount());
    std::weak_ptr<Tower> weak = keep;
    std::uint64_t use = getUseCount();
    // Registered before start, so an event raised during start is not missed. The weak pointer and
    // use count keep a late event from removing a tower that has been released or handed out
    // again.
    building->addEventListener(Building::SELL, this, [weak, use](platform::Event&) {
        auto tower = weak.lock();
        if (tower && tower->isBusy() && tower->getUseCount() == use) tower->sold();
    });
    building->start(false);
}

void Tower::sold() {
    // Holds the tower until the function ends, as the layer may be dropping the last other
    // reference.
    auto keep = self<Tower>();
    clearObjects();
    if (auto layer = getLayer()) layer->removeObject(keep, false);
}

bool Tower::canShoot() const {
    return !selling_ && ShootingElObject::canShoot();
}

bool Tower::isAuraSuitable(const Aura& aura) const {
    const auto* record = aura.getTemplate();
    // An aura without a record is refused, as is one not meant for towers; the base then tests the
    // range.
    return record && record->isForTower() && ShootingElObject::isAuraSuitable(aura);
}

void Tower::switchState(std::uint32_t newState) {
    if (isGone()) return;
    // Kept beyond this call: prepareNextLevel builds later levels with the same state. The level
    // and shot template do not change here.
    state_ = newState;
    prepareObjects(level_, newState);
    addObjects();
    setIndices();
    startBuilding(true, false);
    if (screen().refreshPanel) screen().refreshPanel(*this);
}

void Tower::release() {
    auto keep = self<Tower>();
    // The list is copied and emptied first, so nothing that a clip's release sets off can alter
    // the list being walked.
    const auto clips = buildings_;
    buildings_.clear();
    for (const auto& [building, use] : clips) {
        // A clip that has finished and serves another use by now is left alone.
        if (building->isBusy() && building->getUseCount() == use) building->release();
    }
    hideRange();
    ShootingElObject::release();
}

void Tower::destroy() {
    ShootingElObject::destroy();
    buildings_.clear();
    levelTemplate_.reset();
    // From here on, queries that need the template take their null branch: there is no price, and
    // isMaxLevel holds.
    towerTemplate_.reset();
}

}  // namespace td::game::towers
