#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class DisplayObject;
}
namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui {

class Single;

// The battle's HUD as the battle root sees it: the camera layer with the battlefield, the
// resource counter, the next-wave panel, the top-right panel, the tower, other and spell
// panels and the editor strip. The battle root makes one through the installed maker in
// createFields and calls it at the fixed points of every run; the panels themselves live with
// the HUD. Without a maker the battlefield stands directly in the battle root at the camera's
// start.
class BattleHud {
public:
    virtual ~BattleHud() = default;
    // Once per battle: makes the widgets and adds them to the battle root, the camera layer
    // (holding `field`, the battlefield) lowest.
    virtual void create(Single& game, const std::shared_ptr<platform::DisplayObject>& field) = 0;
    // Every run, after the battlefield is set up: `cameraY` is the camera's start.
    virtual void init(Single& game, std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                      float cameraY) = 0;
    // Places the widgets for the screen's offsets.
    virtual void place(Single& game) = 0;
    // A wave has started (its number), or the counter goes back (0).
    virtual void refreshWave(std::uint32_t wave) = 0;
    // The end of a run: the tower and spell panels stop; `all` stops every widget (the run is
    // left or restarted).
    virtual void stop(bool all) = 0;
    // The battle beneath a window: the panels stop taking touches.
    virtual void setTouchable(bool on) = 0;
    virtual void changeLang() = 0;
    virtual void destroy() = 0;

    using Maker = std::function<std::unique_ptr<BattleHud>()>;
    // The maker the battle root uses; none until the HUD installs one.
    static const Maker& maker();
    static void setMaker(Maker maker);
};

}  // namespace td::game::ui
