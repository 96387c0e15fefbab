/*
 * Drives the ruby shop by taps on its rows and by direct buy calls, then checks the balance, the
 * profile values and the labels analytics received. Sale state lives in the global profile, so a
 * test plants its keys before checkSales() or buy() reads them. Sales run on the fixture's clock
 * and end when a test moves now forward. Windows fade, so settle() comes before a check of what is
 * on the stage.
 */
#include "ShopFixture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/shop/GoodButton.h"
#include "td/menu2/shop/NeedDialog.h"
#include "td/menu2/shop/SaleManager.h"

using td::menu2::shop::GoodButton;
using td::menu2::shop::SaleManager;
using td::menu2::shop::Shop;

namespace {

class ShopTest : public ShopFixture {
protected:
    // With a need above the balance the notice comes up first, and the shop returned here is not
    // yet on the stage.
    std::shared_ptr<Shop> open(std::int64_t need = 0) {
        Shop::showShop(screen.get(), need);
        settle();
        return Shop::getInstance();
    }
};

TEST_F(ShopTest, RowsSkipHiddenGoodsAndATapTakesTheGoodAtItsConfigPosition) {
    auto shop = open();
    ASSERT_TRUE(onStage(shop));
    const auto& rows = shop->getRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getGood()->getCount(), 100u);
    EXPECT_EQ(rows[1]->getGood()->getCount(), 7u);
    EXPECT_EQ(rows[1]->getPosition(), 1u);  // good 2 at visible position 1
    ASSERT_TRUE(rows[0]->getBadgeField());
    EXPECT_EQ(rows[0]->getBadgeField()->text(), td::Resources::getText("GOOD_BEST_PRICE"));
    EXPECT_FALSE(rows[1]->getBadgeField());

    // The row at position 1 must lead to config index 2. Taking the position for the index would
    // credit the hidden 500 and report tier1.
    tapOn(*rows[1]);
    EXPECT_EQ(rubies(), 7u);
    EXPECT_EQ(rubyLabels(), (std::vector<std::string>{"tier2"}));
    EXPECT_TRUE(store().hasGood(2));
    EXPECT_FALSE(store().hasGood(1));
    EXPECT_EQ(store().getGoodCount(2), 1u);
    EXPECT_TRUE(store().getBoolean(td::GlobalProfile::DONATE));
    EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));
    settle();
    EXPECT_TRUE(onStage(shop->getMessage()));  // the success message over the open shop
    EXPECT_TRUE(onStage(shop));
}

TEST_F(ShopTest, EachGoodTakenCreditsItsCountOnceWithItsLabel) {
    struct Case {
        std::uint32_t k, count;
    };
    // The hidden good 1 can still be taken by a direct call, and good 2 comes twice to show that a
    // repeat pays again: the total runs 100, 600, 607, 614.
    const std::vector<Case> cases = {{0, 100}, {1, 500}, {2, 7}, {2, 7}};
    auto shop = Shop::getInstance();
    std::uint32_t total = 0;
    std::vector<std::string> labels;
    for (const auto& c : cases) {
        shop->buy(c.k);
        total += c.count;
        labels.push_back("tier" + std::to_string(c.k));
        EXPECT_EQ(rubies(), total);
    }
    EXPECT_EQ(rubyLabels(), labels);
    EXPECT_EQ(store().getGoodCount(0), 1u);
    EXPECT_EQ(store().getGoodCount(1), 1u);
    EXPECT_EQ(store().getGoodCount(2), 2u);
}

TEST_F(ShopTest, AGoodTakenOutsideASaleResetsTheBonusStepButNotDuringOne) {
    auto shop = Shop::getInstance();
    store().setInt(SaleManager::SALE_BONUS_INDEX, 2);
    store().setObject(SaleManager::SALE_ACTIVE, true);
    shop->buy(0);
    EXPECT_EQ(store().getInt(SaleManager::SALE_BONUS_INDEX), 2);
    // The same purchase again with just the flag changed, so the drop from 2 to 0 comes from there
    // being no sale.
    store().setObject(SaleManager::SALE_ACTIVE, false);
    shop->buy(0);
    EXPECT_EQ(store().getInt(SaleManager::SALE_BONUS_INDEX), 0);
}

TEST_F(ShopTest, ASaleOfferCreditsItsBonusAmountAndEndsTheSale) {
    // These profile values must be in place before checkSales(), which starts the sale from them.
    td::profile::ProfileHandler::getInstance().getProfile().setPassed(0, 4, true);
    store().setObject(SaleManager::FIRST_SALE_FINISHED, true);
    store().setObject(td::GlobalProfile::LAST_LEVEL_WIN, true);
    auto& sales = SaleManager::getInstance();
    sales.checkSales();
    ASSERT_TRUE(sales.hasActiveSale());
    Shop::getInstance()->buyFromSale(0);
    EXPECT_EQ(rubies(), 130u);  // 100 at the first step
    EXPECT_EQ(rubyLabels(), (std::vector<std::string>{"tier0s0_20"}));
    // 0 is itself the index of a good, the one taken here, so the cleared value has to be -1.
    EXPECT_EQ(store().getInt(SaleManager::SALE_BUYING_PRODUCT_INDEX), -1);
    EXPECT_FALSE(sales.hasActiveSale());
    EXPECT_EQ(store().getInt(SaleManager::SALE_BONUS_INDEX), 0);
}

TEST_F(ShopTest, AnOfferTakenAfterItsSaleRanOutIsCreditedWithoutEndingAnotherSale) {
    td::profile::ProfileHandler::getInstance().getProfile().setPassed(0, 4, true);
    store().setObject(SaleManager::FIRST_SALE_FINISHED, true);
    store().setObject(td::GlobalProfile::LAST_LEVEL_WIN, true);
    store().setInt(SaleManager::SALE_BONUS_INDEX, 1);
    auto& sales = SaleManager::getInstance();
    sales.checkSales();
    ASSERT_EQ(sales.getBonusIndex(), 1u);
    now += SaleManager::SALE_DURATION_SEC + 1;
    sales.init();
    sales.refresh();  // runs out: the step rises to 2 and a new gap starts
    ASSERT_FALSE(sales.hasActiveSale());
    const std::int64_t gapStart = store().getInt64(SaleManager::LAST_SALE_TIME);
    // Moves the clock off the gap's start, so that a purchase which wrongly restarted the gap
    // would store a different time.
    now += 60;
    Shop::getInstance()->buyFromSale(0);  // the window was still open
    // The stored step is already 2 by now, so 170 shows that the offer keeps the step it was made
    // with.
    EXPECT_EQ(rubies(), 170u);            // the amount it showed, at step 1
    EXPECT_EQ(store().getInt64(SaleManager::LAST_SALE_TIME), gapStart);
    EXPECT_EQ(store().getInt(SaleManager::SALE_BONUS_INDEX), 0);
}

TEST_F(ShopTest, TheShortfallNoticeComesFirstOnlyForACallerThatIsShort) {
    setRubies(100);
    struct Case {
        std::int64_t need;
        bool notice;
        std::uint32_t missing;
    };
    // Against a balance of 100, a need of 150 lacks 50, while a need of exactly 100 is covered and
    // goes straight to the shop.
    for (const Case& c : std::vector<Case>{{150, true, 50}, {0, false, 0}, {100, false, 0}, {60, false, 0}}) {
        SCOPED_TRACE(c.need);
        Shop::showShop(screen.get(), c.need);
        settle();
        auto shop = Shop::getInstance();
        const auto& need = shop->getNeedDialog();
        EXPECT_EQ(onStage(need), c.notice);
        EXPECT_EQ(onStage(shop), !c.notice);
        if (c.notice) {
            EXPECT_EQ(need->getMissing(), c.missing);
            need->pressBuy();
            settle();
            EXPECT_FALSE(onStage(need));
            EXPECT_TRUE(onStage(shop));
        }
        // The cases share one shop instance, which must be off the stage before the next one
        // starts.
        shop->hide();
        settle();
    }
}

TEST_F(ShopTest, QuittingTheNoticeOpensNoShopAndANullParentShowsNothing) {
    // Must run before the call with a real parent, which creates the notice that is expected to be
    // absent here.
    Shop::showShop(nullptr, 50);
    settle();
    auto shop = Shop::getInstance();
    EXPECT_FALSE(onStage(shop));
    EXPECT_FALSE(shop->getNeedDialog());
    EXPECT_EQ(rubies(), 0u);

    Shop::showShop(screen.get(), 50);
    settle();
    shop->getNeedDialog()->pressQuit();
    settle();
    EXPECT_FALSE(onStage(shop->getNeedDialog()));
    EXPECT_FALSE(onStage(shop));
}

}  // namespace
