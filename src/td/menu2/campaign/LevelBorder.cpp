/*
 * Steps the scale of a ring image from a frame function that start() registers and destroy()
 * removes, both with the same rate and method. The clock is held weakly, and the destructor calls
 * destroy() so that no callback keeps pointing at a dead ring.
 */
#include "td/menu2/campaign/LevelBorder.h"

#include "Main.h"
#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/utils/EnterFrameManager.h"

namespace td::menu2::campaign {

LevelBorder::LevelBorder() {
    addChild(Resources::getCenterImage(Resources::COMMON_UI, Resources::levelBorder));
    setTouchable(false);
}

LevelBorder::~LevelBorder() {
    destroy();
}

void LevelBorder::start() {
    shrinking_ = true;
    counter_ = PULSE_TIME;
    auto main = Main::getInstance();
    auto efm = main ? main->getEfm() : nullptr;
    if (!efm) return;
    efm->addFunction(PULSE_FPS, this, &LevelBorder::pulse);
    clock_ = efm;
}

void LevelBorder::destroy() {
    if (auto efm = clock_.lock()) efm->removeFunction(PULSE_FPS, this, &LevelBorder::pulse);
    clock_.reset();
}

void LevelBorder::pulse() {
    // The scale is set before the count moves: counter 5 gives 0.975 and the sixth step, at
    // counter 0, gives 0.95, so a full cycle takes ten steps.
    setScale(0.95f + 0.005f * static_cast<float>(counter_));
    counter_ += shrinking_ ? -1 : 1;
    if (counter_ <= 0) shrinking_ = false;
    if (counter_ >= PULSE_TIME) shrinking_ = true;
}

}  // namespace td::menu2::campaign
