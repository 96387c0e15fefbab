/*
 * Keeps the mines the player is holding and scatters them over free cells. realInit() fills mines_
 * from the pool, updatePos() places them anew for each footprint, and getMines() hands out those
 * that found a cell. Being a child of the field is what marks a mine as placed, so getMines() has
 * to be called before release(), which detaches them.
 */
#include "td/game/spells/MineField.h"

#include <cmath>

#include "platform/device/Random.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/maps/Cells.h"
#include "td/game/spells/Mine.h"
#include "td/game/spells/SpellUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealMineTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::spells {

std::shared_ptr<MineField> MineField::instance_;

MineField& MineField::getInstance() {
    if (!instance_) {
        instance_ = PoolableObject::create<MineField>();
        utils::Singletons::enrol(&MineField::resetInstance);
    }
    return *instance_;
}

std::shared_ptr<MineField> MineField::getShared() {
    getInstance();
    return instance_;
}

void MineField::resetInstance() {
    instance_.reset();
}

std::uint32_t MineField::getCost() const {
    const auto& mine = parser::ConfigParser::getInstance().getMine();
    return mine ? mine->getCost() : 0;
}

void MineField::returnMines() {
    for (const auto& mine : mines_) {
        if (!mine) continue;
        if (mine->parent() == this) removeChild(mine.get());
        // An armed mine already stands on the road and is left alone; only one that was taken but
        // never armed is released.
        if (mine->isBusy() && !mine->isArmed()) mine->release();
    }
    mines_.clear();
}

void MineField::realInit(std::uint32_t number) {
    returnMines();
    zpriority_ = Priority::SET_PRIORITY;
    // A field that is already held is not initialised again; it only gets new mines.
    if (!isBusy()) PoolableObject::init();
    auto& pool = Pool::getInstance();
    for (std::uint32_t i = 0; i < number; ++i) {
        auto object = pool.take(SpellUtils::getPoolKey(SpellUtils::MINE_ID),
                                [] { return PoolableObject::create<Mine>(); });
        auto mine = std::static_pointer_cast<Mine>(object);
        mine->init();
        mines_.push_back(mine);
    }
}

void MineField::updatePos(const maps::Cells& cells) {
    for (const auto& mine : mines_) {
        if (mine && mine->parent() == this) removeChild(mine.get());
    }
    std::vector<maps::Coordinate> free;
    for (const auto& entry : cells.getEntries()) {
        if (!entry.busy) free.push_back(entry.center);
    }
    // With 4 mines and 3 free cells only 3 are placed. The fourth stays without a parent, and
    // getMines() leaves it out.
    std::size_t k = std::min(free.size(), mines_.size());
    for (std::size_t m = 0; m < k; ++m) {
        // The list is never empty here: there are at most as many passes as free cells, and each
        // pass erases one. So size() - 1 cannot wrap around.
        double r = platform::Random::gameplay().next() * static_cast<double>(free.size() - 1);
        // Rounds to the nearest index: 2.4 gives 2 and 2.5 gives 3.
        auto index = static_cast<std::size_t>(std::floor(r + 0.5));
        if (index >= free.size()) index = free.size() - 1;
        mines_[m]->setPosition(free[index].getX(), free[index].getY());
        addChild(mines_[m]);
        // A used cell leaves the list, so no two mines share one.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::vector<std::shared_ptr<Mine>> MineField::getMines() {
    // Besides listing the mines, this ends the field's raised drawing priority.
    zpriority_ = Priority::NO_PRIORITY;
    std::vector<std::shared_ptr<Mine>> standing;
    for (const auto& mine : mines_) {
        if (mine && mine->parent() == this) standing.push_back(mine);
    }
    return standing;
}

void MineField::release() {
    Spell::release();
    // The mines are only detached; mines_ keeps them, so getTaken() and returnMines() still work
    // after the drop.
    for (auto& mine : mines_) {
        if (mine && mine->parent() == this) {
            removeChild(mine.get());
        }
    }
}

void MineField::destroy() {
    returnMines();
    Spell::destroy();
    // Comes last, since dropping the shared pointer may destroy this very object.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::spells
