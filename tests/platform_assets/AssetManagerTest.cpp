#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "../platform_audio/AudioTestSounds.h"
#include "platform/anim/TweenClock.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/device/Device.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/log/Log.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const char* kAtlasXml = R"(<TextureAtlas imagePath="ui.png" width="64" height="32">
  <SubTexture name="plain" x="0" y="0" width="20" height="10"/>
  <SubTexture name="turned" x="20" y="0" width="10" height="24" rotated="true"/>
  <SubTexture name="walk/02" x="32" y="0" width="8" height="8"/>
  <SubTexture name="walk/01" x="40" y="0" width="8" height="8"/>
</TextureAtlas>)";

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // never sound on a desktop while testing
        TweenClock::resetInstance();
        AudioEngine::resetInstance();
        renderer_ = Renderer::createHeadless(64, 64);
        dir_ = fs::path(::testing::TempDir()) / ("qv_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ASSERT_TRUE(Bitmap(64, 32, 0xFF336699).savePng(path("ui.png")));
        write("ui.xml", kAtlasXml);
        fs::copy_file(path("ui.png"), path("packed.atf"), fs::copy_options::overwrite_existing);
        write("story04.jpg", "");  // replaced below by a real picture under another name
        ASSERT_TRUE(Bitmap(40, 20, 0xFFFFFFFF).saveJpeg(path("story04.jpg"), 80));
        write("strings_en.txt", "KEY=text\n");
        write("config.xml", "<config><towers/></config>");
        auto mp3 = audiotest::mp3(100);
        write("click.mp3", std::string(mp3.begin(), mp3.end()));
        write("broken.png", "not a picture at all");
        write("broken.xml", "<config><unclosed></config>");
        write("broken.mp3", std::string(3000, 'x'));
        write("orphan.xml", R"(<TextureAtlas imagePath="nowhere.png"/>)");
    }
    void TearDown() override {
        Device::instance().setMonotonicClock({});
        fs::remove_all(dir_);
        renderer_.reset();
        AudioEngine::resetInstance();
        TweenClock::resetInstance();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Steps frames like the main loop until the completion came; false after 600 frames.
    static bool runFrames(const bool& done) {
        for (int i = 0; i < 600 && !done; ++i) TweenClock::instance().advance(1.0 / 60);
        return done;
    }

    std::unique_ptr<Renderer> renderer_;
    fs::path dir_;
};

TEST_F(AssetManagerTest, LoadsEachKindByExtensionAndNamesItByBaseName) {
    auto group = AssetManager::create();
    group->enqueue({path("ui.png"), path("ui.xml"), path("packed.atf"), path("story04.jpg"),
                    path("strings_en.txt"), path("config.xml"), path("click.mp3")});
    group->enqueueXml("embedded", "<config debug=\"true\"/>");
    EXPECT_EQ(group->queueLength(), 8u);
    int completions = 0;
    std::vector<double> progress;
    bool done = false;
    group->loadQueue(
        [&] {
            ++completions;
            done = true;
        },
        [&](double r) { progress.push_back(r); });
    EXPECT_EQ(completions, 0);  // never before the call returns
    ASSERT_TRUE(runFrames(done));
    for (int i = 0; i < 10; ++i) TweenClock::instance().advance(1.0 / 60);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    EXPECT_TRUE(group->getTexture("ui"));
    EXPECT_TRUE(group->getTexture("packed"));  // .atf holds a PNG
    EXPECT_TRUE(group->getTexture("story04"));
    ASSERT_TRUE(group->getBytes("strings_en"));
    EXPECT_EQ(*group->getBytes("strings_en"), "KEY=text\n");
    ASSERT_TRUE(group->getXml("config"));
    EXPECT_TRUE(group->getXml("config")->child("config").child("towers"));
    EXPECT_TRUE(group->getXml("embedded"));
    EXPECT_TRUE(group->getSound("click"));
    EXPECT_FALSE(group->getXml("ui"));    // a layout becomes an atlas, not a document
    EXPECT_FALSE(group->getSound("ui"));  // look-ups go by kind

    auto atlas = group->getTextureAtlas("ui");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->texture(), group->getTexture("ui"));
    auto turned = atlas->getTexture("turned");
    ASSERT_TRUE(turned);
    EXPECT_FLOAT_EQ(turned->width(), 24);
    EXPECT_FLOAT_EQ(turned->height(), 10);
    EXPECT_EQ(atlas->getNames("walk/"), (std::vector<std::string>{"walk/01", "walk/02"}));
    EXPECT_EQ(atlas->getTexture("nothing"), nullptr);
}

TEST_F(AssetManagerTest, MissingOrDamagedFilesAreReportedAndTheLoadStillCompletes) {
    auto group = AssetManager::create();
    group->enqueue({path("missing.png"), path("broken.png"), path("broken.xml"), path("broken.mp3"),
                    path("orphan.xml"), path("ui.png")});
    group->enqueueXml("badEmbedded", "<oops");
    bool done = false;
    double last = 0;
    log::Capture capture;
    group->loadQueue([&] { done = true; }, [&](double r) { last = r; });
    ASSERT_TRUE(runFrames(done));
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_TRUE(group->getTexture("ui"));
    EXPECT_FALSE(group->getTexture("missing"));
    EXPECT_FALSE(group->getTexture("broken"));
    EXPECT_FALSE(group->getXml("broken"));
    EXPECT_FALSE(group->getSound("broken"));
    EXPECT_FALSE(group->getTextureAtlas("orphan"));
    EXPECT_FALSE(group->getXml("badEmbedded"));
    // One report for each bad entry, naming it.
    const auto entries = capture.entries();
    for (const char* name :
         {"missing.png", "broken.png", "broken.xml", "broken.mp3", "orphan.xml", "badEmbedded"}) {
        const auto naming = std::count_if(entries.begin(), entries.end(), [&](const log::Entry& entry) {
            return entry.message.find(name) != std::string::npos;
        });
        EXPECT_EQ(naming, 1) << name;
    }
    EXPECT_EQ(capture.count("assets"), 6u);
    EXPECT_EQ(capture.count(), 6u);
}

// The start of a PNG of that size: the signature and its header chunk (the decoder would go on
// to picture data that is not there).
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// The start of a JPEG of that size, up to its frame header.
std::string jpegHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes(
        "\xFF\xD8\xFF\xE0\0\x04"
        "ab"
        "\xFF\xC0\0\x11\x08",
        13);
    for (std::uint32_t v : {height, width}) bytes += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    return bytes + std::string(10, '\x01') + "\xFF\xD9";
}

// Files that cannot be read whole or must not be decoded: each is reported with its reason,
// the rest of the queue loads, and nothing throws or waits on a file that never answers.
TEST_F(AssetManagerTest, UnreadableFilesAreReportedWithTheReasonAndSkipped) {
    fs::create_directory(path("folder.png"));
    fs::create_directory(path("folder.mp3"));
    fs::create_directory(path("strings_de.txt"));
    fs::create_symlink("/dev/zero", path("endless.mp3"));
    // A pipe in the place of a file of each kind: opening one for reading would wait for a writer.
    for (const char* pipe : {"pipe.png", "pipe.jpg", "pipe.mp3", "pipe.xml", "strings_fr.txt"})
        ASSERT_EQ(::mkfifo(path(pipe).c_str(), 0600), 0) << pipe;
    write("huge.png", pngHeader(20000, 20000));
    write("huge.jpg", jpegHeader(20000, 20000));
    write("wide.png", pngHeader(9000, 16));
    fs::create_symlink("/proc/self/mem", path("failing.png"));  // reading it from the start fails
    {
        std::ifstream whole(path("story04.jpg"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        write("cut.jpg", bytes.substr(0, bytes.size() * 2 / 3));
        std::ifstream png(path("ui.png"), std::ios::binary);
        std::string pngBytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        write("cut.png", pngBytes.substr(0, pngBytes.size() / 2));
        write("trailing.jpg", bytes + "written after the end");  // some editors leave such bytes
    }
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"folder.png", "is a folder, not a file"},
        {"folder.mp3", "is a folder, not a file"},
        {"strings_de.txt", "is a folder, not a file"},
        {"endless.mp3", "is a device, not a file"},
        {"pipe.png", "is a pipe, not a file"},
        {"pipe.jpg", "is a pipe, not a file"},
        {"pipe.mp3", "is a pipe, not a file"},
        {"pipe.xml", "is a pipe, not a file"},
        {"strings_fr.txt", "is a pipe, not a file"},
        // Refused before decoding: the software renderer names no limit, so the phones' one holds.
        {"huge.png", "the picture is 20000 x 20000 pixels, larger than the largest texture (8192 x 8192)"},
        {"huge.jpg", "the picture is 20000 x 20000 pixels, larger than the largest texture (8192 x 8192)"},
        {"wide.png", "the picture is 9000 x 16 pixels, larger than the largest texture"},
        {"failing.png", "cannot read the file (Input/output error)"},
        {"cut.jpg", "the picture is cut short"},
        {"cut.png", "not a readable picture"},
    };
    auto group = AssetManager::create();
    for (const auto& c : cases) group->enqueue(path(c.file));
    group->enqueue({path("ui.png"), path("story04.jpg"), path("trailing.jpg"), path("strings_en.txt")});
    bool done = false;
    log::Capture capture;
    group->loadQueue([&] { done = true; });
    ASSERT_TRUE(runFrames(done));
    for (const auto& c : cases) {
        EXPECT_TRUE(capture.contains("assets", path(c.file) + ": " + c.reason)) << c.file;
        const std::string name = fs::path(c.file).stem().string();
        EXPECT_FALSE(group->getTexture(name) || group->getSound(name) || group->getBytes(name)) << c.file;
    }
    EXPECT_EQ(capture.count(), std::size(cases));
    EXPECT_TRUE(group->getTexture("ui"));
    EXPECT_TRUE(group->getTexture("story04"));
    EXPECT_TRUE(group->getTexture("trailing"));
    EXPECT_TRUE(group->getBytes("strings_en"));
}

// A PNG goes into its texture a band of rows at a time (one in another form is decoded whole):
// read back from the texture, every pixel is the file's, as decoding the file whole gives it.
TEST_F(AssetManagerTest, PicturesReadBackFromTheirTexturesAsTheirFilesHoldThem) {
    // Taller than a few bands and not a whole number of them, with every alpha.
    Bitmap picture(300, 201);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             (std::uint32_t((x + y) % 256) << 24) | (std::uint32_t(x % 256) << 16) |
                                 (std::uint32_t(y % 256) << 8) | std::uint32_t((x * y) % 256));
    ASSERT_TRUE(picture.savePng(path("rgba.png")));
    // The same as RGB, and as a palette picture.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba().data(), picture.width(), picture.height(), 32,
                                           picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(rgba, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(rgb && indexed);
    SDL_Color colours[3] = {{255, 0, 0, 255}, {0, 128, 255, 255}, {10, 200, 30, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 3);
    for (int y = 0; y < indexed->h; ++y)
        for (int x = 0; x < indexed->w; ++x)
            static_cast<std::uint8_t*>(indexed->pixels)[y * indexed->pitch + x] = std::uint8_t((x + y) % 3);
    ASSERT_EQ(IMG_SavePNG(rgb, path("rgb.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(indexed, path("indexed.png").c_str()), 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(indexed);

    auto group = AssetManager::create();
    group->enqueue({path("rgba.png"), path("rgb.png"), path("indexed.png")});
    bool done = false;
    log::Capture capture;
    group->loadQueue([&] { done = true; });
    ASSERT_TRUE(runFrames(done));
    EXPECT_EQ(capture.count(), 0u);
    for (const char* name : {"rgba", "rgb", "indexed"}) {
        SCOPED_TRACE(name);
        const Bitmap expected = Bitmap::load(path(std::string(name) + ".png"));
        ASSERT_FALSE(expected.isEmpty());
        auto texture = group->getTexture(name);
        ASSERT_TRUE(texture);
        const Bitmap back = texture->readPixels();
        ASSERT_EQ(back.width(), expected.width());
        ASSERT_EQ(back.height(), expected.height());
        int differing = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) differing += back.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
    EXPECT_EQ(Bitmap::load(path("rgba.png")).pixel(123, 77), picture.pixel(123, 77));
}

TEST_F(AssetManagerTest, TextureScaleOfTheGroupSetsSizesInPoints) {
    auto group = AssetManager::create(2.0f);
    group->enqueue({path("ui.png"), path("ui.xml")});
    bool done = false;
    group->loadQueue([&] { done = true; });
    ASSERT_TRUE(runFrames(done));
    EXPECT_FLOAT_EQ(group->getTexture("ui")->width(), 32);
    EXPECT_FLOAT_EQ(group->getTexture("ui")->height(), 16);
    EXPECT_FLOAT_EQ(group->getTextureAtlas("ui")->getTexture("plain")->width(), 10);
}

TEST_F(AssetManagerTest, NestedGroupsLoadWithTheirParentAndDisposeAlone) {
    auto root = AssetManager::create();
    root->enqueue(path("strings_en.txt"));
    root->enqueue(path("story04.jpg"));
    auto menu = AssetManager::create();
    menu->enqueue({path("ui.png"), path("ui.xml"), path("click.mp3")});
    root->enqueueGroup("menuAssets", menu);
    EXPECT_EQ(root->queueLength(), 5u);
    std::vector<double> progress;
    bool done = false;
    root->loadQueue([&] { done = true; }, [&](double r) { progress.push_back(r); });
    ASSERT_TRUE(runFrames(done));
    ASSERT_EQ(progress.size(), 5u);  // one step per entry of the whole queue
    EXPECT_EQ(root->getGroup("menuAssets"), menu);
    // Look-ups from the root reach into the nested group.
    auto atlas = root->getTextureAtlas("ui");
    ASSERT_TRUE(atlas);
    auto sound = root->getSound("click");
    ASSERT_TRUE(sound);

    // An image of the menu's atlas, and the sound handed to someone else (the sound registry).
    auto stage = Sprite::create();
    auto image = Image::create(atlas->getTexture("plain"));
    stage->addChild(image);
    std::shared_ptr<Sound> kept = sound;
    atlas.reset();
    sound.reset();

    root->removeGroup("menuAssets");
    EXPECT_FALSE(root->getGroup("menuAssets"));
    EXPECT_FALSE(root->getTextureAtlas("ui"));
    EXPECT_FALSE(root->getSound("click"));
    EXPECT_TRUE(image->texture()->isDisposed());
    renderer_->clear(0);
    renderer_->renderTree(*stage);  // draws nothing, does not crash
    EXPECT_EQ(renderer_->readPixels().pixel(5, 5), 0xFF000000u);
    // What stays: the root's own assets, and the sound someone still holds.
    EXPECT_TRUE(root->getBytes("strings_en"));
    EXPECT_TRUE(root->getTexture("story04"));
    EXPECT_FALSE(root->getTexture("story04")->isDisposed());
    auto channel = AudioEngine::instance().play(kept);
    EXPECT_TRUE(channel);
    if (channel) channel->stop();
    root->removeGroup("menuAssets");  // a second time does nothing
}

// A frame loads for up to 8 ms of the device's clock. Where that clock is the game's own step
// (a headless run at full speed), it stands still within a frame: each frame then loads one
// item, so a run reaches the same state in the same frames whatever the machine's load.
TEST_F(AssetManagerTest, UnderTheGamesOwnClockEachFrameLoadsOneItem) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "game clock" : "system clock");
        if (held) Device::instance().setMonotonicClock([] { return std::int64_t{5000}; });
        auto group = AssetManager::create();
        group->enqueue({path("strings_en.txt"), path("config.xml"), path("story04.jpg"), path("ui.png")});
        int frame = 0;
        std::vector<int> framesOfProgress;
        bool done = false;
        group->loadQueue([&] { done = true; }, [&](double) { framesOfProgress.push_back(frame); });
        for (; frame < 600 && !done; ++frame) TweenClock::instance().advance(1.0 / 60);
        ASSERT_TRUE(done);
        ASSERT_EQ(framesOfProgress.size(), 4u);
        if (held) {
            for (std::size_t i = 1; i < framesOfProgress.size(); ++i)
                EXPECT_EQ(framesOfProgress[i], framesOfProgress[i - 1] + 1) << i;
        }
        Device::instance().setMonotonicClock({});
    }
}

TEST_F(AssetManagerTest, LoadingANameAgainLeavesOneUsableAtlas) {
    auto root = AssetManager::create();
    for (int round = 0; round < 2; ++round) {
        root->enqueue({path("ui.png"), path("ui.xml")});
        bool done = false;
        root->loadQueue([&] { done = true; });
        ASSERT_TRUE(runFrames(done));
    }
    EXPECT_EQ(root->atlasNames(), std::vector<std::string>{"ui"});
    auto atlas = root->getTextureAtlas("ui");
    EXPECT_FALSE(atlas->texture()->isDisposed());
    EXPECT_FALSE(atlas->getTexture("plain")->isDisposed());
}

TEST_F(AssetManagerTest, ALoadAskedForDuringAnotherRunsAfterIt) {
    auto root = AssetManager::create();
    root->enqueue(path("ui.png"));
    std::vector<std::string> order;
    root->loadQueue([&] { order.push_back("first"); });
    root->enqueue(path("strings_en.txt"));
    root->loadQueue([&] {
        order.push_back("second");
        EXPECT_TRUE(root->getBytes("strings_en"));
    });
    bool empty = false;
    auto other = AssetManager::create();
    other->loadQueue([&] { empty = true; });  // an empty queue still completes, later
    EXPECT_FALSE(empty);
    for (int i = 0; i < 30; ++i) TweenClock::instance().advance(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(empty);
}

TEST_F(AssetManagerTest, AGroupReleasedWhileLoadingNeverCallsBack) {
    auto group = AssetManager::create();
    group->enqueue(path("ui.png"));
    bool called = false;
    group->loadQueue([&] { called = true; });
    group.reset();
    for (int i = 0; i < 10; ++i) TweenClock::instance().advance(1.0 / 60);
    EXPECT_FALSE(called);
}

}  // namespace
