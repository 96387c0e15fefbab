// The real game, headless, over a copy of its asset tree with damaged files in it: it starts,
// goes into the first battle and reports each damaged file with what is wrong with it. Among
// them a pipe in the place of a file of every kind, which nothing ever writes to: the start must
// not wait on one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Launch.h"
#include "Main.h"
#include "ProcessObjects.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"

namespace fs = std::filesystem;

namespace {

// The generated tree again under `to`: folders made anew, files linked to the originals, so
// that a test can replace any file without touching the build's own tree.
void linkTree(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

void replaceWith(const fs::path& file, const std::string& bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class DamagedAssetsTest : public launching::RealGame {};

TEST_F(DamagedAssetsTest, TheGameStartsOverDamagedAssetsAndReportsEachOne) {
    const fs::path tree = world.folder() / "assets";
    linkTree(QV_ASSET_DIR, tree);

    // A folder where a picture should be, music that never ends, an emptied language file and
    // every map picture cut short.
    const fs::path picture = tree / "sd" / "common" / "commonUi.png";
    fs::remove(picture);
    fs::create_directory(picture);
    const fs::path music = tree / "music" / "menu.mp3";
    fs::remove(music);
    fs::create_symlink("/dev/zero", music);
    const fs::path texts = tree / "strings" / "strings_vi.txt";
    replaceWith(texts, "");
    std::vector<fs::path> maps;
    for (const auto& entry : fs::directory_iterator(tree / "sd" / "common")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("map", 0) != 0 || entry.path().extension() != ".jpg") continue;
        const std::string whole = bytesOf(entry.path());
        replaceWith(entry.path(), whole.substr(0, whole.size() / 2));
        maps.push_back(entry.path());
    }
    ASSERT_FALSE(maps.empty());
    // Music, a sound, a picture, an atlas layout, a font and a language file, all of the first
    // battle or the start.
    const fs::path pipes[] = {
        tree / "music" / "endAction.mp3",      tree / "sound" / "building.mp3",
        tree / "sd" / "common" / "gameUi.png", tree / "sd" / "common" / "towers.xml",
        tree / "fonts" / "jura.otf",           tree / "strings" / "strings_de.txt",
    };
    for (const fs::path& pipe : pipes) {
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << pipe;
    }

    // The test owns the process-wide objects, so the asset root it sets lasts through the
    // launch (the start-up's owner then owns nothing) and goes back when the test ends.
    world.restart();
    td::Resources::setAssetRoot(tree.string());
    platform::log::Capture capture(true);
    launching::Launch run = launching::launch(launching::inTheFirstBattle(), "damaged.png");

    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.main);
    EXPECT_TRUE(run.main->isInitialized()) << run.main->getStartupError();
    EXPECT_TRUE(run.main->getGame());
    const struct {
        fs::path file;
        const char* reason;
    } reports[] = {
        {picture, "is a folder, not a file"},
        {music, "is a device, not a file"},
        {texts, "holds no texts; the English texts stand in"},
    };
    for (const auto& report : reports)
        EXPECT_TRUE(capture.contains("assets", report.file.string() + ": " + report.reason)) << report.file;
    for (const fs::path& pipe : pipes)
        EXPECT_TRUE(capture.contains(pipe.extension() == ".otf" ? "text" : "assets",
                                     pipe.string() + ": is a pipe, not a file"))
            << pipe;
    // The first battle's map is one of them.
    bool mapReported = false;
    for (const auto& map : maps)
        mapReported = mapReported || capture.contains("assets", map.string() + ": the picture is cut short");
    EXPECT_TRUE(mapReported);
    run = {};
}
