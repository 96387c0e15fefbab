/*
 * Checks that the name lists on disk, the tables built from them and the game's own tables agree.
 * List files are parsed into sets, which are compared with the generated constants or searched for
 * the names that the enemy table builds. The paths come from the macros QV_PICTURE_LIST and
 * QV_SOURCE_DIR, so the tests need the source tree at run time. Sets hide duplicates, so sizes are
 * compared as well where a name must occur once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "td/Languages.h"
#include "td/PictureNames.h"
#include "td/Resources.h"
#include "td/SoundIds.h"
#include "td/game/mobs/MobUtils.h"

using td::game::mobs::MobUtils;

namespace {

// (atlas, name) of every line of the art generator's list.
std::set<std::pair<std::string, std::string>> pictureList() {
    std::set<std::pair<std::string, std::string>> out;
    std::ifstream in(QV_PICTURE_LIST);
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string atlas, name;
        // Blank and comment-only lines yield no two words and are skipped; words after the second
        // are ignored.
        if (fields >> atlas >> name) out.emplace(atlas, name);
    }
    return out;
}

// The frame sequences the enemy table builds from a kind's folder are drawn in the kind's atlas.
TEST(NameLists, EveryEnemyFrameKeyIsASequenceOfItsAtlas) {
    const auto list = pictureList();
    // A path that can't be opened also gives an empty set, so this reports the path once instead
    // of failing for each key.
    ASSERT_FALSE(list.empty()) << QV_PICTURE_LIST;
    for (const auto& kind : MobUtils::kinds()) {
        const auto keys = MobUtils::getFrameKeys(kind.id);
        // With no keys the loop below would pass without checking anything.
        ASSERT_FALSE(keys.empty()) << kind.id;
        for (const auto& key : keys)
            EXPECT_TRUE(list.count({std::string(kind.atlas), key}))
                << kind.id << " " << kind.atlas << " " << key;
    }
}

TEST(NameLists, EnemySoundsAreMadeAndLoadedWhereTheyPlay) {
    for (const auto& kind : MobUtils::kinds()) {
        SCOPED_TRACE(kind.id);
        for (std::string_view id : kind.sounds) {
            if (!id.empty()) {
                EXPECT_TRUE(td::SoundIds::has(id)) << id;
            }
        }
        for (std::string_view id : {kind.shot, kind.death, kind.breakDown}) {
            if (!id.empty()) {
                EXPECT_TRUE(td::SoundIds::has(id)) << id;
            }
        }
        // A death cry in three variants has all three made.
        if (kind.deathVariants == 3) {
            // Variants are named by appending a digit, so "m01d" needs "m01d2" and "m01d3"; the
            // bare id was checked above.
            for (const char* n : {"2", "3"}) EXPECT_TRUE(td::SoundIds::has(std::string(kind.death) + n));
        }
    }
}

// The headers made from the lists hold each name of their list once, and nothing else.
TEST(NameLists, HeadersMatchTheirLists) {
    std::set<std::string> names;
    // The header holds names without their atlas, so a name drawn in two atlases counts once here.
    for (const auto& [atlas, name] : pictureList()) names.insert(name);
    std::set<std::string> header(td::PictureNames::all.begin(), td::PictureNames::all.end());
    // The set drops duplicates, so equal sizes prove that the header has none; the comparison of
    // sets below can't show that.
    EXPECT_EQ(header.size(), td::PictureNames::all.size());
    EXPECT_EQ(header, names);

    std::set<std::string> ids;
    std::ifstream in(std::filesystem::path(QV_SOURCE_DIR) / "tools" / "soundgen" / "sounds.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line.substr(0, line.find('#')));
        if (std::string id; fields >> id) ids.insert(id);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(std::set<std::string>(td::SoundIds::all.begin(), td::SoundIds::all.end()), ids);
    EXPECT_EQ(ids.size(), td::SoundIds::all.size());
    EXPECT_TRUE(td::PictureNames::has(td::Resources::bottle));
    // These two run at compile time, so a failure stops the build rather than the test run.
    static_assert(td::PictureNames::_00 == "00");
    static_assert(!td::PictureNames::has("noSuchPicture"));
}

// The language table names exactly the language files of the tree, each once.
TEST(NameLists, LanguageTableNamesEveryLanguageFileOnce) {
    std::set<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QV_SOURCE_DIR) / "assets" / "strings"))
        files.insert("strings/" + entry.path().filename().string());
    const auto queued = td::Resources::getPre(false);
    EXPECT_EQ(std::set<std::string>(queued.begin(), queued.end()), files);
    // A file queued twice would vanish in the set above and only shows up in the size.
    EXPECT_EQ(queued.size(), files.size());
    for (const auto& code : td::Languages::SUPPORTED_LANGS()) {
        const auto* language = td::Languages::find(code);
        ASSERT_NE(language, nullptr) << code;
        EXPECT_FALSE(language->file.empty()) << code;
    }
}

}  // namespace
