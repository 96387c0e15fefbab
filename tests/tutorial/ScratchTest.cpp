/*
 * Prints where the tutorial arrows of levels 0 to 3 point and which map cells under them are busy,
 * for a person to read; the test body makes no checks of its own. Each level is opened, its hints
 * are shown by direct calls without playing, and report() prints the frame of the hint just shown.
 * The tutorial instance is fetched after every open(), which ends the battle before it.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "TutorialFixture.h"
#include "td/game/ui/tutorial/Tutorial0.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorial2.h"
#include "td/game/ui/tutorial/Tutorial3.h"
namespace td::game::testing {
namespace {
using namespace ui::tutorial;
class Scratch : public TutorialFixture {
protected:
    // Prints a frame's position, size and centre, then a block of side x side cells with B for
    // busy and f for free. The block starts at the cell 70 above the frame's centre.
    void report(const char* what, const maps::BuildingLayer& layer, const Arrows& a, int side, bool road=false) {
        auto map = maps::Map::getInstance();
        const double cx = a.x() + a.frameWidth() / 2, cy = a.y() + a.frameHeight() / 2;
        std::uint32_t anchor = map->findCellNumber(cx, cy - 70);
        const auto& c = map->getCenters();
        std::cout << what << " frame " << a.x() << "," << a.y() << " " << a.frameWidth() << "x" << a.frameHeight()
                  << " centre " << cx << "," << cy << " anchor " << anchor << " busy:";
        for (int i = 0; i < side; ++i) for (int j = 0; j < side; ++j) {
            // Cells are diamonds, so i steps down and left and j down and right, by 34 and 17.
            // With side 2 the offsets from the anchor are (0,0), (34,17), (-34,17) and (0,34).
            double px = c[anchor].getX() - 34.0 * i + 34.0 * j, py = c[anchor].getY() + 17.0 * i + 17.0 * j;
            std::uint32_t n = map->findCellNumber(px, py);
            std::cout << " " << n << (layer.isBusyCell(n) ? "B" : "f");
        }
        std::cout << "\n";
        (void)road;
    }
    void dumpCells(const char* what, const maps::BuildingLayer& layer) {
        auto map = maps::Map::getInstance();
        std::cout << what << " empty:";
        for (auto n : layer.getEmptyCells()) std::cout << " " << n << "(" << map->getCenters()[n].getX() << "," << map->getCenters()[n].getY() << ")";
        std::cout << "\n";
    }
};
TEST_F(Scratch, Dump) {
    open(0);
    auto t = Tutorial0::getInstance();
    dumpCells("L0 factory", *mineLayer());
    for (auto s : {1u, 2u, 3u, 4u}) {
        if (s == 1) t->showFactoryHint();
        if (s == 2) t->showGunHint();
        if (s == 3) t->showFreezeHint();
        if (s == 4) t->showStartHint();
        // Only the first step is about a mine, so only there is the factory layer asked for busy
        // cells.
        report(("L0 step " + std::to_string(s)).c_str(), s == 1 ? static_cast<maps::BuildingLayer&>(*mineLayer()) : *towerLayer(), *t->getParts(s).arrows, 2);
    }
    open(1);
    auto t1 = Tutorial1::getInstance();
    t1->showMagicHint(); report("L1 magic", *towerLayer(), *t1->getParts(1).arrows, 2);
    t1->showMagicHint2(); report("L1 magic2", *towerLayer(), *t1->getParts(2).arrows, 2);
    open(2);
    auto t2 = Tutorial2::getInstance();
    dumpCells("L2 factory", *mineLayer());
    t2->showFactoryHint(); report("L2 f1", *mineLayer(), *t2->getParts(1).arrows, 2);
    t2->showFactoryHint2(); report("L2 f2", *mineLayer(), *t2->getParts(2).arrows, 2);
    t2->showRockHint(); report("L2 rock", *roadLayer(), *t2->getParts(3).arrows, 2);
    dumpCells("L2 road", *roadLayer());
    open(3);
    auto t3 = Tutorial3::getInstance();
    // This frame is there as soon as the level is open, and its block is 4 x 4, or 16 cells.
    report("L3 mine", *roadLayer(), *t3->getParts().arrows, 4);
}
}  // namespace
}  // namespace td::game::testing
