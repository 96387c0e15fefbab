// The transition screen: its queue of steps, the loader's stages from the story's zoom to the
// resume tap, where it puts the story on screens of other widths, and the story's captions.

#include "AppFixture.h"
#include "Constants.h"
#include "IntroImage.h"
#include "ProgressBar.h"
#include "platform/display/Image.h"
#include "platform/log/Log.h"
#include "platform/text/TextField.h"
#include "td/game/ui/Window.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/gate/Story.h"
#include "td/gate/StoryFrame.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/utils/TextUtils.h"

using td::gate::Gate;
using td::gate::Loader;
using td::gate::Story;
using Calls = std::vector<std::string>;

namespace {

// The smallest level the transition can be given: one mode, added first because selectMode can
// only pick a mode that is there.
std::shared_ptr<td::parser::LevelTemplate> level() {
    auto l = std::make_shared<td::parser::LevelTemplate>(0, 1, td::game::maps::Coordinate(0, 0));
    l->addMode(
        std::make_shared<td::parser::ModeTemplate>(0, std::nullopt, std::vector<std::uint32_t>{}, 100));
    l->selectMode(0);
    return l;
}

}  // namespace

// Steps are recorded by name in `calls` as they run, so the tests can check both the order and
// that a step did not run twice. The gate sits under the screen root, and the loader's stages
// advance with the clock that seconds moves.
class GateTest : public AppFixture {
protected:
    GateTest() {
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
        gate = Gate::getGate();
        main->addChild(gate);
    }
    void seconds(double s) { source->advanceSeconds(s); }
    Gate::Func step(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    // The button's bounds are read even when it is off the stage, which lets a test tap the place
    // where it used to be.
    void tapButton() {
        const auto b = gate->getLoader()->getButton()->getBounds(stage.get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    std::shared_ptr<Main> main;
    std::shared_ptr<Gate> gate;
    Calls calls;
};

TEST_F(GateTest, OpenRunsOneQueuedStepAtATime) {
    // An empty call on an empty queue must do no harm, so callers may open the gate without
    // checking.
    gate->open();  // nothing queued: nothing happens
    gate->open(step("f"));
    EXPECT_EQ(calls, Calls{"f"}) << "a step opened onto an empty queue runs before open returns";
    // A step queued by close runs first; the one given to open waits for the loader.
    gate->close(step("a"), nullptr, false);
    gate->open(step("b"));
    // "a" ran within these calls while "b" is still queued: closing starts the loader, and a busy
    // loader holds the rest of the queue back.
    EXPECT_EQ(calls, (Calls{"f", "a"}));
    EXPECT_EQ(gate->queued(), 1u);
    seconds(3);
    EXPECT_EQ(calls, (Calls{"f", "a", "b"}));
    EXPECT_EQ(gate->queued(), 0u);
}

TEST_F(GateTest, WithoutWaitingTheStepRunsAsSoonAsTheAssetsAreIn) {
    gate->close(step("menu"), nullptr, false);
    const auto& loader = gate->getLoader();
    EXPECT_TRUE(loader->isBusy());
    // 0.7 + 2.3 gives the same 3 seconds the other tests allow for a whole transition; the split
    // looks into its first stage.
    seconds(0.7);  // the story is still zooming in: no bar yet
    EXPECT_FALSE(loader->getBar()->parent());
    EXPECT_TRUE(calls.empty());
    seconds(2.3);
    EXPECT_EQ(calls, Calls{"menu"});
    EXPECT_FALSE(loader->isBusy());
    EXPECT_EQ(loader->numChildren(), 0) << "the loader is empty again";
    EXPECT_FALSE(loader->getButton()->parent()) << "the resume button never showed";
}

TEST_F(GateTest, AWaitingStoryHoldsUntilTheTapAndRunsItsStepOnce) {
    // The last argument makes the story wait for the reader. Three seconds are enough for loading,
    // so what holds the step back after that is the missing tap alone.
    gate->close(step("menu"), nullptr, true);
    const auto& loader = gate->getLoader();
    seconds(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(loader->getBar()->parent());
    ASSERT_TRUE(loader->getButton()->parent());
    seconds(5);
    EXPECT_TRUE(calls.empty()) << "nothing happens until the tap";
    tapButton();
    EXPECT_EQ(calls, Calls{"menu"});
    EXPECT_FALSE(loader->getButton()->parent());
    // The event is sent straight to the button, as it has left the stage and a tap can no longer
    // reach it. Both ways of pressing late must not run the step again, which would build the next
    // screen twice.
    loader->getButton()->dispatchEventWith(platform::Event::TRIGGERED);  // a late second tap
    tapButton();
    EXPECT_EQ(calls, Calls{"menu"});
    EXPECT_EQ(loader->numChildren(), 0);
}

TEST_F(GateTest, TwoTransitionsInARowEachStartEmptyWithTheBarAtZero) {
    for (const char* name : {"first", "second"}) {
        gate->close(step(name), nullptr, false);
        const auto& loader = gate->getLoader();
        // Read right after close, before time passes. In the second round this shows that the full
        // bar of the first was emptied.
        EXPECT_FLOAT_EQ(loader->getBar()->fillWidth(), 0.f);
        seconds(3);
        EXPECT_EQ(calls.back(), name);
        EXPECT_EQ(loader->numChildren(), 0);
    }
}

// The test tree has no asset files, so a battle's atlases never come in.
TEST_F(GateTest, ABattleWhoseAssetsDidNotLoadGoesWhereItIsToldInsteadOfItsStep) {
    // Capturing starts before the transition so that the loader's message about the missing atlas
    // is caught.
    platform::log::Capture capture;
    int failed = 0;
    gate->setOnLevelFailed([&] { ++failed; });
    // The transition is asked to wait for a tap, yet a failed load overrides that: a resume button
    // would lead into a battle that cannot be built.
    gate->close(step("battle"), nullptr, true, 0, level());
    seconds(3);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(calls.empty()) << "the battle is not built";
    EXPECT_EQ(gate->queued(), 0u) << "and its step is dropped";
    EXPECT_FALSE(gate->getLoader()->getButton()->parent()) << "no tap is asked for";
    EXPECT_TRUE(capture.contains("gate", "pack1"));
    // The failure must not leave the gate blocked: with the queue empty and the loader idle, the
    // next step runs at once.
    gate->open(step("later"));
    EXPECT_EQ(calls, Calls{"later"});
}

TEST(LoaderFraming, ByTheScreensSideOffset) {
    struct Case {
        std::int32_t offset;
        bool framed;
        float scale, x, y, frameW, frameH, barY;
    };
    const std::vector<Case> cases = {
        // The design width exactly: full size, no frame.
        {0, false, 1, 0, 0, 0, 0, Loader::BAR_Y},
        // A tall phone: a margin of offset + 39 on each side, the bar in the band below the frame.
        {60, true, (768 - 198) / 768.f, 99, 140, 632, 810, 968},
        // A wide screen: a 3:4 frame raised by 60.
        {-100, true, (698.75f - 64) / 768, 66, 36, 698, 889, 949},
    };
    // For the tall phone the margins take 2 * 99 = 198, leaving 570 of 768 and a scale of about
    // 0.742. On the wide screen 698.75 - 64 = 634.75 gives about 0.827, and the frame's width is
    // cut to the whole 698.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto f = Loader::framing(c.offset, 4, 80);
        EXPECT_EQ(f.framed, c.framed);
        EXPECT_NEAR(f.scale, c.scale, 1e-4);
        EXPECT_FLOAT_EQ(f.x, c.x);
        EXPECT_FLOAT_EQ(f.y, c.y);
        EXPECT_FLOAT_EQ(f.frameW, c.frameW);
        EXPECT_FLOAT_EQ(f.frameH, c.frameH);
        EXPECT_FLOAT_EQ(f.barY, c.barY);
    }
}

// What a story stands in on a screen of another width: the start-up picture and the frame
// beneath it, where the transition screen puts them; nothing at the design width.
TEST_F(GateTest, AStoryFrameHoldsTheBackAndTheFrameOnlyOnScreensOfAnotherWidth) {
    // An offset of 0 gives an unframed result, so nothing is made and the story fills the screen
    // alone.
    const auto none = std::make_shared<td::gate::StoryFrame>(Loader::framing(0, 4, 80));
    EXPECT_EQ(none->numChildren(), 0);
    const auto f = Loader::framing(60, 4, 80);
    auto frame = std::make_shared<td::gate::StoryFrame>(f);
    ASSERT_TRUE(frame->getBack() && frame->getWindow());
    EXPECT_EQ(frame->numChildren(), 2);
    // Child 0 is drawn first, so the picture lies behind the frame. The cast brings both pointers
    // to the same base type before they are compared.
    EXPECT_EQ(frame->getChildAt(0).get(), static_cast<platform::DisplayObject*>(frame->getBack().get()));
    EXPECT_FLOAT_EQ(frame->getWindow()->x(), f.frameX);
    EXPECT_FLOAT_EQ(frame->getWindow()->y(), f.frameY);
    EXPECT_EQ(frame->getWindow()->getWidth(), static_cast<std::uint32_t>(f.frameW));
    EXPECT_EQ(frame->getWindow()->getHeight(), static_cast<std::uint32_t>(f.frameH));
    // Releasing takes both children out again, so nothing of the frame remains once the story is
    // over.
    frame->release();
    EXPECT_EQ(frame->numChildren(), 0);
}

class StoryTest : public AppFixture {};

TEST_F(StoryTest, CaptionsFollowThePictureAndReadTheirKeys) {
    struct Case {
        std::uint32_t picture, text;
        std::vector<std::string> keys;
    };
    // The key is built from the text number, padded to two digits, and the caption's index: 4
    // gives STORY_04_0, while 123 stays as it is. Picture and text differ in the third case, which
    // shows that the number comes from the text and the count of captions from the picture.
    const std::vector<Case> cases = {
        {0, 0, {"STORY_00_0", "STORY_00_1", "STORY_00_2"}},
        {4, 4, {"STORY_04_0", "STORY_04_1", "STORY_04_2"}},
        {5, 123, {"STORY_123_0"}},
        {10, 10, {}},
        {17, 17, {}},
        {22, 22, {}},
    };
    auto view = Story::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        view->init(std::make_shared<td::parser::StoryTemplate>(c.picture, c.picture, c.text));
        std::vector<std::string> shown;
        for (const auto& f : view->getCaptions()) shown.push_back(f->text());  // no texts: the keys
        EXPECT_EQ(shown, c.keys);
        // The picture adds one child: three captions make 4 children, and a story without captions
        // still has 1.
        ASSERT_EQ(view->numChildren(), static_cast<int>(c.keys.size()) + 1)
            << "the picture, then the captions";
        EXPECT_EQ(view->getChildAt(0).get(), static_cast<platform::DisplayObject*>(view->getImage().get()));
        // Captions lie over the picture, so they let touches through and do not catch them.
        for (const auto& f : view->getCaptions()) EXPECT_FALSE(f->touchable());
        // The view is a shared instance, so it is emptied before the next case is shown in it.
        view->destroy();
        EXPECT_EQ(view->numChildren(), 0);
        td::utils::TextUtils::dispose(td::utils::TextUtils::STORY);
    }
}

TEST_F(StoryTest, LanguageTouches) {
    auto view = Story::getInstance();
    for (const char* lang : {"en", "ja"}) {
        Constants::LANG = lang;
        view->init(std::make_shared<td::parser::StoryTemplate>(1, 1, 1));
        // Japanese captions stand 10 lower than the English ones, 26 against 16.
        EXPECT_FLOAT_EQ(view->getCaptions().at(0)->y(), std::string(lang) == "ja" ? 26.f : 16.f);
        // A second story is set without destroy in between, so init has to replace the captions of
        // the first.
        view->init(std::make_shared<td::parser::StoryTemplate>(19, 19, 19));
        const auto& right = view->getCaptions().at(3);
        // This caption is aligned to the right: its edge stays at 751, and its x follows from the
        // width of the text.
        EXPECT_FLOAT_EQ(right->x() + right->textBounds().width, 751.f);
        view->destroy();
    }
    Constants::LANG = "en";
}
