/*
 * Builds the next-wave strip from a caption, a row of enemy buttons and a line behind them. The
 * buttons are made once, one for each enemy kind of the level, and init only attaches those the
 * coming wave needs, after counting its ids. Each new wave event runs init again; the first call
 * is left to the owner, as the constructor attaches no icons. Caption, counts and layout follow in
 * that order because layOut measures the other two.
 */
#include "td/game/ui/wave/WaveInfo.h"

#include <algorithm>
#include <cmath>

#include "ScreenMetrics.h"
#include "platform/display/NineSliceImage.h"
#include "platform/log/Log.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/ui/wave/MobButton.h"
#include "td/game/wave/WaveManager.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::wave {

using utils::TextUtils;

namespace {
constexpr float kHeight = 28, kTextWidth = 300, kMobGap = 6, kTextGap = 12;
}

WaveInfo::WaveInfo()
    : WaveInfo(game::wave::WaveManager::getInstance(), mobs::MobUtils::getLevelMobs(),
               ScreenMetrics::current().xOffset) {}

WaveInfo::WaveInfo(game::wave::WaveManager& waves, std::vector<std::uint32_t> mobIds, std::int32_t xOffset)
    : waves_(waves), mobIds_(std::move(mobIds)), xOffset_(xOffset) {
    auto texture = Resources::getTexture(Resources::COMMON_UI, "cornerLine2");
    line_ = platform::NineSliceImage::create(texture, platform::Rect(11, 2, 1, 1));
    line_->setSize(100, kHeight);
    line_->setX(-12);
    line_->setTouchable(false);
    text_ = TextUtils::createTextField(TextUtils::GAME, 0, 0, 0xFFFFFF, "", 20, kTextWidth, "left", "jura",
                                       static_cast<int>(kHeight));
    text_->setAutoScale(true);
    text_->setWordWrap(false);
    text_->setTouchable(false);
    mobGroup_ = platform::Sprite::create();
    mobGroup_->setY(-7);
    addChild(line_);
    addChild(text_);
    addChild(mobGroup_);
    for (std::uint32_t id : mobIds_) buttons_.push_back(std::make_shared<MobButton>(id));
    // Kept parallel to mobIds_ and buttons_: the same index means the same enemy kind in all
    // three.
    nextIds_.assign(mobIds_.size(), 0);
    listening_ = true;
    // The closure holds a bare this, so the listener has to be removed before the strip goes;
    // destroy does it, or else the destructor.
    TowerDispatcher::getInstance()->addEventListener(game::wave::WaveManager::NEW_WAVE, this,
                                                     [this](platform::Event&) { init(); });
}

WaveInfo::~WaveInfo() {
    if (listening_)
        TowerDispatcher::getInstance()->removeEventListener(game::wave::WaveManager::NEW_WAVE, this);
}

void WaveInfo::init() {
    if (!text_) return;
    const std::vector<std::uint32_t> next = waves_.getNextIds();
    setVisible(!next.empty());
    setTouchable(!next.empty());
    setCaption();
    mobGroup_->removeChildren();
    std::fill(nextIds_.begin(), nextIds_.end(), 0);
    for (std::uint32_t id : next) {
        auto it = std::find(mobIds_.begin(), mobIds_.end(), id);
        if (it == mobIds_.end()) {
            // Not among the level's enemies: it has no icon to count on.
            platform::log::warn("battle", "the next wave brings enemy kind " + std::to_string(id) +
                                              ", which the level's enemy list lacks; it has no icon");
            continue;
        }
        // With mobIds_ {2, 5, 7} and next ids {5, 2, 5} the counts become {1, 2, 0}, so the icons
        // of 2 and 5 are shown and that of 7 stays out.
        ++nextIds_[static_cast<std::size_t>(it - mobIds_.begin())];
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (nextIds_[i] == 0) continue;
        buttons_[i]->init(nextIds_[i]);
        mobGroup_->addChild(buttons_[i]);
    }
    layOut();
}

void WaveInfo::setCaption() {
    // Opened to the full width before measuring, or the narrower width left by the previous
    // caption would shrink the new text. The field is then cut to the text: 140.2 becomes 141, and
    // an empty text still gets 1.
    text_->setWidth(kTextWidth);
    text_->setText(Resources::getText(waves_.getRemainingWaves() == 1 ? "GAME_LAST_WAVE" : "GAME_NEXT_WAVE"));
    text_->setWidth(std::clamp(std::ceil(text_->textBounds().width), 1.f, kTextWidth));
}

// With a caption 141 wide and two icons of 42, x ends at 96 and the icons take 90. The group
// starts at 153 and ends at 243, the line is 267 wide, and at offset 0 the strip stands at 513. As
// the line begins at -12, its right end falls on 768 less the offset.
void WaveInfo::layOut() {
    float x = 0;
    for (const auto& child : mobGroup_->children()) {
        child->setPosition(x, 0);
        x += std::max(MobButton::AREA, child->width()) + kMobGap;
    }
    const float mobsWidth = x > 0 ? x - kMobGap : 0;
    mobGroup_->setX(text_->width() + kTextGap);
    const float groupWidth = mobGroup_->x() + mobsWidth;
    line_->setWidth(groupWidth + 24);
    setX(768.f - static_cast<float>(xOffset_) - line_->width() + 12.f);
}

std::vector<std::shared_ptr<MobButton>> WaveInfo::shownButtons() const {
    std::vector<std::shared_ptr<MobButton>> out;
    if (!mobGroup_) return out;
    // Being attached to the group is the mark of a shown button, as init detaches them all before
    // adding those it needs.
    for (const auto& b : buttons_)
        if (b->parent() == mobGroup_.get()) out.push_back(b);
    return out;
}

void WaveInfo::changeLang() {
    if (!text_) return;
    text_->setFont(TextUtils::adaptFont("jura"));
    setCaption();
    layOut();
}

void WaveInfo::destroy() {
    if (listening_)
        TowerDispatcher::getInstance()->removeEventListener(game::wave::WaveManager::NEW_WAVE, this);
    // Tells the destructor that the listener is already gone. With text_ empty, later calls of
    // init and changeLang return at once.
    listening_ = false;
    removeChildren();
    if (mobGroup_) mobGroup_->removeChildren();
    for (const auto& b : buttons_) b->destroy();
    buttons_.clear();
    nextIds_.clear();
    line_.reset();
    text_.reset();
    mobGroup_.reset();
}

}  // namespace td::game::ui::wave
