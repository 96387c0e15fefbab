/*
 * Drives buttons, toggles, check boxes and tabs with touches on a stage and checks what comes out:
 * callbacks, click sounds, chosen skins and drawn looks. A control is given something to draw, put
 * on the stage and pressed at fixed coordinates that must lie inside it. The results land in a
 * Calls record and in the fixture's list of sounds. Small subclasses of the toggle and the tab
 * override protected hooks, so that steps between touch and callback can be counted too.
 */
#include <any>
#include <optional>

#include "AppFixture.h"
#include "platform/display/Quad.h"
#include "platform/ui/ScrollContainer.h"
#include "td/common/ui/Button.h"
#include "td/common/ui/CheckBox.h"
#include "td/common/ui/ToggleButton.h"
#include "td/game/ui/TabButton.h"

using platform::TouchPhase;
using td::common::ui::Button;
using td::common::ui::CheckBox;
using td::common::ui::ToggleButton;

namespace {

// What a callback received: nothing yet, a call without argument, or a call with one.
struct Calls {
    int count = 0;
    std::any last;
    // The returned function points back at this record, so the record must stay where it is for as
    // long as the button may call it.
    td::common::ui::ClickFunction record() {
        return [this](const std::any& arg) {
            ++count;
            last = arg;
        };
    }
};

// With the default 100 by 60 skin, the tests' tap at 50, 30 hits the middle of the control.
template <class T>
std::shared_ptr<T> skinned(float w = 100, float h = 60) {
    auto c = std::make_shared<T>();
    c->setUpSkin(platform::Quad::create(w, h));
    return c;
}

}  // namespace

class ControlsTest : public AppFixture {};

TEST_F(ControlsTest, ATapPlaysTheSoundThenCallsWithTheArgumentOnlyWhenOneIsSet) {
    auto button = skinned<Button>();
    stage->addChild(button);
    Calls calls;
    std::vector<std::string> order;
    button->setClickFunction(
        [&](const std::any& arg) {
            order.push_back("callback");
            calls.record()(arg);
        },
        0);
    // Sounds go into the same list as the callback, so the order of the two can be compared.
    td::common::ui::ClickSound::setPlayer([&](const std::string& id) { order.push_back("sound " + id); });

    tap(50, 30);
    ASSERT_EQ(calls.count, 1);
    ASSERT_TRUE(calls.last.has_value());
    EXPECT_EQ(std::any_cast<int>(calls.last), 0);  // 0 counts as an argument
    EXPECT_EQ(order, (std::vector<std::string>{"sound click", "callback"}));

    button->setClickFunction(calls.record());  // no argument clears the old one
    tap(50, 30);
    EXPECT_EQ(calls.count, 2);
    EXPECT_FALSE(calls.last.has_value());

    // What counts is whether an argument was set, not its value, so a false has to arrive too.
    for (std::any arg : {std::any(false), std::any(std::string())}) {
        button->setClickFunction(calls.record(), arg);
        tap(50, 30);
        EXPECT_TRUE(calls.last.has_value());
    }
}

TEST_F(ControlsTest, WithoutCallbackOnlyTheSoundPlaysAndWithoutSoundNothingIsHeard) {
    auto button = skinned<Button>();
    stage->addChild(button);
    tap(50, 30);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});

    Calls calls;
    button->setClickFunction(calls.record());
    button->setSound("");
    tap(50, 30);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(calls.count, 1);
}

TEST_F(ControlsTest, DisabledAndDestroyedButtonsGiveNoTap) {
    auto button = skinned<Button>();
    stage->addChild(button);
    Calls calls;
    button->setClickFunction(calls.record());
    button->setEnabled(false);
    tap(50, 30);
    // Enabled again first, so that the silence of the second tap can only come from destroy().
    button->setEnabled(true);
    button->destroy();
    tap(50, 30);
    EXPECT_EQ(calls.count, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ControlsTest, SkinsOfAnotherSizeAreCentredOnTheNormalSkinNeverStretched) {
    struct Case {
        float w, h, x, y;
    };
    // Each offset is half the difference to the 100 by 60 button: (100 - 110) / 2 is -5 across,
    // (60 - 50) / 2 is 5 down, and a width of 105 gives -2.5, which is not rounded to a whole
    // pixel.
    for (const Case c :
         {Case{110, 60, -5, 0}, Case{105, 60, -2.5f, 0}, Case{100, 50, 0, 5}, Case{100, 60, 0, 0}}) {
        auto button = skinned<Button>();
        button->setSize(100, 60);
        auto pressed = platform::Quad::create(c.w, c.h);
        button->setDownSkin(pressed);
        stage->addChild(button);
        // The touch is held while the skin is checked, since the down skin belongs to the pressed
        // state.
        touch(TouchPhase::Began, 50, 30);
        ASSERT_EQ(button->currentSkin(), pressed);
        EXPECT_FLOAT_EQ(pressed->x(), c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(pressed->y(), c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(pressed->width(), c.w);  // not stretched to the button's size
        touch(TouchPhase::Ended, 50, 30);
        stage->removeChildren();
    }
}

// A toggle whose change hook sets the state again from a stored setting, the way the
// sound toggle of the menu does.
class SettingToggle : public ToggleButton {
public:
    int changes = 0;
    bool setting = false;

protected:
    void handleChange(platform::Event& e) override {
        ToggleButton::handleChange(e);
        ++changes;
        setting = !setting;
        // Setting the state from inside the change hook must not raise another change, or the hook
        // would call itself again.
        setSelected(setting);
    }
};

TEST_F(ControlsTest, AToggleTapReachesTheChangeHookOnceAndStateSetByCodeNever) {
    auto toggle = std::make_shared<SettingToggle>();
    toggle->setUpSkin(platform::Quad::create(100, 60));
    stage->addChild(toggle);
    tap(50, 30);
    EXPECT_EQ(toggle->changes, 1);
    EXPECT_TRUE(toggle->isSelected());
    toggle->setSelected(false);
    EXPECT_EQ(toggle->changes, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    toggle->setSound("speedUp");
    // The setting is still true from the first tap, although the code turned the toggle off. The
    // hook flips it to false and sets that, and the count has to grow by just one.
    tap(50, 30);
    EXPECT_EQ(toggle->changes, 2);
    EXPECT_EQ(sounds.back(), "speedUp");
}

TEST_F(ControlsTest, CheckBoxSetsItsInitialStateSilentlyAndStaysTouchableWhenDisabled) {
    auto box = skinned<CheckBox>(40, 40);
    box->setSelectedUpSkin(platform::Quad::create(50, 50));
    int changes = 0;
    box->addEventListener(platform::Event::CHANGE, [&](platform::Event&) { ++changes; });
    stage->addChild(box);

    box->setInitState(true);
    box->setInitState(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sounds.empty());
    // The skin's position is read after validation: (40 - 50) / 2 is -5.
    box->validate();
    EXPECT_FLOAT_EQ(box->currentSkin()->x(), -5);  // the checked skin centred on the box

    Calls calls;
    box->setClickFunction(calls.record());
    box->setEnabled(false);
    // While disabled, the box keeps taking touches but neither calls back nor changes its state.
    EXPECT_TRUE(box->touchable());
    tap(20, 20);
    EXPECT_EQ(calls.count, 0);
    EXPECT_TRUE(box->isSelected());
}

// A tab that records every look it draws.
class RecordingTab : public td::game::ui::TabButton {
public:
    RecordingTab() {
        // The quad gives the tab an area to be touched. The hint is made but not added, so
        // hintShown() tells whether the tab has put it on since.
        addChild(platform::Quad::create(100, 100));
        hint_ = platform::Quad::create(10, 10);
    }
    std::vector<std::uint32_t> looks;
    bool hintShown() const { return hint_->parent() == this; }

protected:
    void draw(std::uint32_t action) override {
        TabButton::draw(action);
        looks.push_back(action);
    }
};

TEST_F(ControlsTest, TabButtonLooksFollowThePressAndTheReleaseClicksWhereverItEnds) {
    auto tab = std::make_shared<RecordingTab>();
    Calls calls;
    tab->setClickFunction(calls.record(), 3);
    stage->addChild(tab);
    EXPECT_EQ(tab->getLastAction(), td::game::ui::TabButton::OFF);

    touch(TouchPhase::Began, 50, 50);
    EXPECT_TRUE(tab->hintShown());
    EXPECT_EQ(tab->getLastAction(), td::game::ui::TabButton::ON);
    touch(TouchPhase::Moved, 400, 400);
    touch(TouchPhase::Ended, 400, 400);  // released off the button
    EXPECT_FALSE(tab->hintShown());
    // Three looks for the whole gesture: moving off the tab draws none of its own.
    EXPECT_EQ(tab->looks, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(std::any_cast<int>(calls.last), 3);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});

    tab->click();  // a tap made by code
    EXPECT_EQ(calls.count, 2);
    EXPECT_EQ(tab->getLastAction(), td::game::ui::TabButton::CLICK);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(ControlsTest, TabButtonIgnoresTwoFingersAndTouchesWhileItsListScrolls) {
    auto tab = std::make_shared<RecordingTab>();
    Calls calls;
    tab->setClickFunction(calls.record());
    stage->addChild(tab);

    // Two fingers together: a pinch, not a tap.
    stage->enqueueTouch(1, TouchPhase::Began, 20, 20);
    stage->enqueueTouch(2, TouchPhase::Began, 80, 80);
    // Both fingers are queued before this frame, so the tab meets them together and not as one
    // press after another.
    frames(1);
    EXPECT_EQ(tab->getLastAction(), td::game::ui::TabButton::OFF);
    stage->enqueueTouch(1, TouchPhase::Ended, 20, 20);
    stage->enqueueTouch(2, TouchPhase::Ended, 80, 80);
    frames(1);
    EXPECT_EQ(calls.count, 0);

    // In a list that is being dragged the release is no tap.
    platform::Device::instance().setPixelsPerInch(100.f);
    auto list = platform::ScrollContainer::create();
    list->setSize(300, 100);
    list->setVerticalScrollPolicy(platform::ScrollContainer::ScrollPolicy::Off);
    auto row = platform::Sprite::create();
    auto tab2 = std::make_shared<RecordingTab>();
    tab2->setClickFunction(calls.record());
    tab2->setList(list);
    row->addChild(tab2);
    auto wide = platform::Quad::create(900, 100);
    // The wide part starts where the tab ends, making a row of 1000 in a list of 300, so there is
    // something to scroll.
    wide->setX(100);
    row->addChild(wide);
    list->addContent(row);
    stage->removeChildren();
    stage->addChild(list);
    list->validate();
    touch(TouchPhase::Began, 90, 50);
    for (float x = 80; x >= 20; x -= 10) touch(TouchPhase::Moved, x, 50);
    // Seven moves from 80 down to 20 should have started the drag; without it the checks below
    // would prove nothing about scrolling.
    ASSERT_TRUE(list->isScrolling());
    touch(TouchPhase::Ended, 20, 50);
    EXPECT_EQ(calls.count, 0);
    EXPECT_TRUE(sounds.empty());
}
