/*
 * Checks the lists of files and sounds that Resources and its helper tables produce, without
 * loading anything. Levels come from restest::level, which lets a case name just the towers and
 * enemies it needs; the resulting manifest is searched for entries that must or must not be there,
 * and in places compared whole. Order matters as well as content: a common part comes first, the
 * enemies' files last. The remaining tests pin the tables behind the manifests: sound
 * registrations, location music, and sound and frame names by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "td/Resources.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/TowerUtils.h"
#include "td/menu2/campaign/LocationUtils.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MobTemplate.h"
#include "td/sound/MultiSoundInfo.h"

using td::Resources;
using td::menu2::campaign::LocationUtils;
using namespace td::parser;
using restest::level;

namespace {

// Manifest for Android in single resolution. Location 0 by default, which brings the green music.
std::vector<std::string> manifest(const LevelTemplate& l, std::uint32_t locId = 0) {
    return Resources::getLevelAssets("android", false, locId, l);
}

// Counts exact matches, so that a test can tell a missing entry (0) from a repeated one (2 or
// more).
std::size_t count(const std::vector<std::string>& list, const std::string& entry) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), entry));
}

// Towers, enemies and child links of one level, with entries its manifest must hold exactly once
// and entries it must not hold.
struct ModeCase {
    const char* label;
    std::vector<std::uint32_t> towers, mobs;
    std::map<std::uint32_t, std::uint32_t> children;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// Each case isolates one rule for choosing files. The absent entries matter as much as the present
// ones: they show that a tower or enemy brings its own files and not those of its neighbours in
// the table.
TEST(LevelManifest, LoadsWhatTheModesTowersAndEnemiesNeedOnceEach) {
    const std::vector<ModeCase> cases = {
        {"tower 1 without tower 0",
         {1},
         {},
         {},
         {"sd/common/towers.png", "sd/common/towers.xml", "sound/t01s.mp3", "sound/t06s.mp3",
          "sound/t07s.mp3"},
         {"sound/t00s.mp3", "sound/t04s.mp3", "sound/t05s.mp3", "sound/t05h.mp3", "sd/common/towers2.png"}},
        {"tower 0",
         {0},
         {},
         {},
         {"sd/common/towers.png", "sound/t00s.mp3", "sound/t04s.mp3", "sound/t05s.mp3", "sound/t05h.mp3"},
         {"sound/t01s.mp3"}},
        {"only towers 2 and 3",
         {2, 3},
         {},
         {},
         {"sd/common/towers2.png", "sd/common/towers2.xml", "sound/t02s.mp3", "sound/towerAura.mp3"},
         {"sd/common/towers.png", "sound/t00s.mp3", "sound/t01s.mp3"}},
        {"a drone tower alone: the second tower atlas and the gun's shot sound",
         {11},
         {},
         {},
         {"sd/common/towers2.png", "sd/common/towers2.xml", "sound/t00s.mp3"},
         {"sd/common/towers.png", "sound/t02s.mp3", "sound/t04s.mp3"}},
        {"drone towers with towers 0 and 2: each file once",
         {0, 2, 10, 12},
         {},
         {},
         {"sd/common/towers2.png", "sd/common/towers.png", "sound/t00s.mp3", "sound/t02s.mp3"},
         {}},
        {"kinds 27 and 30 share their atlas and sounds",
         {},
         {27, 30},
         {},
         {"sd/android/mixed.atf", "sd/common/mixed.xml", "sound/s07a.mp3", "sound/s07d.mp3",
          "sound/s07d2.mp3", "sound/s07d3.mp3"},
         {"sd/android/spirit.atf"}},
        {"kind 14 alone: its atlas, no enemy sound",
         {},
         {14},
         {},
         {"sd/android/mixed.atf"},
         {"sound/m14a.mp3", "sound/m14d.mp3", "sound/s07a.mp3"}},
        {"kind 15 alone: the add-on atlas, no enemy sound",
         {},
         {15},
         {},
         {"sd/addon_android/mech4.atf", "sd/addon_common/mech4.xml"},
         {"sound/m15a.mp3", "sd/android/mech4.atf"}},
        {"a child kind brings its atlas and sounds",
         {},
         {1},
         {{1, 21}},
         {"sd/android/mech.atf", "sound/m01a.mp3", "sd/android/spirit.atf", "sound/s01a.mp3",
          "sound/s01d3.mp3"},
         {"sound/s02a.mp3"}},
        {"kind 8 has no attack sound",
         {},
         {8},
         {},
         {"sd/android/mech2.atf", "sound/m08d.mp3", "sound/m08d3.mp3"},
         {"sound/m08a.mp3"}},
        {"kind 7",
         {},
         {7},
         {},
         {"sd/android/mech3.atf", "sound/m07a.mp3", "sound/m07b.mp3", "sound/m07d.mp3"},
         {"sound/m07d2.mp3"}},
        {"bosses",
         {},
         {12, 13},
         {},
         {"sd/android/boss.atf", "sound/m12a.mp3", "sound/m12d.mp3", "sound/m13d.mp3"},
         {"sound/m12d2.mp3"}},
        {"kind 28",
         {},
         {28},
         {},
         {"sd/android/spirit2.atf", "sound/s08a.mp3", "sound/s08d.mp3"},
         {"sound/s08d2.mp3"}},
        {"kinds 26, 29 and 11",
         {},
         {26, 29, 11},
         {},
         {"sd/android/mixed.atf", "sound/s06d.mp3", "sound/s09d3.mp3", "sound/m11a.mp3", "sound/m11d3.mp3"},
         {"sound/s06a.mp3", "sound/s09a.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto l = level(c.towers, c.mobs, c.children);
        auto list = manifest(*l);
        // Exactly one, not at least one. Towers 0, 10 and 12 share the shot sound t00s, and towers
        // 2, 10 and 12 the atlas towers2, yet each file may be listed once.
        for (const auto& entry : c.present) EXPECT_EQ(count(list, entry), 1u) << entry;
        for (const auto& entry : c.absent) EXPECT_EQ(count(list, entry), 0u) << entry;
        // Nothing twice, and the common part in front.
        std::set<std::string> unique(list.begin(), list.end());
        // A set drops repeats, so equal sizes mean that no entry occurs twice, including those the
        // case does not name.
        EXPECT_EQ(unique.size(), list.size());
        // Stops the case before the fixed positions up to 35 are read from a list that is too
        // short.
        ASSERT_GE(list.size(), 36u);
        // The common part has a fixed layout: music at 0 to 2, sounds from click at 3 to wave at
        // 31, then the gameUi and pack1 files at 32 to 35. Adding a common sound shifts the later
        // positions.
        EXPECT_EQ(list[0], "music/greenAction.mp3");
        EXPECT_EQ(list[1], "music/greenIdle.mp3");
        EXPECT_EQ(list[2], "music/endAction.mp3");
        EXPECT_EQ(list[3], "sound/click.mp3");
        EXPECT_EQ(list[31], "sound/wave.mp3");
        EXPECT_EQ(list[32], "sd/common/gameUi.png");
        EXPECT_EQ(list[35], "sd/common/pack1.xml");
    }
}

// The manifest and MobUtils each know which atlas a kind uses. This test holds them together: a
// kind whose atlas changes in one place but not in the other fails here.
TEST(LevelManifest, EnemyAtlasesAgreeWithTheEnemyTable) {
    using td::game::mobs::MobUtils;
    for (std::uint32_t kind : {1u, 5u, 6u, 7u, 8u, 11u, 12u, 14u, 15u, 21u, 26u, 28u, 29u, 30u}) {
        // Each kind is alone in its level, so the layout found can come from no other enemy.
        auto list = manifest(*level({}, {kind}));
        const std::string atlas = MobUtils::getAtlasName(kind);
        // Kind 15 has its atlas in the add-on folder: sd/addon_common/mech4.xml instead of
        // sd/common/mech4.xml.
        const std::string layout =
            kind == 15 ? "sd/addon_common/" + atlas + ".xml" : "sd/common/" + atlas + ".xml";
        EXPECT_EQ(count(list, layout), 1u) << kind;
    }
    // An unknown kind falls back to the atlas "commonUi".
    EXPECT_EQ(MobUtils::getAtlasName(99), "commonUi");
}

// The kinds are passed in mixed order, but the files come out grouped by atlas: mech, mech2,
// mech3, mech4, mixed, spirit2. Within a group the atlas precedes its sounds.
TEST(LevelManifest, EnemyEntriesComeByAtlasInQueueOrderWithSharedSoundsOnce) {
    // A level without towers and enemies gives the common part; its length tells where the enemy
    // entries begin.
    auto common = manifest(*level({}, {}));
    auto list = manifest(*level({}, {30, 11, 27, 1, 28, 7, 15, 14, 8}));
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(list.size(), common.size());
    const std::vector<std::string> enemies(list.begin() + static_cast<std::ptrdiff_t>(common.size()),
                                           list.end());
    // Kinds 27 and 30 share the s07 sounds, which appear once; 14 adds no sound of its own and 15
    // just its atlas. The s07 sounds precede those of kind 11, although 11 was passed before 27.
    const std::vector<std::string> expected = {"sd/android/mech.atf",
                                               "sd/common/mech.xml",
                                               "sound/m01a.mp3",
                                               "sound/m01d.mp3",
                                               "sound/m01d2.mp3",
                                               "sound/m01d3.mp3",
                                               "sd/android/mech2.atf",
                                               "sd/common/mech2.xml",
                                               "sound/m08d.mp3",
                                               "sound/m08d2.mp3",
                                               "sound/m08d3.mp3",
                                               "sd/android/mech3.atf",
                                               "sd/common/mech3.xml",
                                               "sound/m07a.mp3",
                                               "sound/m07b.mp3",
                                               "sound/m07d.mp3",
                                               "sd/addon_android/mech4.atf",
                                               "sd/addon_common/mech4.xml",
                                               "sd/android/mixed.atf",
                                               "sd/common/mixed.xml",
                                               "sound/s07a.mp3",
                                               "sound/s07d.mp3",
                                               "sound/s07d2.mp3",
                                               "sound/s07d3.mp3",
                                               "sound/m11a.mp3",
                                               "sound/m11d.mp3",
                                               "sound/m11d2.mp3",
                                               "sound/m11d3.mp3",
                                               "sd/android/spirit2.atf",
                                               "sd/common/spirit2.xml",
                                               "sound/s08a.mp3",
                                               "sound/s08d.mp3"};
    EXPECT_EQ(enemies, expected);
}

// Sorts the game's sound registrations for enemies into three groups: those with variants, those
// allowed two copies at once and the rest. The lists are compared in order of registration, so
// moving a registration fails the test too.
TEST(SoundTables, GameRegistrationsOfTheEnemies) {
    auto all = Resources::getGameSounds();
    std::vector<std::string> multi, twoCopies, single;
    for (const auto& info : all) {
        const std::string& id = info->getId();
        // Enemy ids are four characters long and start with m or s: "m01d" passes, while "t00s"
        // and "click" are skipped.
        if (id.size() != 4 || (id[0] != 'm' && id[0] != 's')) continue;
        // A sound with variants carries three ids, the plain one and the ones ending in 2 and 3:
        // m01d, m01d2, m01d3. These are the files the manifests list for such a kind.
        if (auto variants = std::dynamic_pointer_cast<td::sound::MultiSoundInfo>(info)) {
            EXPECT_EQ(variants->getIds(), (std::vector<std::string>{id, id + "2", id + "3"}));
            multi.push_back(id);
        } else {
            (info->getMaxCount() == 2 ? twoCopies : single).push_back(id);
        }
    }
    // The death sounds of kinds 7, 12, 13 and 28 are not here but among the single ones below, in
    // line with the manifests, which have no m07d2, m12d2 or s08d2.
    EXPECT_EQ(multi, (std::vector<std::string>{"m01d", "m02d", "m03d", "m04d", "m05d", "m06d", "m08d", "m09d",
                                               "m10d", "m11d", "s01d", "s02d", "s03d", "s04d", "s05d", "s06d",
                                               "s07d", "s09d"}));
    EXPECT_EQ(twoCopies,
              (std::vector<std::string>{"m01a", "m02a", "m03a", "m04a", "m05a", "m06a", "m09a", "m10a",
                                        "m11a", "s01a", "s02a", "s03a", "s04a", "s05a", "s07a", "m07b"}));
    EXPECT_EQ(single,
              (std::vector<std::string>{"m07d", "m12d", "m13d", "s08d", "m07a", "m12a", "m13a", "s08a"}));
}

// Covers the menu, common, map and preloader lists, and how the platform and resolution arguments
// change a path.
TEST(LevelManifest, OtherManifestsAndResolutions) {
    EXPECT_EQ(Resources::getMenuAssets("android", false),
              (std::vector<std::string>{"sd/android/map.atf", "sd/common/map.xml", "sound/click.mp3",
                                        "sound/noclick.mp3", "music/campaign.mp3"}));
    // The resolution picks the first folder and the platform the second, but just for .atf files:
    // hd/pc/commonUi2.atf beside hd/common/commonUi2.xml.
    EXPECT_EQ(Resources::getCommonAssets("pc", true),
              (std::vector<std::string>{"hd/common/commonUi.png", "hd/common/commonUi.xml",
                                        "hd/pc/commonUi2.atf", "hd/common/commonUi2.xml"}));
    EXPECT_EQ(Resources::getMapAssets(false, 7),
              (std::vector<std::string>{"sd/common/map07a.jpg", "sd/common/map07a.xml"}));
    auto pre = Resources::getPre(false);
    // The size is asserted first because position 7 is read below. That place belongs to
    // Indonesian, whose file uses the code "in" and not "id".
    ASSERT_EQ(pre.size(), 23u);
    EXPECT_EQ(pre.front(), "strings/strings_be.txt");
    EXPECT_EQ(pre[7], "strings/strings_in.txt");
    EXPECT_EQ(pre.back(), "strings/strings_zh_tw.txt");
    // rfind with position 0 tests for a prefix. Pictures must come from "hd/", while sounds and
    // music have no resolution folder; an entry starting with "sd/" would mean that the resolution
    // argument was ignored somewhere.
    for (const auto& entry : Resources::getLevelAssets("pc", true, 0, *level({0, 2}, {1, 21})))
        EXPECT_TRUE(entry.rfind("hd/", 0) == 0 || entry.rfind("sound/", 0) == 0 ||
                    entry.rfind("music/", 0) == 0)
            << entry;
}

// Action and idle music must name the same land, so one expected word serves both lookups.
TEST(LocationMusic, EachLocationHasItsPairAndLocationSevenChoosesByMap) {
    struct Case {
        std::uint32_t loc, map;
        const char* land;
    };
    // The map counts for location 7: 36 is ice, 39 and 41 are desert, 37, 38 and 40 are green.
    // Location 8 with map 36 stays green, which shows that the map rule does not spill over, and
    // the unknown location 99 is green as well.
    const std::vector<Case> cases = {{0, 1, "green"},  {3, 1, "green"},  {5, 1, "green"},   {1, 1, "desert"},
                                     {4, 1, "desert"}, {2, 1, "ice"},    {6, 1, "ice"},     {7, 36, "ice"},
                                     {7, 37, "green"}, {7, 40, "green"}, {7, 39, "desert"}, {7, 41, "desert"},
                                     {7, 38, "green"}, {8, 36, "green"}, {99, 1, "green"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocationUtils::getAction(c.loc, c.map), std::string(c.land) + "Action")
            << c.loc << "/" << c.map;
        EXPECT_EQ(LocationUtils::getIdle(c.loc, c.map), std::string(c.land) + "Idle")
            << c.loc << "/" << c.map;
    }
    // The same choice seen through the manifest: map 36 in location 7 puts the ice music in the
    // first two places.
    auto list = manifest(*level({}, {}, {}, 36), 7);
    EXPECT_EQ(list[0], "music/iceAction.mp3");
    EXPECT_EQ(list[1], "music/iceIdle.mp3");
}

// Pins the lookups from an id to its sound, including the ids that borrow another's sound, have
// none or are unknown.
TEST(SoundTables, TowerAndEnemySoundIds) {
    using td::game::mobs::MobUtils;
    using td::game::towers::TowerUtils;
    // Towers 3, 10 and 12 and the unknown 77 share t00s. Ids 8 and 9 break the numbering with t97s
    // and t98s.
    const std::vector<std::pair<std::uint32_t, const char*>> shots = {
        {0, "t00s"}, {1, "t01s"}, {2, "t02s"}, {3, "t00s"},  {4, "t04s"},  {5, "t05s"}, {6, "t06s"},
        {7, "t07s"}, {8, "t97s"}, {9, "t98s"}, {10, "t00s"}, {12, "t00s"}, {77, "t00s"}};
    for (auto [id, sound] : shots) EXPECT_EQ(TowerUtils::getShotSoundId(id), sound) << id;
    EXPECT_EQ(TowerUtils::getHitSoundId(5), "t05h");
    // An empty id means that there is no hit sound.
    EXPECT_EQ(TowerUtils::getHitSoundId(4), "");

    // Each row holds kind, death sound and shot sound. Kinds 8 and 29 have no shot sound. Kind 14
    // and the unknown 99 answer with the sounds of kind 1, and kind 26 mixes its own death sound
    // with the shot of kind 1.
    const std::vector<std::tuple<std::uint32_t, const char*, const char*>> mobs = {
        {1, "m01d", "m01a"},  {7, "m07d", "m07a"},  {8, "m08d", ""},      {9, "m09d", "m09a"},
        {13, "m13d", "m13a"}, {14, "m01d", "m01a"}, {21, "s01d", "s01a"}, {26, "s06d", "m01a"},
        {27, "s07d", "s07a"}, {28, "s08d", "s08a"}, {29, "s09d", ""},     {30, "s07d", "s07a"},
        {99, "m01d", "m01a"}};
    for (auto [id, death, shot] : mobs) {
        EXPECT_EQ(MobUtils::getDeathSoundId(id), death) << id;
        EXPECT_EQ(MobUtils::getShotSoundId(id), shot) << id;
    }
    // Kind 7 has 16 frame keys without a prefix.
    auto keys = MobUtils::getFrameKeys(7);
    EXPECT_EQ(keys.front(), "die/upRight/");
    EXPECT_EQ(keys.size(), 16u);
    // Kind 21 puts "s01/" in front of its keys, which keeps its frames apart from others of the
    // same name.
    EXPECT_EQ(MobUtils::getFrameKeys(21).front(), "s01/die/upRight/");
    EXPECT_EQ(MobUtils::getFrameKeys(15).back(), "smoke/");
    // Three more keys than kind 7, with "smoke/" as the last. Code that reads the keys by
    // position, as the asset tree test does with index 4, depends on their order.
    EXPECT_EQ(MobUtils::getFrameKeys(15).size(), 19u);
}

}  // namespace
