/*
 * Checks the two banners that appear over a battle: the hint line and the achievement banner. Both
 * are singletons attached to a root made anew for each test, and both count down in ticks of the
 * frame manager, which the tests drive by hand. Where a banner stands among the root's children
 * decides what it covers, so the child index is checked along with the opacity and the counter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HudFixture.h"
#include "platform/display/Quad.h"
#include "td/game/ui/AchievHint.h"
#include "td/game/ui/Hint.h"
#include "td/menu2/achievs/AchievManager.h"

namespace td::game::testing {
namespace {

using ui::AchievHint;
using ui::Hint;

// A battle root with a tower panel, a spell panel and a control panel, in that order.
class Banners : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        root = platform::Sprite::create();
        for (auto* part : {&towers, &spells, &controls}) {
            *part = platform::Quad::create(10, 10);
            root->addChild(*part);
        }
        // The spell panel marks the hint's place: the hint goes in directly beneath it. The
        // achievement banner gets no such mark and goes on top.
        Hint::getInstance()->attach(root, spells);
        AchievHint::getInstance()->attach(root);
    }
    // One tick of the banners' 20-a-second group: three frames at 60.
    void tick(int n = 1) {
        for (int i = 0; i < 3 * n; ++i) efm->onFrame();
    }

    std::shared_ptr<platform::Sprite> root;
    std::shared_ptr<platform::DisplayObject> towers, spells, controls;
};

TEST_F(Banners, TheHintStandsBelowTheSpellPanelAndFadesOverItsLastTicks) {
    auto hint = Hint::getInstance();
    hint->setText("HINT_NOT_ENOUGH_SILVER");
    EXPECT_EQ(root->getChildIndex(hint.get()), 1) << "above the towers, beneath the spells";
    // A hint lives 30 ticks and its opacity is the remaining count over ten near the end: after 21
    // ticks 9 are left, giving 0.9, and after 29 one is left, giving 0.1.
    tick(21);
    EXPECT_FLOAT_EQ(hint->alpha(), 0.9f);
    // Shown again meanwhile: full opacity, a new count, the same place and one registration.
    hint->setText("HINT_NOT_ENOUGH_GOLD");
    EXPECT_EQ(hint->getCounter(), Hint::TIME);
    EXPECT_FLOAT_EQ(hint->alpha(), 1.f);
    EXPECT_EQ(root->getChildIndex(hint.get()), 1);
    tick(29);
    EXPECT_FLOAT_EQ(hint->alpha(), 0.1f);
    EXPECT_EQ(hint->getCounter(), 1u) << "one tick a step: registered once";
    // The 30th tick ends the count and takes the hint off the root.
    tick();
    EXPECT_EQ(hint->parent(), nullptr);
    EXPECT_FALSE(hint->isShown());
    hint->setText("HINT_NOT_ENOUGH_GOLD");
    hint->hide(true);
    EXPECT_EQ(hint->parent(), nullptr) << "forced: gone at once";
}

TEST_F(Banners, TheHintWaitsWhileTheGameIsPausedAndTheLineFitsItsText) {
    auto hint = Hint::getInstance();
    hint->setText("HINT_NOT_ENOUGH_SILVER");
    efm->pause();
    // Longer than the hint's whole life of 30 ticks, so a count that ignored the pause would have
    // removed it.
    tick(40);
    EXPECT_EQ(hint->getCounter(), Hint::TIME);
    efm->unpause();
    const auto& line = *hint->getLine();
    EXPECT_FLOAT_EQ(line.x() + line.width(), 768.f) << "the line runs to the screen's right edge";
    // The line begins at a negative x. The text and 30 units of margin must fit into that stretch,
    // with one unit allowed for rounding.
    EXPECT_LE(hint->getText()->textBounds().width + 30.f, -line.x() + 1.f);
}

TEST_F(Banners, CompletedAchievementsRaiseTheirBannerOverTheBattle) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/battle/fixtures/towers.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    // The 9 is the length of the closing tag, which the new text puts back at its end. If the
    // fixture could not be read, rfind finds nothing and replace throws std::out_of_range.
    xml.replace(xml.rfind("</config>"), 9,
                "<achieves><achiev id=\"4\"><count value=\"1\"/><any value=\"true\"/>"
                "<building value=\"true\"/></achiev></achieves></config>");
    // The old parser goes first, so that the getInstance call below builds one from the new text.
    parser::ConfigParser::resetInstance();
    parser::ConfigParser::setDocument(xml);
    profile::ProfileHandler::connectConfig();
    parser::ConfigParser::getInstance();
    AchievHint::connect();
    menu2::achievs::AchievManager::getInstance().handleBuild(0);
    auto banner = AchievHint::getInstance();
    EXPECT_EQ(banner->parent(), root.get());
    EXPECT_EQ(root->getChildIndex(banner.get()), root->numChildren() - 1) << "above everything";
    EXPECT_EQ(banner->getId(), 4u);
    EXPECT_EQ(banner->getCounter(), AchievHint::TIME);
    // The banner lasts 85 ticks: still there after 84, gone with the next.
    tick(84);
    EXPECT_EQ(banner->parent(), root.get());
    tick();
    EXPECT_EQ(banner->parent(), nullptr);
}

}  // namespace
}  // namespace td::game::testing
