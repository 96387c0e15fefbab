/*
 * Holds two tutorials that keep no step number: whether their objects exist tells whether a hint
 * is up. The first frames a stretch of road and runs the hand to it; the second puts an arrow and
 * a caption on the map and listens for a new wave to remove them. In both, showing a hint starts
 * with clean(), so repeated calls replace the hint instead of stacking it.
 */
#include "td/game/ui/tutorial/Tutorial3.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/game/wave/WaveManager.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::tutorial {

Tutorial3::~Tutorial3() = default;

void Tutorial3::showMineHint() {
    clean();
    mine_.button = makeButton();
    mine_.text = makeText("TUTORIAL_MINE", 400, "right");
    mine_.arrows = std::make_shared<Arrows>(130.f, 110.f);
    mine_.arrows->setPosition(320, 548);
    mine_.text2 = TutorialText::createMapText(100, 448, "TUTORIAL_MINE_PLACE");
    // With side 4 and solid false, at least 8 of the block's 16 cells must be free, though all 16
    // must lie on the grid.
    fitFrame(mine_, {maps::Map::getInstance()->getRoad().get(), 4, false});
    addChild(mine_.button);
    addChild(mine_.text);
    mapLayer()->addChild(mine_.arrows);
    showHand();
    placeUI();
    revealFrame(*mine_.arrows);
}

void Tutorial3::placeUI() {
    const float o = off(), t = top(), s = hudScale();
    if (mine_.button) placeButton(*mine_.button, 768 - o, ab(253, 223) + t, s, s, 180);
    if (mine_.text) placeText(*mine_.text, visibleWidth() - 500 + o, ab(240, 195) + t, 400, false);
    const float dx = mine_.shift.x, dy = mine_.shift.y;
    if (mine_.text2) TutorialText::placeMapText(*mine_.text2, 100 + dx, 448 + dy);
    // Tied to the button so that a layout call without a hint does not start the hand.
    if (mine_.button) startHand(421, 125 + t, 710 - o, 125 + t, 372 + dx, 567 + dy);
}

void Tutorial3::clean() {
    clearLayers();
    disposeParts(mine_);
}

void Tutorial3::changeLang() {
    TutorialBase::changeLang(mine_);
}

void Tutorial3::destroy() {
    clean();
    destroyHand();
    removeFromParent();
    forgetInstance();
}

Tutorial4::~Tutorial4() = default;

// The early return keeps adding and removing paired. The callback holds a bare this, so listening
// has to end before the object goes; clean() sees to that.
void Tutorial4::listen(bool on) {
    if (on == listening_) return;
    if (on) {
        TowerDispatcher::getInstance()->addEventListener(wave::WaveManager::NEW_WAVE, this,
                                                         [this](platform::Event&) { clean(); });
    } else if (TowerDispatcher::hasInstance()) {
        TowerDispatcher::getInstance()->removeEventListener(wave::WaveManager::NEW_WAVE, this);
    }
    listening_ = on;
}

void Tutorial4::showObjectHint() {
    clean();
    // No member keeps the arrow: it goes when clean() empties the map layer.
    auto arrow = Resources::getImage(Resources::COMMON_UI, "tutorial/downRight");
    arrow->setTouchable(false);
    arrow->setPosition(330, 575);
    mapLayer()->addChild(arrow);
    objHint_ = makeText("TUTORIAL_OBJECT", mapWidth() - 200);
    objHint_->setPosition(200, 538);
    mapLayer()->addChild(objHint_);
    placeUI();
    // Has to follow clean(), which switches listening off.
    listen(true);
}

void Tutorial4::placeUI() {
    if (objHint_) placeText(*objHint_, 200, 538, mapWidth() - 200, true);
}

// Also runs as the new wave callback, so the hint ends itself. The map is tested first because
// mapLayer() goes through its instance.
void Tutorial4::clean() {
    if (maps::Map::hasInstance()) mapLayer()->removeChildren();
    listen(false);
    removeChildren();
    if (objHint_) objHint_->destroy();
    objHint_.reset();
}

void Tutorial4::changeLang() {
    if (objHint_) objHint_->changeLang();
}

// clean() drops the listener before forgetInstance() can release the object.
void Tutorial4::destroy() {
    clean();
    removeFromParent();
    forgetInstance();
}

}  // namespace td::game::ui::tutorial
