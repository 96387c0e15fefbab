// The stat rows, the enemy armour row and the level toggles that the info window and the
// encyclopedia share: the figures they print, the bubble of a pressed icon, the per-language
// placement, and the toggles' skins.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/TestWorld.h"
#include "Constants.h"
#include "FakeArt.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "td/Resources.h"
#include "td/menu2/wiki/LevelButton.h"
#include "td/menu2/wiki/MobResistPanel.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/utils/TextUtils.h"

using td::menu2::wiki::LevelButton;
using td::menu2::wiki::MobResistPanel;
using td::menu2::wiki::WikiParam;
using td::utils::TextUtils;

namespace {

// Sets values on the shared stat widgets and reads back the texts, icons, hints, positions and
// skins that result. Most tests build a fresh row from the fixture, run one setter and look at its
// value, unit and bonus fields. The bubble test also needs a stage and a frame source, because
// touches are queued and take effect on the next step. The language is a global that the fixture
// sets to English before each test, so a test that changes it does not disturb the next one.
class StatWidgets : public ::testing::Test {
protected:
    StatWidgets() {
        Constants::LANG = "en";
        battle_info::fakeUiAtlases(world);
    }
    std::shared_ptr<WikiParam> row() { return std::make_shared<WikiParam>(TextUtils::GAME); }

    qvtest::TestWorld world;
};

TEST_F(StatWidgets, FiguresAreCutAndPrintedInTheirShortestForm) {
    // What the owners compute from the templates, and what the row then shows.
    struct Case {
        const char* what;
        double value;
        const char* shown;
    };
    // The helpers have to absorb binary rounding. In doubles (1.2 - 1) * 100 is slightly below 20
    // and 0.57 * 100 slightly below 57, so a plain cut would print 19 and 56 where nearest gives
    // 20 and 57. Likewise 0.29 has to survive the cut to two places although 0.29 * 100 falls just
    // short of 29. A real cut drops digits: 1.5 * 0.441 is 0.6615 and prints 0.6, while 300 / 7 is
    // about 42.86 and rounds to 43.
    const Case cases[] = {
        {"a whole number", 45, "45"},
        {"a tenth", 0.3, "0.3"},
        {"a half", 2.5, "2.5"},
        {"an aura factor of 1.2 in per cent", WikiParam::nearest((1.2 - 1) * 100), "20"},
        {"an aura factor of 1.15 in per cent", WikiParam::nearest((1.15 - 1) * 100), "15"},
        {"0.57 in per cent", WikiParam::nearest(0.57 * 100), "57"},
        {"0.29 cut to two places", WikiParam::cut2(0.29), "0.29"},
        {"a rate of 0.25 cut to one place", WikiParam::cut1(0.25), "0.2"},
        {"an enemy speed of 1.5 in cells a second", WikiParam::cut1(1.5 * 0.441), "0.6"},
        {"a damage bonus of 10 % on 60", WikiParam::cut1((1.1 - 1) * 60), "6"},
        {"a rate bonus of 10 % on 1.2", WikiParam::cut2((1.1 - 1) * 1.2), "0.12"},
        {"5 silver every 7 seconds, a minute", WikiParam::nearest(5 * 60 * (1000.0 / 7000)), "43"},
        {"a half goes upward", WikiParam::nearest(0.125 * 100), "13"},
        {"a cut goes toward zero", WikiParam::cut1(-0.25), "-0.2"},
        {"no minus for zero", WikiParam::cut1(-0.01), "0"},
    };
    // One row serves all the cases, so each setter call also has to replace the figure of the case
    // before.
    auto r = row();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r->setParam("iconRate", c.value, "", "HINT_RATE");
        EXPECT_EQ(r->getValue()->text(), c.shown);
    }
}

TEST_F(StatWidgets, ABonusShowsOnlyAboveZeroAndLeavesNoGapOtherwise) {
    auto r = row();
    r->setParamWithBonus("iconAttack", 60, 0, "", "HINT_ATTACK");
    EXPECT_EQ(r->getValue()->text(), "60");
    EXPECT_EQ(r->getBonus()->text(), "");
    // An empty text is not enough: the unit is placed after the bonus field, so that field must
    // shrink to zero width for the unit to move up to the value.
    EXPECT_EQ(r->getBonus()->fieldWidth(), 0.f);
    EXPECT_EQ(r->getUnit()->x(), r->getBonus()->x()) << "the unit follows the value without a gap";

    r->setParamWithBonus("iconAttack", 60, 1.5, "cells", "HINT_ATTACK");
    EXPECT_EQ(r->getBonus()->text(), "+1.5");
    EXPECT_EQ(r->getBonus()->color(), TextUtils::GREEN);
    EXPECT_EQ(r->getUnit()->text(), "cells");

    // A plain setter clears the bonus of the last one.
    r->setParam("iconAttack", 60, "", "HINT_ATTACK");
    EXPECT_EQ(r->getBonus()->text(), "");
}

TEST_F(StatWidgets, AHiddenRowComesBackEmptyUntilASetterRuns) {
    auto r = row();
    r->setParamWithBonus("iconRange", 7, 0.7, "cells", "HINT_RANGE");
    // Hiding clears the three texts as well as the visibility flag, so a row shown again cannot
    // display the figures of its former subject.
    r->setVisibility(false);
    EXPECT_FALSE(r->visible());
    r->setVisibility(true);
    EXPECT_TRUE(r->visible());
    EXPECT_EQ(r->getValue()->text(), "");
    EXPECT_EQ(r->getUnit()->text(), "");
    EXPECT_EQ(r->getBonus()->text(), "");
    r->setTextParam("iconRange", "7", "cells", "HINT_RANGE");
    EXPECT_EQ(r->getValue()->text(), "7");
    EXPECT_EQ(r->getIconLabel(), "iconRange");
}

TEST_F(StatWidgets, TheBubbleShowsWhileTheIconIsHeldAndStaysOnTheScreen) {
    auto stage = platform::Stage::create(768, 1024);
    platform::ManualFrameSource frames(stage, 60);
    auto r = row();
    // With the row at -30, a bubble placed relative to the icon would begin outside the stage,
    // which forces the sideways correction checked below.
    r->setPosition(-30, 300);  // the icon hangs off the left edge
    stage->addChild(r);
    r->setParam("iconRate", 4, "", "HINT_RATE");
    r->validate();
    EXPECT_EQ(r->getHintText()->text(), "HINT_RATE") << "a key without a text shows itself";
    EXPECT_FALSE(r->isHintShown());

    // Held down on the icon: the bubble shows, above the row; let go: it hides.
    const auto icon = r->getIconButton()->getBounds(stage.get());
    stage->enqueueTouch(1, platform::TouchPhase::Began, icon.x + icon.width - 5, icon.y + 5);
    frames.step();
    EXPECT_TRUE(r->isHintShown());
    const auto bubble = r->getHintBubble()->getBounds(stage.get());
    EXPECT_FLOAT_EQ(bubble.x, 8.f) << "moved right to 8 inside the visible band";
    // The height is relative to the row: 64 for the plate and 24 more give -88. The correction at
    // the screen edge moves the bubble sideways and leaves this value alone.
    EXPECT_FLOAT_EQ(r->getHintBubble()->y(), -(64.f + 24)) << "the icon's plate is 64 high";
    stage->enqueueTouch(1, platform::TouchPhase::Ended, icon.x + icon.width - 5, icon.y + 5);
    frames.step();
    EXPECT_FALSE(r->isHintShown());

    // The owners force it on and off.
    r->showHint();
    EXPECT_TRUE(r->isHintShown());
    r->hideHint();
    EXPECT_FALSE(r->isHintShown());
}

TEST_F(StatWidgets, TheUnitLabelAndTheBubbleFollowTheLanguage) {
    struct Case {
        const char* lang;
        float unitBelowValue;
        float bubbleExtra;
    };
    // The languages fall into groups: Korean and Japanese share one pair of values, the two
    // Chinese variants another, and Polish, Czech and Vietnamese a third. A negative first number
    // puts the unit above the value's position, as -1 does for Korean.
    for (const Case& c : {Case{"ko", -1, 6}, Case{"ja", -1, 6}, Case{"zh-CN", -1, 14}, Case{"zh-TW", -1, 14},
                          Case{"th", 0, -2}, Case{"pl", 2, 14}, Case{"cs", 2, 14}, Case{"vi", 2, 14},
                          Case{"de", 2, 16}, Case{"en", 2, 16}}) {
        SCOPED_TRACE(c.lang);
        // The language has to be set before the row is built, because the unit's offset is read
        // straight after construction, before any setter has run.
        Constants::LANG = c.lang;
        auto r = row();
        EXPECT_EQ(r->getUnit()->y() - r->getValue()->y(), c.unitBelowValue);
        r->setParam("iconRate", 4, "", "HINT_RATE");
        const float textH = std::ceil(r->getHintText()->textBounds().height);
        // The background is the text height rounded up plus the language's extra, and at least 1.
        // A text 19.4 high counts as 20 and gives 36 in English but 18 in Thai, where the extra is
        // negative.
        EXPECT_EQ(r->getHintBack()->height(), std::max(textH + c.bubbleExtra, 1.f));
    }
}

TEST_F(StatWidgets, TheArmourRowShowsWhatGetsThroughAndItsShare) {
    struct Case {
        std::uint32_t mob;
        const char* armor;
        const char* armorIcon;
        const char* armorHint;
        const char* attackIcon;
        const char* attackHint;
    };
    // Shipped kinds: 8 a machine with evasion 0.7, 1 one with 0.8, 21 and 25 spirits with
    // resist 0.35 and 0.45.
    const Case cases[] = {
        {8, "30%", "iconArmorRobot", "HINT_ARMOR_ROBOT", "iconAttackEnergy", "HINT_ATTACK_ENERGY"},
        {1, "20%", "iconArmorRobot", "HINT_ARMOR_ROBOT", "iconAttackEnergy", "HINT_ATTACK_ENERGY"},
        {21, "65%", "iconArmorSpirit", "HINT_ARMOR_SPIRIT", "iconAttack", "HINT_ATTACK_MECH"},
        {25, "55%", "iconArmorSpirit", "HINT_ARMOR_SPIRIT", "iconAttack", "HINT_ATTACK_MECH"},
    };
    // Both kinds of panel must show the same figures; the flag matters for the text group checked
    // after the loop.
    for (bool menu : {true, false}) {
        auto panel = std::make_shared<MobResistPanel>(menu);
        // Hidden first, so that the visibility check in the loop proves that init brings the panel
        // back.
        panel->setVisible(false);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mob);
            // The armour figure is the share that gets through, one minus the evasion or resist:
            // 0.7 gives 30%, 0.35 gives 65%. The same panel goes from machines to spirits, so init
            // must replace both icons and both hints and not just the number.
            panel->init(c.mob);
            EXPECT_TRUE(panel->visible());
            EXPECT_EQ(panel->getArmor()->getValue()->text(), c.armor);
            EXPECT_EQ(panel->getArmor()->getIconLabel(), c.armorIcon);
            EXPECT_EQ(panel->getArmor()->getHintLabel(), c.armorHint);
            EXPECT_EQ(panel->getDamage()->getIconLabel(), c.attackIcon);
            EXPECT_EQ(panel->getDamage()->getHintLabel(), c.attackHint);
            EXPECT_EQ(panel->getDamage()->getValue()->text(), "");
            EXPECT_EQ(panel->getLabel()->text(), "WIKI_RESIST");
        }
        // Only one bubble at a time.
        panel->showHint(true);
        EXPECT_TRUE(panel->getArmor()->isHintShown());
        EXPECT_FALSE(panel->getDamage()->isHintShown());
        // Switching straight from one bubble to the other, without hideHint in between, shows that
        // showHint itself closes the armour bubble.
        panel->showHint(false);
        EXPECT_FALSE(panel->getArmor()->isHintShown());
        EXPECT_TRUE(panel->getDamage()->isHintShown());
        panel->hideHint();
        EXPECT_FALSE(panel->getDamage()->isHintShown());
        panel->destroy();
    }
    // Counted after both panels were destroyed: the texts of the menu group are still registered
    // then.
    EXPECT_GT(TextUtils::count(TextUtils::MENU), 0u) << "a menu panel's texts go with the menu";
}

TEST_F(StatWidgets, LevelTogglesSwapTheirSkinsOnlyWhenTheKindOfTowerChanges) {
    auto button = std::make_shared<LevelButton>(1);
    EXPECT_EQ(button->getId(), 1u);
    // Skins are compared by identity, so even an equal but newly built skin would count as a
    // change.
    auto skin = button->upSkin();
    button->setTower(0);
    EXPECT_EQ(button->upSkin(), skin) << "a gun after a gun changes nothing";
    button->setTower(3);
    EXPECT_TRUE(button->showsSupply());
    EXPECT_NE(button->upSkin(), skin);
    skin = button->upSkin();
    button->setTower(3);
    EXPECT_EQ(button->upSkin(), skin);
    // Tower 4 is not a supply tower, so the toggle has to go back from the supply skin as well as
    // into it.
    button->setTower(4);
    EXPECT_FALSE(button->showsSupply());
    EXPECT_NE(button->upSkin(), skin);

    button->setChecked(true);
    EXPECT_TRUE(button->isSelected());
    // Checking the toggle must also change the skin on display: the width is read from the current
    // skin, not from the up skin compared above.
    EXPECT_EQ(button->currentSkin()->width(), 58.f);
}

}  // namespace
