// The recipes of the game's sound effects and music tracks, by sound id.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Dsp.h"

namespace soundgen {

using Recipe = std::function<Signal()>;

// Effects: interface sounds, battle sounds, tower shots, machine and spirit sounds.
const std::map<std::string, Recipe>& effectRecipes();

// Music: the menu, campaign and location themes (seamless loops) and the closing phrase.
const std::map<std::string, Recipe>& musicRecipes();

}  // namespace soundgen
