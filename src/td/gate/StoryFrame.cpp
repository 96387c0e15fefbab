#include "td/gate/StoryFrame.h"

#include <cstdint>

#include "IntroImage.h"
#include "StartupBase.h"
#include "td/game/ui/Window.h"

namespace td::gate {

StoryFrame::StoryFrame(const Loader::Framing& framing) {
    setTouchable(false);
    if (!framing.framed) return;
    back_ = std::make_shared<IntroImage>(StartupBase::loaderTitleVisible);
    addChild(back_);
    // The frame goes beneath the story only: the game's frame picture is filled inside, so a
    // second frame over the story would hide it. The story's margin keeps it clear of the rim.
    window_ = std::make_shared<game::ui::Window>(static_cast<std::uint32_t>(framing.frameW),
                                                 static_cast<std::uint32_t>(framing.frameH));
    window_->setPosition(framing.frameX, framing.frameY);
    addChild(window_);
}

StoryFrame::~StoryFrame() = default;

void StoryFrame::release() {
    if (back_) {
        back_->removeFromParent(true);
        back_.reset();
    }
    if (window_) {
        window_->removeFromParent();
        window_->destroy();
        window_.reset();
    }
}

}  // namespace td::gate
