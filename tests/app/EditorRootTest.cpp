// The battle root with the config's editor switch on: the editor's button column in the HUD's
// place, the camera at its editor start, no tutorial, a pause menu of its own over the screen
// root, and a restart that keeps the buttons and drops the edits.

#include "EditorBattleFixture.h"
#include "td/common/ui/Button.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MapEditor.h"
#include "td/game/ui/EditorPanel.h"
#include "td/game/ui/settings/Settings.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModMapTemplate.h"

using td::game::maps::Map;
using td::game::maps::MapEditor;

class EditorRootTest : public EditorBattleFixture {
public:
    EditorRootTest() { makeMain(); }
};

TEST_F(EditorRootTest, TheColumnStandsInTheHudsPlaceAndARestartKeepsItsButtonsButNotTheEdits) {
    ASSERT_TRUE(startFirstLevel());

    auto panel = game->editorPanel;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), game.get());
    EXPECT_EQ(panel->x(), 8);
    EXPECT_EQ(panel->y(), 60);
    EXPECT_FALSE(game->hasTutorial());
    EXPECT_EQ(game->getField()->y(), -128);
    const auto buttons = panel->getButtons();
    ASSERT_EQ(buttons.size(), 10u);  // the map id, three layers, one route, five tools

    auto map = Map::getInstance();
    map->showBusyCells();
    map->getEditor()->editCell(1);
    map->getEditor()->editCell(2);
    EXPECT_NE(*map->getEditor()->getModMapTemplate()->getBusyCells(), *map->getMapTemplate()->getBusyCells());

    game->restart();
    EXPECT_EQ(game->editorPanel, panel);
    EXPECT_EQ(panel->getButtons(), buttons);
    EXPECT_EQ(*map->getEditor()->getModMapTemplate()->getBusyCells(), *map->getMapTemplate()->getBusyCells());
    EXPECT_EQ(map->getEditor()->getLayerIndex(), MapEditor::BUSY_INDEX);

    panel->exit();
    ASSERT_TRUE(panel->getSettings());
    EXPECT_EQ(panel->getSettings()->parent(), main.get()) << "over the screen root";
    EXPECT_FALSE(game->isPaused()) << "the battle root is not the pause menu's parent";
}
