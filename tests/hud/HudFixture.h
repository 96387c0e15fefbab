#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../battle/TowerFixture.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"
#include "platform/text/TextField.h"
#include "td/common/ui/ClickSound.h"
#include "td/common/ui/ToggleButton.h"
#include "td/game/GameEvent.h"
#include "td/game/ui/Hint.h"

namespace td::game::testing {

// The tower world with a stage to touch: the battlefield at the stage's origin and whatever a
// test puts beside it, the tap sounds recorded.
class HudFixture : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        stage = platform::Stage::create(768, 1024);
        common::ui::ClickSound::setPlayer([this](const std::string& id) { sounds.push_back(id); });
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        stage.reset();
        TowerFixture::TearDown();
    }

    void touch(platform::TouchPhase phase, float x, float y, int id = 1) {
        stage->enqueueTouch(id, phase, x, y);
        stage->processTouches();
    }
    // A press at `from`, a move to `to` and the release there.
    void drag(platform::Point from, platform::Point to, int id = 1) {
        touch(platform::TouchPhase::Began, from.x, from.y, id);
        touch(platform::TouchPhase::Moved, to.x, to.y, id);
        touch(platform::TouchPhase::Ended, to.x, to.y, id);
    }

    std::shared_ptr<platform::Stage> stage;
    std::vector<std::string> sounds;
};

}  // namespace td::game::testing
