#pragma once

#include <cstdint>
#include <memory>

#include "td/game/ui/tutorial/TutorialBase.h"

namespace td::game::ui::tutorial {

// The first level's tutorial: a silver mine, a gun tower, a freeze tower and the play button,
// each step shown until the player has done it, in whatever order the player does them; and the
// first coin of each silver mine pointed out until it is collected.
class Tutorial0 : public OneTutorial<Tutorial0> {
public:
    static constexpr std::uint32_t NO_STEP = 0, FACTORY_STEP = 1, GUN_STEP = 2, FREEZE_STEP = 3,
                                   START_STEP = 4;

    ~Tutorial0() override;

    void prepare();
    void showFactoryHint();
    void showGunHint();
    void showFreezeHint();
    void showStartHint();
    void setFactory();
    void setGun();
    void setFreeze();
    void showCoinHint(double factoryX, double factoryY);
    void hideCoinHint();
    void placeUI();
    void clean();
    void changeLang();
    void destroy();

    std::uint32_t getStep() const { return step_; }
    bool isFactory() const { return factory_; }
    bool isGun() const { return gun_; }
    bool isFreeze() const { return freeze_; }
    bool isStarted() const { return started_; }
    bool isListening() const { return listening_; }
    const Parts& getParts(std::uint32_t step) const;

private:
    // Where the coin caption stands from the mine: its left edge, the gap it leaves before the
    // mine's middle (the coin), how far above, and the narrowest box it takes.
    static constexpr float COIN_LEFT = 280, COIN_GAP = 30, COIN_ABOVE = 105, COIN_MIN_WIDTH = 160;

    void showHint();
    void show(std::uint32_t step);
    void startGame();
    void listen(bool on);
    Parts& parts(std::uint32_t step);

    std::uint32_t step_ = NO_STEP;
    bool factory_ = false, gun_ = false, freeze_ = false, started_ = false;
    bool listening_ = false;
    Parts factoryParts_, gunParts_, freezeParts_, startParts_;
};

}  // namespace td::game::ui::tutorial
