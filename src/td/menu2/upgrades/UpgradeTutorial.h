#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
}  // namespace platform
namespace td::game::ui::tutorial {
class TutorialText;
}

namespace td::menu2::upgrades {

// The pointer that leads a new player to the upgrades page: an arrow at the shell's upgrades
// button and a tutorial caption above the button row. It takes no touches. One for the whole run:
// the shell takes it off the screen without destroying it.
class UpgradeTutorial : public platform::Sprite {
public:
    UpgradeTutorial();
    ~UpgradeTutorial() override;

    static std::shared_ptr<UpgradeTutorial> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    // Places the caption and the arrow where they belong, whatever was done to them before.
    void placeUI();
    // Moves the arrow so that its tip lies on (x, y) of the pointer's own space.
    void aimAt(float x, float y);
    // Where the arrow's tip lies, in the pointer's own space.
    float tipX() const;
    float tipY() const;
    void changeLang();
    void destroy();

    const std::shared_ptr<game::ui::tutorial::TutorialText>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getArrow() const { return arrow_; }

private:
    static std::shared_ptr<UpgradeTutorial> instance_;

    std::shared_ptr<platform::Image> arrow_;
    std::shared_ptr<game::ui::tutorial::TutorialText> text_;
};

}  // namespace td::menu2::upgrades
