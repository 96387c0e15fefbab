#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "td/gate/Loader.h"

class IntroImage;
namespace td::game::ui {
class Window;
}

namespace td::gate {

// What a story picture stands in on a screen whose width is not the design width: the start-up
// picture behind everything and a window frame beneath the story, placed as the transition
// screen places them. Empty on a screen of the design width.
class StoryFrame : public platform::Sprite {
public:
    explicit StoryFrame(const Loader::Framing& framing);
    ~StoryFrame() override;

    // Takes the pictures down and releases them.
    void release();

    const std::shared_ptr<IntroImage>& getBack() const { return back_; }
    const std::shared_ptr<game::ui::Window>& getWindow() const { return window_; }

private:
    std::shared_ptr<IntroImage> back_;
    std::shared_ptr<game::ui::Window> window_;
};

}  // namespace td::gate
