/*
 * Sets a health bar, a label and a wave count in one row and keeps the row's right end at a fixed
 * distance from the screen's visible edge. init() and changeLang() both end in refresh(), which
 * fits the count to its text and calls layOut(), so a new text width moves the whole panel.
 */
#include "td/game/ui/TopRightPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ScreenMetrics.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/ui/GateHpBar.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {
constexpr float kRowGap = 22, kWaveGap = 6, kHeight = 28, kLabelWidth = 70;
}

TopRightPanel::TopRightPanel() : TopRightPanel(ScreenMetrics::current().xOffset) {}

TopRightPanel::TopRightPanel(std::int32_t xOffset) : xOffset_(xOffset) {
    setTouchable(false);
    auto texture = Resources::getTexture(Resources::COMMON_UI, "cornerLine2");
    line_ = platform::NineSliceImage::create(texture, platform::Rect(11, 2, 1, 1));
    line_->setSize(100, kHeight);
    line_->setX(-12);
    hpBar_ = std::make_shared<GateHpBar>();
    waveText_ = TextUtils::createTextField(TextUtils::GAME, 0, 0, 0xFFFFFF, "", 19, kLabelWidth, "left",
                                           "jura", static_cast<int>(kHeight));
    waveText_->setWordWrap(false);
    waveText_->setAutoScale(true);
    waveValue_ = TextUtils::createTextField(TextUtils::GAME, 0, 0, 0xFFFFFF, "0", 19, 200, "left", "jura",
                                            static_cast<int>(kHeight), true);
    waveValue_->setWordWrap(false);
    addChild(line_);
    addChild(hpBar_);
    addChild(waveText_);
    addChild(waveValue_);
    // Comes last, since it leads through refresh() to layOut(), which uses all four children.
    changeLang();
}

TopRightPanel::~TopRightPanel() = default;

void TopRightPanel::init(std::uint32_t maxWave) {
    maxWave_ = maxWave;
    refresh(0);
}

void TopRightPanel::refresh(std::uint32_t curWave) {
    curWave_ = curWave;
    if (!waveValue_) return;
    std::string text = std::to_string(curWave);
    // Wave 3 of 20 reads "3/20"; with a maximum of 0 it is just "3".
    if (maxWave_ != 0) text += "/" + std::to_string(maxWave_);
    // Widened before the text is set, so that the width left from the previous count does not
    // limit the measurement.
    waveValue_->setWidth(200);
    waveValue_->setText(text);
    waveValue_->setWidth(std::max(1.f, std::ceil(waveValue_->textBounds().width)));
    layOut();
}

void TopRightPanel::changeLang() {
    if (!waveText_) return;
    waveText_->setFont(TextUtils::adaptFont("jura"));
    // Back to the full width first, or the new text would be shrunk to the width of the old one.
    waveText_->setWidth(kLabelWidth);
    waveText_->setText(Resources::getText("GAME_WAVE"));
    // Shrunk to fit the label's width, then narrowed to what it shows.
    const float shown = std::ceil(waveText_->textBounds().width);
    waveText_->setWidth(std::clamp(shown, 1.f, kLabelWidth));
    if (hpBar_) hpBar_->changeLang();
    refresh(curWave_);
}

// With a bar of 150, a label of 50, a count of 40 and no offset, the label is at 172, the count at
// 228 and the row is 268 wide. The panel's x is then 768 - 268 - 12 = 488, and the backdrop,
// starting 12 to the left, runs from 476 to 768.
void TopRightPanel::layOut() {
    const float barWidth = hpBar_->barWidth();
    waveText_->setX(barWidth + kRowGap);
    waveValue_->setX(waveText_->x() + waveText_->width() + kWaveGap);
    rowWidth_ = waveValue_->x() + waveValue_->width();
    setX(768.f - static_cast<float>(xOffset_) - rowWidth_ - 12.f);
    line_->setWidth(12.f + rowWidth_ + 12.f);
}

// With the pointers null, a later refresh() only stores the wave and changeLang() returns at once.
void TopRightPanel::destroy() {
    removeChildren();
    if (hpBar_) hpBar_->destroy();
    hpBar_.reset();
    line_.reset();
    waveText_.reset();
    waveValue_.reset();
}

}  // namespace td::game::ui
