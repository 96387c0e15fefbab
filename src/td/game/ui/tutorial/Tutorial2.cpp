/*
 * Walks the player through two mine placements and then a rock. setFactory() and setRock() record
 * progress and call showHint(), which picks the step from that progress; show() then replaces the
 * hint on screen and placeUI() lays it out. Progress outlives clean() and is reset by prepare(),
 * while step_ tells which hint is up.
 */
#include "td/game/ui/tutorial/Tutorial2.h"

#include "platform/display/Image.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::tutorial {

Tutorial2::~Tutorial2() = default;

// Any other value, NO_STEP included, falls through to the first mine's set, so callers that
// dispose or lay out test step_ beforehand.
TutorialBase::Parts& Tutorial2::parts(std::uint32_t step) {
    if (step == FACTORY2_STEP) return factory2Parts_;
    if (step == ROCK_STEP) return rockParts_;
    return factoryParts_;
}

const TutorialBase::Parts& Tutorial2::getParts(std::uint32_t step) const {
    return const_cast<Tutorial2*>(this)->parts(step);
}

// Shows nothing itself; the first hint needs a separate call.
void Tutorial2::prepare() {
    factory_ = 0;
    rock_ = false;
    clean();
}

void Tutorial2::setFactory() {
    ++factory_;
    showHint();
}

// A rock reported early is remembered: with one mine counted the second mine's hint is shown
// again, and once the second is counted the rock step is skipped.
void Tutorial2::setRock() {
    rock_ = true;
    showHint();
}

// Counts of 0, 1 and 2 lead to the first mine, the second mine and the rock; a higher count
// behaves like 2. With two mines and the rock done, the screen is just cleared.
void Tutorial2::showHint() {
    if (factory_ <= 0)
        showFactoryHint();
    else if (factory_ == 1)
        showFactoryHint2();
    else if (rock_)
        clean();
    else
        showRockHint();
}

void Tutorial2::showFactoryHint() {
    show(FACTORY_STEP);
}
void Tutorial2::showFactoryHint2() {
    show(FACTORY2_STEP);
}
void Tutorial2::showRockHint() {
    show(ROCK_STEP);
}

void Tutorial2::show(std::uint32_t step) {
    clean();
    step_ = step;
    Parts& p = parts(step);
    p.button = makeButton();
    if (step == ROCK_STEP) {
        p.text = makeText("TUTORIAL_ROCK", 400, "right");
        p.text2 = TutorialText::createMapText(200, 566, "TUTORIAL_ROCK_PLACE");
        p.arrows = std::make_shared<Arrows>(100.f, 55.f);
        p.arrows->setPosition(434, 666);
    } else {
        p.text = makeText("TUTORIAL_2_FACTORIES", visibleWidth() - 100);
        p.arrows = std::make_shared<Arrows>(110.f, 55.f);
        if (step == FACTORY_STEP) {
            p.text2 = TutorialText::createMapText(180, 590, "TUTORIAL_2_FACTORIES_PLACE");
            p.arrows->setPosition(126, 691);
        } else {
            p.text2 = TutorialText::createMapText(120, 630, "TUTORIAL_2_FACTORIES_PLACE");
            p.arrows->setPosition(76, 728);
        }
    }
    // The frame must already have its written position, as the fit searches for the nearest
    // suitable block from there. Both drops need a 2 by 2 block with all four cells free, on the
    // road for the rock and on the factory layer for a mine.
    auto map = maps::Map::getInstance();
    if (step == ROCK_STEP)
        fitFrame(p, {map->getRoad().get(), 2, true});
    else
        fitFrame(p, {map->getFactories().get(), 2, true});
    addChild(p.button);
    addChild(p.text);
    mapLayer()->addChild(p.arrows);
    // clean() took the hand off the overlay along with the other children, so it is added again
    // before placeUI() starts its path.
    showHand();
    placeUI();
    revealFrame(*p.arrows);
}

void Tutorial2::placeUI() {
    if (step_ == NO_STEP) return;
    Parts& p = parts(step_);
    if (!p.button || !p.text || !p.text2) return;
    const float o = off(), t = top(), s = hudScale(), w = visibleWidth();
    const float dx = p.shift.x, dy = p.shift.y;
    switch (step_) {
        case FACTORY_STEP:
        case FACTORY2_STEP:
            placeButton(*p.button, o, ab(257, 227) + t, s, s);
            placeText(*p.text, 100 + o, ab(255, 225) + t, w - 100, true);
            if (step_ == FACTORY_STEP) {
                TutorialText::placeMapText(*p.text2, 180 + dx, 590 + dy);
                startHand(300, 191 + t, 23 + o, ab(281, 261) + t, 166 + dx, 691 + dy);
            } else {
                TutorialText::placeMapText(*p.text2, 120 + dx, 630 + dy);
                startHand(300, 191 + t, 23 + o, ab(281, 261) + t, 116 + dx, 728 + dy);
            }
            break;
        default:
            placeButton(*p.button, 768 - o, ab(170, 150) + t, s, s, 180);
            // w already has the offset taken off twice, so adding o once leaves the box 100 short
            // of the visible right edge. With o = 40, w is 688, x is 228 and the box ends at 628,
            // against an edge at 728.
            placeText(*p.text, w - 500 + o, ab(140, 120) + t, 400, true);
            TutorialText::placeMapText(*p.text2, 200 + dx, 566 + dy);
            startHand(421, 102 + t, 718 - o, 60 + t, 476 + dx, 691 + dy);
            break;
    }
}

// The parts are disposed of before step_ is reset, since step_ is what finds them.
void Tutorial2::clean() {
    if (step_ != NO_STEP) disposeParts(parts(step_));
    step_ = NO_STEP;
    clearLayers();
}

void Tutorial2::changeLang() {
    for (auto* p : {&factoryParts_, &factory2Parts_, &rockParts_}) TutorialBase::changeLang(*p);
}

// forgetInstance() stays last, as the object may be gone after it.
void Tutorial2::destroy() {
    clean();
    for (auto* p : {&factoryParts_, &factory2Parts_, &rockParts_}) disposeParts(*p);
    destroyHand();
    removeFromParent();
    forgetInstance();
}

}  // namespace td::game::ui::tutorial
