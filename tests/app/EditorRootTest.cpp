// The battle root with the config's editor switch on: the editor's button column in the HUD's
// place, the camera at its editor start, no tutorial, a pause menu of its own over the screen
// root whose buttons restart and leave the battle, and a restart that keeps the buttons and drops
// the edits.

#include "EditorBattleFixture.h"
#include "td/common/ui/Button.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MapEditor.h"
#include "td/game/ui/EditorPanel.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/ui/settings/Settings.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModMapTemplate.h"

using td::game::maps::Map;
using td::game::maps::MapEditor;

// The battle root goes under `main`, so the screen root is made in the constructor, before a test
// body can call startFirstLevel, which uses `main` without checking it.
class EditorRootTest : public EditorBattleFixture {
public:
    EditorRootTest() { makeMain(); }
};

// Runs in one pass: the state right after the start, an edit, a restart, then the pause menu. The
// later checks lean on the earlier steps, since the restart can only be seen to drop edits that
// were really made.
TEST_F(EditorRootTest, TheColumnStandsInTheHudsPlaceAndARestartKeepsItsButtonsButNotTheEdits) {
    ASSERT_TRUE(startFirstLevel());

    auto panel = game->editorPanel;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), game.get());
    EXPECT_EQ(panel->x(), 8);
    EXPECT_EQ(panel->y(), 60);
    EXPECT_FALSE(game->hasTutorial());
    EXPECT_EQ(game->getField()->y(), -128);
    // This is a copy of the list taken before the restart. Comparing it afterwards shows that the
    // panel still holds the same buttons and has not built new ones.
    const auto buttons = panel->getButtons();
    ASSERT_EQ(buttons.size(), 10u);  // the map id, three layers, one route, five tools

    auto map = Map::getInstance();
    // The layer is chosen before the edits, as editCell takes only a cell and works on the layer
    // in hand. The choice also outlives the restart, which is checked below through BUSY_INDEX.
    map->showBusyCells();
    map->getEditor()->editCell(1);
    map->getEditor()->editCell(2);
    // Both sides are dereferenced, so the contents are compared and not the pointers. The edit
    // shows in the editor's own template while the map's template keeps the level as it was;
    // without this difference the equality after the restart would prove nothing.
    EXPECT_NE(*map->getEditor()->getModMapTemplate()->getBusyCells(), *map->getMapTemplate()->getBusyCells());

    game->restart();
    EXPECT_EQ(game->editorPanel, panel);
    EXPECT_EQ(panel->getButtons(), buttons);
    EXPECT_EQ(*map->getEditor()->getModMapTemplate()->getBusyCells(), *map->getMapTemplate()->getBusyCells());
    EXPECT_EQ(map->getEditor()->getLayerIndex(), MapEditor::BUSY_INDEX);

    // Exit does not leave the battle by itself: it opens the settings window, and leaving is left
    // to that window's quit button.
    panel->exit();
    ASSERT_TRUE(panel->getSettings());
    EXPECT_EQ(panel->getSettings()->parent(), main.get()) << "over the screen root";
    EXPECT_FALSE(game->isPaused()) << "the battle root is not the pause menu's parent";
}

TEST_F(EditorRootTest, TheExitWindowRestartsTheLevelAndLeavesTheBattle) {
    ASSERT_TRUE(startFirstLevel());
    // Counts the END_GAME events sent through the dispatcher, to tell the two buttons apart: 0
    // after the restart, 1 after quitting.
    int ends = 0;
    td::game::TowerDispatcher::getInstance()->addEventListener(td::menu2::campaign::LevelEvent::END_GAME,
                                                               this, [&ends](platform::Event&) { ++ends; });
    auto panel = game->editorPanel;
    ASSERT_TRUE(panel);
    // Taps the middle of a button through the stage, so the press passes the same touch handling
    // as a finger. The bounds are asked for in stage coordinates because tap takes those.
    auto press = [this](const std::shared_ptr<platform::DisplayObject>& button) {
        ASSERT_TRUE(button);
        const auto box = button->getBounds(stage.get());
        tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    auto map = Map::getInstance();
    map->showBusyCells();
    map->getEditor()->editCell(1);
    ASSERT_NE(*map->getEditor()->getModMapTemplate()->getBusyCells(), *map->getMapTemplate()->getBusyCells());

    // Lays the column out at once, so that the Exit button's bounds are final before press reads
    // them.
    panel->validate();
    press(panel->getButton("Exit"));
    auto settings = panel->getSettings();
    ASSERT_TRUE(settings && settings->isShown());
    frames(40);  // faded in
    press(settings->getButtons().at(td::game::ui::settings::Settings::RESTART_INDEX));
    frames(40);
    EXPECT_FALSE(settings->isShown());
    EXPECT_EQ(*map->getEditor()->getModMapTemplate()->getBusyCells(), *map->getMapTemplate()->getBusyCells())
        << "restarted: the edits are gone";
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(ends, 0);

    // The window is opened a second time through the same `settings` pointer, which shows that the
    // restart closed it without replacing it.
    press(panel->getButton("Exit"));
    ASSERT_TRUE(settings->isShown());
    frames(40);
    press(settings->getButtons().at(td::game::ui::settings::Settings::QUIT_INDEX));
    EXPECT_EQ(ends, 1) << "the battle is left";
    frames(40);
    EXPECT_FALSE(settings->isShown());
    // The listener refers to the local counter, so it is taken off the shared dispatcher before
    // that counter goes out of scope. The owner passed here has to be the one it was added with.
    td::game::TowerDispatcher::getInstance()->removeEventListener(td::menu2::campaign::LevelEvent::END_GAME,
                                                                  this);
}
