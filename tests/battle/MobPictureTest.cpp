// The mobs' own pictures on the shipped level 1.5 with the real atlases of the asset tree: each
// mob shows the frame of its walk at its kind's offset, stands in the field's depth-sorted layer
// and leaves it with its picture. A few kinds walking on the map are drawn headless to
// mob-previews/walking.png in the build tree, to look at, and the loot a mob leaves beside the
// level's animal, hit, to mob-previews/loot.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"
#include "td/game/HpBar.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/SortedVector.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Gold.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobBar.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/mobs/Ruby.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/box/BaseBox.h"

namespace td::game::testing {
namespace {

namespace fs = std::filesystem;
using Frames = std::vector<std::shared_ptr<platform::Texture>>;

constexpr const char* kWalks[] = {"walk/upLeft/", "walk/upRight/", "walk/downLeft/", "walk/downRight/"};

class MobPictures : public ShippedFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(world->renderer(768, 1300));
        // The level's enemy atlases and its map, pixels and all.
        for (const char* atlas : {"mech", "mech2", "spirit"})
            qvtest::addBuiltAtlas(atlas, std::string("pc/") + atlas + ".atf");
        qvtest::addBuiltAtlas("map05a", "common/map05a.jpg");
        qvtest::addBuiltAtlas("pack1", "pc/pack1.atf");
        qvtest::addBuiltAtlas("commonUi", "common/commonUi.png");
        play(at(0, 4, 3));
    }

    static std::shared_ptr<mobs::Mob> spawn(std::uint32_t id, std::size_t route) {
        auto layer = maps::MobLayer::getInstance();
        auto mob = mobs::MobFactory::getMob(id, layer->getPaths()[route % layer->getPaths().size()]);
        layer->add(mob);
        return mob;
    }
    static int indexIn(const Frames& frames, const std::shared_ptr<platform::Texture>& texture) {
        auto it = std::find(frames.begin(), frames.end(), texture);
        return it == frames.end() ? -1 : static_cast<int>(it - frames.begin());
    }
};

// Only the effect icons shown hang on a mob's bar, in their order, and the bar is hidden while
// none is: a crowd's frame does not walk past hidden icons. A frame showing the same icons leaves
// the bar as it stands.
TEST_F(MobPictures, OnlyTheShownEffectIconsHangOnAMobsBar) {
    auto mob = spawn(1, 0);
    ASSERT_TRUE(mob);
    const auto& bar = mob->getBar();
    battle->step();
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->numChildren(), 0);
    mob->slowDown(3000);
    mob->poison(3000, 1);
    battle->step();
    EXPECT_TRUE(bar->visible());
    ASSERT_EQ(bar->numChildren(), 2);
    const auto freeze = bar->getChildAt(0), poison = bar->getChildAt(1);
    EXPECT_EQ(freeze->x(), bar->getIconX(mobs::MobBar::FREEZE));
    EXPECT_EQ(poison->x(), bar->getIconX(mobs::MobBar::POISON));
    EXPECT_LT(freeze->x(), poison->x());
    battle->step();
    ASSERT_EQ(bar->numChildren(), 2);
    EXPECT_EQ(bar->getChildAt(0), freeze);
    EXPECT_EQ(bar->getChildAt(1), poison);
    // The effects run out: the bar hides; a new one shows its icon alone.
    for (int f = 0; f < 60 * 4 && (mob->getSlowTime() > 0 || mob->getPoisonTime() > 0); ++f) battle->step();
    battle->step();
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->numChildren(), 0);
    mob->fire(3000, 1);
    battle->step();
    EXPECT_TRUE(bar->visible());
    ASSERT_EQ(bar->numChildren(), 1);
    EXPECT_EQ(bar->getChildAt(0)->x(), bar->getIconX(mobs::MobBar::FIRE));
    // Taken off with an icon shown, the mob comes back from the pool with none, and shows the
    // one it is given again.
    mob->remove();
    auto again = spawn(1, 0);
    ASSERT_EQ(again, mob) << "the pool hands the same mob out again";
    battle->step();
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->numChildren(), 0);
    again->fire(3000, 1);
    battle->step();
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->numChildren(), 1);
    again->remove();
}

// Mobs of a kind made while its frames stay the same walk the same frames; once the kind's frames
// change (a later level's cache), a mob made then takes the new ones and those in play keep theirs.
TEST_F(MobPictures, AMobTakesItsKindsFramesAsTheyStandWhenItIsMade) {
    const std::size_t walk = mobs::MobUtils::getMovementVector(1, kWalks[1]).size();
    ASSERT_GT(walk, 0u);
    auto first = spawn(1, 0), second = spawn(1, 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->sequenceLength(1), walk);
    EXPECT_EQ(second->sequenceLength(1), walk);
    mobs::MobUtils::clearTexturePack();
    auto third = spawn(1, 0);
    ASSERT_NE(third, first);
    EXPECT_EQ(third->sequenceLength(1), 0u) << "the kind has no frames now";
    EXPECT_EQ(first->sequenceLength(1), walk);
    EXPECT_EQ(second->sequenceLength(1), walk);
    battle->step();
    EXPECT_TRUE(first->isImageShown());
    for (const auto& mob : {first, second, third}) mob->remove();
}

// Kinds of three atlases: the picture follows the walk of the way the mob faces, one frame at a
// time, always at the kind's offset and never mirrored, beneath the effect icons.
TEST_F(MobPictures, AWalkingMobShowsItsWalkFrameByFrameAtItsOffsetOnTheField) {
    auto layer = maps::MobLayer::getInstance();
    for (std::uint32_t id : {1u, 9u, 22u}) {
        SCOPED_TRACE(id);
        auto mob = spawn(id, 0);
        ASSERT_TRUE(mob);
        const auto& image = mob->getImage();
        ASSERT_TRUE(image) << "the kind's frames are loaded";
        EXPECT_EQ(mob->parent(), layer->getObjectLayer().get()) << "in the field's depth-sorted layer";
        EXPECT_EQ(
            std::count(layer->getObjects().getVector().begin(), layer->getObjects().getVector().end(), mob),
            1);
        std::vector<std::uint32_t> directions;
        int last = -1;
        std::uint32_t lastDirection = mobs::Mob::UNKNOWN;
        int advances = 0;
        for (int f = 0; f < 60 * 8 && mob->isBusy(); ++f) {
            std::uint32_t d = mob->getDirection();
            const Frames& walk = mobs::MobUtils::getMovementVector(id, kWalks[d]);
            ASSERT_FALSE(walk.empty());
            ASSERT_TRUE(mob->isImageShown());
            int index = indexIn(walk, image->texture());
            ASSERT_GE(index, 0) << "frame " << f << ": a frame of the walk it faces (" << kWalks[d] << ")";
            EXPECT_EQ(image->x(), mob->getGeometry().offset.getX());
            EXPECT_EQ(image->y(), mob->getGeometry().offset.getY());
            EXPECT_EQ(image->scaleX(), 1.0f) << "the walks of all four ways are drawn, none mirrored";
            EXPECT_EQ(image->width(), walk[static_cast<std::size_t>(index)]->width());
            EXPECT_LT(mob->getChildIndex(image.get()), mob->getChildIndex(mob->getBar().get()));
            if (d == lastDirection && index != last) {
                EXPECT_EQ(index, (last + 1) % static_cast<int>(walk.size())) << "frame " << f;
                ++advances;
            }
            if (directions.empty() || directions.back() != d) directions.push_back(d);
            last = index;
            lastDirection = d;
            battle->step();
        }
        EXPECT_GE(directions.size(), 2u) << "the route turns within the run";
        EXPECT_GT(advances, 20);
        ASSERT_TRUE(mob->isBusy());
        mob->remove();
        EXPECT_EQ(mob->parent(), nullptr) << "off the field";
        EXPECT_EQ(
            std::count(layer->getObjects().getVector().begin(), layer->getObjects().getVector().end(), mob),
            0);
        EXPECT_EQ(image->parent(), mob.get()) << "the picture goes with the mob";
    }
}

// Six kinds walking both routes of the map, drawn headless: each mob's picture changes the
// pixels where it stands.
TEST_F(MobPictures, MobsWalkingOnTheMapAreDrawn) {
    auto map = maps::Map::getInstance();
    auto layer = maps::MobLayer::getInstance();
    auto draw = [&] {
        layer->getObjects().sort();
        world->renderer()->clear(0);
        world->renderer()->renderTree(*map);
        return world->renderer()->readPixels();
    };
    const platform::Bitmap empty = draw();
    std::vector<std::shared_ptr<mobs::Mob>> walking;
    const std::uint32_t kinds[] = {1, 2, 3, 9, 21, 22};
    for (int f = 0; f < 60 * 14; ++f) {
        if (f % 90 == 0 && f / 90 < 6)
            walking.push_back(spawn(kinds[f / 90], static_cast<std::size_t>(f / 90)));
        battle->step();
    }
    const platform::Bitmap shown = draw();
    fs::create_directories(QV_MOB_PREVIEW_DIR);
    std::string error;
    const std::string out = (fs::path(QV_MOB_PREVIEW_DIR) / "walking.png").string();
    EXPECT_TRUE(shown.savePng(out, &error)) << out << ": " << error;
    for (const auto& mob : walking) {
        SCOPED_TRACE(mob->getId());
        ASSERT_TRUE(mob->isBusy() && mob->isImageShown());
        auto bounds = mob->getImage()->getBounds(map.get());
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(bounds.y));
             y < std::min(shown.height(), static_cast<int>(bounds.y + bounds.height)); ++y)
            for (int x = std::max(0, static_cast<int>(bounds.x));
                 x < std::min(shown.width(), static_cast<int>(bounds.x + bounds.width)); ++x)
                if (shown.pixel(x, y) != empty.pixel(x, y)) ++changed;
        EXPECT_GT(changed, 50) << "the picture at " << bounds.x << ", " << bounds.y;
    }
}

// A coin and a ruby laid beside the level's animal as a dying mob lays them, and the animal
// marked and hit: once the loot has landed, the coin, the ruby and the animal's bar each change
// the pixels where they stand.
TEST_F(MobPictures, LandedLootAndTheBarOfAHitMapObjectAreDrawn) {
    auto map = maps::Map::getInstance();
    auto layer = maps::MobLayer::getInstance();
    std::shared_ptr<towers::box::BaseBox> animal;
    for (const auto& box : map->getTowers()->getBoxes())
        if (auto found = std::dynamic_pointer_cast<towers::box::BaseBox>(box); found && found->getId() == 53)
            animal = found;
    ASSERT_TRUE(animal) << "level 1.5 places its animal";
    auto draw = [&] {
        layer->getObjects().sort();
        world->renderer()->clear(0);
        world->renderer()->renderTree(*map);
        return world->renderer()->readPixels();
    };
    const platform::Bitmap before = draw();
    const double x = animal->getX(), y = animal->getY();
    auto coin = std::static_pointer_cast<mobs::Gold>(
        Pool::getInstance().take("gd", [] { return PoolableObject::create<mobs::Gold>(); }));
    coin->initGold(1);
    coin->setPosition(x + 90 + mobs::Gold::X_OFFSET, y + 50 + mobs::Gold::Y_OFFSET);
    layer->addLoot(coin);
    auto ruby = std::static_pointer_cast<mobs::Ruby>(
        Pool::getInstance().take("rb", [] { return PoolableObject::create<mobs::Ruby>(); }));
    ruby->initRuby(1);
    ruby->setPosition(x - 90 + mobs::Ruby::X_OFFSET, y + 50 + mobs::Ruby::Y_OFFSET);
    layer->addLoot(ruby);
    animal->handleClick();
    Pool::getInstance().getShot(99, x, y, animal->getMaxHp() / 3, animal)->prepareHit();
    for (int f = 0; f < 60 && !(coin->isDropped() && ruby->isDropped()); ++f) battle->step();
    ASSERT_TRUE(coin->isDropped() && ruby->isDropped());
    ASSERT_TRUE(animal->isHpBarShown());
    const platform::Bitmap shown = draw();
    fs::create_directories(QV_MOB_PREVIEW_DIR);
    std::string error;
    const std::string out = (fs::path(QV_MOB_PREVIEW_DIR) / "loot.png").string();
    EXPECT_TRUE(shown.savePng(out, &error)) << out << ": " << error;
    // Around the point where each pickup fell, and over the bar.
    auto changedAround = [&](double cx, double cy, double w, double h) {
        int changed = 0;
        for (int py = std::max(0, static_cast<int>(cy - h / 2));
             py < std::min(shown.height(), static_cast<int>(cy + h / 2)); ++py)
            for (int px = std::max(0, static_cast<int>(cx - w / 2));
                 px < std::min(shown.width(), static_cast<int>(cx + w / 2)); ++px)
                if (shown.pixel(px, py) != before.pixel(px, py)) ++changed;
        return changed;
    };
    EXPECT_GT(changedAround(x + 90, y + 50, 30, 30), 200) << "the coin where it fell";
    EXPECT_GT(changedAround(x - 90, y + 50, 30, 30), 200) << "the ruby where it fell";
    const auto bar = animal->getHpBar()->getBounds(map.get());
    EXPECT_EQ(bar.width, 52) << "its border round 50";
    EXPECT_GT(changedAround(bar.x + bar.width / 2, bar.y + bar.height / 2, bar.width, bar.height), 60)
        << "the bar over the animal";
}

}  // namespace
}  // namespace td::game::testing
