/*
 * Leads the player through four steps in a fixed order: factory, gun, freeze tower, start of the
 * waves. Each step has a flag, and showHint() shows the first step whose flag is still unset, or
 * clears the screen when all are set. show() builds a step's parts and placeUI() positions them,
 * using step_ to know which set is on the screen. The first wave event sets the last flag through
 * startGame().
 */
#include "td/game/ui/tutorial/Tutorial0.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/game/wave/WaveManager.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::tutorial {

using towers::TowerUtils;

Tutorial0::~Tutorial0() = default;

TutorialBase::Parts& Tutorial0::parts(std::uint32_t step) {
    switch (step) {
        case FACTORY_STEP:
            return factoryParts_;
        case GUN_STEP:
            return gunParts_;
        case FREEZE_STEP:
            return freezeParts_;
        default:
            return startParts_;
    }
}

const TutorialBase::Parts& Tutorial0::getParts(std::uint32_t step) const {
    // Casts const away to share the switch above; nothing is changed through it, as the result is
    // const again.
    return const_cast<Tutorial0*>(this)->parts(step);
}

void Tutorial0::prepare() {
    factory_ = gun_ = freeze_ = started_ = false;
    // Takes down whatever an earlier run left on the screen, while step_ still tells which parts
    // those are.
    clean();
    listen(true);
}

void Tutorial0::listen(bool on) {
    // Makes repeated calls harmless: the listener is added once and removed once.
    if (on == listening_) return;
    if (on) {
        TowerDispatcher::getInstance()->addEventListener(wave::WaveManager::NEW_WAVE, this,
                                                         [this](platform::Event&) { startGame(); });
    } else if (TowerDispatcher::hasInstance()) {
        TowerDispatcher::getInstance()->removeEventListener(wave::WaveManager::NEW_WAVE, this);
    }
    listening_ = on;
}

// The wave may come before the towers are built. The hints for the missing ones then go on, and
// the start step is skipped once they are done, because started_ is already set.
void Tutorial0::startGame() {
    started_ = true;
    listen(false);
    showHint();
    if (auto* zoom = camera()) zoom->moveBottom();
    // A step shown again keeps its frame on the screen after the move.
    if (step_ != NO_STEP && step_ != START_STEP && parts(step_).arrows) revealFrame(*parts(step_).arrows);
}

// The order of the tests is the order of the lesson. A gun built before the factory sets gun_, but
// the factory hint stays; when the factory is done, the freeze step comes next.
void Tutorial0::showHint() {
    if (!factory_)
        showFactoryHint();
    else if (!gun_)
        showGunHint();
    else if (!freeze_)
        showFreezeHint();
    else if (!started_)
        showStartHint();
    else
        clean();
}

void Tutorial0::setFactory() {
    factory_ = true;
    showHint();
}

void Tutorial0::setGun() {
    gun_ = true;
    showHint();
}

void Tutorial0::setFreeze() {
    freeze_ = true;
    showHint();
}

void Tutorial0::showFactoryHint() {
    show(FACTORY_STEP);
}
void Tutorial0::showGunHint() {
    show(GUN_STEP);
}
void Tutorial0::showFreezeHint() {
    show(FREEZE_STEP);
}
void Tutorial0::showStartHint() {
    show(START_STEP);
}

void Tutorial0::show(std::uint32_t step) {
    // Must come before step_ changes, since clean() uses the old value to find the parts to
    // dispose of.
    clean();
    step_ = step;
    if (step == GUN_STEP) grantTowerPrice(TowerUtils::GUN_ID, false);
    if (step == FREEZE_STEP) grantTowerPrice(TowerUtils::FREEZE_ID, false);
    Parts& p = parts(step);
    p.button = makeButton();
    p.arrows = step == FACTORY_STEP  ? std::make_shared<Arrows>(110.f, 55.f)
               : step == GUN_STEP    ? std::make_shared<Arrows>(100.f, 60.f)
               : step == FREEZE_STEP ? std::make_shared<Arrows>(130.f, 80.f)
                                     : std::make_shared<Arrows>(110.f, 55.f);
    switch (step) {
        case FACTORY_STEP:
            p.text = makeText("TUTORIAL_FACTORY", visibleWidth() - 100);
            p.text2 = makeText("TUTORIAL_FACTORY_PLACE", 400, "center");
            p.arrows->setPosition(519, 846);
            break;
        case GUN_STEP:
            p.text = makeText("TUTORIAL_GUN", visibleWidth() - 117);
            p.text2 = TutorialText::createMapText(50, 468, "TUTORIAL_TOWER_PLACE", "center");
            p.arrows->setPosition(439, 566);
            break;
        case FREEZE_STEP:
            p.text = makeText("TUTORIAL_FREEZE", visibleWidth() - 122);
            p.text2 = TutorialText::createMapText(80, 571, "TUTORIAL_TOWER_PLACE", "left");
            p.arrows->setPosition(300, 678);
            break;
        default:
            p.text = makeText("TUTORIAL_START", visibleWidth() - 75);
            p.text2 = TutorialText::createMapText(82, 304, "TUTORIAL_BASE", "left", true);
            p.arrows->setPosition(240, 168);
            break;
    }
    if (step != START_STEP) {
        auto map = maps::Map::getInstance();
        fitFrame(p, {step == FACTORY_STEP ? map->getFactories().get() : map->getTowers().get(), 2, true});
    }
    // The button and the main text belong to the screen, while the arrows and the second text lie
    // in map coordinates and so go into the map layer.
    addChild(p.button);
    addChild(p.text);
    mapLayer()->addChild(p.arrows);
    mapLayer()->addChild(p.text2);
    // placeUI() starts the gesture for these steps, so the hand is brought up first. The start
    // step has no drag to show.
    if (step != START_STEP) showHand();
    placeUI();
    // The camera moves last, when the frame already has its final position to be revealed.
    if (step == START_STEP) {
        if (auto* zoom = camera()) zoom->moveCenterTop();
    } else {
        revealFrame(*p.arrows);
    }
}

// Can be called again to lay out the current step anew; for the three building steps that also
// starts the hand's gesture from the beginning.
void Tutorial0::placeUI() {
    if (step_ == NO_STEP) return;
    Parts& p = parts(step_);
    if (!p.button || !p.text || !p.text2) return;
    const float o = off(), t = top(), s = hudScale(), w = visibleWidth();
    // The shift moves the map caption and the end of the hand's drag together. With a shift of
    // (10, 0), the gun caption goes to x = 60 and the drag ends at x = 492. The start step ignores
    // it.
    const float dx = p.shift.x, dy = p.shift.y;
    switch (step_) {
        case FACTORY_STEP:
            placeButton(*p.button, o, ab(177, 157) + t, s, s);
            placeText(*p.text, 100 + o, ab(173, 153) + t, w - 100, true);
            // A positive offset pushes the caption left and a negative one is ignored: o = 20
            // gives 278 and o = -20 gives 298, before the shift.
            placeText(*p.text2, 768 - std::max(o, 0.f) - 470 + dx, 723 + dy, 400, true);
            startHand(300, 191 + t, 23 + o, ab(201, 181) + t, 560 + dx, 828 + dy);
            break;
        case GUN_STEP:
            placeButton(*p.button, o, ab(175, 155) + t, s, -s);
            placeText(*p.text, 117 + o, ab(143, 108) + t, w - 117, true);
            TutorialText::placeMapText(*p.text2, 50 + dx, 468 + dy);
            startHand(250, 121 + t, 23 + o, 55 + t, 482 + dx, 576 + dy);
            break;
        case FREEZE_STEP:
            placeButton(*p.button, o, ab(95, 90) + t, s, s);
            placeText(*p.text, 122 + o, 100 + t, w - 122, true);
            TutorialText::placeMapText(*p.text2, 80 + dx, 571 + dy);
            startHand(250, 121 + t, 23 + o, ab(127, 117) + t, 332 + dx, 704 + dy);
            break;
        default:
            placeButton(*p.button, o, ab(740, 790) - t, s, s);
            placeText(*p.text, 75 + o, ab(735, 785) - t, w - 75, true);
            TutorialText::placeMapText(*p.text2, 82, 304, true);
            break;
    }
}

void Tutorial0::showCoinHint(double factoryX, double factoryY) {
    // Leaves step_ at NO_STEP, so placeUI() does nothing while the caption is up. The flags stay
    // as they were, which lets hideCoinHint() return to the step that is due.
    clean();
    // The caption stands 280 left of and 105 above the mine, in a box that ends 30 short of the
    // mine's middle, before the coin: a long text wraps and grows upward instead of running over
    // the coin and past the side of the screen.
    const float x = static_cast<float>(factoryX), y = static_cast<float>(factoryY);
    const float left = std::max(x - COIN_LEFT, TutorialText::mapShift());
    // For x = 500 the box runs from 220 to 470, 250 wide. If the map shift pushes the left edge
    // further right, the box narrows, but not below the minimum width.
    const float width = std::max(x - COIN_GAP - left, COIN_MIN_WIDTH);
    auto text = makeText("TUTORIAL_COIN", width, "right");
    text->setPosition(left, y - COIN_ABOVE);
    TutorialText::adjustHeight(*text);
    mapLayer()->addChild(text);
}

void Tutorial0::hideCoinHint() {
    removeChildren();
    showHint();
}

void Tutorial0::clean() {
    // The check matters because parts() answers an unknown step with the start step's parts.
    if (step_ != NO_STEP) disposeParts(parts(step_));
    step_ = NO_STEP;
    // Runs even when no step is showing, since the coin caption belongs to no set of parts.
    clearLayers();
}

void Tutorial0::changeLang() {
    // Covers all four sets, not just the one on the screen.
    for (auto* p : {&factoryParts_, &gunParts_, &freezeParts_, &startParts_}) TutorialBase::changeLang(*p);
}

void Tutorial0::destroy() {
    clean();
    // clean() disposes of the current step alone; this goes over the other sets too.
    for (auto* p : {&factoryParts_, &gunParts_, &freezeParts_, &startParts_}) disposeParts(*p);
    listen(false);
    destroyHand();
    removeFromParent();
    forgetInstance();
}

}  // namespace td::game::ui::tutorial
