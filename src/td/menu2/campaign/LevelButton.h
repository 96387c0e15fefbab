#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::menu2::campaign {

class LevelBorder;
class ScorePanel;

// A level's flag on the campaign map, at the level's flag point of the location picture. The
// next level to play ("level") is set 2 right and 5 down and carries the pulsing ring.
class LevelButton : public common::ui::Button {
public:
    explicit LevelButton(std::shared_ptr<parser::LevelTemplate> level, const std::string& image = "level");
    ~LevelButton() override;

    const std::shared_ptr<parser::LevelTemplate>& getLevel() const { return level_; }
    const std::shared_ptr<LevelBorder>& getBorder() const { return border_; }
    bool hasMapLabel() const { return hasLabel_; }
    void destroy() override;

protected:
    std::shared_ptr<parser::LevelTemplate> level_;
    std::shared_ptr<LevelBorder> border_;
    float skinWidth_ = 0, skinHeight_ = 0;

private:
    bool hasLabel_ = false;
};

// A won level's flag with the stars earned under it.
class ScoreLevelButton : public LevelButton {
public:
    ScoreLevelButton(std::shared_ptr<parser::LevelTemplate> level, int score = -1);
    ~ScoreLevelButton() override;
    const std::shared_ptr<ScorePanel>& getScore() const { return score_; }

private:
    std::shared_ptr<ScorePanel> score_;
};

// Three stars in a row: the earned ones lit, the others off.
class ScorePanel : public platform::Sprite {
public:
    static constexpr std::uint32_t IMAGE_COUNT = 3;
    explicit ScorePanel(std::uint32_t stars);
    std::uint32_t getStars() const { return stars_; }

private:
    std::uint32_t stars_;
};

}  // namespace td::menu2::campaign
