#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/maps/Coordinate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/StoryTemplate.h"

namespace td::parser {

// One level of a location: a map, the flag position on the campaign map, optional opening and
// closing stories, and its modes (position 0 normal, position 1 survival) with the selected one.
class LevelTemplate {
public:
    LevelTemplate(uint32_t id, uint32_t mapId, game::maps::Coordinate flag)
        : id_(id), mapId_(mapId), flag_(flag) {}

    void addMode(std::shared_ptr<ModeTemplate> mode) { modes_.push_back(std::move(mode)); }
    void setStoryStart(std::shared_ptr<StoryTemplate> story) { storyStart_ = std::move(story); }
    void setStoryEnd(std::shared_ptr<StoryTemplate> story) { storyEnd_ = std::move(story); }

    uint32_t getId() const { return id_; }
    uint32_t getMapId() const { return mapId_; }
    const game::maps::Coordinate& getFlag() const { return flag_; }
    const std::shared_ptr<StoryTemplate>& getStoryStart() const { return storyStart_; }
    const std::shared_ptr<StoryTemplate>& getStoryEnd() const { return storyEnd_; }
    const std::vector<std::shared_ptr<ModeTemplate>>& getModes() const { return modes_; }

    // Selects the first mode with this id, or position 0 when none has it.
    void selectMode(uint32_t modeId);
    // The selected mode; none only for a level without modes.
    std::shared_ptr<ModeTemplate> getMode() const;
    uint32_t getSelectedMode() const { return selectedMode_; }
    bool isSurvival() const { return selectedMode_ == 1; }

private:
    uint32_t id_;
    uint32_t mapId_;
    game::maps::Coordinate flag_;
    std::shared_ptr<StoryTemplate> storyStart_;
    std::shared_ptr<StoryTemplate> storyEnd_;
    std::vector<std::shared_ptr<ModeTemplate>> modes_;
    uint32_t selectedMode_ = 0;
};

}  // namespace td::parser
