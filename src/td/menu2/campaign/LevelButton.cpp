/*
 * Builds the map's flag buttons from a level template and a skin name, which also decides the
 * extras. The skin "level" brings a small shift and a LevelBorder that pulses from construction
 * until destroy(). ScoreLevelButton passes "passedLevel", so it gets neither and may add a
 * ScorePanel instead, placed by the skin size kept here.
 */
#include "td/menu2/campaign/LevelButton.h"

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/campaign/LevelBorder.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::campaign {

using utils::TextUtils;

LevelButton::LevelButton(std::shared_ptr<parser::LevelTemplate> level, const std::string& image)
    : level_(std::move(level)) {
    auto skin = Resources::getImage(Resources::COMMON_UI, image);
    skinWidth_ = skin->width();
    skinHeight_ = skin->height();
    setUpSkin(skin);
    // The flag point is cut to whole units; without a level the button starts from 0, 0.
    float x = level_ ? static_cast<float>(static_cast<int>(level_->getFlag().getX())) : 0.f;
    float y = level_ ? static_cast<float>(static_cast<int>(level_->getFlag().getY())) : 0.f;
    if (image == "level") {
        x += 2;
        y += 5;
        border_ = std::make_shared<LevelBorder>();
        border_->setPosition(41, 40);
        addChild(border_);
        border_->start();
    }
    setPosition(x, y);
    if (level_ && parser::ConfigParser::getInstance().isEditor()) {
        hasLabel_ = true;
        addChild(TextUtils::createTextField(TextUtils::MENU, 0, 0, 0xFFFFFF,
                                            std::to_string(level_->getMapId()), 14, 0, "left", "jura", 0,
                                            true));
    }
}

LevelButton::~LevelButton() = default;

// The ring is stopped along with the button, so that it leaves the clock even while something
// still holds a reference to it.
void LevelButton::destroy() {
    Button::destroy();
    if (border_) border_->destroy();
}

ScoreLevelButton::ScoreLevelButton(std::shared_ptr<parser::LevelTemplate> level, int score)
    : LevelButton(std::move(level), "passedLevel") {
    // A negative score, the default, means no panel at all, while 0 shows three unlit stars.
    if (score < 0) return;
    score_ = std::make_shared<ScorePanel>(static_cast<std::uint32_t>(score));
    score_->setPosition(static_cast<float>(static_cast<int>((skinWidth_ - score_->width()) / 2.f)),
                        skinHeight_ - 12.f);
    addChild(score_);
}

ScoreLevelButton::~ScoreLevelButton() = default;

ScorePanel::ScorePanel(std::uint32_t stars) : stars_(stars) {
    float x = 0;
    // With 2 stars, images 0 and 1 are lit and image 2 is off; a count above 3 lights all three
    // and adds no more.
    for (std::uint32_t i = 0; i < IMAGE_COUNT; ++i) {
        auto star = Resources::getImage(Resources::COMMON_UI, i < stars ? "starSmall" : "starOff");
        star->setX(x);
        x += star->width();
        addChild(star);
    }
    setTouchable(false);
}

}  // namespace td::menu2::campaign
