/*
 * Runs the tower side of a battle: it places the base and the level's objects, keeps the auras
 * announced on the dispatcher, shows one range at a time as towers are held, set or selected, and
 * tracks boxes and shots. The general placing steps live in BuildingLayer, whose hooks are filled
 * in here: specialSet() while current_ is still the object being set, specialFinish() for the
 * object it is given. init() has to come before use, stop() releases what is in play, and
 * destroy() drops the references.
 */
#include "td/game/maps/TowerLayer.h"

#include <algorithm>

#include "td/game/AuraEvent.h"
#include "td/game/Ellipse.h"
#include "td/game/Pool.h"
#include "td/game/StateHash.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/BreakableObject.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::maps {
using Hash = td::game::StateHash;

std::function<void(const BuildingLayer::Object&)>& TowerLayer::onObjectSet() {
    static std::function<void(const Object&)> hook;
    return hook;
}

void TowerLayer::setOnObjectSet(std::function<void(const Object&)> hook) {
    onObjectSet() = std::move(hook);
    // The hook is static and outlives any layer, so its reset is enrolled whenever one is set.
    utils::Singletons::enrol(&TowerLayer::resetOnObjectSet);
}

void TowerLayer::resetOnObjectSet() {
    onObjectSet() = nullptr;
}

void TowerLayer::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    BuildingLayer::init(locId, std::move(level));
    initBaseCells();
    // Index 0 must have a block of cells, since move() reads it for the range colour; a 2 by 2 one
    // is added when the base init left none.
    if (cells_.empty()) cells_.push_back(std::make_shared<Cells>(2, 2));
    initCells();
    auras_.clear();
    breakingObjects_.clear();
    boxes_.clear();
    shots_.clear();
    stopped_ = false;
    // Listening first: the auras of the level's own objects, announced while they are placed,
    // reach every object set after them.
    listen();
    specialInit();
}

// Lists the cells open to towers in ascending order. With five centers and busy cells 2 and 9, the
// 9 is out of range and ignored, and 1, 3 and 4 remain. Without a template every cell from 1 up is
// open.
void TowerLayer::initBaseCells() {
    baseCells_.clear();
    std::vector<char> busy(centers_.size(), 0);
    if (template_ && template_->getBusyCells()) {
        for (std::uint32_t n : *template_->getBusyCells()) {
            if (n < busy.size()) busy[n] = 1;
        }
    }
    // Position 0 is no cell of the field.
    for (std::uint32_t n = 1; n < centers_.size(); ++n) {
        if (!busy[n]) baseCells_.push_back(n);
    }
}

void TowerLayer::specialInit() {
    if (template_) {
        // The base object is reused by later inits until destroy() drops it.
        if (!base_) base_ = std::make_shared<towers::base::Base>();
        base_->init(template_->isLeftBase(), locId_, level_);
        const Coordinate& at = template_->getBasePos();
        if (const auto& gate = base_->getGate()) {
            breakingObjects_.push_back(gate);
            // The gate's coordinates are offsets from the base's point until this addition: an
            // offset of 10, 20 with the base at 300, 200 gives 310, 220. The towers below are
            // moved the same way.
            gate->setPosition(gate->getX() + at.getX(), gate->getY() + at.getY());
            addToMap(gate);
        }
        for (const auto& tower : base_->getTowers()) {
            objects_.push_back(tower);
            tower->setPosition(tower->getX() + at.getX(), tower->getY() + at.getY());
            addToMap(tower);
        }
    }
    addObjects();
}

void TowerLayer::listen() {
    auto bus = TowerDispatcher::getInstance();
    // The handlers use a raw this, so they first check that the layer is still alive. The layer
    // must already be owned by a shared_ptr here; otherwise the weak pointer is empty and every
    // event is ignored.
    std::weak_ptr<BuildingLayer> weak = weak_from_this();
    bus->addEventListener(AuraEvent::ADD_AURA, this, [this, weak](platform::Event& event) {
        if (weak.expired()) return;
        auto* aura = dynamic_cast<AuraEvent*>(&event);
        if (!aura || !aura->getAura()) return;
        // An aura announced twice is listed once, so a single removal takes it out completely.
        if (std::find(auras_.begin(), auras_.end(), aura->getAura()) == auras_.end())
            auras_.push_back(aura->getAura());
    });
    bus->addEventListener(AuraEvent::REMOVE_AURA, this, [this, weak](platform::Event& event) {
        if (weak.expired()) return;
        auto* aura = dynamic_cast<AuraEvent*>(&event);
        if (!aura) return;
        auto it = std::find(auras_.begin(), auras_.end(), aura->getAura());
        if (it != auras_.end()) auras_.erase(it);
    });
}

void TowerLayer::unlisten() {
    auto bus = TowerDispatcher::getInstance();
    bus->removeEventListener(AuraEvent::ADD_AURA, this);
    bus->removeEventListener(AuraEvent::REMOVE_AURA, this);
}

// Fetches a tower or a box from the pool by its id and passes it on to be placed at the cell
// number; any other id is skipped.
void TowerLayer::handleObject(std::uint32_t id, std::uint32_t number) {
    Object object;
    if (towers::TowerUtils::isTower(id)) {
        object = Pool::getInstance().getTower(id, locId_, level_);
    } else if (towers::TowerUtils::isBox(id)) {
        object = Pool::getInstance().getBox(id);
    } else {
        return;
    }
    setPreObject(object, number);
}

void TowerLayer::hideRanges() {
    for (const auto& object : objects_) {
        if (auto shooter = std::dynamic_pointer_cast<towers::ShootingElObject>(object))
            shooter->hideRange(true);
    }
}

void TowerLayer::prepareSet(const Object& object, std::uint32_t index, bool free) {
    BuildingLayer::prepareSet(object, index, free);
    hideRanges();
}

void TowerLayer::move(const platform::Point& touch, std::uint32_t index) {
    // The base move comes first, so the colour below is chosen from the cells' state after the
    // move.
    BuildingLayer::move(touch, index);
    // The range belongs to the held object, which goes with block 0; other blocks leave it alone.
    if (index != 0) return;
    auto shooter = std::dynamic_pointer_cast<towers::ShootingElObject>(current_);
    auto cells = getCells(0);
    if (!shooter || !cells) return;
    shooter->drawEllipse(cells->isBusy() ? Ellipse::RANGE_RED : Ellipse::RANGE_GREEN);
    shooter->showRange();
}

void TowerLayer::specialRemoveCurrent() {
    if (auto shooter = std::dynamic_pointer_cast<towers::ShootingElObject>(current_))
        shooter->hideRange(true);
}

void TowerLayer::refreshAuras(const Object& object) const {
    auto shooter = std::dynamic_pointer_cast<towers::ShootingObject>(object);
    if (shooter && shooter->getAuraHandler()) shooter->getAuraHandler()->refresh(auras_);
}

// Runs while current_ is the object being set. It receives the known auras, then every range is
// hidden before its own is shown, so two never show together. An object set free of charge or by
// the level, with free_ true, keeps its range hidden.
void TowerLayer::specialSet() {
    refreshAuras(current_);
    hideRanges();
    auto shooter = std::dynamic_pointer_cast<towers::ShootingElObject>(current_);
    if (shooter && !free_) {
        shooter->drawEllipse(Ellipse::RANGE_GREEN);
        shooter->showRange();
    }
    auto box = std::dynamic_pointer_cast<towers::BreakableObject>(current_);
    // A breakable object without a box id is not listed here.
    if (box && towers::TowerUtils::isBox(box->getId())) boxes_.push_back(box);
}

void TowerLayer::specialFinish(const Object& object) {
    // The tower is placed before the hook is called, so a listener finds it already in its placed
    // state.
    if (auto tower = std::dynamic_pointer_cast<towers::Tower>(object)) tower->place(free_);
    if (object && onObjectSet()) onObjectSet()(object);
}

// Puts a tower on the layer without passing through current_. Its position must be set beforehand,
// because the cells made busy are worked out from its coordinates. It is listed and indexed as the
// usual steps would do, and it gets the auras last.
void TowerLayer::place(const std::shared_ptr<towers::Tower>& tower) {
    if (!tower) return;
    tower->place(free_);
    objects_.push_back(tower);
    indexObject(tower);
    addToMap(tower);
    // A tower that arrives selected takes over the visible range from whichever object had it.
    if (tower->isSelected()) {
        hideRanges();
        tower->showRange();
    }
    busyTowerCells(tower->getX(), tower->getY());
    refreshAuras(tower);
}

void TowerLayer::handleClick(towers::Tower& tower) {
    for (const auto& object : objects_) {
        if (object.get() == &tower) continue;
        if (auto selecting = std::dynamic_pointer_cast<towers::SelectingObject>(object))
            selecting->dropSelection();
    }
    // The range is shown if the tower names this layer as its own or is found in the list; a tower
    // from elsewhere still clears the selections here but shows nothing.
    if (tower.getLayer().get() == this ||
        std::find_if(objects_.begin(), objects_.end(),
                     [&tower](const Object& o) { return o.get() == &tower; }) != objects_.end())
        tower.showRange();
}

void TowerLayer::drop() {
    if (auto& hide = towers::Tower::screen().hideInfo) hide();
    for (const auto& object : objects_) {
        if (auto selecting = std::dynamic_pointer_cast<towers::SelectingObject>(object))
            selecting->dropSelection();
    }
}

void TowerLayer::touch() {
    // While an object is held, the touch belongs to placing it, so the selection stays.
    if (!current_) drop();
}

void TowerLayer::removeObject(const Object& object, bool free, std::uint32_t index) {
    if (object) {
        auto it =
            std::find_if(boxes_.begin(), boxes_.end(), [&object](const std::shared_ptr<IBreakable>& box) {
                // The list holds IBreakable pointers and the argument is another base type, so the
                // box is cast across before the addresses are compared.
                return dynamic_cast<const PoolableObject*>(box.get()) == object.get();
            });
        if (it != boxes_.end()) boxes_.erase(it);
    }
    BuildingLayer::removeObject(object, free, index);
}

void TowerLayer::addShot(const std::shared_ptr<towers::Shot>& shot) {
    if (shot && std::find(shots_.begin(), shots_.end(), shot) == shots_.end()) shots_.push_back(shot);
}

void TowerLayer::removeShot(const towers::Shot* shot) {
    // Once the layer has stopped, late calls are ignored; init() lifts this.
    if (!shot || stopped_) return;
    auto it = std::find_if(shots_.begin(), shots_.end(), [shot](const auto& s) { return s.get() == shot; });
    if (it == shots_.end()) return;
    // The list may hold the last reference, so this copy keeps the shot alive until it is off the
    // map.
    auto keep = *it;
    shots_.erase(it);
    removeFromMap(*keep);
}

void TowerLayer::removeShots() {
    releaseShots(true);
}

void TowerLayer::dropShots() {
    releaseShots(false);
}

void TowerLayer::releaseShots(bool deliver) {
    // The loop runs over a copy, so a release that leads back to removeShot() can change shots_
    // without upsetting it, and the shots stay alive meanwhile.
    const auto flying = shots_;
    for (const auto& shot : flying) {
        removeFromMap(*shot);
        // The hit must be dropped before release(), which would otherwise deliver it. A shot that
        // is no longer busy is not released again.
        if (!deliver) shot->dropPendingHit();
        if (shot->isBusy()) shot->release();
    }
    shots_.clear();
}

void TowerLayer::stop() {
    BuildingLayer::stop();
    // These objects are released but stay listed until init() or destroy().
    for (const auto& breaking : breakingObjects_) {
        if (auto object = std::dynamic_pointer_cast<PoolableObject>(breaking)) {
            removeFromMap(*object);
            object->release();
        }
    }
    // Copied because a released box may be taken out of boxes_ through removeObject() during the
    // loop.
    const auto boxes = boxes_;
    for (const auto& box : boxes) {
        if (auto object = std::dynamic_pointer_cast<PoolableObject>(box)) {
            removeFromMap(*object);
            object->release();
        }
    }
    boxes_.clear();
    dropShots();
    stopped_ = true;
    specialStop();
    // Listening ends last, so aura removals announced during the steps above still reach the list.
    unlisten();
}

void TowerLayer::specialStop() {
    if (base_) base_->stop();
}

void TowerLayer::destroy() {
    // Repeated here for a layer destroyed without a stop().
    unlisten();
    if (base_) base_->destroy();
    base_.reset();
    auras_.clear();
    breakingObjects_.clear();
    boxes_.clear();
    shots_.clear();
    BuildingLayer::destroy();
}

std::uint64_t TowerLayer::checksum() const {
    Hash hash;
    hash.add(type_);
    for (std::uint32_t n : busyCells_) hash.add(n);
    for (const auto& object : objects_) {
        hash.add(object->getX());
        hash.add(object->getY());
        // Objects other than towers add just their position; the hit points of breakables and
        // boxes follow from their own lists.
        if (auto tower = std::dynamic_pointer_cast<towers::Tower>(object)) {
            hash.add(tower->getId());
            hash.add(tower->getLevel());
            hash.add(tower->isSelling());
            hash.add(tower->getShotCounter());
            hash.add(tower->getBaseCost());
            tower->addState(hash);
        }
    }
    for (const auto& breaking : breakingObjects_) hash.add(breaking->getHp());
    for (const auto& box : boxes_) hash.add(box->getHp());
    for (const auto& shot : shots_) {
        hash.add(shot->getX());
        hash.add(shot->getY());
        hash.add(shot->getDamage());
        shot->addState(hash);
    }
    return hash.value();
}

}  // namespace td::game::maps
