#pragma once

#include <memory>

#include "td/game/BattleHost.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game {

// Registers member steps of battle objects on the game clock of the battle host, as game time.
// A step of an object that has gone does nothing; without a clock nothing is registered.
class GameClock {
public:
    template <class T, class Base>
    static void add(double rate, const std::shared_ptr<T>& object, void (Base::*method)()) {
        auto* clock = BattleHost::clock();
        if (!clock || !object) return;
        std::shared_ptr<Base> base = object;
        clock->addFunction(rate, base, method);
    }
    template <class Base>
    static void remove(double rate, const Base* object, void (Base::*method)()) {
        auto* clock = BattleHost::clock();
        if (!clock) return;
        clock->removeFunction(rate, object, method);
    }
};

}  // namespace td::game
