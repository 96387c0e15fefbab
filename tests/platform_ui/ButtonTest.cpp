/*
 * Sends simulated touches to buttons, check boxes, toggle buttons and toggle groups and checks the
 * state, the skin shown and the events sent. A test puts a widget on the fixture's stage, usually
 * through placed, touches it at stage coordinates and reads it back. Each call of placed replaces
 * the skin members, so up, down and the others belong to the latest widget. Listeners made by
 * count add labels to one shared log, which lets a test compare both the number and the order of
 * events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {
namespace {

class ButtonTest : public UiFixture {
protected:
    // A 100 x 60 button at (100, 100) with fresh skins for each state (a wider down skin).
    template <class B>
    std::shared_ptr<B> placed() {
        up = box(100, 60);
        down = box(110, 60);
        hover = box(100, 60);
        disabled = box(100, 60);
        auto b = std::make_shared<B>();
        b->setUpSkin(up);
        b->setDownSkin(down);
        b->setHoverSkin(hover);
        b->setDisabledSkin(disabled);
        b->setPosition(100, 100);
        stage->addChild(b);
        // Validated here so that a test can read the current skin and touch the button straight
        // away, with no frame run first.
        b->validate();
        return b;
    }
    // The listener keeps its own copy of the label, since the string passed in is gone when the
    // event fires. It writes to the log through this, so it must not fire after the fixture is
    // destroyed.
    void count(const std::shared_ptr<EventDispatcher>& d, std::string_view type, const std::string& label) {
        d->addEventListener(type, [this, label](Event&) { log.push_back(label); });
    }

    std::shared_ptr<Quad> up, down, hover, disabled;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, TapThatStartsAndEndsOnTheButtonTriggers) {
    struct Case {
        const char* name;
        // The up skin covers x 100 to 200 and y 100 to 160. So (150, 130) is the middle and (190,
        // 150) still inside, while (400, 400) and (10, 10) are outside.
        std::vector<std::pair<TouchPhase, Point>> path;
        bool triggers;
    };
    const Case cases[] = {
        {"tap", {{TouchPhase::Began, {150, 130}}, {TouchPhase::Ended, {150, 130}}}, true},
        {"released outside",
         {{TouchPhase::Began, {150, 130}}, {TouchPhase::Moved, {400, 400}}, {TouchPhase::Ended, {400, 400}}},
         false},
        {"out and back in",
         {{TouchPhase::Began, {150, 130}}, {TouchPhase::Moved, {400, 400}}, {TouchPhase::Ended, {190, 150}}},
         true},
        {"began elsewhere",
         {{TouchPhase::Began, {10, 10}}, {TouchPhase::Moved, {150, 130}}, {TouchPhase::Ended, {150, 130}}},
         false},
    };
    for (const Case& c : cases) {
        auto button = placed<Button>();
        int triggered = 0, called = 0;
        button->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
        button->setOnTriggered([&] { ++called; });
        for (const auto& [phase, p] : c.path) touch(phase, p.x, p.y);
        EXPECT_EQ(triggered, c.triggers ? 1 : 0) << c.name;
        // The event and the callback must go together: both once for a tap, neither for a touch
        // that does not count.
        EXPECT_EQ(called, triggered) << c.name;
        EXPECT_EQ(button->state(), Button::State::Up) << c.name;
        // The next case places its button on the same spot, so the old one has to leave the stage
        // first.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, SkinFollowsTheStateAndFallsBackToUp) {
    auto button = placed<Button>();
    EXPECT_EQ(button->currentSkin(), up);
    touch(TouchPhase::Began, 150, 130);
    EXPECT_EQ(button->state(), Button::State::Down);
    EXPECT_EQ(button->currentSkin(), down);
    EXPECT_EQ(button->getChildIndex(down.get()), 0);
    // The finger is still held here. Leaving the button is enough to bring the up skin back,
    // before the touch ends.
    touch(TouchPhase::Moved, 500, 500);
    EXPECT_EQ(button->currentSkin(), up);
    touch(TouchPhase::Ended, 500, 500);

    touch(TouchPhase::Hover, 150, 130, Touch::MOUSE_ID);
    EXPECT_EQ(button->currentSkin(), hover);
    touch(TouchPhase::Hover, 500, 500, Touch::MOUSE_ID);
    EXPECT_EQ(button->currentSkin(), up);

    // The down skin is 110 wide, so the width of 100 below shows that the missing skin no longer
    // takes part in measuring.
    button->setDownSkin(nullptr);
    touch(TouchPhase::Began, 150, 130);
    EXPECT_EQ(button->currentSkin(), up);
    EXPECT_FLOAT_EQ(button->width(), 100);  // measured by the up skin
}

TEST_F(ButtonTest, DisabledButtonShowsItsSkinAndIgnoresTaps) {
    auto button = placed<Button>();
    int triggered = 0;
    button->setOnTriggered([&] { ++triggered; });
    button->setEnabled(false);
    EXPECT_EQ(button->currentSkin(), disabled);
    // Disabling also turns touchable off, which alone would stop the first tap. Touchable is
    // therefore switched back on for the second tap, to show that the disabled state itself blocks
    // the trigger.
    EXPECT_FALSE(button->touchable());
    tap(150, 130);
    button->setTouchable(true);  // still takes touches, still no tap
    tap(150, 130);
    EXPECT_EQ(triggered, 0);
    button->setEnabled(true);
    tap(150, 130);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentSkin(), up);
}

TEST_F(ButtonTest, SecondFingerIsIgnoredWhileTheFirstHolds) {
    auto button = placed<Button>();
    int triggered = 0;
    button->setOnTriggered([&] { ++triggered; });
    touch(TouchPhase::Began, 150, 130, 1);
    // Finger 2 makes a complete tap of its own while finger 1 is down. It must neither trigger nor
    // release the button; only the end of finger 1 does.
    touch(TouchPhase::Began, 160, 130, 2);
    touch(TouchPhase::Ended, 160, 130, 2);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(button->state(), Button::State::Down);
    touch(TouchPhase::Ended, 150, 130, 1);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, SetSizeStretchesSkinsUnlessTheHookPlacesThem) {
    struct Centred : Button {
        // Replaces the stretching and does not call the base, so the skin keeps its own size. With
        // the down skin the offset is (100 - 110) / 2 = -5. Rounding comes before halving, so an
        // odd difference leaves half a pixel.
        void scaleSkin() override {
            if (currentSkin() && upSkin())
                currentSkin()->setX(std::round(upSkin()->width() - currentSkin()->width()) / 2.f);
        }
    };
    auto plain = placed<Button>();
    plain->setSize(200, 30);
    plain->validate();
    EXPECT_FLOAT_EQ(up->width(), 200);
    EXPECT_FLOAT_EQ(up->height(), 30);

    // The plain button stays on the stage at the same position. This one is added later and lies
    // above it, so it takes the touch, and down now means its skin.
    auto centred = placed<Centred>();
    touch(TouchPhase::Began, 150, 130);
    EXPECT_FLOAT_EQ(down->x(), -5);
    EXPECT_FLOAT_EQ(down->width(), 110);
    touch(TouchPhase::Ended, 150, 130);
}

TEST_F(ButtonTest, ToggleTriggersThenChangesAndSilentSetSendsNothing) {
    auto toggle = placed<ToggleButton>();
    auto selectedUp = box(100, 60);
    toggle->setSelectedUpSkin(selectedUp);
    count(toggle, Event::TRIGGERED, "triggered");
    count(toggle, Event::CHANGE, "change");
    tap(150, 130);
    EXPECT_TRUE(toggle->isSelected());
    // Comparing whole vectors fixes the order too: a listener for the trigger runs before the one
    // for the change.
    EXPECT_EQ(log, (std::vector<std::string>{"triggered", "change"}));
    EXPECT_EQ(toggle->currentSkin(), selectedUp);

    log.clear();
    toggle->setSelectedSilently(false);
    EXPECT_EQ(toggle->currentSkin(), up);
    // The toggle is already unselected, so this is no change and sends nothing, even though it is
    // not the silent setter.
    toggle->setSelected(false);
    EXPECT_TRUE(log.empty());

    auto check = placed<CheckBox>();
    // Setting the same value twice must leave it selected; a setter that flipped the state would
    // end up unselected.
    check->setSelectedSilently(true);
    check->setSelectedSilently(true);
    EXPECT_TRUE(check->isSelected());
    count(check, Event::CHANGE, "check change");
    // The toggle is still on the stage below, with its listeners writing to the same log. The
    // single entry shows that the tap reached only the check box.
    tap(150, 130);
    EXPECT_FALSE(check->isSelected());
    EXPECT_EQ(log, std::vector<std::string>{"check change"});
}

TEST_F(ButtonTest, ToggleGroupKeepsExactlyOneSelected) {
    auto group = ToggleGroup::create();
    count(group, Event::CHANGE, "group");
    std::vector<std::shared_ptr<ToggleButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        auto b = ToggleButton::create();
        b->setUpSkin(box(50, 50));
        // Left edges are at 100, 160 and 220, so the taps at (225, 125) land 5 px inside the third
        // button.
        b->setPosition(100 + 60 * i, 100);
        stage->addChild(b);
        b->validate();
        group->addItem(b);
        buttons.push_back(b);
    }
    EXPECT_EQ(group->selectedIndex(), 0);  // the first item added
    EXPECT_EQ(log.size(), 1u);

    tap(225, 125);  // the third
    EXPECT_EQ(group->selectedIndex(), 2);
    EXPECT_FALSE(buttons[0]->isSelected());
    EXPECT_TRUE(buttons[2]->isSelected());
    EXPECT_EQ(log.size(), 2u);

    tap(225, 125);  // the selected one again stays selected, no change
    EXPECT_TRUE(buttons[2]->isSelected());
    EXPECT_EQ(log.size(), 2u);

    group->setSelectedIndex(1);
    EXPECT_EQ(group->selectedItem(), buttons[1]);
    EXPECT_EQ(log.size(), 3u);
    group->setSelectedIndex(-1);  // a selection is required
    group->setSelectedIndex(7);
    EXPECT_EQ(group->selectedIndex(), 1);

    // Removing the selected item while a selection is required passes the selection to index 0. An
    // index of -1 is accepted only once the requirement is lifted.
    group->removeItem(buttons[1].get());
    EXPECT_EQ(group->selectedIndex(), 0);
    group->setSelectionRequired(false);
    group->setSelectedIndex(-1);
    EXPECT_EQ(group->selectedIndex(), -1);
    EXPECT_FALSE(buttons[0]->isSelected());
}

TEST_F(ButtonTest, ListenerMayReleaseTheButtonItTapped) {
    auto button = placed<Button>();
    std::weak_ptr<Button> weak = button;
    // The callback captures the button by reference. A copy of the pointer, stored inside the
    // button, would keep it alive for good and the weak pointer would never expire. The last
    // owners let go in the middle of the dispatch, so the button must survive until that has
    // finished.
    button->setOnTriggered([&] {
        button->removeFromParent();
        button.reset();
    });
    tap(150, 130);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace platform
