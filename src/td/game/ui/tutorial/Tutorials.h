#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Rect.h"

namespace platform {
class DisplayObject;
class Sprite;
}  // namespace platform

namespace td::game::ui::tutorial {

// The level tutorials as the battle root sees them: one of the first five levels of the first
// location runs the tutorial of its level id. The set-up also wires the battle to it: the
// placement layers' and the silver mines' hooks, and the waves that the second level's
// tutorial follows (granting the magic tower's price at waves 3 and 5). Everything goes with
// destroy, so a battle left half-way leaves no hook or listener behind.
class Tutorials {
public:
    static constexpr std::uint32_t LEVELS = 5;
    static constexpr std::uint32_t MAGIC_WAVE = 3, MAGIC2_WAVE = 5;

    // After the HUD and the waves of a run are set up: the tutorial's own set-up calls, then
    // its overlay on top of `root`. A restart calls it again on the same tutorial.
    static void setUp(platform::Sprite& root, std::uint32_t levelId);
    // Whether a tutorial is on screen.
    static bool isActive();
    // The level id whose tutorial runs.
    static std::optional<std::uint32_t> running() { return level_; }
    // Where the texts of the captions on screen stand (beside the HUD and on the battlefield),
    // in the space of `space`: what a banner must leave readable.
    static std::vector<platform::Rect> captionTexts(const platform::DisplayObject& space);
    // Lays out again (the battle root's layout pass).
    static void placeUI();
    static void changeLang();
    // A wave has started (the number of waves started so far).
    static void newWave(std::uint32_t waveNumber);
    static void destroy();

private:
    static void installHooks();
    static void removeHooks();

    static std::optional<std::uint32_t> level_;
};

}  // namespace td::game::ui::tutorial
