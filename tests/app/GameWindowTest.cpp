/*
 * Tests the common dialog: its frame and place, button colours, fades, backdrop and the pausing of
 * what lies beneath. Adding a dialog to a parent shows it, puts a backdrop under it and pauses the
 * game if `pausable_` is set; hide fades it out and then takes it off and gives the pause back.
 * The pauses of several dialogs are counted together in GameWindow, so the game resumes only when
 * the last of them is gone. The tests move the clock by hand and look at the state between the
 * steps.
 */
#include "../support/FakeAtlas.h"
#include "AppFixture.h"
#include "Constants.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "td/IPausable.h"
#include "td/Resources.h"
#include "td/game/ui/GameWindow.h"
#include "td/game/ui/Window.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

using td::game::ui::GameWindow;
using td::game::ui::settings::ControlButton;
using td::utils::TextUtils;

namespace {

// A screen beneath the dialogs that counts how it is paused.
class Screen : public platform::Sprite, public td::IPausable {
public:
    int pauses = 0, unpauses = 0;
    bool paused = false;
    void pause() override {
        ++pauses;
        paused = true;
    }
    void unpause() override {
        ++unpauses;
        paused = false;
    }
};

// A dialog around a column holding one box, with a title and optional buttons.
class Dialog : public GameWindow {
public:
    // The order matters: the column has to exist before anything goes into it, and adjustWindow
    // comes last because the frame is sized and placed from the finished content.
    explicit Dialog(float w = 450, float h = 300, std::uint32_t buttonCount = 0)
        : GameWindow(TextUtils::GAME) {
        createMainGroup();
        mainGroup_->addChild(platform::Quad::create(w, h));
        if (buttonCount) {
            std::vector<std::string> keys(buttonCount, "OK");
            mainGroup_->addChild(createButtons(buttonCount, keys, {[this] { ++pressed; }}, w));
        }
        adjustWindow();
    }
    int backTaps = 0, pressed = 0;
    using GameWindow::buttons_;
    using GameWindow::createTitle;
    using GameWindow::pausable_;
    void takeTitle(float w) { title = createTitle(w, "", 1); }
    std::shared_ptr<platform::LayoutGroup> title;

protected:
    // Only counts the tap and does not close, so a dialog stays up until a test calls hide and the
    // two can be checked apart.
    void onBackTriggered() override { ++backTaps; }
};

}  // namespace

class GameWindowTest : public AppFixture {
protected:
    GameWindowTest() {
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
        screen = std::make_shared<Screen>();
        main->addChild(screen);
    }
    void seconds(double s) { source->advanceSeconds(s); }

    std::shared_ptr<Main> main;
    std::shared_ptr<Screen> screen;
};

TEST_F(GameWindowTest, TheFrameReaches65AboveAnd53BelowTheColumnAndTheDialogIsCentred) {
    auto d = std::make_shared<Dialog>(450, 300);
    EXPECT_EQ(d->getWindow()->getWidth(), 450u);
    // 65 above and 53 below add 118 to the content: 300 + 118 = 418.
    EXPECT_EQ(d->getWindow()->getHeight(), 418u);
    // Centred on a width of 768: (768 - 450) / 2 = 159. The dialog's own y is the top of the
    // content, and the frame begins 65 higher: 360 - 65 = 295.
    EXPECT_FLOAT_EQ(d->x(), 159);
    EXPECT_FLOAT_EQ(d->y(), 360);
    EXPECT_FLOAT_EQ(d->y() + d->getWindow()->y(), 295);
    EXPECT_FLOAT_EQ(d->y() + d->getWindow()->y() + 418, 713);
    // Whatever the content's height, the frame's middle stays at 504.
    auto tall = std::make_shared<Dialog>(300, 701);
    // 701 + 118 = 819 is odd, so the half is taken as a float, 409.5; whole-number division would
    // lose half a point.
    EXPECT_FLOAT_EQ(tall->y() + tall->getWindow()->y() + tall->getWindow()->getHeight() / 2.f, 504);
}

TEST_F(GameWindowTest, ButtonColoursByCount) {
    struct Case {
        std::uint32_t count;
        std::vector<std::uint32_t> colours;
    };
    const std::uint32_t g = TextUtils::BUTTON_GREEN, o = TextUtils::BUTTON_YELLOW, r = TextUtils::BUTTON_RED;
    // Up to three buttons, the first is green and the last of several is red, with yellow between.
    // Four buttons have no such ranking and are all green.
    for (const Case& c : {Case{1, {g}}, Case{2, {g, r}}, Case{3, {g, o, r}}, Case{4, {g, g, g, g}}}) {
        Dialog d(450, 100, c.count);
        std::vector<std::uint32_t> got;
        // Starts below zero so that a first button at y 0 still passes the strict comparison.
        float lastY = -1;
        for (const auto& b : d.buttons_) {
            got.push_back(b->getLabel()->color());
            EXPECT_GT(b->y(), lastY);  // top to bottom
            lastY = b->y();
        }
        EXPECT_EQ(got, c.colours) << c.count << " buttons";
    }
    // A skin name without a button colour of its own gives no button at all, so a caller gets null
    // and not a button in a default colour.
    EXPECT_FALSE(ControlButton::createButton(TextUtils::GAME, "buttonBlue", "x"));
}

TEST_F(GameWindowTest, FadesInPausesAndTakesBackdropTapsOnlyWhenUp) {
    auto d = std::make_shared<Dialog>();
    screen->addChild(d);
    EXPECT_TRUE(main->isPaused());
    EXPECT_TRUE(screen->paused);
    EXPECT_FALSE(d->touchable());
    // The backdrop goes into the dialog's parent, directly beneath the dialog, so it covers the
    // screen's other children but not the dialog itself.
    EXPECT_EQ(screen->getChildIndex(d.get()), screen->numChildren() - 1);
    EXPECT_EQ(screen->getChildIndex(d->getBackGroup().get()), screen->numChildren() - 2);

    // 0.25 s is within the fade-in and 0.25 + 0.3 = 0.55 s is past it. The same tap is ignored the
    // first time and counted the second, so a stray touch cannot dismiss a dialog that is still
    // appearing.
    seconds(0.25);
    tap(10, 10);  // on the backdrop during the fade-in
    EXPECT_EQ(d->backTaps, 0);
    seconds(0.3);
    EXPECT_TRUE(d->touchable());
    EXPECT_NEAR(d->alpha(), GameWindow::SHOWN_ALPHA, 1e-4);
    tap(10, 10);
    EXPECT_EQ(d->backTaps, 1);

    d->hide();
    seconds(0.6);
    // The dialog, its backdrop and its pause go together at the end of the fade-out; a backdrop
    // left behind would go on covering the screen.
    EXPECT_FALSE(d->parent());
    EXPECT_FALSE(d->getBackGroup()->parent());
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(screen->paused);
}

TEST_F(GameWindowTest, HideDuringTheFadeInFadesOutFromTheOpacityReached) {
    auto d = std::make_shared<Dialog>();
    screen->addChild(d);
    seconds(0.2);
    // The bounds make sure the fade is really under way, since at either end the checks below
    // could not tell a fade from the reached opacity from one that starts over.
    const float reached = d->alpha();
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 0.99f);
    d->hide();
    frames(1);
    // One frame later the opacity has to be lower but not zero. A fade-out that began from full
    // opacity would make the dialog flash brighter first.
    EXPECT_LT(d->alpha(), reached);
    EXPECT_GT(d->alpha(), 0.f);
    seconds(0.6);
    EXPECT_FALSE(d->parent());
    EXPECT_FALSE(main->isPaused());

    // Shown again: backdrop, pause and fade once more.
    screen->addChild(d);
    EXPECT_TRUE(main->isPaused());
    EXPECT_TRUE(d->getBackGroup()->parent());
    // The opacity is set back to zero on showing, so the second fade does not begin from a value
    // left by the first.
    EXPECT_EQ(d->alpha(), 0.f);
}

TEST_F(GameWindowTest, ADialogThatDoesNotPauseLeavesTheGameRunning) {
    auto d = std::make_shared<Dialog>();
    // Cleared before addChild, because the pause is taken as the dialog is added.
    d->pausable_ = false;
    screen->addChild(d);
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(screen->paused);
}

TEST_F(GameWindowTest, ClosingOverAnotherPausingDialogDoesNotResumeTheGame) {
    auto first = std::make_shared<Dialog>();
    auto second = std::make_shared<Dialog>();
    screen->addChild(first);
    main->addChild(second);  // a dialog of the screen root pauses only the clock
    seconds(0.6);
    second->hide();
    seconds(0.6);
    // Two pausing dialogs are up and one has closed, so one pause remains and neither the clock
    // nor the screen may run.
    EXPECT_TRUE(main->isPaused());
    EXPECT_TRUE(screen->paused);
    first->hide();
    seconds(0.6);
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(screen->paused);
    EXPECT_EQ(GameWindow::pausingCount(), 0u);

    // In the other order the screen beneath still comes back once the last one closes.
    screen->addChild(first);
    main->addChild(second);
    seconds(0.6);
    first->hide();
    seconds(0.6);
    // The screen was paused by the dialog that has just closed, and the one still up stands under
    // another parent. What was paused must therefore be remembered beyond its own dialog, for the
    // last one to wake.
    EXPECT_TRUE(screen->paused);
    second->hide();
    seconds(0.6);
    EXPECT_FALSE(screen->paused);
    EXPECT_FALSE(main->isPaused());
}

TEST_F(GameWindowTest, ADialogDestroyedWhileUpGivesBackItsPause) {
    // Alone: destroying it resumes the game at once.
    auto d = std::make_shared<Dialog>();
    screen->addChild(d);
    seconds(0.6);
    // destroy gives the pause back at once, without hide and its fade, so no time passes before
    // the checks. Otherwise the count would stay above zero and the game would stand still for
    // good.
    d->destroy();
    d->removeFromParent();
    EXPECT_EQ(GameWindow::pausingCount(), 0u);
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(screen->paused);

    // Over another pausing dialog: the game stays paused until that one closes, and the
    // next dialog closes as usual.
    auto first = std::make_shared<Dialog>();
    auto second = std::make_shared<Dialog>();
    screen->addChild(first);
    main->addChild(second);
    seconds(0.6);
    second->destroy();
    second->removeFromParent();
    EXPECT_TRUE(main->isPaused());
    first->hide();
    seconds(0.6);
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(screen->paused);
    // A further dialog shows that the count is right again: a pause given back twice or not at all
    // would upset the closing of this one.
    auto next = std::make_shared<Dialog>();
    screen->addChild(next);
    seconds(0.6);
    next->hide();
    seconds(0.6);
    EXPECT_FALSE(main->isPaused());
    EXPECT_EQ(GameWindow::pausingCount(), 0u);
}

TEST_F(GameWindowTest, ADialogThatHandsThePauseOnClosesWithoutResuming) {
    auto first = std::make_shared<Dialog>();
    screen->addChild(first);
    seconds(0.6);
    // Cleared while the dialog is up and has already paused the game. Closing then leaves the game
    // paused, so that it does not run for a moment between this dialog and the next.
    first->pausable_ = false;
    first->hide();
    seconds(0.6);
    EXPECT_TRUE(main->isPaused());
    auto next = std::make_shared<Dialog>();
    screen->addChild(next);
    seconds(0.6);
    next->hide();
    seconds(0.6);
    // The pause handed on was not counted a second time: closing the one dialog that followed is
    // enough to resume both the clock and the screen.
    EXPECT_FALSE(main->isPaused());
    EXPECT_FALSE(screen->paused);
}

// A "commonUi" atlas whose green and red button skins are 200 by 80.
class ButtonSkinTest : public GameWindowTest {
protected:
    ButtonSkinTest() {
        world.renderer(64, 64);
        qvtest::FakeAtlas ui("commonUi", 0, 0);
        // The four skins are stacked one below another, so the sheet is 200 wide and 4 * 80 = 320
        // high. The button tests need real skin sizes, as labels are measured from them.
        for (const char* skin : {"buttonGreen", "buttonGreenOn", "buttonRed", "buttonRedBw"})
            ui.below(skin, 200, 80);
        ui.addOverBlank(0xFFFFFFFF, 200, 320);
    }
};

TEST_F(ButtonSkinTest, ThaiTitlesAndButtonLabelsAreTaller) {
    for (const char* lang : {"en", "th"}) {
        Constants::LANG = lang;
        // Built anew for each language, after LANG is set, so that the text heights are chosen for
        // that language.
        Dialog d;
        d.takeTitle(450);
        d.title->validate();
        EXPECT_GE(d.title->height(), std::string(lang) == "th" ? 54.f : 39.f) << lang;
        auto b = ControlButton::createButton(TextUtils::GAME, "buttonGreen", "Go");
        EXPECT_FLOAT_EQ(b->getLabel()->fieldHeight(), std::string(lang) == "th" ? 64.f : 48.f) << lang;
        // The label is 32 narrower than the 200 wide skin in both languages; only its height
        // changes, from 48 to 64 for Thai.
        EXPECT_FLOAT_EQ(b->getLabel()->fieldWidth(), 168.f);
    }
    // The language is a static shared by the whole program, so it is cleared before other tests
    // run.
    Constants::LANG.clear();
}

TEST_F(ButtonSkinTest, ADisabledControlButtonShowsItsDisabledSkinAndABlackLabel) {
    auto b = ControlButton::createButton(TextUtils::GAME, "buttonRed", "Quit");
    b->validate();
    EXPECT_FLOAT_EQ(b->width(), 200.f);
    b->setEnabled(false);
    EXPECT_EQ(b->getLabel()->color(), 0x000000u);
    EXPECT_EQ(b->currentSkin(), b->disabledSkin());
    b->setEnabled(true);
    // Enabling gives back the label colour that belongs to the button, so the black of the
    // disabled state must not overwrite what the button knows of it.
    EXPECT_EQ(b->getLabel()->color(), TextUtils::BUTTON_RED);
}
