/*
 * Gives the rest of the game compile-time names for the ids held in SoundIds, so that a misspelt
 * sound fails to build instead of being looked up by a wrong string at run time. Each constant is
 * a view of the matching SoundIds member and repeats no id text here, so an id changed there
 * reaches the users of these names on the next build, while a member renamed there stops this
 * header from compiling until its line follows.
 */
#pragma once

#include <string_view>

#include "td/SoundIds.h"

namespace td {

// The ids of the game's named effects and music tracks, from the sound generator's list.
class Sounds {
public:
    // A constexpr view can only refer to characters with static storage, so a copy of it may be
    // kept for the whole run. Pass its length along with data(), since a string_view does not
    // promise a terminating null.
    static constexpr std::string_view CLICK = SoundIds::click;
    static constexpr std::string_view NOCLICK = SoundIds::noclick;
    static constexpr std::string_view ACHIEV = SoundIds::achiev;
    static constexpr std::string_view MENU = SoundIds::menu;
    static constexpr std::string_view CAMPAIGN = SoundIds::campaign;
    static constexpr std::string_view END_ACTION = SoundIds::endAction;
    static constexpr std::string_view BUILDING = SoundIds::building;
    static constexpr std::string_view UPGRADE = SoundIds::upgrade;
    static constexpr std::string_view EXP = SoundIds::exp;
    // Written as one word, unlike the other names, which put an underscore where the SoundIds
    // member has a capital (endAction gives END_ACTION); a search for MINE_SET will not find it.
    static constexpr std::string_view MINESET = SoundIds::mineSet;
    static constexpr std::string_view ANIMAL_DIED = SoundIds::animalDied;
    static constexpr std::string_view TOWER_AURA = SoundIds::towerAura;
    static constexpr std::string_view TOWER_CLOSE = SoundIds::towerClose;
    static constexpr std::string_view TOWER_OPEN = SoundIds::towerOpen;
    static constexpr std::string_view TOWER_SELL = SoundIds::towerSell;
    static constexpr std::string_view FACT_COIN = SoundIds::factCoin;
    static constexpr std::string_view FACT_COLLECT = SoundIds::factCollect;
    static constexpr std::string_view RUBY_DROP = SoundIds::rubyDrop;
    static constexpr std::string_view RUBY_COLLECT = SoundIds::rubyCollect;
    static constexpr std::string_view GOLD_DROP = SoundIds::goldDrop;
    static constexpr std::string_view GOLD_COLLECT = SoundIds::goldCollect;
    static constexpr std::string_view RAY = SoundIds::ray;
    static constexpr std::string_view GATE_HIT = SoundIds::gateHit;
    static constexpr std::string_view GATE_CRASH = SoundIds::gateCrash;
    static constexpr std::string_view ROCK_HIT = SoundIds::rockHit;
    static constexpr std::string_view ROCK_CRASH = SoundIds::rockCrash;
    static constexpr std::string_view WAVE = SoundIds::wave;
    static constexpr std::string_view WIN = SoundIds::win;
    static constexpr std::string_view FAIL = SoundIds::fail;
    static constexpr std::string_view SPEED_UP = SoundIds::speedUp;
    static constexpr std::string_view SPEED_DOWN = SoundIds::speedDown;
};

}  // namespace td
