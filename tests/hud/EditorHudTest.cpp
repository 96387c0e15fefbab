// The battle root in the map editor: the HUD's widgets are made and set up for each run, the
// next-wave strip among them, but none of them is shown; the editor's column stands in their
// place.

#include "../app/EditorBattleFixture.h"
#include "td/game/ui/EditorPanel.h"
#include "td/game/ui/GameHud.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/wave/WaveInfo.h"

namespace {

using td::game::ui::GameHud;

class EditorHud : public EditorBattleFixture {
protected:
    // The maker has to be installed before makeMain(), so that the game built there gets a
    // GameHud.
    EditorHud() {
        GameHud::install();
        makeMain();
    }
    // Ends the game while the maker is still set, then clears it, because it is static and would
    // otherwise carry over into other tests.
    ~EditorHud() override {
        endGame();
        td::game::ui::BattleHud::setMaker({});
    }
};

TEST_F(EditorHud, TheHudIsMadeAndSetUpForEachRunButNotShown) {
    ASSERT_TRUE(startFirstLevel());

    auto* hud = dynamic_cast<GameHud*>(game->getHud());
    ASSERT_TRUE(hud);
    const auto strip = hud->getWaveInfo();
    ASSERT_TRUE(strip) << "the next-wave strip is made in the editor too";
    const std::vector<std::shared_ptr<platform::DisplayObject>> widgets = {strip,
                                                                           hud->getResCounter(),
                                                                           hud->getTopRightPanel(),
                                                                           hud->getTowerPanel(),
                                                                           hud->getOtherPanel(),
                                                                           hud->getSpellPanel()};
    // A widget without a parent hangs in no display tree, so it can't be drawn even though it is
    // fully set up.
    for (const auto& w : widgets) EXPECT_FALSE(w->parent()) << "nothing of the HUD is shown in the editor";
    EXPECT_EQ(hud->getZoom()->parent(), game.get()) << "the camera still holds the battlefield";
    EXPECT_EQ(game->getField()->y(), 0) << "the camera, not the battlefield, stands at the start";
    // Half of what the field is higher than the stage: (1024 - 1280) / 2. Were the field moved as
    // well, the shift would count twice.
    EXPECT_EQ(hud->getZoom()->y(), -128);
    EXPECT_EQ(game->editorPanel->parent(), game.get());

    game->restart();
    // The test still holds the first strip, so a new one could not have the same address, and
    // equal pointers prove that it was reused. `hud` is a plain pointer, so the HUD too must
    // outlive the restart.
    EXPECT_EQ(hud->getWaveInfo(), strip) << "a restart sets the same strip up again";
    EXPECT_FALSE(strip->parent());
}

}  // namespace
