#pragma once

#include <cstdint>
#include <memory>

#include "td/game/ui/tutorial/TutorialBase.h"

namespace td::game::ui::tutorial {

// The second level's tutorial: when the third and the fifth waves start it shows where to build
// a magic tower and points at the next-wave strip.
class Tutorial1 : public OneTutorial<Tutorial1> {
public:
    static constexpr std::uint32_t NO_STEP = 0, MAGIC_STEP = 1, MAGIC2_STEP = 2;

    ~Tutorial1() override;

    void showMagicHint();
    void showMagicHint2();
    void placeUI();
    void clean();
    void changeLang();
    void destroy();

    std::uint32_t getStep() const { return step_; }
    // The strip's highlight and text of the hint on screen.
    struct Strip {
        std::shared_ptr<platform::Image> button;
        std::shared_ptr<TutorialText> text;
    };
    const Parts& getParts(std::uint32_t step) const { return step == MAGIC2_STEP ? magic2_ : magic_; }
    const Strip& getStrip(std::uint32_t step) const { return step == MAGIC2_STEP ? strip2_ : strip_; }

private:
    void show(std::uint32_t step);
    void disposeHint(std::uint32_t step);

    std::uint32_t step_ = NO_STEP;
    Parts magic_, magic2_;
    Strip strip_, strip2_;
};

}  // namespace td::game::ui::tutorial
