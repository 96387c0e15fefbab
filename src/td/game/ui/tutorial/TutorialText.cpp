/*
 * Shows a tutorial caption as a text field over a stretched background image and keeps the two in
 * step. The text is made or changed first, then fitBack measures it and sizes the background, so a
 * change of text, font or width has to end with that call. Battlefield captions take their place
 * and width from the screen offset in BattleHost. After destroy the text pointer is empty and the
 * text methods return without effect.
 */
#include "td/game/ui/tutorial/TutorialText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/maps/Map.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::tutorial {

using utils::TextUtils;

TutorialText::TutorialText(std::uint32_t textType, float x, float y, std::uint32_t color, std::string label,
                           std::uint32_t size, float width, std::string align)
    : label_(std::move(label)) {
    setTouchable(false);
    setPosition(x, y);
    back_ = Resources::getImage(Resources::COMMON_UI, "tutorial/background");
    back_->setSmoothing(false);
    back_->setTouchable(false);
    text_ = TextUtils::createTextField(textType, -3, -2, color, Resources::getText(label_), size, width,
                                       align, "jura");
    text_->setTouchable(false);
    // Shrunk to fit: a word longer than the box takes a smaller font rather than leaving it.
    if (width > 0) {
        text_->setWordWrap(true);
        text_->setAutoScale(true);
    }
    addChild(back_);
    addChild(text_);
    fitBack(MARGIN, false);
}

TutorialText::~TutorialText() = default;

// Grows the measured text box by the margin on each side. With the text at (-3, -2), bounds (0, 0,
// 100, 30) and margin 60, the background stands at (-63, -62) and is 220 by 150.
void TutorialText::fitBack(float margin, bool round) {
    if (!text_ || !back_) return;
    const platform::Rect bounds = text_->textBounds();
    float bx = text_->x() + bounds.x - margin;
    float by = text_->y() + bounds.y - margin;
    float bw = bounds.width + 2 * margin;
    float bh = bounds.height + 2 * margin;
    if (round) {
        bx = std::round(bx);
        by = std::round(by);
        bw = std::round(bw);
        bh = std::round(bh);
    }
    backBounds_ = platform::Rect(bx, by, bw, bh);
    back_->setPosition(bx, by);
    back_->setWidth(bw);
    back_->setHeight(bh);
}

// Moves the caption relative to its current y: a field 70 high goes up by 70 - 35 = 35. A second
// call would move it again, so y has to be set afresh before each one.
void TutorialText::adjustHeight(TutorialText& text) {
    if (!text.text_) return;
    const float h = text.text_->height();
    if (h > ONE_LINE) text.setY(text.y() - (h - ONE_LINE));
}

// An offset of 50 leaves 768 - 100 = 668; a negative one leaves the full 768, and mapShift then
// gives 0.
float TutorialText::mapWidth() {
    const std::int32_t off = BattleHost::get().screenXOffset;
    return off < 0 ? 768.f : 768.f - 2.f * static_cast<float>(off);
}

float TutorialText::mapShift() {
    return static_cast<float>(std::max(BattleHost::get().screenXOffset, 0));
}

std::shared_ptr<TutorialText> TutorialText::createMapText(float x, float y, const std::string& label,
                                                          const std::string& align, bool bottom) {
    const float m = mapShift();
    // With offset 50 and x 20 the caption stands at 70 and is 668 - 20 - 50 = 598 wide.
    auto text = std::make_shared<TutorialText>(TextUtils::GAME, x + m, y, COLOR, label, SIZE,
                                               mapWidth() - x - m, align);
    if (!bottom) adjustHeight(*text);
    maps::Map::getInstance()->getTutorial()->addChild(text);
    return text;
}

void TutorialText::placeMapText(TutorialText& text, float x, float y, bool bottom) {
    const float m = mapShift();
    text.setPosition(x + m, y);
    // The width is set before the height check, since different line breaks can change the height.
    text.setTextWidth(mapWidth() - x - m);
    if (!bottom) adjustHeight(text);
}

void TutorialText::changeLang() {
    if (!text_) return;
    text_->setText(Resources::getText(label_));
    text_->setFont(TextUtils::adaptFont("jura"));
    fitBack(MARGIN, false);
}

void TutorialText::setTextWidth(float width) {
    if (!text_) return;
    text_->setWidth(width);
    fitBack(WIDE_MARGIN, true);
}

void TutorialText::destroy() {
    removeFromParent();
    removeChildren();
    if (text_) text_->dispose();
    text_.reset();
    back_.reset();
}

}  // namespace td::game::ui::tutorial
