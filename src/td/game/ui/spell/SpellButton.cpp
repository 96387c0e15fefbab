/*
 * Turns touches on a spell button into a cast and keeps its skins and price plate in step with
 * what the caster allows. A press starts the cast and sets waiting_; while that is set, moves are
 * passed on and the release drops or cancels the cast. Gold events lead to checkGold(), which
 * swaps the skins. init() makes the button take touches, stop() ends that, and init() may follow
 * again.
 */
#include "td/game/ui/spell/SpellButton.h"

#include <cstddef>

#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/Hint.h"
#include "td/game/ui/HudSkin.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/spell/SpellCaster.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::spell {

namespace {
// Hovering pointers are left out, so a mouse resting on the button doesn't count as a finger.
std::size_t touchesOn(const platform::TouchEvent& event, const platform::DisplayObject* object) {
    std::size_t n = 0;
    for (const auto* t : event.getTouches(object))
        if (t->phase() != platform::TouchPhase::Hover) ++n;
    return n;
}
}  // namespace

std::string SpellButton::iconOf(std::uint32_t id, bool grey) {
    std::string name = id == ROCK ? "rock" : id == MINE ? "mine" : "deathRay";
    return grey ? name + "BW" : name;
}

std::uint32_t SpellButton::freeUsesOf(std::uint32_t id, const parser::LevelTemplate& level) {
    auto mode = level.getMode();
    if (!mode) return 0;
    return id == ROCK ? mode->getRocks() : id == MINE ? mode->getMines() : mode->getRays();
}

SpellButton::SpellButton(std::uint32_t id, std::shared_ptr<SpellCaster> caster)
    : id_(id), caster_(std::move(caster)) {
    setSound("");
    enabledGroup_ = HudSkin::create(iconOf(id, false), false, AREA_HEIGHT);
    downGroup_ = HudSkin::create(iconOf(id, false), true, AREA_HEIGHT);
    disabledGroup_ = HudSkin::create(iconOf(id, true), false, AREA_HEIGHT);
    disabledDownGroup_ = HudSkin::create(iconOf(id, true), true, AREA_HEIGHT);
    // The grey pair is not set as a disabled skin: checkGold() swaps it in as the up and down
    // skins, so a grey button still gets the tap that shows the hint.
    setUpSkin(enabledGroup_);
    setDownSkin(downGroup_);
    price_ = std::make_shared<PriceField>(utils::TextUtils::GAME, PriceField::GOLD, 0, PriceField::LEFT);
    price_->placeUnder(HudSkin::FRAME, HudSkin::FRAME);
    addChild(price_);
    subscribe();
}

SpellButton::~SpellButton() {
    unsubscribe();
}

void SpellButton::subscribe() {
    // The flag makes repeated calls harmless; stop(), for one, subscribes again right after
    // cancelDrag() may have done so.
    if (listening_) return;
    listening_ = true;
    TowerDispatcher::getInstance()->addEventListener(GameEvent::UPDATE_GOLD, this,
                                                     [this](platform::Event&) { checkGold(); });
}

void SpellButton::unsubscribe() {
    if (!listening_) return;
    listening_ = false;
    TowerDispatcher::getInstance()->removeEventListener(GameEvent::UPDATE_GOLD, this);
}

bool SpellButton::canUse() const {
    return caster_ && caster_->canUse();
}

void SpellButton::init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level) {
    locId_ = locId;
    level_ = std::move(level);
    waiting_ = false;
    if (caster_ && level_) caster_->initSpell(locId_, level_, freeUsesOf(id_, *level_));
    // Set to the opposite on purpose, so that checkGold() sees a change and sets the skins: a
    // usable spell starts from false and gets the coloured pair.
    enabled_ = !canUse();
    checkGold();
    if (!touching_) {
        touching_ = true;
        // The address of touching_ is the listener's key, which sets it apart from listeners keyed
        // by the button itself.
        addEventListener(platform::TouchEvent::TOUCH, &touching_,
                         [this](platform::Event& e) { touch(static_cast<platform::TouchEvent&>(e)); });
    }
    active_ = true;
}

void SpellButton::checkGold() {
    // A death ray being dragged keeps the look it had at the press.
    if (waiting_ && id_ == RAY) return;
    const bool can = canUse();
    if (can != enabled_) {
        enabled_ = can;
        setUpSkin(can ? enabledGroup_ : disabledGroup_);
        setDownSkin(can ? downGroup_ : disabledDownGroup_);
    }
    updatePrice();
}

void SpellButton::updatePrice() {
    if (!price_) return;
    // Free uses come before gold: with 2 left the plate shows the number 2, and with none the
    // price.
    const std::uint32_t free = caster_ ? caster_->getFreeCount() : 0;
    if (free > 0)
        price_->update(PriceField::NUMBER, free);
    else
        price_->update(PriceField::GOLD, caster_ ? caster_->getCost() : 0);
    price_->placeUnder(HudSkin::FRAME, HudSkin::FRAME);
}

std::shared_ptr<platform::DisplayObject> SpellButton::skinForState(State state) const {
    // The plate follows the pressed look from here; it is still null while the constructor sets
    // the first skins.
    if (price_) price_->setDown(state == State::Down);
    return Button::skinForState(state);
}

// Left empty because casting is driven by touch(), not by clicks.
void SpellButton::handleClick(platform::Event& /*event*/) {}

void SpellButton::touch(platform::TouchEvent& event) {
    if (!active_) return;
    // Fingers on the parent count too, so a press made while another finger rests elsewhere in the
    // column starts nothing.
    if ((parent() && touchesOn(event, parent()) > 1) || touchesOn(event, this) > 1) return;
    if (const auto* t = event.getTouch(this, platform::TouchPhase::Began))
        onBegan(*t);
    else if (event.getTouch(this, platform::TouchPhase::Ended))
        onEnded(event.isCancelled());
    else if (const auto* moved = event.getTouch(this, platform::TouchPhase::Moved))
        onMoved(*moved);
}

void SpellButton::onBegan(const platform::Touch& touch) {
    if (!canUse() || !caster_) return;
    // The rock and the mine field change no look while they are dragged.
    if (id_ != RAY) unsubscribe();
    if (!caster_->begin()) {
        // No cast is under way, so onEnded() would not restore the listener.
        subscribe();
        return;
    }
    // Must come before onMoved(), which ignores touches while not waiting; the call puts the spell
    // under the finger at once.
    waiting_ = true;
    onMoved(touch);
}

void SpellButton::onMoved(const platform::Touch& touch) {
    if (!waiting_ || !caster_) return;
    caster_->move(platform::Point(touch.globalX(), touch.globalY()));
}

void SpellButton::onEnded(bool cancelled) {
    if (waiting_) {
        if (caster_) {
            if (cancelled)
                caster_->cancel();
            else
                caster_->drop();
        }
        // Cleared before checkGold(), which skips a death ray that is still waiting; the check
        // then catches up with gold changes missed during the drag.
        waiting_ = false;
        subscribe();
        checkGold();
    } else if (!enabled_ && !cancelled) {
        showHint();
    }
}

void SpellButton::cancelDrag() {
    if (!waiting_) return;
    if (caster_) caster_->cancel();
    waiting_ = false;
    subscribe();
    checkGold();
}

void SpellButton::showHint() {
    Hint::getInstance()->setText("HINT_NOT_ENOUGH_GOLD");
}

void SpellButton::stop() {
    // Only the death ray goes on working after its drag, so the other spells need no more than the
    // cancel below.
    if (id_ == RAY && caster_) caster_->stop();
    cancelDrag();
    subscribe();
    waiting_ = false;
    checkGold();
    if (touching_) removeEventListener(platform::TouchEvent::TOUCH, &touching_);
    touching_ = false;
    active_ = false;
}

void SpellButton::destroy() {
    Button::destroy();
    // stop() subscribes again and still uses the price and the caster, so unsubscribing and the
    // resets have to follow it.
    stop();
    unsubscribe();
    if (price_) price_->destroy();
    price_.reset();
    caster_.reset();
    level_.reset();
}

}  // namespace td::game::ui::spell
