#pragma once

#include <string>
#include <string_view>

#include "platform/display/Event.h"

namespace td::game {

// A bus event without payload: money updates and the end of the base.
class GameEvent : public platform::Event {
public:
    static constexpr std::string_view UPDATE_SILVER = "updateSilverEvent";
    static constexpr std::string_view UPDATE_GOLD = "updateGoldEvent";
    static constexpr std::string_view UPDATE_RUBY = "updateRubyEvent";
    static constexpr std::string_view GLOBAL_RUBY = "globalRubyEvent";
    static constexpr std::string_view GAME_OVER = "gameOverEvent";
    static constexpr std::string_view WIN = "gameWinEvent";  // declared, never sent

    explicit GameEvent(std::string_view type) : platform::Event(std::string(type)) {}
};

}  // namespace td::game
