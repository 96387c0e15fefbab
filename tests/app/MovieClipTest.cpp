/*
 * Steps movie clips through a simulated stage one frame at a time and compares the frames shown,
 * and the callbacks fired, with hand-written sequences. Clips hang under a shared Main, whose
 * pause and speed settings govern how fast they advance. A test builds a clip, starts it with
 * play(), then calls run(), which turns the steps into a string such as "0 1 2 0*". Callbacks from
 * clips made by clip() land in one counter, so run() looks at its change and not its total.
 */
#include <iterator>
#include <sstream>

#include "AppFixture.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/MovieClip.h"

using td::utils::MovieClip;

class MovieClipTest : public AppFixture {
protected:
    MovieClipTest() {
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
    }

    // Hides the fixture's inherited frames(), which is why stepping the stage has to be written
    // AppFixture::frames(). The n entries are default-constructed, since these tests read only
    // frame indices.
    static std::shared_ptr<const MovieClip::Frames> frames(std::size_t n) {
        return std::make_shared<const MovieClip::Frames>(n);
    }

    std::shared_ptr<MovieClip> clip(std::size_t n, std::uint32_t fps, bool loop, bool random = false,
                                    std::uint32_t gap = 0, bool skipFirst = false) {
        auto c = std::make_shared<MovieClip>(frames(n), fps, loop, random, gap, skipFirst);
        c->setFunction([this] { ++callbacks; });
        main->addChild(c);
        return c;
    }

    // The frame shown after each of `steps` frames of the stage, "*" marking a callback.
    std::string run(const MovieClip& c, int steps) {
        std::ostringstream out;
        for (int i = 0; i < steps; ++i) {
            // The count is taken before the step so that a star marks only callbacks fired within
            // it; two in one step would still give one star.
            const int before = callbacks;
            AppFixture::frames();
            out << c.currentFrame() << (callbacks > before ? "*" : "") << (i + 1 < steps ? " " : "");
        }
        return out.str();
    }

    std::shared_ptr<Main> main;
    int callbacks = 0;
};

TEST_F(MovieClipTest, StepTables) {
    struct Case {
        const char* name;
        std::size_t frames;
        bool loop;
        std::uint32_t gap;
        bool skipFirst;
        int steps;
        const char* shown;
    };
    // The callback comes one step after the last frame first shows. Without a gap a looping clip
    // is back on 0 in that same step ("0*"); with a gap it holds the last frame, so 2 frames and a
    // gap of 2 repeat every 4 steps. With skipFirst the looping clip sits out the gap on frame 0
    // before moving on.
    const Case cases[] = {
        {"once", 3, false, 0, false, 5, "0 1 2 2* 2"},
        {"loop", 3, true, 0, false, 7, "0 1 2 0* 1 2 0*"},
        {"loop with gap", 2, true, 2, false, 9, "0 1 1* 1 0 1 1* 1 0"},
        {"once with gap", 2, false, 2, false, 6, "0 1 1* 1 1 1"},
        {"skip first, looping", 2, true, 2, true, 5, "0 0 0 1 1*"},
        {"skip first, once", 2, false, 2, true, 4, "0 0 0 0"},
    };
    for (const Case& c : cases) {
        callbacks = 0;
        auto movie = clip(c.frames, 60, c.loop, false, c.gap, c.skipFirst);
        movie->play();
        EXPECT_EQ(run(*movie, c.steps), c.shown) << c.name;
        // Clips share the counter, so a looping one left playing could put stars into the next
        // row.
        movie->destroy();
    }
}

TEST_F(MovieClipTest, AClipThatDoesNotLoopStopsAfterItsCallbackAndKeepsItsLastFrame) {
    auto movie = clip(3, 60, false);
    movie->play();
    run(*movie, 4);
    EXPECT_TRUE(movie->isEnded());
    EXPECT_EQ(callbacks, 1);
    // Five more steps would expose a clip that kept running or called back again.
    run(*movie, 5);
    EXPECT_EQ(movie->currentFrame(), 2u);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(MovieClipTest, TenFramesWithAGapOfFortyCallBackEveryFiftySteps) {
    auto movie = clip(10, 60, true, false, 40);
    movie->play();
    const std::string shown = run(*movie, 61);
    std::istringstream in(shown);
    // Splitting on spaces makes the index the step number. A cycle is 10 + 40 = 50 steps:
    // callbacks fall on steps 10 and 60, and frame 0 returns on step 50.
    std::vector<std::string> steps{std::istream_iterator<std::string>(in), {}};
    EXPECT_EQ(steps[9], "9");
    EXPECT_EQ(steps[10], "9*");
    EXPECT_EQ(steps[49], "9");
    EXPECT_EQ(steps[50], "0");
    EXPECT_EQ(steps[60], "9*");
    EXPECT_EQ(callbacks, 2);
}

TEST_F(MovieClipTest, RandomStartIsNeverTheLastFrame) {
    auto& random = platform::Random::cosmetic();
    for (std::size_t n : {1u, 2u, 5u}) {
        for (double r : {0.0, 0.5, 0.9999}) {
            random.setSource([r] { return r; });
            auto movie = clip(n, 60, true, true);
            movie->init();
            // The start is r scaled by n - 1 and truncated: for n = 5, r = 0.9999 gives 3.9996, so
            // 3. With one or two frames only 0 is possible.
            const std::size_t expected =
                n <= 2 ? 0 : static_cast<std::size_t>(r * static_cast<double>(n - 1));
            EXPECT_EQ(movie->currentFrame(), expected) << n << " frames, r " << r;
        }
    }
    // The generator outlives this test, so the fixed source must not stay in it.
    random.setSource({});
    // From a random start the first pass is short: 5 frames from frame 3.
    random.setSource([] { return 0.8; });
    auto movie = clip(5, 60, true, true);
    movie->play();
    EXPECT_EQ(run(*movie, 4), "3 4 0* 1");
    random.setSource({});
}

TEST_F(MovieClipTest, FollowsTheGameClocksPauseAndDoubleSpeed) {
    auto movie = clip(8, 30, true);  // every second frame at 60 frames a second
    movie->play();
    EXPECT_EQ(run(*movie, 4), "0 0 1 1");
    main->pause();
    EXPECT_EQ(run(*movie, 3), "1 1 1");
    main->unpause();
    main->speedUp();
    // At double speed one stage step covers the two ticks a 30 fps clip needs, so the frame
    // changes on each step.
    EXPECT_EQ(run(*movie, 3), "2 3 4");
    main->slowDown();
}

TEST_F(MovieClipTest, PlayTwiceRegistersOnceAndChangeFpsRestarts) {
    auto movie = clip(4, 60, true);
    movie->play();
    run(*movie, 2);
    movie->play();  // restarts from frame 0, still one registration
    EXPECT_EQ(run(*movie, 2), "0 1");

    movie->changeFps(60);  // same rate: nothing changes
    EXPECT_EQ(run(*movie, 1), "2");
    movie->changeFps(20);
    EXPECT_EQ(movie->getFps(), 20u);
    // 60 / 20 = 3 steps per frame, hence three zeros before the 1.
    EXPECT_EQ(run(*movie, 4), "0 0 0 1");  // restarted at the new rate
}

TEST_F(MovieClipTest, ACallbackMayReleaseTheClip) {
    auto movie = std::make_shared<MovieClip>(frames(2), 60, true);
    main->addChild(movie);
    // The callback holds the clip weakly; a shared pointer stored inside the clip's own function
    // would keep it alive forever. The locked copy keeps it valid until both calls in the callback
    // are done.
    std::weak_ptr<MovieClip> weak = movie;
    movie->setFunction([&] {
        if (auto m = weak.lock()) {
            m->destroy();
            m->removeFromParent();
        }
    });
    movie->play();
    // From here the test no longer owns the clip. With two frames the callback fires on the third
    // step, within the five run below.
    movie.reset();
    AppFixture::frames(5);
    EXPECT_TRUE(weak.expired());
}
