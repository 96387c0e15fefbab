/*
 * Keeps a button's look in step with the player's money and turns a drag into a building order.
 * Two towers are involved: init() prepares tower_, which is asked whether it can be set, while an
 * accepted press takes a separate dragged_ from the pool and hands it to the map layer. onBegan()
 * sets waiting_, onMoved() follows the finger, and onEnded() drops or cancels; giveBackDragged()
 * then returns a tower that was not placed. Money events reach checkSilver() from init() until
 * stop().
 */
#include "td/game/ui/tower/TowerButton.h"

#include <algorithm>
#include <cstddef>

#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "td/common/ui/ClickSound.h"
#include "td/game/BattleCommands.h"
#include "td/game/GameEvent.h"
#include "td/game/Pool.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/ui/Hint.h"
#include "td/game/ui/HudSkin.h"
#include "td/game/ui/PriceField.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/TowerTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::tower {

namespace {
constexpr std::uint32_t FACTORY_ID = 96;
}  // namespace

// Several ids share a picture: 10, 11 and 12 reuse those of 5, 0 and 1, and an unknown id gets the
// gun. The grey variant is the same name with a suffix, so id 4 gives "gun2" or "gun2BW".
std::string TowerButton::iconOf(std::uint32_t id, bool grey) {
    std::string name;
    switch (id) {
        case 0:
            name = "gun";
            break;
        case 4:
            name = "gun2";
            break;
        case 5:
            name = "rocket";
            break;
        case 1:
            name = "magic";
            break;
        case 6:
            name = "magic2";
            break;
        case 7:
            name = "magic3";
            break;
        case 2:
            name = "freeze";
            break;
        case 3:
            name = "supply";
            break;
        case FACTORY_ID:
            name = "factory";
            break;
        case 10:
            name = "rocket";
            break;
        case 11:
            name = "gun";
            break;
        case 12:
            name = "magic";
            break;
        default:
            name = "gun";
            break;
    }
    return grey ? name + "BW" : name;
}

TowerButton::TowerButton(std::uint32_t id) : DragButton(iconOf(id, false), iconOf(id, true)), id_(id) {
    // Has to be set before isInGold() is asked, which reads template_. An id without a template
    // shows a silver price of 0.
    template_ = parser::ConfigParser::getInstance().getRealTowerTempate(id);
    const std::uint32_t type = isInGold() ? PriceField::GOLD : PriceField::SILVER;
    const std::uint32_t cost = template_ ? template_->getFullCost(0) : 0;
    price_ = std::make_shared<PriceField>(utils::TextUtils::GAME, type, cost, PriceField::RIGHT, true);
    price_->placeUnder(HudSkin::FRAME, HudSkin::FRAME);
    addChild(price_);
}

TowerButton::~TowerButton() {
    // The event listener captures this, so it must not outlive the button.
    unsubscribe();
}

bool TowerButton::isInGold() const {
    return template_ && template_->isInGold();
}

std::shared_ptr<maps::TowerLayer> TowerButton::getLayer() const {
    auto map = maps::Map::getInstance();
    if (id_ == FACTORY_ID) return map->getFactories();
    return map->getTowers();
}

bool TowerButton::holdsTower() const {
    // Being busy is not enough: the use count must still be the one noted when the tower was
    // taken. Otherwise an object released and since put to another use would pass for this
    // button's own.
    return tower_ && tower_->isBusy() && tower_->getUseCount() == towerUses_;
}

void TowerButton::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    level_ = std::move(level);
    waiting_ = false;
    auto mode = level_ ? level_->getMode() : nullptr;
    if (!mode || !mode->hasTower(id_)) return;
    // One prepared tower for the whole battle: a restart keeps it.
    if (!holdsTower()) {
        tower_ = Pool::getInstance().getTower(id_, locId_, level_);
        towerUses_ = tower_ ? tower_->getUseCount() : 0;
    }
    template_ = parser::ConfigParser::getInstance().getRealTowerTempate(id_);
    if (price_ && template_)
        price_->update(isInGold() ? PriceField::GOLD : PriceField::SILVER, template_->getFullCost(0));
    if (price_) price_->placeUnder(HudSkin::FRAME, HudSkin::FRAME);
    subscribe();
    // Set to the opposite of the real state on purpose. checkSilver() returns early when nothing
    // changed, so this forces it to apply the skin and the sound once for the new level.
    enabled_ = !(tower_ && tower_->canSet());
    checkSilver();
    listenToTouches();
}

void TowerButton::subscribe() {
    // init() may run again without a stop() in between; the flag keeps the listener from being
    // added twice.
    if (listening_) return;
    listening_ = true;
    TowerDispatcher::getInstance()->addEventListener(
        isInGold() ? GameEvent::UPDATE_GOLD : GameEvent::UPDATE_SILVER, this,
        [this](platform::Event&) { checkSilver(); });
}

void TowerButton::unsubscribe() {
    if (!listening_) return;
    listening_ = false;
    auto bus = TowerDispatcher::getInstance();
    // Both events are removed, whichever one was subscribed, because template_ may have been
    // replaced since and isInGold() could now answer differently.
    bus->removeEventListener(GameEvent::UPDATE_GOLD, this);
    bus->removeEventListener(GameEvent::UPDATE_SILVER, this);
}

void TowerButton::checkSilver() {
    // Without a prepared tower the button counts as not affordable.
    const bool can = tower_ && tower_->canSet();
    if (can == enabled_) return;
    enabled_ = can;
    showUsable(can);
    setSound(can ? "" : "noclick");
}

void TowerButton::onBegan(const platform::Touch& touch) {
    // A refused press leaves waiting_ false, so the release goes to the other branch of onEnded(),
    // which shows the hint if the button is grey.
    if (!tower_ || BattleCommands(locId_, level_).checkBuild(id_)) return;
    auto layer = getLayer();
    auto fresh = Pool::getInstance().getTower(id_, locId_, level_);
    if (!layer || !fresh) return;
    dragged_ = fresh;
    layer->prepareSet(dragged_, 0, false);
    waiting_ = true;
    // Puts the tower under the finger at once instead of at the first movement.
    onMoved(touch);
}

void TowerButton::onMoved(const platform::Touch& touch) {
    if (!waiting_) return;
    if (auto layer = getLayer()) layer->move(platform::Point(touch.globalX(), touch.globalY()));
}

void TowerButton::onEnded(const platform::Touch& /*touch*/, bool cancelled) {
    if (waiting_) {
        auto layer = getLayer();
        // Cleared before the drop, so the drag is already over for whatever the drop sets off.
        waiting_ = false;
        // A cancelled touch builds nothing; the drop asks the price and the cells again (the
        // money may have gone meanwhile: another finger, an upgrade).
        if (!layer || cancelled || !dragged_ || layer->getCurrent() != dragged_) {
            if (layer && dragged_ && layer->getCurrent() == dragged_) layer->cancel();
            // Refused for the money alone (the footprint showed it would fit): say so.
            if (!cancelled && dragged_ && !dragged_->canSet()) showHint();
        } else {
            BattleCommands(locId_, level_).drop(layer, dragged_);
        }
        // Runs after a drop as well as after a cancel, since the drop itself can be refused. A
        // placed tower is left alone there and only the reference is let go.
        giveBackDragged();
        checkSilver();
    } else if (!enabled_ && !cancelled) {
        showHint();
    }
    if (!cancelled && !getSound().empty()) common::ui::ClickSound::play(getSound());
}

// Placed means both listed among the layer's objects and marked as placed by the tower. If either
// is missing and the tower is still busy, it is taken off the layer when listed there, or else
// released directly.
void TowerButton::giveBackDragged() {
    if (!dragged_) return;
    auto layer = getLayer();
    const bool placed = layer &&
                        std::find(layer->getObjects().begin(), layer->getObjects().end(), dragged_) !=
                            layer->getObjects().end() &&
                        dragged_->isPlaced();
    if (!placed && dragged_->isBusy()) {
        if (layer) {
            // Set on the cells but refused by the tower itself: the cells are given back too.
            auto& objects = layer->getObjects();
            if (std::find(objects.begin(), objects.end(), dragged_) != objects.end())
                layer->removeObject(dragged_, true);
            else
                dragged_->release();
        } else {
            dragged_->release();
        }
    }
    dragged_.reset();
}

// Ends the drag like a cancelled touch, but with no hint and no sound. With waiting_ cleared,
// later moves of the same finger are ignored.
void TowerButton::cancelDrag() {
    if (!waiting_) return;
    waiting_ = false;
    auto layer = getLayer();
    if (layer && dragged_ && layer->getCurrent() == dragged_) layer->cancel();
    giveBackDragged();
    checkSilver();
}

void TowerButton::showHint() {
    Hint::getInstance()->setText(isInGold() ? "HINT_NOT_ENOUGH_GOLD" : "HINT_NOT_ENOUGH_SILVER");
}

void TowerButton::stop() {
    cancelDrag();
    waiting_ = false;
    unsubscribe();
    stopListeningToTouches();
}

void TowerButton::destroy() {
    Button::destroy();
    stop();
    if (price_) price_->destroy();
    // Checked before releasing, so a tower that now serves another use is not pulled away from it.
    if (holdsTower()) tower_->release();
    tower_.reset();
    price_.reset();
    level_.reset();
    template_.reset();
}

}  // namespace td::game::ui::tower
