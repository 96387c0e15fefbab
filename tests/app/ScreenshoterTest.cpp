/*
 * Checks the tool that walks through queued steps and saves pictures of the stage. Steps are
 * queued first, handleQueue ties the tool to the stage and starts the walk, and the stepped frames
 * then carry the steps out. Waits either add a fixed time or poll a condition up to a limit. At
 * the end one report tells how many pictures were written or failed and how many waits timed out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Constants.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"
#include "platform/log/Log.h"
#include "td/Screenshoter.h"

using td::Screenshoter;

namespace {

class ScreenshoterTest : public AppFixture {
protected:
    ScreenshoterTest() : renderer(platform::Renderer::createHeadless(120, 160)) {
        Constants::LANG = "cs";
        // Covers x from 10 to 70 and y from 20 to 80; the pixel checks of the picture test depend
        // on this place and colour.
        auto quad = platform::Quad::create(60, 60, 0x3366CC);
        quad->setPosition(10, 20);
        stage->addChild(quad);
    }
    std::shared_ptr<Screenshoter> tool(const std::filesystem::path& documents) {
        return std::make_shared<Screenshoter>(nullptr, documents, std::vector<std::string>{"cs"});
    }
    // Time of the tween clock, which moves with the stepped frames, so the measured gaps do not
    // depend on how fast the test runs.
    double now() const { return platform::TweenClock::instance().elapsed(); }

    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(ScreenshoterTest, CallsRunASlotApartAndAWaitAddsHalfASecond) {
    auto t = tool(world.folder());
    std::vector<double> ran;
    const double start = now();
    t->execute([&] { ran.push_back(now() - start); });
    t->waitHalfSec();
    t->execute([&] { ran.push_back(now() - start); });
    t->execute([&] { ran.push_back(now() - start); });
    t->waitHalfSec(2);
    t->execute([&] { ran.push_back(now() - start); });
    bool finished = false;
    t->setOnFinished([&](const Screenshoter::Report&) { finished = true; });
    t->handleQueue(stage);
    // The last call is due about 2.2 seconds in (0.1 + 0.7 + 0.1 + 1.3), so four seconds leave
    // room for the end of the walk.
    frames(4 * 60);
    ASSERT_EQ(ran.size(), 4u);
    // Steps run only on frames, so a call can be off its due time by up to one frame.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(ran[0], 0.1, frame);
    EXPECT_NEAR(ran[1] - ran[0], 0.7, frame);  // two slots and the wait's half second
    EXPECT_NEAR(ran[2] - ran[1], 0.1, frame);
    // Each half second costs 0.6, its own slot included; two of them and the slot of the next call
    // make 1.3 seconds.
    EXPECT_NEAR(ran[3] - ran[2], 0.1 + 2 * 0.6, frame);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(t->isFinished());
}

TEST_F(ScreenshoterTest, EveryStepGetsAFrameOfItsOwnWhenTheFramesComeLate) {
    auto t = tool(world.folder());
    std::vector<std::int64_t> frameOf;
    std::int64_t frame = 0;
    // Counts frames, not time, so the check holds however late a frame comes.
    stage->addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) { ++frame; });
    for (int i = 0; i < 5; ++i) t->execute([&] { frameOf.push_back(frame); });
    t->handleQueue(stage);
    // Frames a second apart: all five steps are overdue after the first, yet they run one a frame.
    source->setFrameRate(1);
    frames(10);
    ASSERT_EQ(frameOf.size(), 5u);
    for (std::size_t i = 1; i < frameOf.size(); ++i) EXPECT_EQ(frameOf[i], frameOf[i - 1] + 1);
}

TEST_F(ScreenshoterTest, APictureIsTheWholeStageAsAJpegUnderQvNamedByLabelAndLanguage) {
    auto t = tool(world.folder() / "docs");
    // The queue is empty; the call is here to give the tool its stage, because makeScreenshot
    // below is called directly and not as a queued step.
    t->handleQueue(stage);
    ASSERT_TRUE(t->makeScreenshot("MENU"));
    const auto file = world.folder() / "docs" / "QV" / "MENU_cs.jpg";
    EXPECT_EQ(Screenshoter::pathFor(world.folder() / "docs", "MENU", "cs"), file);
    platform::Bitmap picture = platform::Bitmap::load(file.string());
    ASSERT_EQ(picture.width(), 120);
    ASSERT_EQ(picture.height(), 160);
    // The blue square where the stage has it, opaque, the rest of the stage's colour.
    const std::uint32_t inside = picture.pixel(40, 50), outside = picture.pixel(100, 150);
    // Alpha is in the top byte and blue in the lowest. JPEG changes colours a little, so blue is
    // compared with limits (0xCC was drawn, more than 0xA0 is asked) and not for equality.
    EXPECT_EQ(inside >> 24, 0xFFu);
    EXPECT_GT(inside & 0xFF, 0xA0u);
    EXPECT_LT((outside & 0xFF) + 0x40, inside & 0xFF);
    // The same label again replaces the file and leaves nothing else behind.
    ASSERT_TRUE(t->makeScreenshot("MENU"));
    // Counts everything in the folder, so a temporary file left by the save would show.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
        ++files;
        EXPECT_EQ(e.path().filename(), "MENU_cs.jpg");
    }
    EXPECT_EQ(files, 1u);
    // Counts saves, not files: two saves went into the one file.
    EXPECT_EQ(t->getReport().written, 2u);
}

TEST_F(ScreenshoterTest, AFailedSaveIsReportedWithItsFileAndCountedAtTheEnd) {
    // The pictures' folder cannot be made: a file stands where it would go.
    std::ofstream(world.folder() / "docs") << "not a folder";
    auto t = tool(world.folder() / "docs");
    platform::log::Capture log;
    // Unlike makeScreenshot, this only queues the picture; the save is tried once the frames run.
    t->screenshot("WIN");
    t->screenshot("FAIL");
    Screenshoter::Report report;
    int reports = 0;
    t->setOnFinished([&](const Screenshoter::Report& r) {
        report = r;
        ++reports;
    });
    t->handleQueue(stage);
    frames(60);
    // A failed save does not stop the walk: the second picture is still tried, and the report
    // comes once, after both.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(report.written, 0u);
    EXPECT_EQ(report.failed, 2u);
    const std::string win = (world.folder() / "docs" / "QV" / "WIN_cs.jpg").string();
    ASSERT_EQ(report.failedFiles.size(), 2u);
    EXPECT_EQ(report.failedFiles[0], win);
    EXPECT_TRUE(log.contains("screenshots", "cannot save " + win));
    EXPECT_TRUE(log.contains("screenshots", "0 pictures written, 2 failed"));
}

// A step that waits for a screen goes on as soon as it is there, and gives up with a message
// naming it when it never comes, instead of holding the walk for ever.
TEST_F(ScreenshoterTest, AWaitForAScreenEndsWhenItComesOrTimesOutWithItsName) {
    auto t = tool(world.folder());
    platform::log::Capture log;
    int asked = 0;
    bool after = false;
    // True at the third question. The count stays at 3 afterwards, which shows that a condition
    // once met is not asked again.
    t->waitUntil("the third frame", [&] { return ++asked >= 3; });
    t->waitUntil(
        "a battle that never starts", [] { return false; }, 2.0);
    t->execute([&] { after = true; });
    Screenshoter::Report report;
    t->setOnFinished([&](const Screenshoter::Report& r) { report = r; });
    t->handleQueue(stage);
    // One second: the first wait is over, and the second still has part of its 2 seconds left.
    frames(60);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(after) << "the second wait holds the walk";
    // Three seconds in all, enough for the 2 second limit to pass and the step after it to run.
    frames(2 * 60);
    EXPECT_TRUE(after);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(report.timedOut, 1u);
    EXPECT_TRUE(log.contains("screenshots", "gave up waiting for a battle that never starts"));
}

}  // namespace
