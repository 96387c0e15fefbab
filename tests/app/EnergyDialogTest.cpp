/*
 * Drives the energy window and the panel that opens it against a meter of four units, where a
 * missing unit costs 15 rubies. A test sets the meter and the rubies, opens the window, buys or
 * lets time pass, and then reads the rubies, the meter and the stage. The meter, the window and
 * the shop are shared instances, so what one step leaves in them is seen by the next. Neither the
 * window nor the panel is expected to follow the meter until its refresh is called.
 */
#include "ShopFixture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/EnergyPanel.h"
#include "td/menu2/shop/NeedDialog.h"

using td::menu2::EnergyDialog;
using td::menu2::EnergyHandler;
using td::menu2::shop::Shop;

namespace {

class EnergyDialogTest : public ShopFixture {
protected:
    EnergyHandler& meter() { return EnergyHandler::getInstance(); }
    // Leaves `units` in the meter.
    void leave(std::uint32_t units) {
        while (meter().getEnergy() > units) meter().takeOne();
    }
    // Refreshes before showing, because the shared window may still hold the figures of an earlier
    // opening. After settle the window is fully up and can be used.
    std::shared_ptr<EnergyDialog> open() {
        auto dialog = EnergyDialog::getInstance();
        dialog->refresh();
        screen->addChild(dialog);
        settle();
        return dialog;
    }
};

TEST_F(EnergyDialogTest, ShowsOneBottleAndPricePerMissingUnit) {
    struct Case {
        std::uint32_t left, bottles;
        std::string price;
    };
    // With four units in a full meter, 0 left means 4 bottles at 15 rubies, so 60; 3 left means 1
    // bottle for 15; 2 left means 2 for 30.
    for (const Case& c : std::vector<Case>{{0, 4, "60"}, {3, 1, "15"}, {2, 2, "30"}}) {
        // leave can only take units away, so the meter is filled first: the second case needs 3
        // units after the first has left 0.
        meter().refill();
        leave(c.left);
        auto dialog = open();
        EXPECT_EQ(dialog->getBottles(), c.bottles);
        EXPECT_EQ(dialog->getPrice(), c.price);
        // The countdown is for the next unit and not for the full meter, so it reads the same with
        // four units missing as with one.
        EXPECT_EQ(dialog->getCountdown(), "15:00");
        EXPECT_FALSE(dialog->isPausable());
    }
}

TEST_F(EnergyDialogTest, BuyingSpendsTheRubiesWithItsLabelAndFillsTheMeter) {
    setRubies(40);
    leave(3);
    auto dialog = open();
    dialog->buy();
    // One unit is missing: 40 - 15 = 25. The label recorded with the spending ends in the number
    // of bottles bought.
    EXPECT_EQ(rubies(), 25u);
    EXPECT_TRUE(meter().isMax());
    EXPECT_EQ(rubyLabels(), (std::vector<std::string>{"energy_1"}));
    settle();
    EXPECT_FALSE(onStage(dialog));
}

TEST_F(EnergyDialogTest, TooFewRubiesLeadThroughTheShortfallToTheShop) {
    // Two missing units cost 30, so 20 rubies fall short by 10, the amount the shortfall window
    // has to name.
    setRubies(20);
    leave(2);
    auto dialog = open();
    dialog->buy();
    settle();
    auto shop = Shop::getInstance();
    ASSERT_TRUE(onStage(shop->getNeedDialog()));
    EXPECT_EQ(shop->getNeedDialog()->getMissing(), 10u);
    // A refused purchase leaves the meter alone; nothing is filled in part for the rubies at hand.
    EXPECT_EQ(meter().getEnergy(), 2u);
    EXPECT_TRUE(onStage(dialog));  // stays open beneath
    shop->getNeedDialog()->pressBuy();
    settle();
    EXPECT_TRUE(onStage(shop));
    shop->buy(0);  // 100 rubies
    // The window has stayed open, so buying is simply tried again: 20 + 100 - 30 = 90 rubies. The
    // labels keep the order of the two deals, the shop's first.
    dialog->buy();
    EXPECT_TRUE(meter().isMax());
    EXPECT_EQ(rubies(), 90u);
    EXPECT_EQ(rubyLabels(), (std::vector<std::string>{"tier0", "energy_2"}));
}

TEST_F(EnergyDialogTest, TheWindowClosesItselfOnceTheMeterIsFull) {
    leave(3);
    auto dialog = open();
    // One call of refresh stands for one second, and 15:00 is 900 seconds. The unit is still out
    // after 900 calls and returns on the next one, which pins the boundary from both sides.
    for (int i = 0; i < 900; ++i) meter().refresh();
    dialog->refresh();
    EXPECT_TRUE(onStage(dialog));
    meter().refresh();  // the unit comes back
    // The full meter alone does not close the window; it finds out in its own refresh and then
    // needs settle to fade away.
    dialog->refresh();
    settle();
    EXPECT_FALSE(onStage(dialog));
}

TEST_F(EnergyDialogTest, ThePriceLineFollowsTheLanguage) {
    struct Case {
        std::string lang;
        std::vector<std::string> order;
    };
    // The window is fetched once, before the language changes, so the new order has to reach an
    // existing window without a refresh or a reopening.
    auto dialog = EnergyDialog::getInstance();
    for (const Case& c : std::vector<Case>{{"tr", {"bottles", "text2", "price", "text3"}},
                                           {"ko", {"price", "text2", "bottles", "text3"}},
                                           {"en", {"text2", "bottles", "text3", "price"}}}) {
        td::LangManager::getInstance()->changeLang(c.lang);
        EXPECT_EQ(dialog->getOrder(), c.order) << c.lang;
    }
}

TEST_F(EnergyDialogTest, ThePanelShowsTheBottlesAndOpensTheWindowOnlyWhileFilling) {
    auto panel = std::make_shared<td::menu2::EnergyPanel>();
    screen->addChild(panel);
    EXPECT_EQ(panel->fullBottles(), 4u);
    EXPECT_FALSE(panel->showsPlus());
    EXPECT_EQ(panel->getTimeField()->text(), td::Resources::getText("ENERGY_MAX"));
    // The word stands right of the last bottle, where the countdown goes, not over the bottles.
    EXPECT_EQ(panel->getTimeField()->x(), 29.f * 3 + 24.f + 9.f);
    // With a full meter there is nothing to buy, so a touch is ignored.
    panel->touched();
    settle();
    EXPECT_FALSE(onStage(EnergyDialog::getInstance()));

    leave(0);
    panel->refresh();
    EXPECT_EQ(panel->fullBottles(), 0u);
    EXPECT_TRUE(panel->showsPlus());
    EXPECT_EQ(panel->getTimeField()->text(), "15:00");
    // The fourth bottle starts at 29 * 3 = 87 and is 24 wide; with a gap of 9 the field stands at
    // 120, the same place for the countdown as for the word.
    EXPECT_EQ(panel->getTimeField()->x(), 29.f * 3 + 24.f + 9.f);
    tap(panel->x() + 200, panel->y() + 70);  // anywhere in its 230 by 80
    settle();
    EXPECT_TRUE(onStage(EnergyDialog::getInstance()));
    EXPECT_EQ(EnergyDialog::getInstance()->getPrice(), "60");
    panel->destroy();
}

}  // namespace
