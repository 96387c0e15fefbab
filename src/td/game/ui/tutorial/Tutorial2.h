/*
 * Declares a tutorial whose progress, factory_ and rock_, is kept apart from step_, the hint on
 * screen, so hints can be cleared and rebuilt without losing what the player has done.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "td/game/ui/tutorial/TutorialBase.h"

namespace td::game::ui::tutorial {

// The third level's tutorial: two silver mines, then a rock on the road.
class Tutorial2 : public OneTutorial<Tutorial2> {
public:
    static constexpr std::uint32_t NO_STEP = 0, FACTORY_STEP = 1, FACTORY2_STEP = 2, ROCK_STEP = 3;

    ~Tutorial2() override;

    void prepare();
    void showFactoryHint();
    void showFactoryHint2();
    void showRockHint();
    void setFactory();
    void setRock();
    void placeUI();
    void clean();
    void changeLang();
    void destroy();

    std::uint32_t getStep() const { return step_; }
    std::int32_t getFactory() const { return factory_; }
    bool isRock() const { return rock_; }
    const Parts& getParts(std::uint32_t step) const;

private:
    void showHint();
    void show(std::uint32_t step);
    Parts& parts(std::uint32_t step);

    std::uint32_t step_ = NO_STEP;
    // Mines counted since prepare(); it has no upper limit, and from 2 on the mine hints are over.
    std::int32_t factory_ = 0;
    // May turn true before both mines are counted.
    bool rock_ = false;
    Parts factoryParts_, factory2Parts_, rockParts_;
};

}  // namespace td::game::ui::tutorial
