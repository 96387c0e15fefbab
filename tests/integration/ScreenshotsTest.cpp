// The screenshot tool as its command-line switch runs it, headless, in two languages: every
// step's picture is written and shows a screen, and the player's own storage folder is left
// exactly as it was (the walk buys, erases, mutes and switches languages on a scratch copy).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/FolderContents.h"
#include "Launch.h"
#include "ProcessObjects.h"
#include "ScreenshotRun.h"
#include "platform/display/Bitmap.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/RubyManager.h"
#include "td/Screenshoter.h"
#include "td/profile/ProfileHandler.h"

namespace fs = std::filesystem;

namespace {

using qvtest::contentsOf;

// A player who has played: settings, a profile with stars and rubies, English chosen.
void makePlayer(const fs::path& folder) {
    platform::Storage::configure(folder);
    {
        ProcessObjects objects;
        auto& settings = td::GlobalProfile::getInstance();
        settings.setSecond(true);
        settings.setString(td::GlobalProfile::LAST_SELECTED_LANG, "en");
        auto& profiles = td::profile::ProfileHandler::getInstance();
        profiles.select(0);
        profiles.setLevelStars(0, 0, 3);
        td::RubyManager::getInstance().increase(40, "test", "test", false);
    }
    platform::Storage::reset();
}

// Some distinct colours: a screen, not a blank or a single flat fill.
bool showsSomething(const platform::Bitmap& b) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < b.height(); y += 7)
        for (int x = 0; x < b.width(); x += 7) colours.insert(b.pixel(x, y) & 0xF0F0F0);
    return colours.size() >= 8;
}

}  // namespace

class Screenshots : public launching::RealGame {};

TEST_F(Screenshots, TheWalkInTwoLanguagesWritesEveryPictureAndLeavesThePlayersStorageAlone) {
    const fs::path player = world.folder() / "player", documents = world.folder() / "documents";
    makePlayer(player);
    const auto before = contentsOf(player);
    ASSERT_FALSE(before.empty());

    std::vector<std::string> expected;
    fs::path scratch;
    {
        ScreenshotRun run(documents, player, {"cs", "zh-CN"});
        // Half the walk's timetable: the shots still wait for each window's fade.
        run.setPace(0.5);
        ASSERT_TRUE(run.prepare());
        scratch = run.scratch();
        launching::Launch result = launching::launch(
            60 * 60 * 20, "screenshots.png",
            [&] {
                run.prepareSettings();
                run.attach(*platform::Application::current());
            },
            [&] {
                ASSERT_TRUE(run.tool());
                expected = run.tool()->shotFiles();
            });
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(run.finished());
        EXPECT_EQ(run.failed(), 0u);
        EXPECT_EQ(run.written(), expected.size());
        result = {};
    }
    EXPECT_FALSE(fs::exists(scratch)) << "the scratch copy goes with the run";

    ASSERT_FALSE(expected.empty());
    std::set<std::string> languages;
    for (const auto& name : expected) {
        languages.insert(name.substr(name.rfind('_') + 1));
        const fs::path file = documents / "QV" / (name + ".jpg");
        ASSERT_TRUE(fs::exists(file)) << file;
        platform::Bitmap picture = platform::Bitmap::load(file.string());
        EXPECT_EQ(picture.width(), 540) << file;
        EXPECT_EQ(picture.height(), 1170) << file;
        EXPECT_TRUE(showsSomething(picture)) << file << " is empty";
    }
    EXPECT_EQ(languages, (std::set<std::string>{"cs", "zh-CN"}));
    for (const char* name : {"MENU_cs", "MENU_zh-CN", "MENU_SHOP_cs", "LICENSE_zh-CN", "ERASE_cs"})
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name;
    // Every page of the achievements (six tiles a page), each with the tiles it shows.
    std::vector<std::string> achievs;
    for (const auto& name : expected)
        if (name.rfind("ACHIEV_", 0) == 0 && name.size() > 3 && name.substr(name.size() - 3) == "_cs")
            achievs.push_back(name);
    EXPECT_EQ(achievs, (std::vector<std::string>{"ACHIEV_00_05_cs", "ACHIEV_06_11_cs", "ACHIEV_12_17_cs",
                                                 "ACHIEV_18_23_cs", "ACHIEV_24_29_cs", "ACHIEV_30_35_cs",
                                                 "ACHIEV_36_41_cs", "ACHIEV_42_47_cs"}));

    EXPECT_EQ(contentsOf(player), before) << "the player's storage changed";
}
