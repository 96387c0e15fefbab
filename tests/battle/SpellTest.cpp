/*
 * Plays the spells, the road and the silver mine on the shipped levels, mostly by casting through
 * the battle and stepping it frame by frame. The road layer holds an object with prepareSet(),
 * moves it over the cells with move(), and then either places it with setObject() or gives it up
 * with cancel(). The tests follow what this does to the gold, the free uses, the busy cells and
 * the pool, often by comparing a Books snapshot from before and after. Later tests cover the ray,
 * the mine's payments, coins and touches, and the repeatability of a seeded battle. The last one
 * runs through all campaign levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "ShippedFixture.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "td/Resources.h"
#include "td/RubyManager.h"
#include "td/game/HpBar.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/Cells.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/mobs/Gold.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/Ruby.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/Mine.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/Rock.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/FactoryTemplate.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace td::game::testing {
namespace {

using spells::SpellUtils;

// Spells, the road and the silver mine on the shipped config, played headless with the atlas
// layouts of the asset tree.
class Spells : public ShippedFixture {
protected:
    // Location 1, level 0 offers every spell with one free use each and 6 gold.
    void setUp(std::uint32_t locId = 1, std::uint32_t levelId = 0, std::uint64_t seed = 5) {
        // Replaces the battle by a fresh one. Tests call this themselves, as the framework's own
        // SetUp() opens only the world and the layouts and starts no level.
        play(at(locId, levelId, seed));
    }

    static const std::shared_ptr<maps::RoadLayer>& road() { return maps::Map::getInstance()->getRoad(); }

    // The point to pass to the road layer's move() so that a held object comes to lie over the
    // cell: the cell's centre with BuildingLayer::OFFSET added to its y.
    static platform::Point fingerAt(std::uint32_t cell) {
        const auto& c = maps::Map::getInstance()->getCenters()[cell];
        return platform::Point(static_cast<float>(c.getX()),
                               static_cast<float>(c.getY() + maps::BuildingLayer::OFFSET));
    }

    // The road cells, in the map's order, over which a held object of a kind finds at least
    // `free` free cells; probing takes nothing.
    static std::vector<std::uint32_t> roadCells(std::uint32_t kind, std::size_t free = 1) {
        // Each candidate cell is tried the way a finger would do it: hold the object, move it
        // there, read the footprint, give it up. The answer therefore takes in whatever stands on
        // the road at the time, and lists made before a cast can be out of date after it.
        std::vector<std::uint32_t> found;
        const auto& layer = road();
        for (std::uint32_t cell : *maps::Map::getInstance()->getMapTemplate()->getMineCells()) {
            if (kind == maps::RoadLayer::ROCK) {
                layer->prepareSet(spells::RockHandler::getInstance().getRock(), kind, false);
            } else {
                layer->prepareSet(nullptr, kind, false);
            }
            layer->move(fingerAt(cell), kind);
            auto cells = layer->getCells(kind);
            std::size_t open = 0;
            for (const auto& entry : cells->getEntries()) open += entry.busy ? 0 : 1;
            // A rock needs its whole block free, so `free` has no effect on it. A mine field is
            // content with the given number of open cells.
            bool fits = kind == maps::RoadLayer::ROCK ? !cells->isBusy() : open >= free;
            // The footprint has been read by now. Giving the object up on each round puts the rock
            // or the scattered mines back, so the next round starts from the same state.
            layer->cancel();
            if (fits) found.push_back(cell);
        }
        return found;
    }

    static std::size_t busy(std::uint32_t spellId) {
        return ShippedFixture::busy(SpellUtils::getPoolKey(spellId));
    }

    static std::uint32_t gold() { return ResourceManager::getInstance().getResource(ResourceManager::GOLD); }

    // What the economy of the spells stands at.
    struct Books {
        // Gold and silver in hand, and the free uses left of each spell.
        std::uint32_t gold, silver, rays, mines, rocks;
        // The cells are kept as a list, so equality asks for the same cells in the same order and
        // not just the same number.
        std::vector<std::uint32_t> busyCells;
        std::size_t roadObjects, busyRocks, busyMines, busyRays;
        // Compares each member, so a test can ask in one line that nothing at all has changed.
        bool operator==(const Books&) const = default;
    };
    static Books books() {
        return {gold(),
                ResourceManager::getInstance().getResource(ResourceManager::SILVER),
                spells::RayHandler::getInstance().getFreeCount(),
                spells::MineField::getInstance().getFreeCount(),
                spells::RockHandler::getInstance().getFreeCount(),
                road()->getBusyCells(),
                road()->getObjects().size(),
                busy(SpellUtils::ROCK_ID),
                busy(SpellUtils::MINE_ID),
                busy(SpellUtils::RAY_ID)};
    }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) battle->step();
    }
};

// Each spell gets a battle of its own, so it starts with its free use and full gold. The first
// cast costs nothing, the second costs the price from the config, and the third is refused once
// the gold is below that price.
TEST_F(Spells, EachSpellSpendsItsFreeUsesFirstThenGold) {
    const auto& config = parser::ConfigParser::getInstance();
    struct Case {
        std::uint32_t id;
        std::uint32_t cost;
    };
    const Case cases[] = {{SpellUtils::RAY_ID, config.getRay()->getCost()},
                          {SpellUtils::MINE_ID, config.getMine()->getCost()},
                          {SpellUtils::ROCK_ID, config.getRock()->getCost()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        setUp();
        // The ray has no footprint of its own here; it borrows the mine field's list just to get
        // cells on the road.
        auto kind = c.id == SpellUtils::ROCK_ID ? maps::RoadLayer::ROCK : maps::RoadLayer::MINE;
        auto cells = roadCells(kind, 4);
        ASSERT_GE(cells.size(), 40u);
        std::uint32_t start = gold();
        ASSERT_GE(start, c.cost);
        // Cells far apart: the second drop finds room of its own.
        EXPECT_EQ(battle->cast(c.id, cells[0]), "");
        EXPECT_EQ(gold(), start) << "the free use";
        EXPECT_EQ(battle->cast(c.id, cells[cells.size() / 2]), "");
        EXPECT_EQ(gold(), start - c.cost) << "then the price";
        while (gold() >= c.cost) ResourceManager::getInstance().decrease(c.cost, false);
        // The gold has been brought below the price and the free use is gone, so the next cast
        // must be refused. The snapshot shows that a refusal also leaves the cells, the road's
        // objects and the pool as they were.
        auto before = books();
        EXPECT_EQ(battle->cast(c.id, cells.back()), "not enough gold for spell " + std::to_string(c.id));
        EXPECT_EQ(books(), before);
        EXPECT_TRUE(profile::ProfileHandler::getInstance().hasObject(c.id)) << "the spell counts as met";
    }
}

TEST_F(Spells, ARestartHandsTheFreeUsesOutAgain) {
    setUp();
    ASSERT_EQ(battle->cast(SpellUtils::RAY_ID, 100), "");
    EXPECT_EQ(spells::RayHandler::getInstance().getFreeCount(), 0u);
    // Setting the level up again builds a new battle, which has to reset the count of free uses
    // although the handler is reached through a shared instance.
    setUp();
    EXPECT_EQ(spells::RayHandler::getInstance().getFreeCount(), 1u);
    EXPECT_EQ(busy(SpellUtils::RAY_ID), 0u) << "the rays of the last battle went with its pool";
}

TEST_F(Spells, RefusedAndEmptyCastsLeaveTheEconomyAsItWas) {
    setUp();
    const auto& layer = road();
    // The first rock is really placed and uses up the free one. The snapshot taken after it is
    // what each refused or abandoned cast below has to come back to.
    auto rockCells = roadCells(maps::RoadLayer::ROCK);
    ASSERT_FALSE(rockCells.empty());
    ASSERT_EQ(battle->cast(SpellUtils::ROCK_ID, rockCells[0]), "");
    auto before = books();

    // A rock on a taken block goes back to the pool and costs nothing.
    EXPECT_NE(battle->cast(SpellUtils::ROCK_ID, rockCells[0]).find("not free"), std::string::npos);
    EXPECT_EQ(books(), before);

    // The buttons' tap: a touch that starts and ends without a move places nothing.
    layer->prepareSet(spells::RockHandler::getInstance().getRock(), maps::RoadLayer::ROCK, false);
    // Without a move the held object has no place on the road, so placing it must count as giving
    // it up, with no use and no gold spent.
    layer->setObject(maps::RoadLayer::ROCK);
    EXPECT_EQ(books(), before) << "rock tap";
    layer->prepareSet(nullptr, maps::RoadLayer::MINE, false);
    layer->setObject(maps::RoadLayer::MINE);
    EXPECT_EQ(books(), before) << "mine-field tap";

    // Held objects given up at the battle's decision go back with every scattered mine.
    layer->prepareSet(spells::RockHandler::getInstance().getRock(), maps::RoadLayer::ROCK, false);
    layer->move(fingerAt(rockCells.back()), maps::RoadLayer::ROCK);
    layer->cancel();
    EXPECT_EQ(books(), before) << "rock cancelled";
    layer->prepareSet(nullptr, maps::RoadLayer::MINE, false);
    layer->move(fingerAt(rockCells.back()), maps::RoadLayer::MINE);
    // Shows that mines were really scattered while the field was held. Without this the check
    // after the cancel could pass with nothing to give back.
    EXPECT_GT(spells::MineField::getInstance().getMines().size(), 0u);
    layer->cancel();
    EXPECT_EQ(books(), before) << "field cancelled";
    // A field given up must also leave the display tree, or it would go on being drawn.
    EXPECT_EQ(spells::MineField::getInstance().parent(), nullptr);

    // A second cast while one is held gives the first up.
    layer->prepareSet(nullptr, maps::RoadLayer::MINE, false);
    layer->move(fingerAt(rockCells.back()), maps::RoadLayer::MINE);
    // The field is still held when the rock is prepared. Its scattered mines have to go back to
    // the pool at this point, as the cancel that follows deals with the rock.
    layer->prepareSet(spells::RockHandler::getInstance().getRock(), maps::RoadLayer::ROCK, false);
    layer->cancel();
    EXPECT_EQ(books(), before) << "field replaced by a rock";
}

TEST_F(Spells, ACrumbledRockFreesItsBlockAfterItsLastCrashFrame) {
    setUp();
    const auto& layer = road();
    auto cells = roadCells(maps::RoadLayer::ROCK);
    ASSERT_FALSE(cells.empty());
    auto busyBefore = layer->getBusyCells().size();
    ASSERT_EQ(battle->cast(SpellUtils::ROCK_ID, cells[0]), "");
    // The newest object stands at the end of the road's list, so this is the rock just cast.
    auto rock = std::dynamic_pointer_cast<spells::Rock>(layer->getObjects().back());
    ASSERT_TRUE(rock);
    // A rock covers a block of four cells, and all of them count as taken from the moment it
    // stands.
    EXPECT_EQ(layer->getBusyCells().size(), busyBefore + 4);
    ASSERT_EQ(layer->getBreakingObjects().size(), 1u) << "a target for the mobs";
    EXPECT_EQ(rock->getHp(), parser::ConfigParser::getInstance().getRock()->getHp());
    // The shot's damage equals the rock's full hp, so a single hit destroys it.
    auto shot = Pool::getInstance().getShot(99, rock->getX(), rock->getY(), rock->getHp(), rock);
    rock->hit(*shot);
    // The hit has been given by hand above. Releasing a shot that still has its hit pending
    // delivers it, so it has to be dropped first or the rock would be hit twice.
    shot->dropPendingHit();
    shot->release();
    EXPECT_FALSE(rock->isAlive());
    // Eight frames are too few for the crash pictures to end. The dead rock must still be in use
    // and hold its four cells, so that nothing can be placed on it while it crumbles.
    steps(8);
    EXPECT_TRUE(rock->isBusy());
    EXPECT_EQ(layer->getBusyCells().size(), busyBefore + 4) << "taken while it crumbles";
    // The length of the crash animation is left open. The test waits for the rock's release, with
    // 600 frames as a limit, and then checks that cells, targets, objects, display tree and pool
    // have all let go of it.
    for (int guard = 0; rock->isBusy() && guard < 600; ++guard) battle->step();
    EXPECT_FALSE(rock->isBusy());
    EXPECT_EQ(layer->getBusyCells().size(), busyBefore);
    EXPECT_TRUE(layer->getBreakingObjects().empty());
    EXPECT_TRUE(layer->getObjects().empty());
    EXPECT_EQ(rock->parent(), nullptr);
    EXPECT_EQ(busy(SpellUtils::ROCK_ID), 0u);
}

TEST_F(Spells, APrePlacedRockStandsFreeOfChargeAndAPrePlacedFieldPlacesNothing) {
    setUp();
    auto cells = roadCells(maps::RoadLayer::ROCK);
    ASSERT_GE(cells.size(), 2u);
    auto mode = battle->getLevel()->getMode();
    auto kept = mode->getObjects();
    // The list is flat, with each spell number followed by its cell. A rock and a mine field are
    // given, so the test sees one taken up and the other ignored.
    mode->setObjects(
        std::vector<std::uint32_t>{SpellUtils::ROCK_ID, cells[0], SpellUtils::MINE_ID, cells[1]});
    auto before = books();
    // The road reads the mode's objects in init(), so it is stopped and set up again after the
    // list has changed.
    road()->stop();
    road()->init(1, battle->getLevel());
    // The list belongs to the level's mode and not to this test, so it is put back as soon as
    // init() has read it.
    mode->setObjects(kept);
    ASSERT_EQ(road()->getObjects().size(), 1u);
    auto rock = std::dynamic_pointer_cast<spells::Rock>(road()->getObjects().front());
    ASSERT_TRUE(rock);
    EXPECT_EQ(maps::Map::getInstance()->findCellNumber(rock->getX(), rock->getY()), cells[0]);
    EXPECT_EQ(road()->getBreakingObjects().size(), 1u);
    auto after = books();
    // A rock placed by the level uses neither gold nor a free use, unlike one cast by the player,
    // but it blocks its four cells in the same way.
    EXPECT_EQ(after.gold, before.gold);
    EXPECT_EQ(after.rocks, before.rocks);
    EXPECT_EQ(after.mines, before.mines);
    EXPECT_EQ(after.busyCells.size(), before.busyCells.size() + 4);
    EXPECT_EQ(after.busyMines, 0u);
}

TEST_F(Spells, MobsStopAtARockOnTheirRouteAndShootAtIt) {
    setUp();
    const auto& route = maps::Map::getInstance()->getMapTemplate()->getPath().front();
    auto cells = roadCells(maps::RoadLayer::ROCK);
    std::optional<std::uint32_t> at;
    // Looks for the first cell on the mobs' route where a rock fits. The search starts a few cells
    // in, at index 4, so the rock does not stand right at the entrance.
    for (std::size_t i = 4; i < route.size() && !at; ++i) {
        if (std::find(cells.begin(), cells.end(), route[i]) != cells.end()) at = route[i];
    }
    ASSERT_TRUE(at);
    ASSERT_EQ(battle->cast(SpellUtils::ROCK_ID, *at), "");
    auto rock = std::dynamic_pointer_cast<spells::Rock>(road()->getObjects().back());
    ASSERT_EQ(battle->startWaves(), "");
    double full = rock->getHp();
    // Waits up to 90 seconds of play for the first damage. The loop also ends if the rock is
    // released, so it does not keep stepping with a rock that is gone.
    for (int f = 0; f < 60 * 90 && rock->isBusy() && rock->getHp() == full; ++f) battle->step();
    EXPECT_LT(rock->getHp(), full) << "the mobs fired at the rock";
    ASSERT_TRUE(rock->isHpBarShown()) << "a damaged rock shows its bar";
    EXPECT_EQ(rock->getHpBar()->x(), -39);
    EXPECT_EQ(rock->getHpBar()->y(), -57);
    EXPECT_EQ(rock->getHpBar()->getMaxWidth(), 80);
    // The green part is the rock's share of hp on a bar of 80: with half the hp left it would be
    // 40 wide.
    EXPECT_DOUBLE_EQ(rock->getHpBar()->getGreenWidth(), 80 * rock->getHp() / full);
}

TEST_F(Spells, AFieldLaysOneMinePerFreeCellAndReturnsTheRest) {
    setUp();
    const auto& layer = road();
    std::uint32_t number = parser::ConfigParser::getInstance().getMine()->getNumber();
    ASSERT_GE(number, 2u);
    // Somewhere the block has fewer free cells than the field has mines.
    std::optional<std::uint32_t> tight;
    // Each cell with at least one free place is tried by holding a field there, and the mines that
    // found a cell are counted. The first cell with fewer than the field's full number is taken;
    // the field is given up each time, so the search places nothing.
    for (std::uint32_t cell : roadCells(maps::RoadLayer::MINE, 1)) {
        layer->prepareSet(nullptr, maps::RoadLayer::MINE, false);
        layer->move(fingerAt(cell), maps::RoadLayer::MINE);
        auto standing = spells::MineField::getInstance().getMines().size();
        layer->cancel();
        if (standing < number) {
            tight = cell;
            break;
        }
    }
    ASSERT_TRUE(tight);
    layer->prepareSet(nullptr, maps::RoadLayer::MINE, false);
    layer->move(fingerAt(*tight), maps::RoadLayer::MINE);
    // Counted while the field is held, as this is the number that should end up on the road once
    // it is placed.
    auto standing = spells::MineField::getInstance().getMines().size();
    layer->setObject(maps::RoadLayer::MINE);
    EXPECT_EQ(layer->getObjects().size(), standing);
    EXPECT_EQ(layer->getBusyCells().size() - books().busyCells.size() + standing, standing);
    // The pool count covers the mines still held as well as those laid, so a mine that found no
    // cell and was not returned would show up here.
    EXPECT_EQ(busy(SpellUtils::MINE_ID), standing) << "mines that found no cell went back to the pool";
    std::set<std::uint32_t> cells;
    for (const auto& object : layer->getObjects()) {
        auto n = maps::Map::getInstance()->findCellNumber(object->getX(), object->getY());
        EXPECT_TRUE(layer->isBusyCell(n));
        // insert() reports false for a number that is already in the set, which would mean two
        // mines on one cell.
        EXPECT_TRUE(cells.insert(n).second) << "one mine a cell";
    }
    // The field counts as one use however many mines it laid, so a tight spot costs the same as an
    // open one.
    EXPECT_EQ(spells::MineField::getInstance().getFreeCount(), 0u) << "one use for the field";
}

TEST_F(Spells, AMineFiringWhileAFieldIsHeldLeavesTheHeldFootprintInPlace) {
    setUp();
    const auto& layer = road();
    // The same cell is used for the cast and for the held field, so the laid mine's cell lies
    // inside the held footprint. That overlap is what the test is about.
    auto cell = roadCells(maps::RoadLayer::MINE, 4).front();
    ASSERT_EQ(battle->cast(SpellUtils::MINE_ID, cell), "");
    auto fired = layer->getObjects().front();
    auto firedCell = maps::Map::getInstance()->findCellNumber(fired->getX(), fired->getY());
    layer->prepareSet(nullptr, maps::RoadLayer::MINE, false);
    layer->move(fingerAt(cell), maps::RoadLayer::MINE);
    auto cells = layer->getCells(maps::RoadLayer::MINE);
    // This is a copy of the entries as they were before the mine fires, while `cells` keeps giving
    // the live state. Later comparisons need both.
    auto held = cells->getEntries();
    ASSERT_EQ(held.size(), 16u);
    // Frees the mine's cell directly, as its firing would, while the other field is still in the
    // hand.
    layer->freeCells(fired, maps::RoadLayer::MINE);
    ASSERT_EQ(cells->getEntries().size(), held.size()) << "the held block, not the fired mine's cell";
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(cells->getEntries()[i].number, held[i].number);
        // The footprint must keep its 16 cells in their order. Only the entry of the fired mine's
        // cell may change, from taken to free; the others keep their state.
        EXPECT_EQ(cells->getEntries()[i].busy, held[i].busy && held[i].number != firedCell);
    }
    layer->cancel();
}

TEST_F(Spells, AMineExplodesOnceUnderAMobAndFreesItsCellAtOnce) {
    setUp();
    const auto& layer = road();
    // The field goes where the mobs walk in.
    const auto& route = maps::Map::getInstance()->getMapTemplate()->getPath().front();
    // The field is placed at the first point of the route, from index 2 on, that has at least four
    // open cells, so that mobs are sure to come near it early.
    auto mineCells = roadCells(maps::RoadLayer::MINE, 4);
    std::optional<std::uint32_t> at;
    for (std::size_t i = 2; i < route.size() && !at; ++i) {
        if (std::find(mineCells.begin(), mineCells.end(), route[i]) != mineCells.end()) at = route[i];
    }
    ASSERT_TRUE(at);
    ASSERT_EQ(battle->cast(SpellUtils::MINE_ID, *at), "");
    // Holding the mines here keeps them readable after the road has dropped them from its own
    // list.
    std::vector<std::shared_ptr<spells::Mine>> laid;
    for (const auto& object : layer->getObjects())
        laid.push_back(std::static_pointer_cast<spells::Mine>(object));
    ASSERT_FALSE(laid.empty());
    auto busyBefore = layer->getBusyCells().size();
    ASSERT_EQ(battle->startWaves(), "");
    std::map<const spells::Mine*, int> fired;
    std::size_t freedAtFire = 0;
    double hpBefore = 0;
    // Ends when all mines have fired, the battle is lost or 90 seconds of play are over. Not every
    // mine has to fire; the checks below work with the number that did.
    for (int f = 0; f < 60 * 90 && fired.size() < laid.size() && !battle->isLost(); ++f) {
        // The state before the step is kept so that the change to exploded can be seen in the very
        // frame it happens. Looking only at the end could not show a mine that fired twice or
        // freed its cell late.
        std::vector<bool> was;
        for (const auto& mine : laid) was.push_back(mine->isExploded());
        battle->step();
        for (std::size_t i = 0; i < laid.size(); ++i) {
            if (!was[i] && laid[i]->isExploded()) {
                ++fired[laid[i].get()];
                auto n = maps::Map::getInstance()->findCellNumber(laid[i]->getX(), laid[i]->getY());
                if (!layer->isBusyCell(n)) ++freedAtFire;
                EXPECT_TRUE(laid[i]->isBusy()) << "its explosion still plays";
            }
        }
        (void)hpBefore;
    }
    ASSERT_FALSE(fired.empty()) << "a mob walked over the field";
    for (const auto& [mine, count] : fired) EXPECT_EQ(count, 1);
    // Each mine that fired had its cell free by the end of the same frame, although the mine
    // itself stays in use until its explosion has played.
    EXPECT_EQ(freedAtFire, fired.size());
    // One second for the explosions to finish, after which the mines must be off the road and back
    // in the pool.
    steps(60);
    EXPECT_EQ(layer->getBusyCells().size(), busyBefore - fired.size());
    EXPECT_EQ(layer->getObjects().size(), laid.size() - fired.size()) << "exploded mines leave the road";
    EXPECT_EQ(busy(SpellUtils::MINE_ID), laid.size() - fired.size()) << "and go back to the pool";
}

TEST_F(Spells, TheRayBurnsForItsTimeInTicksAndHitsEveryMobInItsRange) {
    setUp();
    const auto& ray = parser::ConfigParser::getInstance().getRay();
    // The ray counts 15 ticks a second and cuts to whole ticks: 1000 ms would be 15, and 1500 ms
    // would be 22, from 22.5.
    std::uint32_t ticks = 15 * ray->getTime() / 1000;
    ASSERT_EQ(battle->startWaves(), "");
    // The first mob on the field.
    std::shared_ptr<mobs::Mob> mob;
    for (int f = 0; f < 60 * 60 && !mob; ++f) {
        battle->step();
        // Waits for a living mob on a cell numbered above 40. The inner loop does not stop at a
        // find, so if several qualify in the same frame the last one in the list is taken.
        for (const auto& m : maps::Map::getInstance()->getMobs()->getMobList()) {
            if (m->isBusy() && m->isAlive() &&
                maps::Map::getInstance()->findCellNumber(m->getX(), m->getY()) > 40)
                mob = m;
        }
    }
    ASSERT_TRUE(mob);
    auto cell = maps::Map::getInstance()->findCellNumber(mob->getX(), mob->getY());
    // The ray needs two different cells. The mob's cell is the second, and the first is cell 1, or
    // cell 2 if the mob stands on 1.
    ASSERT_EQ(battle->castRay(cell == 1 ? 2 : 1, cell), "");
    auto burning = spells::RayHandler::burning();
    ASSERT_EQ(burning.size(), 1u);
    auto beam = burning.front();
    EXPECT_EQ(beam->getTime(), ticks);
    // The mob's armour against this kind of attack is a factor on the damage, so 20 damage at 0.5
    // would burn 10.
    double expected =
        beam->getTemplate()->getDamage() * mob->getArmor(beam->getTemplate()->getAttack().get());
    double hp = mob->getHp();
    int frames = 0;
    // Steps to the first loss of hp. The frames are counted because the beam's remaining time is
    // worked out from them below.
    while (mob->getHp() == hp && frames < 60 && beam->isBusy()) {
        battle->step();
        ++frames;
    }
    EXPECT_GE(frames, 6) << "the first shot comes one fire interval after the start";
    EXPECT_NEAR(hp - mob->getHp(), expected, 1e-9) << "one shot's burn";
    // The countdown: ticks + 1 steps of 1/15 s (4 frames each at 60 frames a second).
    steps(static_cast<int>(ticks) * 4 - frames);
    EXPECT_TRUE(beam->isBusy());
    steps(4);
    EXPECT_FALSE(beam->isBusy());
    EXPECT_EQ(beam->parent(), nullptr);
    EXPECT_TRUE(spells::RayHandler::burning().empty());
}

TEST_F(Spells, SilverMinesPayPerLevelAsTheShippedConfigSays) {
    setUp(0, 0);
    auto record = parser::ConfigParser::getInstance().getFactory();
    auto mineCell = maps::Map::getInstance()->getMapTemplate()->getFactoryCells()->front();
    // Gold enough for the mine and its upgrades, so that no build or upgrade in the loop fails for
    // its price.
    ResourceManager::getInstance().increase(100, false);
    ASSERT_EQ(battle->build(towers::factory::Factory::ID, mineCell), "");
    auto mine = std::dynamic_pointer_cast<towers::factory::Factory>(
        maps::Map::getInstance()->getFactories()->getObjects().back());
    ASSERT_TRUE(mine);
    // Ten seconds of stepping without the waves started. Payments begin with the waves, so the
    // mine's money must still be 0.
    steps(600);
    EXPECT_EQ(mine->getMoney(), 0) << "nothing before the first press of play";
    ASSERT_EQ(battle->startWaves(), "");
    for (std::uint32_t level = 0; level < record->getMaxLevel(); ++level) {
        SCOPED_TRACE(level);
        if (level > 0) {
            ASSERT_EQ(battle->upgrade(mineCell), "");
        }
        std::uint32_t time = record->getGoldTime()[level], value = record->getGold()[level];
        // The coin appears at 18 seconds' worth of income, cut to a whole number. A mine paying 2
        // every 3000 ms would need 18 * 2 * 1000 / 3000 = 12.
        auto maxMoney = static_cast<std::uint32_t>(18.0 * value * 1000.0 / time);
        EXPECT_EQ(mine->getMaxMoney(), maxMoney);
        // Line up on a payment, then one payment every time / 100 counter ticks (6 frames each).
        double start = mine->getMoney();
        int guard = 0;
        while (mine->getMoney() == start && guard++ < 6000) battle->step();
        // A tick is 100 ms, or 6 frames. A time of 3000 ms is 30 ticks, so 180 frames between two
        // payments.
        const int period = static_cast<int>(time / 100) * 6;
        for (int k = 0; k < 3; ++k) {
            double before = mine->getMoney();
            // One frame short of the period nothing may have been paid; the next frame pays. This
            // catches a payment that comes a single frame early or late.
            steps(period - 1);
            EXPECT_EQ(mine->getMoney(), before);
            steps(1);
            EXPECT_EQ(mine->getMoney(), before + value);
            // Coin and money are compared in both directions: no coin below the limit, and no
            // payment at or above it without one.
            EXPECT_EQ(mine->hasCoin(), mine->getMoney() >= maxMoney)
                << "the coin shows with the payment that reaches it";
        }
        while (!mine->hasCoin() && guard++ < 60000) battle->step();
        ASSERT_TRUE(mine->hasCoin());
        // The money can be above the limit, because payments come in whole steps and the mine goes
        // on earning while the coin waits.
        EXPECT_GE(mine->getMoney(), maxMoney);
        auto silver = battle->getSilver();
        double money = mine->getMoney();
        std::uint32_t paid = 0;
        ASSERT_EQ(battle->collect(mineCell, &paid), "");
        // Only whole silver is paid out. The fraction, if there is one, stays in the mine and
        // counts towards the next coin.
        EXPECT_EQ(paid, static_cast<std::uint32_t>(money));
        EXPECT_EQ(battle->getSilver(), silver + paid);
        EXPECT_EQ(mine->getMoney(), money - paid);
        EXPECT_FALSE(mine->hasCoin());
        // The coin went with the first collection, so a second one in the same frame is refused.
        EXPECT_NE(battle->collect(mineCell).find("no coin"), std::string::npos);
    }
}

TEST_F(Spells, LandedCoinsAndRubiesAreTappedUpAndOnesStillFallingWait) {
    setUp(0, 0);
    auto layer = maps::MobLayer::getInstance();
    // Drops a coin or a ruby as a mob would leave one: taken from the pool under its own key,
    // given its value and handed to the mob layer. The two kinds have different init methods,
    // hence the two branches.
    auto drop = [&](bool isGold, std::uint32_t value) {
        std::shared_ptr<mobs::Loot> loot;
        if (isGold) {
            auto coin = std::static_pointer_cast<mobs::Gold>(
                Pool::getInstance().take("gd", [] { return PoolableObject::create<mobs::Gold>(); }));
            coin->initGold(value);
            loot = coin;
        } else {
            auto ruby = std::static_pointer_cast<mobs::Ruby>(
                Pool::getInstance().take("rb", [] { return PoolableObject::create<mobs::Ruby>(); }));
            ruby->initRuby(value);
            loot = ruby;
        }
        layer->addLoot(loot);
        return loot;
    };
    auto coin = drop(true, 7);
    auto ruby = drop(false, 2);
    EXPECT_EQ(battle->pickUpLoot(), 0u) << "nothing has landed yet";
    // Waits until both have landed, for at most 600 frames, as loot can be picked up only after
    // its fall.
    for (int i = 0; i < 600 && !(coin->isDropped() && ruby->isDropped()); ++i) battle->step();
    ASSERT_TRUE(coin->isDropped() && ruby->isDropped());
    // This coin is dropped after the wait and no step follows, so it is still falling when the
    // loot is picked up.
    auto late = drop(true, 3);
    auto goldBefore = battle->getGold();
    auto rubiesBefore = RubyManager::getInstance().getRubies();
    // The result counts pieces and not their value: a coin of 7 and a ruby of 2 make 2.
    EXPECT_EQ(battle->pickUpLoot(), 2u);
    EXPECT_EQ(battle->getGold(), goldBefore + 7);
    EXPECT_EQ(RubyManager::getInstance().getRubies(), rubiesBefore + 2);
    EXPECT_FALSE(coin->isBusy());
    EXPECT_FALSE(ruby->isBusy());
    EXPECT_TRUE(late->isBusy()) << "the coin still falling stays where it is";
    // The layer's gold is what still lies or falls on the field, so only the late coin's 3
    // remains.
    EXPECT_EQ(layer->getGold(), 3u);
}

TEST_F(Spells, ASoldMineDropsItsPendingTouchSwallow) {
    setUp(0, 0);
    auto mineCell = maps::Map::getInstance()->getMapTemplate()->getFactoryCells()->front();
    // With no gold at all the build is refused and nothing is left standing. Then exactly the
    // first level's price is given, which must be enough.
    ResourceManager::getInstance().decrease(battle->getGold(), false);
    EXPECT_EQ(battle->build(towers::factory::Factory::ID, mineCell), "not enough gold for tower 96");
    EXPECT_TRUE(maps::Map::getInstance()->getFactories()->getObjects().empty());
    ResourceManager::getInstance().increase(
        parser::ConfigParser::getInstance().getFactory()->getCost()->front(), false);
    ASSERT_EQ(battle->build(towers::factory::Factory::ID, mineCell), "");
    auto mine = std::dynamic_pointer_cast<towers::factory::Factory>(
        maps::Map::getInstance()->getFactories()->getObjects().back());
    ASSERT_TRUE(mine);
    ASSERT_EQ(battle->startWaves(), "");
    for (int guard = 0; !mine->hasCoin() && guard < 60 * 120; ++guard) battle->step();
    ASSERT_TRUE(mine->hasCoin());
    auto& clock = platform::TweenClock::instance();
    // Other calls may be waiting on this clock, so the test compares with the count from before
    // the touch instead of expecting fixed numbers.
    auto calls = clock.delayedCallCount();
    auto silver = battle->getSilver();
    // The hit test itself collects the coin. It returns null so that the touch goes on to what
    // lies below, and the mine swallows touches until a delayed call ends that state.
    EXPECT_EQ(mine->hitTest(platform::Point(0, 0)), nullptr) << "the touch collects and passes on";
    EXPECT_GT(battle->getSilver(), silver);
    EXPECT_TRUE(mine->isSwallowing());
    EXPECT_EQ(clock.delayedCallCount(), calls + 1);
    // The mine is sold while that call is still waiting. The sale has to cancel it, or it would
    // later act on a mine that is already gone.
    ASSERT_EQ(battle->sell(mineCell), "");
    steps(120);
    EXPECT_FALSE(mine->isSwallowing());
    EXPECT_EQ(clock.delayedCallCount(), calls) << "the call on the scene graph's clock went with the mine";
}

TEST_F(Spells, AFingerAnywhereOnAMinesCoinCollectsItAndPassesOn) {
    setUp(0, 0);
    auto mineCell = maps::Map::getInstance()->getMapTemplate()->getFactoryCells()->front();
    ASSERT_EQ(battle->build(towers::factory::Factory::ID, mineCell), "");
    auto mine = std::dynamic_pointer_cast<towers::factory::Factory>(
        maps::Map::getInstance()->getFactories()->getObjects().back());
    ASSERT_TRUE(mine);
    auto stage = platform::Stage::create(768, 1024);
    // Touches reach the mine through a stage, so the map is put on one here.
    stage->addChild(maps::Map::getInstance());
    // Takes a point in the mine's own coordinates, turns it into stage coordinates and handles the
    // touch at once. The same finger number joins Began and Ended into one touch.
    auto touch = [&](platform::TouchPhase phase, platform::Point at) {
        const auto p = mine->localToGlobal(at);
        stage->enqueueTouch(1, phase, p.x, p.y);
        stage->processTouches();
    };
    // The top of the coin stands above the mine's own touch area.
    const platform::Point top(0, towers::factory::Factory::COIN_Y + 3);
    // A full tap before there is a coin shows that the point lies outside the mine's own area.
    // Later the coin alone can be what answers there.
    touch(platform::TouchPhase::Began, top);
    touch(platform::TouchPhase::Ended, top);
    EXPECT_FALSE(mine->isSelected()) << "without a coin that point is not the mine";
    ASSERT_EQ(battle->startWaves(), "");
    for (int guard = 0; !mine->hasCoin() && guard < 60 * 120; ++guard) battle->step();
    ASSERT_TRUE(mine->hasCoin());
    auto silver = battle->getSilver();
    // Began alone must collect; the test does not wait for the finger to lift.
    touch(platform::TouchPhase::Began, top);
    EXPECT_FALSE(mine->hasCoin()) << "a finger down on the coin collects it, whatever its spin shows";
    EXPECT_GT(battle->getSilver(), silver);
    // The end of the same touch must not select the mine, which would happen if the tap were also
    // taken as one on the building.
    touch(platform::TouchPhase::Ended, top);
    EXPECT_FALSE(mine->isSelected()) << "the touch passes on";
    // The map belongs to the battle and outlives this stage, so it is taken off before the stage
    // goes at the end of the test.
    stage->removeChildren();
}

TEST_F(Spells, TheSameSeedAndCastsGiveTheSameBattle) {
    // Plays one battle and returns a checksum for each frame. The casts depend only on the level's
    // cell lists, so two runs differ in nothing but the seed.
    auto trace = [this](std::uint64_t seed) {
        setUp(1, 0, seed);
        auto rocks = roadCells(maps::RoadLayer::ROCK);
        auto fields = roadCells(maps::RoadLayer::MINE, 4);
        EXPECT_EQ(battle->cast(SpellUtils::ROCK_ID, rocks.at(rocks.size() / 3)), "");
        EXPECT_EQ(battle->cast(SpellUtils::MINE_ID, fields.at(fields.size() - 4)), "");
        EXPECT_EQ(battle->build(towers::factory::Factory::ID,
                                maps::Map::getInstance()->getMapTemplate()->getFactoryCells()->front()),
                  "");
        battle->startWaves();
        std::vector<std::uint64_t> sums;
        for (int f = 0; f < 60 * 40; ++f) {
            if (f == 600) {
                EXPECT_EQ(battle->castRay(fields.at(fields.size() - 6), fields.at(fields.size() - 5)), "");
            }
            battle->step();
            // A sum for each frame finds a difference even if the two battles would agree again by
            // the end.
            sums.push_back(battle->checksum());
        }
        return sums;
    };
    auto first = trace(7);
    EXPECT_EQ(first, trace(7));
    // Another seed must give another battle. Otherwise the equal sums above could come from a
    // checksum that misses the seed's effect.
    EXPECT_NE(first, trace(8));
}

TEST_F(Spells, TheRegistryAnswersOtherIdsAsTheRay) {
    const auto& config = parser::ConfigParser::getInstance();
    EXPECT_EQ(SpellUtils::getName(31), Resources::getText("SPELL_31_TITLE"));
    EXPECT_EQ(SpellUtils::getDescription(32), Resources::getText("SPELL_32_DESCR"));
    // The spells are exactly 30 to 32. The neighbours 29 and 33 test both borders, and 96 is the
    // silver mine, which is built as a tower.
    for (std::uint32_t id : {29u, 30u, 31u, 32u, 33u, 96u})
        EXPECT_EQ(SpellUtils::isSpell(id), id >= 30 && id <= 32) << id;
    EXPECT_EQ(SpellUtils::getDamage(32), 0);
    EXPECT_EQ(SpellUtils::getDamage(31), config.getMine()->getInfo()->getDamage());
    // 77 is no spell, yet damage and template answer with the ray's. Callers that need to know
    // must ask isSpell() first.
    EXPECT_EQ(SpellUtils::getDamage(77), config.getRay()->getInfo()->getDamage());
    EXPECT_EQ(SpellUtils::getTemplate(77), config.getRay());
    EXPECT_EQ(SpellUtils::getTemplate(32), config.getRock());
}

// Every campaign level of the shipped config: a silver mine and every spell the level offers, cast
// on its own road, through the first two waves without a report of the battle.
TEST_F(Spells, EveryCampaignLevelTakesItsSpellsAndASilverMine) {
    // The level numbers are gathered before the first battle is set up, so the loop below does not
    // walk through the config while battles run.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> levels;
    for (const auto& location : parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : location->getLevels())
            levels.emplace_back(location->getId(), level->getId());
    }
    ASSERT_EQ(levels.size(), 40u);
    for (auto [locId, levelId] : levels) {
        SCOPED_TRACE("location " + std::to_string(locId) + " level " + std::to_string(levelId));
        setUp(locId, levelId);
        // Made anew for each level and after its setup, so it holds only what is logged while this
        // level is played.
        platform::log::Capture capture;
        auto mode = battle->getLevel()->getMode();
        const auto& map = maps::Map::getInstance();
        const auto& towerIds = mode->getTowers();
        if (std::find(towerIds.begin(), towerIds.end(), towers::factory::Factory::ID) != towerIds.end()) {
            ResourceManager::getInstance().increase(100, false);
            bool built = false;
            for (std::uint32_t cell : *map->getMapTemplate()->getFactoryCells()) {
                // build() returns an empty text on success, so this stops at the first cell that
                // takes the mine.
                if ((built = battle->build(towers::factory::Factory::ID, cell).empty())) break;
            }
            EXPECT_TRUE(built);
        }
        const auto& offered = mode->getSpells();
        // A level may have no list of spells at all, so the pointer is tested before the search.
        auto offers = [&offered](std::uint32_t id) {
            return offered && std::find(offered->begin(), offered->end(), id) != offered->end();
        };
        if (offers(SpellUtils::ROCK_ID)) {
            auto cells = roadCells(maps::RoadLayer::ROCK);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(battle->cast(SpellUtils::ROCK_ID, cells[cells.size() / 2]), "");
        }
        if (offers(SpellUtils::MINE_ID)) {
            // The cells are looked up after the rock has been cast, so the mine field is not sent
            // to a place the rock has taken.
            auto cells = roadCells(maps::RoadLayer::MINE, 4);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(battle->cast(SpellUtils::MINE_ID, cells.back()), "");
        }
        ASSERT_EQ(battle->startWaves(), "");
        // Counts as done from the start if the level does not offer the ray; otherwise it is cast
        // once, ten seconds in, on two neighbouring cells a third of the way along the route.
        bool rayCast = !offers(SpellUtils::RAY_ID);
        const auto& route = map->getMapTemplate()->getPath().front();
        // Ends with the second wave, a win, a loss or 90 seconds of play, whichever comes first,
        // so a level that stalls cannot hang the test.
        for (int f = 0; f < 60 * 90 && battle->getWaves() < 2 && !battle->isLost() && !battle->isWon(); ++f) {
            if (f == 600 && !rayCast) {
                EXPECT_EQ(battle->castRay(route[route.size() / 3], route[route.size() / 3 + 1]), "");
                rayCast = true;
            }
            battle->step();
        }
        // Ten more seconds let late effects finish, so that their reports are captured too.
        steps(600);
        // Anything the battle logs above plain information fails the level. The loop goes on after
        // a failure, so all messages are listed together.
        for (const auto& entry : capture.entries()) {
            if (entry.channel == "battle" && entry.level != platform::log::Level::Info)
                ADD_FAILURE() << entry.message;
        }
    }
}

}  // namespace
}  // namespace td::game::testing
