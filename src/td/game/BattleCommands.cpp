/*
 * Puts a check in front of each battle action: the check names the first obstacle it meets or
 * returns an empty Refusal, and only then are the layers, towers, spell handlers or waves touched.
 * Towers and road spells are placed by replaying a drag: prepareSet hands the object to a layer,
 * move brings it to a screen point, and drop or dropOnRoad checks again and sets it. Whether the
 * placement took is then read back from the layer's object list.
 */
#include "td/game/BattleCommands.h"

#include <algorithm>
#include <utility>

#include "td/game/BattleHost.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/Rock.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game {
namespace {

using Kind = Refusal::Kind;
using spells::SpellUtils;
using towers::TowerUtils;

// Needs a live map, since the cell number is looked up from the tower's position.
std::string atCell(const towers::Tower& tower) {
    auto map = maps::Map::getInstance();
    return "the tower at cell " + std::to_string(map->findCellNumber(tower.getX(), tower.getY()));
}

// One flag picks both the kind and the wording, so the hint and the text name the same currency.
Refusal money(bool gold, const std::string& what) {
    return gold ? Refusal::of(Kind::NOT_ENOUGH_GOLD, "not enough gold for " + what)
                : Refusal::of(Kind::NOT_ENOUGH_SILVER, "not enough silver for " + what);
}

bool enough(bool gold, std::int64_t price) {
    return ResourceManager::getInstance().isEnoughtSmth(
        gold ? ResourceManager::GOLD : ResourceManager::SILVER, price);
}

// A tower without a template counts as priced in silver.
bool inGold(const towers::Tower& tower) {
    return tower.getTowerTemplate() && tower.getTowerTemplate()->isInGold();
}

// What every action on a standing tower asks first.
Refusal checkStanding(const towers::Tower* tower) {
    // The order decides the answer: a missing or idle tower is ruled out before its position is
    // read for the text, and a tower that is both being sold and not placed is reported as being
    // sold.
    if (!tower || !tower->isBusy()) return Refusal::of(Kind::NO_TOWER, "no tower there");
    if (tower->isSelling()) return Refusal::of(Kind::BEING_SOLD, atCell(*tower) + " is being sold");
    if (!tower->isPlaced()) return Refusal::of(Kind::NO_TOWER, atCell(*tower) + " is not built yet");
    return {};
}

// Silver mines have a layer of their own; every other id goes to the tower layer. The map must
// exist.
std::shared_ptr<maps::TowerLayer> layerOf(std::uint32_t towerId) {
    auto map = maps::Map::getInstance();
    if (towerId == TowerUtils::FACTORY_ID) return map->getFactories();
    return map->getTowers();
}

}  // namespace

// A null level is accepted here; checkBuild and checkCast then answer NO_BATTLE.
BattleCommands::BattleCommands(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level)
    : locId_(locId), level_(std::move(level)) {}

Refusal BattleCommands::checkBuild(std::uint32_t towerId) const {
    if (!level_ || !maps::Map::hasInstance()) return Refusal::of(Kind::NO_BATTLE, "no battle");
    auto mode = level_->getMode();
    const std::string what = "tower " + std::to_string(towerId);
    if (!mode || !mode->hasTower(towerId))
        return Refusal::of(Kind::NOT_OFFERED, what + " is not offered on this level");
    auto real = parser::ConfigParser::getInstance().getRealTowerTempate(towerId);
    if (!real) return Refusal::of(Kind::NOT_OFFERED, what + " is not offered on this level");
    // Only the first entry of the cost list is asked for here, and a missing or empty list counts
    // as free.
    const auto& cost = real->getCost();
    if (cost && !cost->empty() && !enough(real->isInGold(), cost->front()))
        return money(real->isInGold(), what);
    return {};
}

Refusal BattleCommands::checkCell(std::uint32_t cell) const {
    const auto& centers = maps::Map::getInstance()->getCenters();
    // Cell 0 is refused although the list has an entry for it, so with 101 centres the accepted
    // numbers are 1 to 100.
    if (cell == 0 || cell >= centers.size())
        return Refusal::of(Kind::OFF_THE_MAP, "cell " + std::to_string(cell) + " is not on the map");
    return {};
}

Refusal BattleCommands::checkBuild(std::uint32_t towerId, std::uint32_t cell) const {
    // The check of the kind has to come first: it makes sure that a map exists, which checkCell
    // and layerOf take for granted.
    if (auto why = checkBuild(towerId)) return why;
    if (auto why = checkCell(cell)) return why;
    if (!layerOf(towerId)->fits(cell))
        return Refusal::of(Kind::CELL_TAKEN, "the cells at " + std::to_string(cell) +
                                                 " are not free for tower " + std::to_string(towerId));
    return {};
}

Refusal BattleCommands::build(std::uint32_t towerId, std::uint32_t cell) const {
    if (auto why = checkBuild(towerId, cell)) return why;
    // Taken from the pool only after the checks have passed, so a refusal above has no tower to
    // give back.
    auto tower = Pool::getInstance().getTower(towerId, locId_, level_);
    if (!tower)
        return Refusal::of(Kind::NOT_OFFERED,
                           "tower " + std::to_string(towerId) + " is not offered on this level");
    auto layer = layerOf(towerId);
    layer->prepareSet(tower, 0, false);
    // The finger OFFSET below the cell's centre, on the screen wherever the camera has the map.
    auto map = maps::Map::getInstance();
    const auto& c = map->getCenters()[cell];
    layer->move(map->localToGlobal(platform::Point(
        static_cast<float>(c.getX()), static_cast<float>(c.getY() + maps::BuildingLayer::OFFSET))));
    // Ends in the same method as a drag in the HUD, so the price and the cells are asked once more
    // and a refused tower is given up there.
    return drop(layer, tower);
}

Refusal BattleCommands::drop(const std::shared_ptr<maps::TowerLayer>& layer,
                             const std::shared_ptr<towers::Tower>& held) const {
    // Only the tower the layer holds at this moment can be dropped. Any other is refused before
    // the layer or the tower is changed.
    if (!layer || !held || layer->getCurrent() != held)
        return Refusal::of(Kind::NO_BATTLE, "nothing is held");
    // The money may have gone while the tower was dragged: the price is asked again at the drop.
    Refusal why = checkBuild(held->getId());
    // The cells are looked at only when the price check has passed, so a lack of money is reported
    // ahead of a taken cell. No cells at all count as taken.
    if (!why) {
        auto cells = layer->getCells(0);
        if (!cells || cells->isBusy())
            why = Refusal::of(Kind::CELL_TAKEN,
                              "the cells under tower " + std::to_string(held->getId()) + " are not free");
    }
    if (why) {
        layer->cancel();
        // The busy test avoids a second release when the tower is no longer in use after the
        // cancel.
        if (held->isBusy()) held->release();
        return why;
    }
    layer->setObject();
    // setObject's outcome is read from the state it leaves: the tower must be in the layer's list
    // and also be placed. Being in the list alone means that it holds cells without having been
    // built.
    const auto& objects = layer->getObjects();
    if (std::find(objects.begin(), objects.end(), held) != objects.end() && held->isPlaced()) return {};
    // Set on the cells but refused by the tower itself: the cells are given back too.
    if (std::find(objects.begin(), objects.end(), held) != objects.end())
        layer->removeObject(held, true);
    else if (held->isBusy())
        held->release();
    // The offer, the price and the cells have all passed by now, so a tower that still was not set
    // is reported as lacking money, in its own currency.
    return money(inGold(*held), "tower " + std::to_string(held->getId()));
}

Refusal BattleCommands::checkUpgrade(const towers::Tower* tower) {
    if (auto why = checkStanding(tower)) return why;
    if (tower->isMaxLevel())
        return Refusal::of(Kind::AT_LAST_LEVEL, atCell(*tower) + " is at its last level");
    // Asked after the last-level test, so a no from canUpdate can be reported as a lack of money.
    if (!tower->canUpdate()) return money(inGold(*tower), "upgrading " + atCell(*tower));
    return {};
}

Refusal BattleCommands::upgrade(const std::shared_ptr<towers::Tower>& tower) {
    if (auto why = checkUpgrade(tower.get())) return why;
    tower->update();
    return {};
}

Refusal BattleCommands::checkBranch(const towers::Tower* tower, std::uint32_t branchId) {
    if (auto why = checkStanding(tower)) return why;
    const std::string into = " into " + std::to_string(branchId);
    // The tests run from the tower's level to the offered branches, then ownership and last the
    // price, so a player short of money for a branch not owned is told about the ownership.
    if (!tower->isBranchLevel())
        return Refusal::of(Kind::NOT_AT_BRANCH_LEVEL,
                           atCell(*tower) + " cannot branch" + into + " at its level");
    const auto& tpl = tower->getTowerTemplate();
    // Without a template nothing is offered, and the test below returns. That is why tpl can be
    // used without a null test after it.
    const auto offered = tpl ? tpl->getBranch() : std::nullopt;
    if (!offered || std::find(offered->begin(), offered->end(), branchId) == offered->end())
        return Refusal::of(Kind::NOT_OFFERED, atCell(*tower) + " has no branch" + into);
    if (!tpl->isBranchAvailable(branchId))
        return Refusal::of(Kind::BRANCH_NOT_OWNED, "the branch" + into + " is not owned");
    if (!tower->canBranch(branchId)) return money(inGold(*tower), "branching " + atCell(*tower) + into);
    return {};
}

Refusal BattleCommands::branch(const std::shared_ptr<towers::Tower>& tower, std::uint32_t branchId) {
    if (auto why = checkBranch(tower.get(), branchId)) return why;
    tower->branch(branchId);
    return {};
}

Refusal BattleCommands::checkSell(const towers::Tower* tower) {
    // Selling has no condition beyond those shared by the actions on a standing tower.
    return checkStanding(tower);
}

Refusal BattleCommands::sell(const std::shared_ptr<towers::Tower>& tower) {
    if (auto why = checkSell(tower.get())) return why;
    tower->sell();
    return {};
}

Refusal BattleCommands::checkSwitch(const towers::Tower* tower, std::uint32_t state) {
    if (auto why = checkStanding(tower)) return why;
    auto states = tower->getStates();
    // Being switchable is not enough: the requested state must also be in the tower's own list.
    if (!tower->isSwitchable() || !states ||
        std::find(states->begin(), states->end(), state) == states->end())
        return Refusal::of(Kind::NOT_SWITCHABLE,
                           atCell(*tower) + " cannot switch to state " + std::to_string(state));
    return {};
}

Refusal BattleCommands::switchState(const std::shared_ptr<towers::Tower>& tower, std::uint32_t state) {
    if (auto why = checkSwitch(tower.get(), state)) return why;
    tower->switchState(state);
    return {};
}

Refusal BattleCommands::checkCollect(const towers::Tower* tower) {
    if (auto why = checkStanding(tower)) return why;
    // A silver mine is recognised by its class here, not by its id as in layerOf.
    auto mine = dynamic_cast<const towers::factory::Factory*>(tower);
    if (!mine) return Refusal::of(Kind::NO_TOWER, atCell(*tower) + " is no silver mine");
    if (!mine->hasCoin()) return Refusal::of(Kind::NO_COIN, "the silver mine has no coin yet");
    return {};
}

Refusal BattleCommands::collect(const std::shared_ptr<towers::Tower>& tower, std::uint32_t* paid) {
    // Cleared before the check, so a refused collect reports 0 instead of a value left from an
    // earlier call.
    if (paid) *paid = 0;
    if (auto why = checkCollect(tower.get())) return why;
    // The static cast relies on checkCollect, which has just found this same object to be a
    // Factory.
    auto amount = std::static_pointer_cast<towers::factory::Factory>(tower)->collect();
    if (paid) *paid = amount;
    return {};
}

Refusal BattleCommands::checkCast(std::uint32_t spellId) const {
    if (!level_ || !maps::Map::hasInstance()) return Refusal::of(Kind::NO_BATTLE, "no battle");
    auto mode = level_->getMode();
    // The conditional makes a temporary optional, and binding it to a const reference keeps it
    // alive until the method returns.
    const auto& offered = mode ? mode->getSpells() : std::nullopt;
    const std::string what = "spell " + std::to_string(spellId);
    if (!SpellUtils::isSpell(spellId) || !offered ||
        std::find(offered->begin(), offered->end(), spellId) == offered->end())
        return Refusal::of(Kind::NOT_OFFERED, what + " is not offered on this level");
    // isSpell has passed and the mode offers the id, so whatever is neither the ray nor the mine
    // field is asked of the rock's handler.
    bool usable = spellId == SpellUtils::RAY_ID    ? spells::RayHandler::getInstance().canUse()
                  : spellId == SpellUtils::MINE_ID ? spells::MineField::getInstance().canUse()
                                                   : spells::RockHandler::getInstance().canUse();
    // Spells are paid for in gold, hence the fixed flag.
    if (!usable) return money(true, what);
    return {};
}

Refusal BattleCommands::takeRay(std::shared_ptr<spells::DeathRay>* ray) const {
    // Emptied first, so the caller holds no ray after a refusal. With a null `ray` the death ray
    // is still taken, just not handed back.
    if (ray) ray->reset();
    if (auto why = checkCast(SpellUtils::RAY_ID)) return why;
    auto taken = spells::RayHandler::getInstance().getRay();
    // The handler has the last word: it may give no ray even though the check passed, and that is
    // reported as a lack of gold.
    if (!taken) return money(true, "spell " + std::to_string(SpellUtils::RAY_ID));
    if (ray) *ray = std::move(taken);
    return {};
}

// The road layer must already hold the spell, and the map must exist, since it is used before
// checkCast runs. Any id other than ROCK_ID is handled as a mine field.
Refusal BattleCommands::dropOnRoad(std::uint32_t spellId) const {
    auto map = maps::Map::getInstance();
    const auto& road = map->getRoad();
    const std::uint32_t kind = spellId == SpellUtils::ROCK_ID ? maps::RoadLayer::ROCK : maps::RoadLayer::MINE;
    // The free uses or the gold may have gone while the spell was dragged.
    if (auto why = checkCast(spellId)) {
        // Without the cancel the refused spell would stay held on the road layer.
        road->cancel();
        return why;
    }
    if (spellId == SpellUtils::ROCK_ID) {
        // Remembered before setObject, which may change what the layer holds, so that this very
        // rock can be looked for in the list afterwards.
        auto rock = road->getCurrent();
        road->setObject(kind);
        const auto& objects = road->getObjects();
        if (rock && std::find(objects.begin(), objects.end(), rock) != objects.end()) return {};
        return Refusal::of(Kind::CELL_TAKEN, "the road there is not free for a rock");
    }
    // A mine field has no single object to look for, so success is told by the count: with 4
    // objects before, 5 or more afterwards mean that it landed.
    auto before = road->getObjects().size();
    road->setObject(kind);
    if (road->getObjects().size() > before) return {};
    return Refusal::of(Kind::CELL_TAKEN, "no free road there for the mine field");
}

Refusal BattleCommands::cast(std::uint32_t spellId, double x, double y) const {
    if (auto why = checkCast(spellId)) return why;
    // The death ray is not placed on the road layer: it is taken and then positioned directly,
    // without the finger offset.
    if (spellId == SpellUtils::RAY_ID) {
        std::shared_ptr<spells::DeathRay> ray;
        if (auto why = takeRay(&ray)) return why;
        ray->setPosition(x, y);
        return {};
    }
    // The finger lifted over the road, OFFSET below where the placement holds the object.
    auto map = maps::Map::getInstance();
    const auto& road = map->getRoad();
    const platform::Point finger = map->localToGlobal(
        platform::Point(static_cast<float>(x), static_cast<float>(y + maps::BuildingLayer::OFFSET)));
    const std::uint32_t kind = spellId == SpellUtils::ROCK_ID ? maps::RoadLayer::ROCK : maps::RoadLayer::MINE;
    maps::BuildingLayer::Object object;
    // For a mine field the object stays empty, and kind alone tells the layer what is being
    // placed.
    if (spellId == SpellUtils::ROCK_ID) object = spells::RockHandler::getInstance().getRock();
    road->prepareSet(object, kind, false);
    road->move(finger, kind);
    // The spell is checked again there, so this path and a drop from the HUD share one ending.
    return dropOnRoad(spellId);
}

Refusal BattleCommands::castAt(std::uint32_t spellId, std::uint32_t cell) const {
    // A ray at one cell is a drag from that cell to itself. castRay makes its own checks, so
    // nothing is asked before it.
    if (spellId == SpellUtils::RAY_ID) return castRay(cell, cell);
    // Comes before checkCell because it also makes sure that the map exists.
    if (auto why = checkCast(spellId)) return why;
    if (auto why = checkCell(cell)) return why;
    const auto& c = maps::Map::getInstance()->getCenters()[cell];
    auto why = cast(spellId, c.getX(), c.getY());
    // Only this reason speaks of the place without naming it, so the number is added: for cell 12
    // the text ends in "for a rock (cell 12)".
    if (why.kind == Kind::CELL_TAKEN) why.reason += " (cell " + std::to_string(cell) + ")";
    return why;
}

Refusal BattleCommands::castRay(std::uint32_t fromCell, std::uint32_t toCell) const {
    if (auto why = checkCast(SpellUtils::RAY_ID)) return why;
    // Both ends are checked before the ray is taken, so a bad target cell does not use up a ray.
    for (std::uint32_t cell : {fromCell, toCell})
        if (auto why = checkCell(cell)) return why;
    const auto& centers = maps::Map::getInstance()->getCenters();
    // The ray follows the finger from where it went down to where it stays.
    std::shared_ptr<spells::DeathRay> ray;
    if (auto why = takeRay(&ray)) return why;
    // The order of the two calls gives the drag its direction: first the start, then the end.
    ray->setPosition(centers[fromCell].getX(), centers[fromCell].getY());
    ray->setPosition(centers[toCell].getX(), centers[toCell].getY());
    return {};
}

Refusal BattleCommands::checkStart(const wave::WaveManager& waves) {
    if (waves.isStarted()) return Refusal::of(Kind::WAVES_STARTED, "the waves have already started");
    return {};
}

Refusal BattleCommands::start(wave::WaveManager& waves) {
    // Keeps a second press from calling the next wave once the manager reports that it has
    // started.
    if (auto why = checkStart(waves)) return why;
    waves.start();
    waves.startNextWave();
    return {};
}

Refusal BattleCommands::start() {
    // Asked before getInstance, so that a missing manager ends in a refusal.
    if (!wave::WaveManager::hasInstance()) return Refusal::of(Kind::NO_BATTLE, "no battle");
    return start(wave::WaveManager::getInstance());
}

Refusal BattleCommands::checkSpeed() {
    const auto& host = BattleHost::get();
    // Both callbacks are required whichever way the speed is to change, so a host with only one of
    // them is refused.
    if (!host.speedUp || !host.slowDown) return Refusal::of(Kind::NO_BATTLE, "no battle clock");
    return {};
}

Refusal BattleCommands::speed(bool doubled) {
    if (auto why = checkSpeed()) return why;
    const auto& host = BattleHost::get();
    if (doubled)
        host.speedUp();
    else
        host.slowDown();
    return {};
}

std::shared_ptr<towers::Tower> BattleCommands::towerAt(std::uint32_t cell) {
    if (!maps::Map::hasInstance()) return nullptr;
    auto map = maps::Map::getInstance();
    // The tower layer is searched before the silver mines. The cast gives both pointers the same
    // type, which the braced list needs.
    for (const maps::TowerLayer* layer :
         {map->getTowers().get(), static_cast<maps::TowerLayer*>(map->getFactories().get())}) {
        auto tower = std::dynamic_pointer_cast<towers::Tower>(layer->objectAt(cell));
        // An object that is not a tower or is not placed yet does not end the search; the next
        // layer is still asked.
        if (tower && tower->isPlaced()) return tower;
    }
    return nullptr;
}

// Lets callers that got null from towerAt report it with the same kind that checkStanding uses.
Refusal BattleCommands::noTowerAt(std::uint32_t cell) {
    return Refusal::of(Kind::NO_TOWER, "no tower at cell " + std::to_string(cell));
}

}  // namespace td::game
