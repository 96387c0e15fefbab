/*
 * Paints a health bar as a green rectangle over a full-width red one, to the right of a text
 * label. The label's fitted width decides where the bar starts, so changeLang() moves the bar as
 * well. After destroy() updates and language changes do nothing.
 */
#include "td/game/ui/GateHpBar.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Canvas.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {
constexpr float kGap = 12, kHeight = 28;
}

GateHpBar::GateHpBar() {
    text_ = TextUtils::createTextField(TextUtils::GAME, 0, 0, 0xFFFFFF, Resources::getText("GAME_HP"), 20,
                                       300, "left", "jura", static_cast<int>(kHeight));
    text_->setAutoScale(true);
    text_->setWordWrap(false);
    canvas_ = platform::Canvas::create();
    addChild(text_);
    addChild(canvas_);
    changeLang();
    update(1, 1);
}

GateHpBar::~GateHpBar() = default;

void GateHpBar::update(double hp, double maxHp) {
    if (!canvas_) return;
    // The finite checks come first because a NaN would pass through the clamp. Health 30 of 120
    // gives 0.25, a green part 24.5 wide.
    double part = maxHp > 0 && std::isfinite(hp) && std::isfinite(maxHp) ? hp / maxHp : 0.0;
    part = std::clamp(part, 0.0, 1.0);
    green_ = static_cast<float>(BAR_WIDTH * part);
    canvas_->clear();
    canvas_->beginFill(0xFF0000);
    canvas_->drawRectangle(0, 8, BAR_WIDTH, 12);
    canvas_->endFill();
    if (green_ > 0) {
        canvas_->beginFill(0x00FF00);
        canvas_->drawRectangle(0, 8, green_, 12);
        canvas_->endFill();
    }
}

void GateHpBar::changeLang() {
    if (!text_) return;
    text_->setFont(TextUtils::adaptFont("jura"));
    // Widened again before measuring, or the self-scaling text would be squeezed into the previous
    // label's width. A label 61.3 wide ends up at 62 and the bar starts at 74.
    text_->setWidth(300);
    text_->setText(Resources::getText("GAME_HP"));
    text_->setWidth(std::max(1.f, std::ceil(text_->textBounds().width)));
    layOut();
}

void GateHpBar::layOut() {
    if (text_ && canvas_) canvas_->setX(text_->width() + kGap);
}

float GateHpBar::barWidth() const {
    return text_ ? text_->width() + kGap + BAR_WIDTH : BAR_WIDTH;
}

void GateHpBar::destroy() {
    removeChildren();
    if (canvas_) canvas_->clear();
    canvas_.reset();
    text_.reset();
}

}  // namespace td::game::ui
