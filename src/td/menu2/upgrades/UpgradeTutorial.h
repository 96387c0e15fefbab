#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::menu2::upgrades {

// The pointer that leads a new player to the upgrades page: an arrow at the shell's upgrades
// button and a short caption above the button row. It takes no touches. One for the whole run:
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
    void changeLang();
    void destroy();

    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::Image>& getArrow() const { return arrow_; }
    const std::shared_ptr<platform::NineSliceImage>& getBack() const { return back_; }

private:
    static std::shared_ptr<UpgradeTutorial> instance_;

    std::shared_ptr<platform::Image> arrow_;
    std::shared_ptr<platform::NineSliceImage> back_;
    std::shared_ptr<platform::TextField> text_;
};

}  // namespace td::menu2::upgrades
