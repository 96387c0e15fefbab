#include "td/game/ui/tutorial/TutorialBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/BuildingLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/Hand.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::tutorial {

TutorialBase::TutorialBase() {
    setTouchable(false);
}

TutorialBase::~TutorialBase() = default;

float TutorialBase::off() {
    return static_cast<float>(BattleHost::get().screenXOffset);
}

float TutorialBase::visibleWidth() {
    return 768.f - 2.f * off();
}

float TutorialBase::mapWidth() {
    return off() < 0 ? 768.f : visibleWidth();
}

float TutorialBase::top() {
    return static_cast<float>(BattleHost::get().deltaH) + static_cast<float>(BattleHost::get().cutout);
}

float TutorialBase::ab(float a, float b) {
    return BattleHost::get().screenXOffset != 0 ? a : b;
}

float TutorialBase::hudScale() {
    return ab(1.2f, 1.f);
}

std::shared_ptr<TutorialText> TutorialBase::makeText(const std::string& label, float width,
                                                     const std::string& align) {
    return std::make_shared<TutorialText>(utils::TextUtils::GAME, 0.f, 0.f, TutorialText::COLOR, label,
                                          TutorialText::SIZE, width, align);
}

std::shared_ptr<platform::Image> TutorialBase::makeButton() {
    auto button = Resources::getImage(Resources::COMMON_UI, "tutorial/button");
    button->setTouchable(false);
    return button;
}

std::shared_ptr<platform::Sprite> TutorialBase::mapLayer() {
    return maps::Map::getInstance()->getTutorial();
}

ZoomLayer* TutorialBase::camera() {
    if (!maps::Map::hasInstance()) return nullptr;
    for (auto* at = maps::Map::getInstance()->parent(); at; at = at->parent())
        if (auto* zoom = dynamic_cast<ZoomLayer*>(at)) return zoom;
    return nullptr;
}

void TutorialBase::grantTowerPrice(std::uint32_t towerId, bool always) {
    auto tower = parser::ConfigParser::getInstance().getRealTowerTempate(towerId);
    if (!tower || !tower->getCost() || tower->getCost()->empty()) return;
    const std::int64_t cost = tower->getCost()->front();
    auto& money = ResourceManager::getInstance();
    const std::int64_t silver = money.getResource(0);
    if (always)
        money.increase(cost, true);
    else if (silver < cost)
        money.increase(cost - silver, true);
}

namespace {

// Room the HUD's button columns take at each side of the screen, and a margin kept from the
// screen's edges, in design units.
constexpr float kColumn = 80, kEdge = 4;
// What each cluttered cell in front of a block weighs against its distance from the place written.
constexpr double CLUTTER = 40;

// What the camera must show of a frame: the frame with its corner arrows whole on the screen,
// its middle clear of the HUD's columns (in the camera's parent's space).
std::vector<ZoomLayer::Sight> sightsOf(const platform::Rect& reach, const platform::Point& middle) {
    const auto& host = BattleHost::get();
    const float off = static_cast<float>(host.screenXOffset);
    const float top = static_cast<float>(host.deltaH) + static_cast<float>(host.cutout);
    const float bottom = 1024.f - static_cast<float>(host.deltaH);
    const float side = kColumn * (host.screenXOffset != 0 ? 1.2f : 1.f);
    const platform::Rect screen(off + kEdge, top + kEdge, 768.f - 2 * off - 2 * kEdge,
                                bottom - top - 2 * kEdge);
    const platform::Rect clear(off + side, top + side, 768.f - 2 * off - 2 * side, bottom - top - 2 * side);
    return {{reach, screen}, {platform::Rect(middle.x, middle.y, 0, 0), clear}};
}

// The free cells of a block anchored at its top cell `anchor`, or -1 when it leaves the grid.
int freeCellsOf(const maps::Map& map, const maps::BuildingLayer& layer, std::uint32_t anchor,
                std::uint32_t side) {
    const auto& centers = map.getCenters();
    const double ax = centers[anchor].getX(), ay = centers[anchor].getY();
    int free = 0;
    for (std::uint32_t i = 0; i < side; ++i) {
        for (std::uint32_t j = 0; j < side; ++j) {
            const double px = ax - 34.0 * i + 34.0 * j, py = ay + 17.0 * i + 17.0 * j;
            const std::uint32_t n = map.findCellNumber(px, py);
            if (n == 0 || n >= centers.size() || centers[n].getX() != px || centers[n].getY() != py)
                return -1;
            if (!layer.isBusyCell(n)) ++free;
        }
    }
    return free;
}

// The cells just in front of a block (below it on the screen) that hold neither free ground
// (of the layer or for towers) nor road: trees, rocks and buildings standing there rise into the
// block's frame.
int clutterBefore(maps::Map& map, const maps::BuildingLayer& layer, std::uint32_t anchor,
                  std::uint32_t side) {
    if (&layer == map.getRoad().get()) return 0;
    const auto& road = *map.getRoad();
    const auto& centers = map.getCenters();
    const double ax = centers[anchor].getX(), ay = centers[anchor].getY();
    int clutter = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> front;
    for (std::uint32_t k = 0; k < side; ++k) {
        front.emplace_back(side, k);
        front.emplace_back(k, side);
    }
    front.emplace_back(side, side);
    for (const auto& [i, j] : front) {
        const double px = ax - 34.0 * i + 34.0 * j, py = ay + 17.0 * i + 17.0 * j;
        const std::uint32_t n = map.findCellNumber(px, py);
        if (n == 0 || n >= centers.size() || centers[n].getX() != px || centers[n].getY() != py) continue;
        const bool ground = !layer.isBusyCell(n) || !map.getTowers()->isBusyCell(n);
        const bool onRoad = std::find(road.getEmptyCells().begin(), road.getEmptyCells().end(), n) !=
                            road.getEmptyCells().end();
        if (!ground && !onRoad) ++clutter;
    }
    return clutter;
}

}  // namespace

void TutorialBase::fitFrame(Parts& parts, const Drop& drop) {
    parts.shift = platform::Point(0, 0);
    if (!parts.arrows || !drop.layer || !maps::Map::hasInstance()) return;
    auto map = maps::Map::getInstance();
    const auto& centers = map->getCenters();
    Arrows& frame = *parts.arrows;
    const float w = frame.frameWidth(), h = frame.frameHeight();
    const platform::Point written(frame.x(), frame.y());
    const double wantX = written.x + w / 2, wantY = written.y + h / 2;
    // The frame's corner arrows reach past its rectangle.
    const platform::Rect reach = frame.getBounds(&frame);
    const ZoomLayer* zoom = camera();
    const int need =
        drop.solid ? static_cast<int>(drop.side * drop.side) : static_cast<int>(drop.side * drop.side / 2);
    double best = -1;
    platform::Point place = written;
    for (std::uint32_t n = 1; n < centers.size(); ++n) {
        if (freeCellsOf(*map, *drop.layer, n, drop.side) < need) continue;
        const double cx = centers[n].getX(), cy = centers[n].getY() + 17.0 * (drop.side - 1);
        const platform::Point at(static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2));
        const platform::Rect area(at.x + reach.x, at.y + reach.y, reach.width, reach.height);
        double score =
            std::hypot(cx - wantX, cy - wantY) + CLUTTER * clutterBefore(*map, *drop.layer, n, drop.side);
        if (zoom &&
            !zoom->canReveal(sightsOf(area, platform::Point(static_cast<float>(cx), static_cast<float>(cy)))))
            score += 1e6;
        if (best < 0 || score < best) {
            best = score;
            place = at;
        }
    }
    frame.setPosition(place.x, place.y);
    parts.shift = platform::Point(place.x - written.x, place.y - written.y);
}

void TutorialBase::revealFrame(const Arrows& frame) {
    ZoomLayer* zoom = camera();
    if (!zoom || !maps::Map::hasInstance()) return;
    const platform::Rect reach = frame.getBounds(&frame);
    zoom->reveal(
        sightsOf(platform::Rect(frame.x() + reach.x, frame.y() + reach.y, reach.width, reach.height),
                 platform::Point(frame.x() + frame.frameWidth() / 2, frame.y() + frame.frameHeight() / 2)));
}

void TutorialBase::disposeParts(Parts& parts) {
    if (parts.button) parts.button->removeFromParent();
    if (parts.text) parts.text->destroy();
    if (parts.text2) parts.text2->destroy();
    if (parts.arrows) parts.arrows->removeFromParent();
    parts = Parts{};
}

void TutorialBase::clearLayers() {
    if (maps::Map::hasInstance()) mapLayer()->removeChildren();
    removeChildren();
    if (Hand::hasInstance()) Hand::getInstance()->stop();
}

void TutorialBase::showHand() {
    addChild(Hand::getInstance());
}

void TutorialBase::startHand(float x1, float y1, float x2, float y2, float fieldX, float fieldY) {
    std::vector<SmartPoint> points;
    points.emplace_back(static_cast<int>(x1), static_cast<int>(y1));
    points.emplace_back(static_cast<int>(x2), static_cast<int>(y2));
    points.emplace_back(static_cast<int>(fieldX), static_cast<int>(fieldY), maps::Map::getInstance());
    Hand::getInstance()->start(std::move(points));
}

void TutorialBase::destroyHand() {
    if (Hand::hasInstance()) Hand::getInstance()->destroy();
}

void TutorialBase::placeButton(platform::Image& button, float x, float y, float scaleX, float scaleY,
                               float degrees) {
    button.setRotation(0);
    button.setScale(1);
    const float tall = button.height();
    float sy = scaleY;
    // Over a button of the tower column the highlight keeps to that button's slot, the button
    // with its price plate and a little more: its picture is taller than the slot, and would
    // cover the price of the button above. Its lower edge stays where it was written.
    if (degrees == 0 && scaleY > 0 && tall > SLOT) {
        sy = scaleY * SLOT / tall;
        y += (tall - SLOT) * scaleY;
    }
    button.setPosition(x, y);
    button.setScaleX(scaleX);
    button.setScaleY(sy);
    button.setRotation(degrees * std::numbers::pi_v<float> / 180.f);
}

void TutorialBase::placeText(TutorialText& text, float x, float y, float width, bool adjusted) {
    text.setPosition(x, y);
    // A box that would reach the screen's right edge stops short of it: a line that fills
    // its box would otherwise end on the edge, its last glyphs cut.
    const float limit = 768.f - std::max(off(), 0.f) - TutorialText::EDGE_MARGIN;
    if (width > 0 && x + width > limit) width = std::max(limit - x, 1.f);
    if (width > 0) text.setTextWidth(width);
    if (adjusted) TutorialText::adjustHeight(text);
}

void TutorialBase::changeLang(Parts& parts) {
    if (parts.text) parts.text->changeLang();
    if (parts.text2) parts.text2->changeLang();
}

}  // namespace td::game::ui::tutorial
