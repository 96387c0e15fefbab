/*
 * Shows one of two hints, each made of a HUD highlight with a caption, an arrow frame on the map,
 * a hand path, and a second highlight with caption near the right edge. Both entry points run
 * through show(), which clears the old hint, builds the new one, fits its frame to the cells and
 * leaves positioning to placeUI(). step_ selects the set of objects that placeUI() lays out and
 * clean() disposes of, so it must match what is on screen.
 */
#include "td/game/ui/tutorial/Tutorial1.h"

#include "platform/display/Image.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::tutorial {

Tutorial1::~Tutorial1() = default;

void Tutorial1::showMagicHint() {
    show(MAGIC_STEP);
}
void Tutorial1::showMagicHint2() {
    show(MAGIC2_STEP);
}

void Tutorial1::show(std::uint32_t step) {
    clean();
    step_ = step;
    Parts& p = step == MAGIC2_STEP ? magic2_ : magic_;
    Strip& strip = step == MAGIC2_STEP ? strip2_ : strip_;
    p.button = makeButton();
    p.text = makeText("TUTORIAL_MAGIC", visibleWidth() - 130);
    p.arrows = std::make_shared<Arrows>(130.f, 80.f);
    p.arrows->setPosition(step == MAGIC2_STEP ? 213.f : 401.f, step == MAGIC2_STEP ? 738.f : 563.f);
    p.text2 = step == MAGIC2_STEP ? TutorialText::createMapText(140, 640, "TUTORIAL_TOWER_PLACE")
                                  : TutorialText::createMapText(120, 464, "TUTORIAL_TOWER_PLACE");
    strip.button = makeButton();
    strip.text = makeText("TUTORIAL_SPIRIT", 215, "right");
    // fitFrame() measures from the position set above and stores the move in p.shift, which
    // placeUI() adds to the caption and the hand's drop. A frame moved from (401, 563) to (435,
    // 580) gives (34, 17), so the caption goes from (120, 464) to (154, 481).
    fitFrame(p, {maps::Map::getInstance()->getTowers().get(), 2, true});
    addChild(p.button);
    addChild(p.text);
    addChild(strip.button);
    addChild(strip.text);
    mapLayer()->addChild(p.arrows);
    showHand();
    placeUI();
    // The coarse move comes first because revealFrame() pans on from where the camera is heading.
    if (auto* zoom = camera()) zoom->move(step == MAGIC2_STEP ? 628 : 438);
    revealFrame(*p.arrows);
}

void Tutorial1::placeUI() {
    if (step_ == NO_STEP) return;
    Parts& p = step_ == MAGIC2_STEP ? magic2_ : magic_;
    Strip& strip = step_ == MAGIC2_STEP ? strip2_ : strip_;
    if (!p.button || !p.text || !p.text2 || !strip.button || !strip.text) return;
    const float o = off(), t = top(), s = hudScale();
    placeButton(*p.button, o, ab(95, 88) + t, s, s);
    placeText(*p.text, 130 + o, ab(80, 87) + t, visibleWidth() - 130, false);
    placeButton(*strip.button, 671 - o, 1024 - t, 1, 1, -90);
    // The box starts 215 left of the visible right edge: with an offset of 40 it starts at 513 and
    // would end at 728, so placeText() trims it by the edge margin.
    placeText(*strip.text, 768 - o - 215, 879 - t, 215, false);
    const float dx = p.shift.x, dy = p.shift.y;
    if (step_ == MAGIC2_STEP) {
        TutorialText::placeMapText(*p.text2, 140 + dx, 640 + dy);
        startHand(250, 121 + t, 23 + o, 120 + t, 245 + dx, 758 + dy);
    } else {
        TutorialText::placeMapText(*p.text2, 120 + dx, 464 + dy);
        startHand(250, 121 + t, 23 + o, 120 + t, 459 + dx, 568 + dy);
    }
}

// Leaves both sets empty, so calling it again for the same step does nothing; destroy() relies on
// that.
void Tutorial1::disposeHint(std::uint32_t step) {
    disposeParts(step == MAGIC2_STEP ? magic2_ : magic_);
    Strip& strip = step == MAGIC2_STEP ? strip2_ : strip_;
    if (strip.button) strip.button->removeFromParent();
    if (strip.text) strip.text->destroy();
    strip = Strip{};
}

void Tutorial1::clean() {
    if (step_ != NO_STEP) disposeHint(step_);
    step_ = NO_STEP;
    clearLayers();
}

void Tutorial1::changeLang() {
    TutorialBase::changeLang(magic_);
    TutorialBase::changeLang(magic2_);
    for (auto* strip : {&strip_, &strip2_})
        if (strip->text) strip->text->changeLang();
}

// forgetInstance() comes last: it may release the last reference to this object.
void Tutorial1::destroy() {
    clean();
    disposeHint(MAGIC_STEP);
    disposeHint(MAGIC2_STEP);
    destroyHand();
    removeFromParent();
    forgetInstance();
}

}  // namespace td::game::ui::tutorial
