// The battle root in the map editor: the HUD's widgets are made and set up for each run, the
// next-wave strip among them, but none of them is shown; the editor's column stands in their
// place.

#include "../app/AppFixture.h"
#include "td/game/ui/EditorPanel.h"
#include "td/game/ui/GameHud.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/wave/WaveInfo.h"
#include "td/parser/LocationTemplate.h"

namespace {

using td::game::ui::GameHud;
using td::game::ui::Single;

class EditorHud : public AppFixture {
protected:
    EditorHud() {
        td::parser::ConfigParser::useEmbeddedDocument();
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance().setEditor(true);
        GameHud::install();
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
    }
    ~EditorHud() override {
        if (game) {
            game->stop();
            game->destroy();
        }
        td::game::ui::BattleHud::setMaker({});
    }

    std::shared_ptr<Main> main;
    std::shared_ptr<Single> game;
};

TEST_F(EditorHud, TheHudIsMadeAndSetUpForEachRunButNotShown) {
    auto level = td::parser::ConfigParser::getInstance().getLocations()[0]->getLevel(0, 0);
    ASSERT_TRUE(level);
    game = std::make_shared<Single>();
    game->createFields();
    game->initialize(0, level);
    main->addChild(game);
    game->start();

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
    for (const auto& w : widgets) EXPECT_FALSE(w->parent()) << "nothing of the HUD is shown in the editor";
    EXPECT_EQ(hud->getZoom()->parent(), game.get()) << "the camera still holds the battlefield";
    EXPECT_EQ(game->getField()->y(), 0) << "the camera, not the battlefield, stands at the start";
    EXPECT_EQ(hud->getZoom()->y(), -128);
    EXPECT_EQ(game->editorPanel->parent(), game.get());

    game->restart();
    EXPECT_EQ(hud->getWaveInfo(), strip) << "a restart sets the same strip up again";
    EXPECT_FALSE(strip->parent());
}

}  // namespace
