#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Event.h"
#include "td/parser/LevelTemplate.h"

namespace td::menu2::campaign {

// The start or the end of a level, on the bus: the location, the level template (its mode
// already selected) and, at the end, whether it was won.
class LevelEvent : public platform::Event {
public:
    static constexpr std::string_view START_GAME = "startGameEvent";
    static constexpr std::string_view END_GAME = "endGameEvent";

    LevelEvent(std::string_view type, std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
               bool win = false)
        : platform::Event(std::string(type)), locId_(locId), level_(std::move(level)), win_(win) {}

    std::uint32_t getLocId() const { return locId_; }
    const std::shared_ptr<parser::LevelTemplate>& getLevel() const { return level_; }
    bool isWin() const { return win_; }

private:
    std::uint32_t locId_;
    std::shared_ptr<parser::LevelTemplate> level_;
    bool win_;
};

}  // namespace td::menu2::campaign
