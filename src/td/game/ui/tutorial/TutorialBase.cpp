#include "td/game/ui/tutorial/TutorialBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/Map.h"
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
    button.setPosition(x, y);
    button.setScaleX(scaleX);
    button.setScaleY(scaleY);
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
