#pragma once

#include <string_view>

namespace td {

// The ids of the game's named effects and music tracks.
class Sounds {
public:
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view NOCLICK = "noclick";
    static constexpr std::string_view ACHIEV = "achiev";
    static constexpr std::string_view MENU = "menu";
    static constexpr std::string_view CAMPAIGN = "campaign";
    static constexpr std::string_view END_ACTION = "endAction";
    static constexpr std::string_view BUILDING = "building";
    static constexpr std::string_view UPGRADE = "upgrade";
    static constexpr std::string_view EXP = "exp";
    static constexpr std::string_view MINESET = "mineSet";
    static constexpr std::string_view ANIMAL_DIED = "animalDied";
    static constexpr std::string_view TOWER_AURA = "towerAura";
    static constexpr std::string_view TOWER_CLOSE = "towerClose";
    static constexpr std::string_view TOWER_OPEN = "towerOpen";
    static constexpr std::string_view TOWER_SELL = "towerSell";
    static constexpr std::string_view FACT_COIN = "factCoin";
    static constexpr std::string_view FACT_COLLECT = "factCollect";
    static constexpr std::string_view RUBY_DROP = "rubyDrop";
    static constexpr std::string_view RUBY_COLLECT = "rubyCollect";
    static constexpr std::string_view GOLD_DROP = "goldDrop";
    static constexpr std::string_view GOLD_COLLECT = "goldCollect";
    static constexpr std::string_view RAY = "ray";
    static constexpr std::string_view GATE_HIT = "gateHit";
    static constexpr std::string_view GATE_CRASH = "gateCrash";
    static constexpr std::string_view ROCK_HIT = "rockHit";
    static constexpr std::string_view ROCK_CRASH = "rockCrash";
    static constexpr std::string_view WAVE = "wave";
    static constexpr std::string_view WIN = "win";
    static constexpr std::string_view FAIL = "fail";
    static constexpr std::string_view SPEED_UP = "speedUp";
    static constexpr std::string_view SPEED_DOWN = "speedDown";
};

}  // namespace td
