/*
 * Shows one shared banner that counts itself down. setText() fills it, places it in the battle
 * root and joins the clock, and each unforced hide() takes one step off the counter until the
 * banner leaves both. A new text during the countdown starts it over at full opacity.
 */
#include "td/game/ui/Hint.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/ui/Single.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

std::shared_ptr<Hint> Hint::instance_;

namespace {
constexpr float kMargin = 15;
}

std::shared_ptr<Hint> Hint::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Hint>(ScreenMetrics::current().xOffset);
        utils::Singletons::enrol(&Hint::resetInstance);
    }
    return instance_;
}

void Hint::resetInstance() {
    // The clock was given a pointer to the banner, so it is unregistered before the shared
    // reference goes.
    if (instance_) instance_->leaveClock();
    instance_.reset();
}

Hint::Hint(std::int32_t xOffset) : xOffset_(xOffset) {
    setTouchable(false);
    // Leaves the side offset plus 100 free on both sides: an offset of 64 gives 440.
    textWidth_ = 768.f - 2.f * (static_cast<float>(xOffset_) + 100.f);
    auto texture = Resources::getTexture(Resources::COMMON_UI, "line");
    line_ = platform::NineSliceImage::create(texture, platform::Rect(1, 1, 1, 1));
    text_ = TextUtils::createTextField(TextUtils::GAME, 0, 2, 0xFFFFFF, "", 24, textWidth_, "right", "jura");
    addChild(line_);
    addChild(text_);
}

Hint::~Hint() = default;

void Hint::attach(const std::shared_ptr<platform::Sprite>& root,
                  const std::shared_ptr<platform::DisplayObject>& above) {
    root_ = root;
    above_ = above;
}

void Hint::setText(const std::string& label) {
    if (!text_) return;
    label_ = label;
    counter_ = TIME;
    setAlpha(1);
    layOut();
    std::shared_ptr<platform::Sprite> root = root_.lock();
    if (!root) {
        if (auto main = Main::getInstance()) root = main->getGame();
    }
    if (!root) return;
    if (parent() != root.get()) {
        auto above = above_.lock();
        // Inserting at the index of `above` pushes that object one place up, so the banner lands
        // right beneath it.
        const int index = above && above->parent() == root.get() ? root->getChildIndex(above.get()) : -1;
        auto me = self<Hint>();
        if (index >= 0)
            root->addChildAt(me, index);
        else
            root->addChild(me);
    }
    // Guards against registering twice when a text replaces one still showing.
    if (!shown_) {
        shown_ = true;
        if (auto clock = BattleHost::get().efm) {
            clock_ = clock;
            clock->addFunction(FPS, self<Hint>(), &Hint::tick);
        }
    }
}

void Hint::layOut() {
    text_->setWidth(textWidth_);
    text_->setText(Resources::getText(label_));
    const platform::Rect bounds = text_->textBounds();
    const float width = std::round(bounds.width + 2 * kMargin);
    line_->setHeight(std::round(text_->height() + 4));
    // The origin lies at the banner's right text margin. Text 200 wide gives a width of 230: the
    // line starts at -230 and the text fills -215 to -15.
    line_->setX(-width);
    line_->setWidth(768.f - line_->x() - static_cast<float>(xOffset_));
    text_->setX(-textWidth_ - kMargin);
}

void Hint::hide(bool forced) {
    // The counter is unsigned, so zero is caught before subtracting.
    counter_ = forced || counter_ == 0 ? 0 : counter_ - 1;
    if (counter_ == 0) {
        leaveClock();
        removeFromParent();
        return;
    }
    // Full opacity lasts down to 10; then 9 gives 0.9 and 1 gives 0.1.
    if (counter_ < 10) setAlpha(0.1f * static_cast<float>(counter_));
}

void Hint::leaveClock() {
    if (!shown_) return;
    shown_ = false;
    if (auto clock = clock_.lock()) clock->removeFunction(FPS, this, &Hint::tick);
    clock_.reset();
}

void Hint::changeLang() {
    if (!text_) return;
    text_->setFont(TextUtils::adaptFont("jura"));
    if (!label_.empty()) layOut();
}

void Hint::destroy() {
    leaveClock();
    removeFromParent();
    removeChildren();
    line_.reset();
    text_.reset();
    // Stays last, since this may release the final reference to the object.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::ui
