#include "Player.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "td/game/BattleCommands.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/factory/Factory.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/TowerTemplate.h"

namespace battlesim {
namespace {

using td::game::towers::TowerUtils;

// What a tower of the first level sees: the ellipse of a gun's range, a little short of it so
// the road is well inside.
constexpr double VIEW_X = 5.0 * 34 * 1.264;
constexpr double VIEW_Y = 5.0 * 17 * 1.264;
// A crowd worth a spell: this many mobs within a cell and a half of one point.
constexpr std::size_t CROWD = 5;
constexpr double CROWD_RADIUS = 1.5 * 68;
// The careless player's towers.
constexpr std::uint32_t CARELESS_TOWERS = 2;

// The player's standing tower at a cell, through the layers' cell index; none while it is sold.
std::shared_ptr<td::game::towers::Tower> towerAt(std::uint32_t cell) {
    auto tower = td::game::BattleCommands::towerAt(cell);
    return tower && !tower->isSelling() ? tower : nullptr;
}

// The price of a new tower of a kind and whether it is paid in gold; none for an unknown kind.
bool priceOf(std::uint32_t kind, std::uint32_t& price, bool& gold) {
    auto real = td::parser::ConfigParser::getInstance().getRealTowerTempate(kind);
    if (!real || !real->getTower()) return false;
    const auto& cost = real->getTower()->getCost();
    if (!cost || cost->empty()) return false;
    price = cost->front();
    gold = real->getTower()->isInGold();
    return true;
}

}  // namespace

Player::Player(Style style, std::uint64_t seed) : style_(style), random_(seed ^ 0x5eed'9a1e'b0a7'0001ull) {}

bool Player::parseStyle(const std::string& name, Style& style) {
    if (name == "careful") {
        style = Style::CAREFUL;
        return true;
    }
    if (name == "careless") {
        style = Style::CARELESS;
        return true;
    }
    return false;
}

void Player::begin(td::game::HeadlessBattle& battle) {
    auto map = td::game::maps::Map::getInstance();
    const auto& centers = map->getCenters();
    const auto& level = battle.getLevel();
    auto mode = level ? level->getMode() : nullptr;
    kinds_.clear();
    if (mode) {
        for (std::uint32_t kind : {TowerUtils::GUN_ID, TowerUtils::MAGIC_ID, TowerUtils::FREEZE_ID}) {
            if (mode->hasTower(kind)) kinds_.push_back(kind);
        }
        if (mode->getSpells()) spells_ = *mode->getSpells();
    }
    if (style_ == Style::CARELESS && !kinds_.empty()) kinds_.resize(1);

    // Each road cell counts more the nearer it is to the gate: a tower there gets every mob.
    std::vector<std::pair<std::uint32_t, double>> road;
    const auto& layout = map->getMapTemplate();
    if (layout) {
        for (const auto& path : layout->getPath()) {
            for (std::size_t i = 0; i < path.size(); ++i) {
                if (path[i] < centers.size())
                    road.emplace_back(path[i],
                                      1.0 + static_cast<double>(i) / static_cast<double>(path.size()));
            }
        }
        if (layout->getMineCells()) mineCells_ = *layout->getMineCells();
        if (layout->getFactoryCells()) factoryCells_ = *layout->getFactoryCells();
    }
    spots_.clear();
    for (std::uint32_t cell : map->getTowers()->getEmptyCells()) {
        if (cell == 0 || cell >= centers.size()) continue;
        Spot spot{cell, 0, 1e18};
        for (const auto& [n, weight] : road) {
            double dx = centers[n].getX() - centers[cell].getX();
            double dy = centers[n].getY() - centers[cell].getY();
            spot.distance = std::min(spot.distance, std::hypot(dx, dy));
            if ((dx * dx) / (VIEW_X * VIEW_X) + (dy * dy) / (VIEW_Y * VIEW_Y) <= 1) spot.view += weight;
        }
        spots_.push_back(spot);
    }
    // A small draw breaks near ties, so seeds differ in where towers go but not in how well.
    std::uniform_real_distribution<double> jitter(0, 0.25);
    for (auto& spot : spots_) spot.view += jitter(random_);
    if (style_ == Style::CAREFUL) {
        std::stable_sort(spots_.begin(), spots_.end(),
                         [](const Spot& a, const Spot& b) { return a.view > b.view; });
        spots_.erase(std::remove_if(spots_.begin(), spots_.end(), [](const Spot& s) { return s.view < 1; }),
                     spots_.end());
    } else {
        std::stable_sort(spots_.begin(), spots_.end(),
                         [](const Spot& a, const Spot& b) { return a.distance > b.distance; });
    }
}

void Player::note(const std::string& refusal) {
    if (refusal.empty()) return;
    ++refused_;
    lastRefusal_ = refusal;
}

std::uint32_t Player::chooseKind() {
    if (!haveNextKind_) {
        // Guns carry the fight; energy towers break the armoured, freezing towers hold crowds.
        std::vector<double> weights;
        for (std::uint32_t kind : kinds_)
            weights.push_back(kind == TowerUtils::GUN_ID ? 5 : kind == TowerUtils::MAGIC_ID ? 3 : 2);
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        nextKind_ = kinds_[pick(random_)];
        haveNextKind_ = true;
    }
    return nextKind_;
}

bool Player::tryBuild(td::game::HeadlessBattle& battle) {
    if (kinds_.empty()) return false;
    std::uint32_t kind = chooseKind();
    std::uint32_t price = 0;
    bool gold = false;
    if (!priceOf(kind, price, gold)) return false;
    if ((gold ? battle.getGold() : battle.getSilver()) < price) return false;
    const auto commands = battle.commands();
    if (auto why = commands.checkBuild(kind)) {
        note(why.reason);
        return false;
    }
    const auto& layer = td::game::maps::Map::getInstance()->getTowers();
    for (const auto& spot : spots_) {
        // The footprint first: one that does not fit here may fit on the next cell.
        if (!layer->fits(spot.cell)) continue;
        auto why = commands.build(kind, spot.cell);
        if (!why) {
            towerCells_.push_back(spot.cell);
            haveNextKind_ = false;
            ++built_;
            return true;
        }
        note(why.reason);
        return false;
    }
    return false;
}

bool Player::tryUpgrade(td::game::HeadlessBattle& battle) {
    // The cheapest step first: the lowest tower on the best cell.
    std::shared_ptr<td::game::towers::Tower> best;
    std::uint32_t bestCell = 0;
    for (std::uint32_t cell : towerCells_) {
        auto tower = towerAt(cell);
        if (!tower) continue;
        if (tower->canUpdate()) {
            if (!best || tower->getLevel() < best->getLevel()) {
                best = tower;
                bestCell = cell;
            }
            continue;
        }
        if (!tower->isMaxLevel() || !tower->getTowerTemplate()) continue;
        const auto& branches = tower->getTowerTemplate()->getRealBranches();
        if (branches.empty()) continue;
        std::uniform_int_distribution<std::size_t> pick(0, branches.size() - 1);
        std::uint32_t id = branches[pick(random_)];
        if (!tower->canBranch(id)) continue;
        std::string why = battle.branch(cell, id);
        note(why);
        if (why.empty()) {
            ++upgrades_;
            return true;
        }
    }
    if (!best) return false;
    std::string why = battle.upgrade(bestCell);
    note(why);
    if (!why.empty()) return false;
    ++upgrades_;
    return true;
}

void Player::buildMines(td::game::HeadlessBattle& battle) {
    if (!battle.getLevel() || !battle.getLevel()->getMode() ||
        !battle.getLevel()->getMode()->hasTower(TowerUtils::FACTORY_ID))
        return;
    std::uint32_t price = 0;
    bool gold = false;
    if (!priceOf(TowerUtils::FACTORY_ID, price, gold)) return;
    const auto commands = battle.commands();
    for (std::uint32_t cell : factoryCells_) {
        if ((gold ? battle.getGold() : battle.getSilver()) < price) return;
        if (commands.checkBuild(TowerUtils::FACTORY_ID, cell)) continue;
        if (!commands.build(TowerUtils::FACTORY_ID, cell)) {
            mines_.push_back(cell);
            // One mine per turn: the next one waits for the gold after the spells' share.
            return;
        }
    }
}

void Player::collectCoins(td::game::HeadlessBattle& battle) {
    for (std::uint32_t cell : mines_) {
        auto mine = std::dynamic_pointer_cast<td::game::towers::factory::Factory>(towerAt(cell));
        if (mine && mine->hasCoin()) note(battle.collect(cell));
    }
}

void Player::castOnCrowds(td::game::HeadlessBattle& battle) {
    if (spells_.empty() || mineCells_.empty() || turn_ < nextCast_) return;
    auto map = td::game::maps::Map::getInstance();
    const auto& centers = map->getCenters();
    const auto& mobs = map->getMobs()->getMobList();
    if (mobs.size() < CROWD) return;
    // The road cell with the most mobs around it.
    std::uint32_t bestCell = 0;
    std::size_t bestCount = 0;
    for (std::uint32_t cell : mineCells_) {
        if (cell >= centers.size()) continue;
        std::size_t count = 0;
        for (const auto& mob : mobs) {
            double dx = mob->getX() - centers[cell].getX();
            double dy = mob->getY() - centers[cell].getY();
            if (dx * dx + dy * dy <= CROWD_RADIUS * CROWD_RADIUS) ++count;
        }
        if (count > bestCount) {
            bestCount = count;
            bestCell = cell;
        }
    }
    if (bestCount < CROWD) return;
    // The spells the mode offers, in a drawn order; the first the battle takes is cast.
    std::vector<std::uint32_t> order = spells_;
    std::shuffle(order.begin(), order.end(), random_);
    for (std::uint32_t spell : order) {
        if (battle.cast(spell, bestCell).empty()) {
            ++casts_;
            nextCast_ = turn_ + 12;
            return;
        }
    }
}

void Player::act(td::game::HeadlessBattle& battle) {
    if (battle.getFrames() % period_ != 0) return;
    ++turn_;
    if (style_ == Style::CARELESS) {
        while (built_ < CARELESS_TOWERS && tryBuild(battle)) {
        }
    } else {
        collectCoins(battle);
        loot_ += battle.pickUpLoot();
        buildMines(battle);
        castOnCrowds(battle);
        // A handful of towers first, then upgrades and new towers as the silver comes.
        for (int i = 0; i < 4; ++i) {
            bool wantTower = towerCells_.size() < 4 || std::bernoulli_distribution(0.5)(random_);
            bool done =
                wantTower ? tryBuild(battle) || tryUpgrade(battle) : tryUpgrade(battle) || tryBuild(battle);
            if (!done) break;
        }
    }
    if (!started_) {
        started_ = true;
        note(battle.startWaves());
        battle.setSpeed(true);
    }
}

}  // namespace battlesim
