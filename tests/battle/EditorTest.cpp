/*
 * Drives the map editor as a user would, mostly by touches on a stage, and checks what ends up in
 * the edited map. In editor mode the editor works on a copy of the level's map record, so the
 * tests compare copy() with record(): the copy changes and the record must not. A layer has to be
 * chosen before a tap, clear or move has an effect; choosing one also puts its markers and cell
 * numbers on the map. Further tests cover the saved picture of the grid, the messages of a failed
 * save, the debug overlay and the button panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ShippedFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchPhase.h"
#include "platform/log/Log.h"
#include "platform/services/FakeFileSaveDialog.h"
#include "platform/services/Services.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/common/ui/ClickSound.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MapEditor.h"
#include "td/game/ui/EditorPanel.h"
#include "td/game/ui/settings/Settings.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModMapTemplate.h"

namespace td::game::testing {
namespace {

using maps::MapEditor;
using parser::CellList;

// The shipped config in editor mode on a stage: the battlefield of a level at the stage's
// origin, the atlas layouts of the asset tree for the cell markers, the save dialog a fake.
class Editor : public ShippedFixture {
protected:
    void SetUp() override {
        open("storage");
        // Has to be set before play(): a level set up with the editor off has no copy to edit, as
        // the debug overlay test shows.
        parser::ConfigParser::getInstance().setEditor(true);
        // A drawing renderer, and the two atlases the editor shows: the markers and the
        // background of map 1, which takes the taps.
        ASSERT_TRUE(world->renderer(768, 1024));
        for (const char* atlas : {"commonUi.png", "map01a.jpg"})
            qvtest::addBuiltAtlas(std::filesystem::path(atlas).stem().string(),
                                  std::string("common/") + atlas);
        stage = platform::Stage::create(768, 1024);
        common::ui::ClickSound::setPlayer([](const std::string&) {});
    }
    void TearDown() override {
        stage->removeChildren();
        stage.reset();
        close();
    }

    // A level of the first location set up, its battlefield on the stage.
    void play(std::uint32_t levelId = 0) {
        battle = std::make_unique<HeadlessBattle>();
        HeadlessBattle::Options options;
        options.levelId = levelId;
        ASSERT_EQ(battle->setUp(options), "");
        map = maps::Map::getInstance();
        editor = map->getEditor();
        stage->addChild(map);
    }

    // Began and Ended go through separate passes at one point, so the stage sees a press and then
    // a release there, a tap without movement.
    void tapAt(float x, float y) {
        stage->enqueueTouch(1, platform::TouchPhase::Began, x, y);
        stage->processTouches();
        stage->enqueueTouch(1, platform::TouchPhase::Ended, x, y);
        stage->processTouches();
    }
    // Uses the centre's map coordinates as stage coordinates, which holds only while the map sits
    // unscaled at the stage's origin; the camera test converts its point instead.
    void tapCell(std::uint32_t n) {
        const auto& c = map->getCenters()[n];
        tapAt(static_cast<float>(c.getX()), static_cast<float>(c.getY()));
    }

    const parser::ModMapTemplate& copy() const { return *editor->getModMapTemplate(); }
    const parser::MapTemplate& record() const { return *map->getMapTemplate(); }

    // The markers of the view: how many, and how many of them red.
    std::size_t markers() const { return static_cast<std::size_t>(editor->getQuadBatch()->numChildren()); }
    std::size_t redMarkers() const {
        auto red = Resources::getTexture(Resources::COMMON_UI, Resources::redCell);
        std::size_t count = 0;
        for (int i = 0; i < editor->getQuadBatch()->numChildren(); ++i) {
            auto image = std::dynamic_pointer_cast<platform::Image>(editor->getQuadBatch()->getChildAt(i));
            if (image && image->texture() == red) ++count;
        }
        return count;
    }
    // The editor keeps one number field for each position and puts the wanted ones on the map, so
    // a field counts as shown when the map is its parent.
    std::size_t numbersShown() const {
        return static_cast<std::size_t>(
            std::count_if(editor->getNumbers().begin(), editor->getNumbers().end(),
                          [this](const auto& f) { return f->parent() == map.get(); }));
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<maps::Map> map;
    std::shared_ptr<MapEditor> editor;
};

TEST_F(Editor, TapsToggleCellsOfTheChosenLayerOfTheCopyOnly) {
    play();
    const auto positions = map->getCenters().size();
    ASSERT_EQ(editor->getNumbers().size(), positions);
    EXPECT_EQ(editor->getLayerIndex(), MapEditor::UNKNOWN_INDEX);
    tapCell(1);  // no layer chosen: nothing changes
    EXPECT_EQ(*copy().getBusyCells(), *record().getBusyCells());
    EXPECT_EQ(markers(), 0u);

    // Busy: every position, red where busy; cell 1 is free, cell 2 busy.
    map->showBusyCells();
    // A copy by value, so that it still holds the first state when the record is checked after the
    // taps.
    const CellList busy = *record().getBusyCells();
    EXPECT_EQ(markers(), positions);
    EXPECT_EQ(numbersShown(), positions);
    EXPECT_EQ(redMarkers(), busy.size());
    tapCell(1);
    tapCell(2);
    CellList expected = busy;
    // Freeing a cell takes it out of its place and a new busy cell goes to the end, so order
    // counts: from {0, 2, 9}, taps on 1 and 2 leave {0, 9, 1}. One cell added and one removed keep
    // the red count as it was.
    expected.erase(std::find(expected.begin(), expected.end(), 2u));
    expected.push_back(1);
    EXPECT_EQ(*copy().getBusyCells(), expected);
    EXPECT_EQ(redMarkers(), busy.size());
    EXPECT_EQ(*record().getBusyCells(), busy) << "the config's record is never edited";
    tapCell(1);
    tapCell(2);
    EXPECT_EQ(std::count(copy().getBusyCells()->begin(), copy().getBusyCells()->end(), 2u), 1);
    editor->tap(-300, 5);  // on no cell: position 0 toggles (it is listed busy on this map)
    EXPECT_EQ(std::count(copy().getBusyCells()->begin(), copy().getBusyCells()->end(), 0u), 0);

    // The other layers show their own cells only, red, and gain a tapped cell at their end.
    struct Case {
        // Pointers to members let one loop run over both layers: show chooses the layer, and cells
        // reads its list from the copy, whose type derives from MapTemplate.
        void (maps::Map::*show)();
        std::uint32_t layer;
        const std::optional<CellList>& (parser::MapTemplate::*cells)() const;
    };
    for (const Case& c :
         {Case{&maps::Map::showMineCells, MapEditor::MINE_INDEX, &parser::MapTemplate::getMineCells},
          Case{&maps::Map::showFactoryCells, MapEditor::FACTORY_INDEX,
               &parser::MapTemplate::getFactoryCells}}) {
        ((*map).*c.show)();
        EXPECT_EQ(editor->getLayerIndex(), c.layer);
        const CellList before = *(copy().*c.cells)();
        EXPECT_EQ(markers(), before.size());
        EXPECT_EQ(redMarkers(), before.size());
        EXPECT_EQ(numbersShown(), before.size());
        tapCell(5);
        EXPECT_EQ((copy().*c.cells)()->back(), 5u);
        EXPECT_EQ(markers(), before.size() + 1);
    }

    // A route runs in the order its cells were tapped.
    map->showPath(MapEditor::PATH_INDEX);
    // Routes take the layer indices from PATH_INDEX up, so route 1 is PATH_INDEX + 1.
    EXPECT_EQ(editor->getLayerIndex(), MapEditor::PATH_INDEX);
    EXPECT_EQ(markers(), record().getPath()[0].size());
    map->clearEditor();
    EXPECT_EQ(markers(), 0u);
    // Tapped in falling order, so a list kept sorted by cell number would fail the check.
    for (std::uint32_t n : {40u, 30u, 20u}) tapCell(n);
    EXPECT_EQ(copy().getPath()[0], (CellList{40, 30, 20}));
    EXPECT_EQ(markers(), 3u);
    EXPECT_EQ(numbersShown(), 3u);
}

TEST_F(Editor, ATapEditsTheCellUnderTheFingerThroughTheCamerasZoomAndPan) {
    play();
    auto camera = std::make_shared<platform::Sprite>();
    stage->addChild(camera);
    camera->addChild(map);
    // A map point p shows at 1.5 * p + (-100, -300): (200, 400) lies at (200, 300) on the stage.
    camera->setScale(1.5f);
    camera->setPosition(-100, -300);
    map->showBusyCells();
    // Reads the copy's list afresh at each call, giving 1 for a busy cell and 0 for a free one.
    // The checks compare with the count before, so cell 300 may start in either state.
    const auto busy = [this](std::uint32_t n) {
        const auto& cells = *copy().getBusyCells();
        return std::count(cells.begin(), cells.end(), n);
    };
    const std::uint32_t cell = 300;
    const auto before = busy(cell);
    const auto& c = map->getCenters()[cell];
    const platform::Point finger =
        map->localToGlobal(platform::Point(static_cast<float>(c.getX()), static_cast<float>(c.getY())));
    // The cell that would be hit if the stage point were taken as a map point. It has to differ
    // from 300, or the test could not tell the two apart.
    const std::uint32_t unzoomed = map->findCellNumber(static_cast<double>(finger.x), finger.y);
    ASSERT_NE(unzoomed, cell);
    const auto unzoomedBefore = busy(unzoomed);
    tapAt(finger.x, finger.y);
    EXPECT_NE(busy(cell), before) << "the cell under the finger";
    EXPECT_EQ(busy(unzoomed), unzoomedBefore) << "not the cell at the finger's screen point";
}

TEST_F(Editor, ClearAndMoveWaitForALayerAndRestartsDropTheEdits) {
    play();
    // No layer is chosen yet, so all three calls must leave the copy as it is.
    map->clearEditor();
    map->moveLayerDown();
    map->traceMap();
    EXPECT_EQ(*copy().getMineCells(), *record().getMineCells());
    EXPECT_EQ(*copy().getBusyCells(), *record().getBusyCells());

    map->showMineCells();
    map->moveLayerDown();  // 11 wide: 88 cells on, while on the grid
    const CellList& mines = *record().getMineCells();
    ASSERT_EQ(copy().getMineCells()->size(), mines.size());
    // The highest cell is 836: 748 moves to 836, while 749 would go to 837 and stays where it is.
    for (std::size_t i = 0; i < mines.size(); ++i)
        EXPECT_EQ((*copy().getMineCells())[i], mines[i] + 88 <= 836 ? mines[i] + 88 : mines[i]);
    map->showBusyCells();
    map->moveLayerDown();
    // The moved busy layer also gains 176 entries, 16 rows of 11, where the mine list above kept
    // its length.
    EXPECT_EQ(copy().getBusyCells()->size(), record().getBusyCells()->size() + 176);
    map->clearEditor();
    EXPECT_TRUE(copy().getBusyCells()->empty());
    EXPECT_EQ(redMarkers(), 0u);
    // Only the address is kept, to tell whether the restart reuses the number fields or makes new
    // ones.
    const auto* firstNumber = editor->getNumbers()[1].get();

    // The level again on the same battlefield: a fresh copy, the same layer and number fields.
    ASSERT_TRUE(map->init(0, *battle->getLevel()));
    EXPECT_EQ(*copy().getBusyCells(), *record().getBusyCells());
    EXPECT_EQ(*copy().getMineCells(), *record().getMineCells());
    EXPECT_EQ(editor->getLayerIndex(), MapEditor::BUSY_INDEX);
    EXPECT_EQ(editor->getNumbers()[1].get(), firstNumber);
    EXPECT_EQ(numbersShown(), 0u);
}

TEST_F(Editor, ScreenSavesThePictureOfTheWholeGrid) {
    play();
    std::filesystem::path out = std::filesystem::path(QV_EDITOR_PICTURE_DIR);
    std::filesystem::create_directories(out);
    fakes.fileSaveDialog->answer = out / "map1.png";
    // A picture left by an earlier run is removed, so loading it below proves that this run saved
    // it.
    std::filesystem::remove(out / "map1.png");
    map->showBusyCells();
    tapCell(581);  // a silver-mine cell made free: no longer drawn
    map->showAllCells();

    ASSERT_EQ(fakes.fileSaveDialog->requests.size(), 1u);
    EXPECT_EQ(fakes.fileSaveDialog->requests[0].title, "Save As");
    EXPECT_EQ(fakes.fileSaveDialog->requests[0].folder, MapEditor::documentsFolder());
    ASSERT_EQ(map->numChildren(), 1) << "the field shows only the diamonds";
    EXPECT_EQ(map->getChildAt(0), editor->getCanvas());

    platform::Bitmap picture = platform::Bitmap::load((out / "map1.png").string());
    ASSERT_EQ(picture.width(), 1536);
    ASSERT_EQ(picture.height(), 2560);
    std::ifstream saved(out / "map1.png", std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(saved)),
                                    std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, editor->getGridBytes());
    // Half of each colour over black at the doubled centre of a cell: cell 2 busy, 146 busy and
    // a mine cell, 493 busy and a silver-mine cell, 1 free; 581 is a silver-mine cell only.
    auto at = [&](std::uint32_t n, double dy = 0) {
        // dy is in map pixels and is doubled along with the centre, so -8 reads 16 picture pixels
        // higher.
        const auto& c = map->getCenters()[n];
        return picture.pixel(static_cast<int>(c.getX() * 2), static_cast<int>((c.getY() + dy) * 2));
    };
    // Compares each colour channel with half the wanted one, allowing a difference of 2, and wants
    // full opacity: 0xFF halves to 127, so 125 to 129 pass.
    auto near = [](std::uint32_t argb, std::uint32_t rgb) {
        for (int shift : {0, 8, 16}) {
            int got = static_cast<int>((argb >> shift) & 0xFF);
            int want = static_cast<int>(((rgb >> shift) & 0xFF) / 2);
            if (std::abs(got - want) > 2) return false;
        }
        return (argb >> 24) == 0xFF;
    };
    EXPECT_TRUE(near(at(2), MapEditor::BUSY_COLOR)) << std::hex << at(2);
    // On a busy cell the mine or silver-mine colour replaces the busy one.
    EXPECT_TRUE(near(at(146), MapEditor::MINE_COLOR)) << std::hex << at(146);
    EXPECT_TRUE(near(at(493), MapEditor::FACTORY_COLOR)) << std::hex << at(493);
    EXPECT_EQ(at(1), 0xFF000000u);
    EXPECT_EQ(at(581), 0xFF000000u);
    // The last row's centres lie below the field's 1280 rows; their upper halves are drawn.
    EXPECT_TRUE(near(at(830, -8), MapEditor::MINE_COLOR)) << "the last rows are in the picture too";

    // The level again: the field is whole once more.
    ASSERT_TRUE(map->init(0, *battle->getLevel()));
    // Drawing the picture had left the canvas as the map's one child; the new set-up drops it and
    // builds the field again.
    EXPECT_FALSE(editor->getCanvas());
    EXPECT_EQ(map->getMapIndex(), 0);
    EXPECT_GT(map->numChildren(), 1);
}

TEST_F(Editor, AFailedSaveIsReported) {
    play();
    map->showBusyCells();
    {
        // Without a current renderer the drawing itself fails, and the save dialog must not be
        // asked. The renderer is put back at the end of the block because the cases below need the
        // drawing to succeed.
        platform::Renderer::setCurrent(nullptr);
        platform::log::Capture log;
        map->showAllCells();
        EXPECT_TRUE(log.contains("editor", "cannot be drawn")) << log.count();
        EXPECT_TRUE(fakes.fileSaveDialog->requests.empty());
        platform::Renderer::setCurrent(world->renderer());
    }
    struct Case {
        bool available;
        // No value stands for a dialog closed without choosing a file.
        std::optional<std::filesystem::path> answer;
        platform::log::Level level;
        const char* says;
    };
    for (const Case& c :
         {Case{true, folder / "no such folder" / "grid.png", platform::log::Level::Error, "not saved"},
          Case{false, folder / "grid.png", platform::log::Level::Warning, "no save dialog"},
          Case{true, std::nullopt, platform::log::Level::Info, "no file chosen"}}) {
        fakes.fileSaveDialog->available = c.available;
        fakes.fileSaveDialog->answer = c.answer;
        platform::log::Capture log;
        map->showAllCells();
        std::vector<platform::log::Entry> entries;
        for (const auto& entry : log.entries())
            if (entry.channel == "editor") entries.push_back(entry);
        ASSERT_EQ(entries.size(), 1u) << c.says;
        EXPECT_EQ(entries[0].level, c.level);
        EXPECT_NE(entries[0].message.find(c.says), std::string::npos) << entries[0].message;
        // The drawn picture stays in memory even though no file was written.
        EXPECT_FALSE(editor->getGridBytes().empty());
        // With the dialog unavailable an answer is still set, yet nothing may be written to that
        // path.
        if (c.answer) {
            EXPECT_FALSE(std::filesystem::exists(*c.answer));
        }
    }
}

TEST_F(Editor, TheDebugOverlayShowsTheConfigsBusyCellsWithEveryNumber) {
    // Undoes the setting of SetUp before the level is set up, so the editor gets no copy; the
    // checks here use record() and never copy().
    parser::ConfigParser::getInstance().setEditor(false);
    play();
    EXPECT_FALSE(editor->getModMapTemplate());
    tapCell(1);
    map->showDebugInfo();
    const auto positions = map->getCenters().size();
    EXPECT_EQ(markers(), positions);
    EXPECT_EQ(redMarkers(), record().getBusyCells()->size());
    EXPECT_EQ(numbersShown(), positions);
    EXPECT_EQ(map->getChildAt(map->numChildren() - 1), editor->getNumbers().back()) << "numbers on top";
}

TEST_F(Editor, ThePanelHasOneButtonALayerAndEachRouteAndLeavesThroughItsOwnPauseMenu) {
    play(3);  // map 4: two routes
    auto root = std::make_shared<platform::Sprite>();
    auto battleRoot = std::make_shared<platform::Sprite>();
    auto panel = std::make_shared<ui::EditorPanel>();
    // The panel sits two levels below root, so the last check can tell root from the panel's
    // direct parent.
    stage->addChild(root);
    root->addChild(battleRoot);
    battleRoot->addChild(panel);
    panel->init(0, battle->getLevel());
    std::vector<std::string> labels;
    for (const auto& button : panel->getButtons()) {
        ASSERT_GT(button->numChildren(), 1);
        labels.push_back(std::dynamic_pointer_cast<platform::TextField>(button->getChildAt(1))->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"4", "Busy", "Fact", "Mine", "Path0", "Path1", "Clear",
                                                "Move", "Trace", "Screen", "Exit"}));
    panel->init(0, battle->getLevel());
    EXPECT_EQ(panel->getButtons().size(), labels.size()) << "a restart keeps the buttons";

    auto press = [&](const std::string& label) {
        auto button = panel->getButton(label);
        ASSERT_TRUE(button) << label;
        // Brings the panel's layout up to date first, so the bounds give the place where the
        // button ends up.
        panel->validate();
        auto bounds = button->getBounds(stage.get());
        tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    };
    press("Move");  // nothing chosen yet
    EXPECT_EQ(*copy().getMineCells(), *record().getMineCells());
    press("Path1");
    EXPECT_EQ(editor->getLayerIndex(), MapEditor::PATH_INDEX + 1);
    // Clears route 1 alone, as the chosen layer; route 0 still has to match the record.
    press("Clear");
    EXPECT_TRUE(copy().getPath()[1].empty());
    EXPECT_EQ(copy().getPath()[0], record().getPath()[0]);
    press("Fact");
    EXPECT_EQ(editor->getLayerIndex(), MapEditor::FACTORY_INDEX);

    press("Exit");
    ASSERT_TRUE(panel->getSettings());
    EXPECT_EQ(panel->getSettings()->parent(), root.get()) << "over the screen root, not the battle root";
    panel->destroy();
}

}  // namespace
}  // namespace td::game::testing
