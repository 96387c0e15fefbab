#pragma once

#include <cstddef>

namespace td::utils {

// The list of the game's process-wide objects that are alive, in the order they were made,
// each by the function that drops it. A singleton enrols its reset when its getInstance()
// makes it; a static table or hook enrols its clearing when it is first filled or set. The
// owner of the process-wide objects (ProcessObjects) runs the list backwards when it ends, so
// what was made last, and may lean on what came before it, goes first.
//
// It lives in the lowest game library so that every library above can take part without the
// owner knowing them; nothing here includes anything of the game.
class Singletons {
public:
    using Teardown = void (*)();

    // Puts `teardown` last in the list; one already listed moves there, so each teardown runs
    // once and a thing made again takes its new place in the order. A teardown that reaches
    // its own table while clearing it is not listed again by that.
    static void enrol(Teardown teardown);
    // Runs the listed teardowns, the last enrolled first, until the list is empty (a teardown
    // that makes something again enrols it and it goes too). Returns how many ran.
    static std::size_t tearDownAll();

    static bool isEnrolled(Teardown teardown);
    static std::size_t size();
};

}  // namespace td::utils
