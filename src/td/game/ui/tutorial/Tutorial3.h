#pragma once

#include <memory>

#include "td/game/ui/tutorial/TutorialBase.h"

namespace td::game::ui::tutorial {

// The fourth level's tutorial: how to set the mine field on the road.
class Tutorial3 : public OneTutorial<Tutorial3> {
public:
    ~Tutorial3() override;

    void showMineHint();
    void placeUI();
    void clean();
    void changeLang();
    void destroy();

    const Parts& getParts() const { return mine_; }

private:
    Parts mine_;
};

// The fifth level's tutorial: a map object pointed out until the first wave starts.
class Tutorial4 : public OneTutorial<Tutorial4> {
public:
    ~Tutorial4() override;

    void showObjectHint();
    void placeUI();
    void clean();
    void changeLang();
    void destroy();

    const std::shared_ptr<TutorialText>& getObjHint() const { return objHint_; }
    bool isListening() const { return listening_; }

private:
    void listen(bool on);

    std::shared_ptr<TutorialText> objHint_;
    bool listening_ = false;
};

}  // namespace td::game::ui::tutorial
