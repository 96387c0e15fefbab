/*
 * Builds the battle grid and owns the layers drawn on it. init looks up the level's map record,
 * computes the centres through initGrid, and then stacks the background, the mobs' object layer,
 * the shots and the tutorial layer; the centres must exist before the routes are handed to the
 * mobs. A finished touch becomes a field point and goes through tap to the editor or the placement
 * layers. add and remove divide objects between the shots and the object layer, and findCellNumber
 * searches the centres.
 */
#include "td/game/maps/Map.h"

#include <limits>
#include <string>

#include "platform/display/TouchEvent.h"
#include "platform/log/Log.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/MapEditor.h"
#include "td/game/maps/MapImage.h"
#include "td/game/maps/MapUtils.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/towers/Shot.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::maps {

std::shared_ptr<Map> Map::instance_;

std::shared_ptr<Map> Map::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Map>();
        utils::Singletons::enrol(&Map::resetInstance);
    }
    return instance_;
}

void Map::resetInstance() {
    instance_.reset();
}

Coordinate Map::centerOf(std::uint32_t n, std::uint32_t width) {
    // Position 0 lies one cell to the left of cell 1, at (-34, 9).
    if (n == 0 || width == 0) return {-CELL_HALF, CELL_QUARTER + CELL_OFFSET.getY()};
    // On a grid 10 wide, n = 11 gives row 1 and column 1, so x = 68 - 34 + 34 = 68 and y = 17 + 17
    // - 8 = 26.
    std::uint64_t row = (n - 1) / width;
    std::uint64_t column = (n - 1) % width + 1;
    double x = static_cast<double>(column) * CELL_SIZE - CELL_HALF + (row % 2 == 1 ? CELL_HALF : 0);
    double y = static_cast<double>(row) * CELL_QUARTER + CELL_QUARTER + CELL_OFFSET.getY();
    return {x, y};
}

void Map::buildCenters(std::uint32_t width, std::uint32_t height) {
    width_ = width;
    height_ = height;
    // Widened before multiplying, so two large 32-bit sides cannot wrap. A 0 by 0 grid still gets
    // one centre, position 0.
    std::uint64_t count = std::uint64_t{width} * height;
    centers_.clear();
    centers_.reserve(count + 1);
    for (std::uint64_t n = 0; n <= count; ++n)
        centers_.push_back(centerOf(static_cast<std::uint32_t>(n), width));
}

bool Map::initGrid(const parser::MapTemplate& map) {
    std::uint64_t count = std::uint64_t{map.getWidth()} * map.getHeight();
    // Checked before buildCenters reserves memory for that many centres.
    if (count > MAX_CELLS) {
        platform::log::error("battle", "map " + std::to_string(map.getId()) + " has " +
                                           std::to_string(count) +
                                           " cells, more than a battlefield holds; it is left empty");
        buildCenters(0, 0);
        return false;
    }
    buildCenters(map.getWidth(), map.getHeight());
    return true;
}

bool Map::init(std::uint32_t locId, const parser::LevelTemplate& level) {
    locId_ = locId;
    template_ = parser::ConfigParser::getInstance().getMapTemplate(level.getMapId());
    if (image_) {
        image_->removeFromParent();
        image_.reset();
    }
    if (!template_) {
        platform::log::error("battle", "the level names map " + std::to_string(level.getMapId()) +
                                           ", which the config does not have");
        buildCenters(0, 0);
        return false;
    }
    // A refused grid does not stop the setup: the background and the layers are still put up, and
    // the caller learns of it from the result.
    bool fits = initGrid(*template_);
    image_ = MapUtils::getMap(template_->getId());
    addChildAt(image_, 0);
    auto mobs = getMobs();
    std::vector<std::vector<std::uint32_t>> routes;
    for (const auto& path : template_->getPath()) routes.emplace_back(path.begin(), path.end());
    mobs->init(routes, centers_);
    addChild(mobs->getObjectLayer());
    addChild(shots_);
    tutorial_->setTouchable(false);
    addChild(tutorial_);
    listenForTaps();
    const auto& config = parser::ConfigParser::getInstance();
    // An editor left from an earlier level is initialised even with both switches off, so that it
    // drops its old view.
    if (fits && (config.isEditor() || config.isDebug() || editor_))
        getEditor()->init(config.isEditor(), config.isDebug());
    return fits;
}

void Map::listenForTaps() {
    // init may run again on the same field, and a second listener would handle each tap twice.
    if (listening_) return;
    listening_ = true;
    addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& event) {
        auto& touches = static_cast<platform::TouchEvent&>(event);
        if (touches.isCancelled()) return;
        const platform::Touch* touch = touches.getTouch(this, platform::TouchPhase::Ended);
        if (!touch) return;
        // The point under the finger through the inverse of the field's display transform.
        const platform::Point at = touch->getLocation(this);
        tap(at.x, at.y);
    });
}

void Map::tap(double x, double y) {
    if (editor_ && editor_->isEditor()) {
        editor_->tap(x, y);
        return;
    }
    // With debug alone the tap still comes through to here. The layers are tested as members,
    // since the getters would create them.
    if (towers_) towers_->touch();
    if (factories_) factories_->touch();
}

const std::shared_ptr<TowerLayer>& Map::getTowers() {
    if (!towers_) towers_ = std::make_shared<TowerLayer>();
    return towers_;
}

const std::shared_ptr<FactoryLayer>& Map::getFactories() {
    if (!factories_) factories_ = std::make_shared<FactoryLayer>();
    return factories_;
}

const std::shared_ptr<MapEditor>& Map::getEditor() {
    if (!editor_) editor_ = std::make_shared<MapEditor>(*this);
    return editor_;
}

void Map::showBusyCells() {
    getEditor()->showBusyCells();
}
void Map::showMineCells() {
    getEditor()->showMineCells();
}
void Map::showFactoryCells() {
    getEditor()->showFactoryCells();
}
void Map::showPath(std::uint32_t index) {
    getEditor()->showPath(index);
}
void Map::clearEditor() {
    getEditor()->clearEditor();
}
void Map::moveLayerDown() {
    getEditor()->moveLayerDown();
}
void Map::traceMap() {
    getEditor()->traceMap();
}
void Map::showAllCells() {
    getEditor()->showAllCells();
}
void Map::showDebugInfo() {
    getEditor()->showDebugInfo();
}

const std::shared_ptr<RoadLayer>& Map::getRoad() {
    if (!road_) road_ = std::make_shared<RoadLayer>();
    return road_;
}

void Map::destroy() {
    if (listening_) removeEventListener(platform::TouchEvent::TOUCH, this);
    listening_ = false;
    if (towers_) towers_->destroy();
    if (factories_) factories_->destroy();
    if (road_) road_->destroy();
    towers_.reset();
    factories_.reset();
    road_.reset();
    // The editor works on this map by reference, so it takes its pictures off while the map is
    // still whole.
    if (editor_) editor_->destroy();
    editor_.reset();
    if (image_) {
        image_->removeFromParent();
        image_->dispose();
        image_.reset();
    }
    removeChildren();
    shots_->removeChildren();
    tutorial_->removeChildren();
    getMobs()->destroy();
    centers_.clear();
    template_.reset();
    // Comes last, because this may be the final reference to the object whose method is running.
    if (instance_.get() == this) instance_.reset();
}

std::shared_ptr<MobLayer> Map::getMobs() const {
    return MobLayer::getInstance();
}

void Map::add(const std::shared_ptr<platform::DisplayObject>& object) {
    if (!object) return;
    if (dynamic_cast<const towers::Shot*>(object.get())) {
        if (object->parent() == shots_.get()) return;
        object->removeFromParent();
        shots_->addChild(object);
        return;
    }
    auto mobs = getMobs();
    auto& layer = mobs->getObjects();
    if (object->parent() == &layer) return;
    object->removeFromParent();
    layer.add(object);
}

void Map::remove(const platform::DisplayObject& object) {
    if (object.parent() == shots_.get()) {
        shots_->removeChild(&object);
        return;
    }
    getMobs()->getObjects().remove(object);
}

std::int32_t Map::getMapIndex() const {
    if (!image_ || image_->parent() != this) return 0;
    return getChildIndex(image_.get());
}

std::uint32_t Map::findCellNumber(std::int32_t x, std::int32_t y) const {
    std::uint32_t result = 0;
    // Within the box tested below the distance is at most sqrt(17 * 17 + 17 * 17), cut to 24, so
    // the start value of 34 never rejects the first candidate.
    std::int64_t best = CELL_HALF;
    for (std::size_t i = 0; i < centers_.size(); ++i) {
        double dx = std::abs(centers_[i].getX() - x);
        double dy = std::abs(centers_[i].getY() - y);
        if (dx > CELL_HALF || dy > CELL_QUARTER) continue;
        // dx is halved because a cell is twice as wide as it is high. On a grid 10 wide, the point
        // (60, 17) is 15 from cell 1 at (34, 9) and 9 from cell 11 at (68, 26), so 11 wins.
        auto d = static_cast<std::int64_t>(std::sqrt((dx / 2) * (dx / 2) + dy * dy));
        if (d == 0) return static_cast<std::uint32_t>(i);
        // On equal whole distances the later position wins.
        if (d <= best) {
            best = d;
            result = static_cast<std::uint32_t>(i);
        }
    }
    return result;
}

std::uint32_t Map::findCellNumber(double x, double y) const {
    constexpr double LOW = std::numeric_limits<std::int32_t>::min();
    constexpr double HIGH = std::numeric_limits<std::int32_t>::max();
    // Converting a double that is not finite or does not fit to an integer is undefined, so both
    // are turned away before the cast.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    if (x < LOW || x > HIGH || y < LOW || y > HIGH) return 0;  // far off every cell
    return findCellNumber(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

}  // namespace td::game::maps
