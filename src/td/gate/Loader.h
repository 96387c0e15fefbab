#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

class ProgressBar;
namespace platform {
class Tween;
}
namespace td::parser {
class LevelTemplate;
class StoryTemplate;
}  // namespace td::parser
namespace td::game::ui::settings {
class ControlButton;
}

namespace td::gate {

class Story;
class StoryFrame;

// What the transition screen shows while the next screen's assets load: the story picture
// zoomed into view (framed on screens whose width is not the design width), a progress bar,
// and, where the story asks, a resume button the player taps to go on. When it finishes it
// calls its callback once, then clears itself for the next transition.
class Loader : public platform::Sprite {
public:
    static constexpr double ZOOM_DELAY = 0.3;
    static constexpr double ZOOM_TIME = 0.5;
    static constexpr float BAR_Y = 941, BUTTON_Y = 910;

    // Told whether the next screen's assets came in whole enough to build it on.
    using Callback = std::function<void(bool loaded)>;

    // Where the story, its frames, the bar and the button go for a side offset.
    struct Framing {
        bool framed = false;
        float scale = 1, x = 0, y = 0;  // the story's place once zoomed
        float frameW = 0, frameH = 0;   // both frames
        float frameX = 0, frameY = 0;
        float barY = BAR_Y, buttonY = BUTTON_Y;  // tops, centred horizontally
    };
    static Framing framing(std::int32_t xOffset, float barHeight, float buttonHeight);

    Loader();
    ~Loader() override;

    void loadMenu(std::shared_ptr<parser::StoryTemplate> story, bool waiting, Callback callBack);
    void loadLevel(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
                   std::shared_ptr<parser::StoryTemplate> story, bool waiting, Callback callBack);

    // A transition is under way (its callback has not run yet).
    bool isBusy() const { return static_cast<bool>(callBack_); }
    const std::shared_ptr<ProgressBar>& getBar() const { return bar_; }
    const std::shared_ptr<game::ui::settings::ControlButton>& getButton() const { return button_; }

private:
    void begin(bool level, bool waiting, Callback callBack);
    void startLoading(std::uint64_t run);
    void loaded(std::uint64_t run);
    // Where the continue button stands: at its own place, or the nearest one above or below it
    // on the screen that keeps it off the plates of the story's captions.
    platform::Point buttonPlace() const;
    void finish();
    void clear();
    void releaseFrames();

    std::shared_ptr<Story> story_;
    std::shared_ptr<ProgressBar> bar_;
    std::shared_ptr<game::ui::settings::ControlButton> button_;
    std::shared_ptr<StoryFrame> frame_;  // on framed screens only
    std::shared_ptr<platform::Tween> zoom_;
    bool waiting_ = false;
    bool level_ = false;
    bool loaded_ = false;
    Callback callBack_;
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> levelTemplate_;
    std::uint64_t run_ = 0;  // the transition under way; late calls of an earlier one are dropped
    Framing framing_;
    std::weak_ptr<platform::EventDispatcher> lang_;  // where the language listener is
};

}  // namespace td::gate
