/*
 * Runs the sale scheduler through whole sales without waiting, by moving a wall clock by hand and
 * calling refresh once for each second of countdown. A sale starts in checkSales, is counted down
 * by refresh, and ends by running out or through completeSale. Flags, gap and bonus step are kept
 * in GlobalProfile, which outlives the SaleManager instance, so a test can restart the scheduler
 * and go on with the same sale. Order matters: passing the first location before the scheduler is
 * created rules out the first sale, passing it afterwards allows it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "World.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/utils/EnterFrameManager.h"

namespace td::menu2::shop {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

// The eight goods of the shipped shop, so the sale rules find every good they name.
std::string withEightGoods(std::string xml) {
    const auto from = xml.find("<shop>");
    const auto to = xml.find("</shop>");
    // Replaces from the opening tag up to the closing one, which stays in place. The text must
    // contain both tags: with no opening tag, replace throws.
    xml.replace(from, to - from,
                "<shop><good id=\"0\" count=\"50\" hidden=\"true\"/><good id=\"1\" count=\"110\"/>"
                "<good id=\"2\" count=\"250\"/><good id=\"3\" count=\"500\"/><good id=\"4\" count=\"1150\"/>"
                "<good id=\"5\" count=\"2600\"/><good id=\"6\" count=\"6000\"/>"
                "<good id=\"7\" count=\"15000\" hidden=\"true\"/>");
    return xml;
}

class SaleManagerTest : public profile::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        // The document has to be in place before the parser is reset and made again, or the config
        // would be read without the eight goods.
        parser::ConfigParser::setDocument(withEightGoods(profile::testing::configFixture()));
        parser::ConfigParser::resetInstance();
        parser::ConfigParser::getInstance();
        // The clock reads the field at each call, so a change to now takes effect at once.
        platform::Device::instance().setWallClock([this] { return now; });
    }
    GlobalProfile& store() { return GlobalProfile::getInstance(); }
    profile::Profile& profile() { return profile::ProfileHandler::getInstance().getProfile(); }
    void passFirstLocation() { profile().setPassed(0, 4, true); }
    // The scheduler as a new run of the game makes it.
    SaleManager& restart() {
        // The instance goes but the store stays, so the new scheduler has to pick up a running
        // sale from what was stored.
        SaleManager::resetInstance();
        return SaleManager::getInstance();
    }
    void ticks(SaleManager& sales, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i) sales.refresh();
    }
    // Runs the sale out: the countdown to 0, then the tick that ends it.
    void runOut(SaleManager& sales) {
        // The clock moves first, so that the end is recorded at the final value of now. The number
        // of ticks is fixed before the first of them: with 43200 seconds left there are 43201, of
        // which 43200 bring the countdown to 0 and the last ends the sale.
        now += sales.getTime() + 1;
        ticks(sales, sales.getTime() + 1);
        ASSERT_FALSE(sales.hasActiveSale());
    }
    // Makes the next periodic sale due and starts it.
    void nextPeriodic(SaleManager& sales) {
        // A periodic sale needs a won battle as well as its gap. Moving on by the longest gap
        // covers whatever number of days was drawn.
        store().setObject(GlobalProfile::LAST_LEVEL_WIN, true);
        now += SaleManager::MAX_DAYS_BEFORE_SALE * kDay;
        sales.checkSales();
        ASSERT_TRUE(sales.hasActiveSale());
    }

    std::int64_t now = 1'800'000'000;
};

TEST_F(SaleManagerTest, TheFirstSaleStartsOnceTheFirstLocationIsCompleted) {
    SaleManager& sales = SaleManager::getInstance();
    sales.checkSales();
    EXPECT_FALSE(sales.hasActiveSale());

    passFirstLocation();
    sales.checkSales();
    ASSERT_TRUE(sales.hasActiveSale());
    EXPECT_EQ(sales.getGood(true), 2u);
    EXPECT_EQ(sales.getGood(false), 3u);
    EXPECT_EQ(sales.getBonusIndex(), 0u);
    EXPECT_EQ(sales.getSaleId(), 1);
    EXPECT_EQ(sales.getTime(), 43200u);
    EXPECT_EQ(sales.getTimeText(), "12:00:00");
    EXPECT_FALSE(sales.isDisplayed());
    sales.setDisplayed();
    EXPECT_TRUE(sales.isDisplayed());

    // Two hours later, in a new run, ten are left.
    now += 2 * kHour;
    // No tick has run, so the two hours come off through the clock alone: 43200 - 7200 = 36000
    // seconds.
    EXPECT_EQ(restart().getTime(), 10 * kHour);
    EXPECT_EQ(SaleManager::getInstance().getTimeText(), "10:00:00");
}

TEST_F(SaleManagerTest, ThePlayerWhoCompletedTheFirstLocationBeforeGetsAPeriodicSaleInstead) {
    passFirstLocation();
    // The scheduler is created after the location was passed, and marks the first sale as finished
    // at that point.
    SaleManager& sales = SaleManager::getInstance();
    EXPECT_TRUE(store().getBoolean(SaleManager::FIRST_SALE_FINISHED));
    sales.checkSales();  // the last battle was not won
    EXPECT_FALSE(sales.hasActiveSale());
    store().setObject(GlobalProfile::LAST_LEVEL_WIN, true);
    sales.checkSales();
    ASSERT_TRUE(sales.hasActiveSale());
    EXPECT_FALSE(store().getBoolean(SaleManager::FIRST_SALE_ACTIVE));
    EXPECT_EQ(sales.getGood(true), 0u);
    EXPECT_EQ(sales.getGood(false), 3u);
}

TEST_F(SaleManagerTest, SalesThatRunOutStepTheBonusUpAndATakenOfferSendsItBack) {
    SaleManager& sales = SaleManager::getInstance();
    passFirstLocation();
    sales.checkSales();
    std::vector<std::uint32_t> steps;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) nextPeriodic(sales);
        // Read before the sale runs out, because its end moves the stored step. The first round is
        // the first sale, the other four are periodic, and the step stays at 3 once it gets there.
        steps.push_back(sales.getBonusIndex());
        runOut(sales);
    }
    EXPECT_EQ(steps, (std::vector<std::uint32_t>{0, 1, 2, 3, 3}));
    EXPECT_TRUE(store().getBoolean(SaleManager::FIRST_SALE_FINISHED));
    const std::int32_t gap = store().getInt(SaleManager::DAYS_TO_NEXT_SALE);
    EXPECT_GE(gap, SaleManager::MIN_DAYS_BEFORE_SALE);
    EXPECT_LE(gap, SaleManager::MAX_DAYS_BEFORE_SALE);
    EXPECT_EQ(store().getInt64(SaleManager::LAST_SALE_TIME), now);

    nextPeriodic(sales);
    sales.completeSale();
    EXPECT_FALSE(sales.hasActiveSale());
    EXPECT_EQ(store().getInt(SaleManager::SALE_BONUS_INDEX), 0);
    nextPeriodic(sales);
    EXPECT_EQ(sales.getBonusIndex(), 0u);
}

TEST_F(SaleManagerTest, ThePeriodicSaleWaitsForItsGapAndAWonBattle) {
    store().setObject(SaleManager::FIRST_SALE_FINISHED, true);
    store().setInt64(SaleManager::LAST_SALE_TIME, now);
    store().setInt(SaleManager::DAYS_TO_NEXT_SALE, 5);
    SaleManager& sales = SaleManager::getInstance();
    store().setObject(GlobalProfile::LAST_LEVEL_WIN, true);
    // One hour short of the five days, with the battle won, so the gap alone holds the sale back.
    now += 5 * kDay - kHour;
    sales.checkSales();
    EXPECT_FALSE(sales.hasActiveSale());
    now += kHour;
    // The gap is now exactly full, which leaves the lost battle as the one thing in the way.
    store().setObject(GlobalProfile::LAST_LEVEL_WIN, false);
    sales.checkSales();
    EXPECT_FALSE(sales.hasActiveSale());
    store().setObject(GlobalProfile::LAST_LEVEL_WIN, true);
    sales.checkSales();
    EXPECT_TRUE(sales.hasActiveSale());
}

TEST_F(SaleManagerTest, TheLastSaleRunsAtTheTopStepAlsoAfterAnActivation) {
    store().setObject(SaleManager::FIRST_SALE_FINISHED, true);
    store().setInt(SaleManager::SALE_BONUS_INDEX, 1);
    profile().setPassed(7, 4, true);
    auto clock = std::make_shared<utils::EnterFrameManager>(nullptr, 60);
    auto stage = std::make_shared<platform::EventDispatcher>();
    SaleManager::setClock(clock, stage);
    SaleManager& sales = SaleManager::getInstance();
    sales.checkSales();
    ASSERT_TRUE(sales.hasActiveSale());
    // The last sale shows step 3 whatever is stored. The stored step is still 1, which is why it
    // becomes 2 at the end and not 3.
    EXPECT_EQ(sales.getBonusIndex(), 3u);
    now += kHour;
    platform::Event activate(platform::Event::ACTIVATE);
    stage->dispatchEvent(activate);
    EXPECT_EQ(sales.getBonusIndex(), 3u);
    // The activation takes the hour off by the clock, as no tick has run: 12 hours become 11.
    EXPECT_EQ(sales.getTime(), 11 * kHour);
    runOut(sales);
    EXPECT_TRUE(store().getBoolean(SaleManager::LAST_SALE_FINISHED));
    EXPECT_EQ(store().getInt(SaleManager::SALE_BONUS_INDEX), 2);  // the last sale steps up too
    SaleManager::setClock(nullptr);
}

TEST_F(SaleManagerTest, TheOfferedPairFollowsTheHighestGoodTaken) {
    struct Case {
        std::vector<std::uint32_t> taken;
        std::uint32_t first, second;
    };
    const std::vector<Case> cases = {
        {{2, 4}, 4, 5},
        {{6}, 6, 7},
        {{7}, 6, 7},  // only the largest good: it and the one below
        {{0}, 0, 1},
    };
    passFirstLocation();  // the first sale skipped, periodic ones due at once
    store().setObject(GlobalProfile::DONATE, true);
    store().setObject(GlobalProfile::LAST_LEVEL_WIN, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.taken));
        // Clears the goods of the case before. Otherwise good 7 of the third case would still be
        // the highest in the fourth, which expects the pair 0 and 1.
        for (std::uint32_t k = 0; k < 8; ++k)
            store().setObject(std::string(GlobalProfile::HAS_GOOD) + std::to_string(k),
                              GlobalProfile::Value{});
        for (auto k : c.taken) store().setGood(k);
        // Ends the sale of the case before by hand, and a gap of 0 days makes the next one due at
        // once.
        store().setObject(SaleManager::SALE_ACTIVE, false);
        store().setInt(SaleManager::DAYS_TO_NEXT_SALE, 0);
        SaleManager& sales = restart();
        sales.checkSales();
        ASSERT_TRUE(sales.hasActiveSale());
        EXPECT_EQ(sales.getGood(true), c.first);
        EXPECT_EQ(sales.getGood(false), c.second);
    }
}

TEST_F(SaleManagerTest, OfferAmountsRoundToTensAndBonusIdsArePercent) {
    for (std::uint32_t b = 0; b < 4; ++b) {
        EXPECT_EQ(SaleManager::getAnalyticsBonusId(b), 20 + 20 * b);
    }
    // Good 3 gives 500 here; good 2 250.
    EXPECT_EQ(SaleManager::getGoodWithBonusByIndex(2, 1), 420u);
    // The usual count is divided by the share left after the percentage, then rounded to tens. At
    // step 1, 40 percent, 500 / 0.6 is about 833 and gives 830; at step 3, 80 percent, 500 / 0.2
    // gives 2500. For good 0 at step 0, 50 / 0.8 = 62.5 gives 60.
    EXPECT_EQ(SaleManager::getGoodWithBonusByIndex(3, 1), 830u);
    EXPECT_EQ(SaleManager::getGoodWithBonusByIndex(3, 3), 2500u);
    EXPECT_EQ(SaleManager::getGoodWithBonusByIndex(0, 0), 60u);
    EXPECT_EQ(SaleManager::getGoodWithBonusByIndex(0, 3), 250u);
    // An unknown good yields 0.
    EXPECT_EQ(SaleManager::getGoodWithBonusByIndex(99, 0), 0u);
}

TEST_F(SaleManagerTest, AClockSetBackNeverEndsASaleEarly) {
    SaleManager& sales = SaleManager::getInstance();
    passFirstLocation();
    sales.checkSales();
    now += kHour;
    // Clock and ticks pass the same hour, and it must be counted once.
    ticks(sales, kHour);
    EXPECT_EQ(sales.getTime(), 11 * kHour);

    now -= 3 * kDay;  // set back: no time has gone, and none comes back
    sales.init();
    EXPECT_EQ(sales.getTime(), 11 * kHour);
    ticks(sales, 10);
    now += 3 * kDay + 10;  // restored
    sales.init();
    // The ten seconds were already counted by ticks while the clock was back, so restoring the
    // clock must not take them off again.
    EXPECT_EQ(sales.getTime(), 11 * kHour - 10);
    EXPECT_TRUE(sales.hasActiveSale());
}

TEST_F(SaleManagerTest, AClockSetForwardAndCorrectedDoesNotHoldBackTheNextSale) {
    store().setObject(SaleManager::FIRST_SALE_FINISHED, true);
    store().setObject(GlobalProfile::LAST_LEVEL_WIN, true);
    store().setInt(SaleManager::DAYS_TO_NEXT_SALE, 0);
    const std::int64_t real = now;
    now += 30 * kDay;  // a sale ends while the clock is a month ahead
    SaleManager& sales = SaleManager::getInstance();
    sales.checkSales();
    ASSERT_TRUE(sales.hasActiveSale());
    sales.completeSale();
    const std::int32_t gap = store().getInt(SaleManager::DAYS_TO_NEXT_SALE);

    now = real + kHour;  // corrected
    sales.checkSales();
    EXPECT_FALSE(sales.hasActiveSale());
    // Waits the gap from the corrected time. The sale ended at real + 30 days, so a wait measured
    // from that moment would still have most of a month to go.
    now += gap * kDay;
    sales.checkSales();
    EXPECT_TRUE(sales.hasActiveSale());
}

TEST_F(SaleManagerTest, ASaleThatRanOutWhileClosedEndsAtTheFirstTick) {
    SaleManager::getInstance();
    passFirstLocation();
    SaleManager::getInstance().checkSales();
    now += 2 * kDay;
    SaleManager& sales = restart();
    EXPECT_TRUE(sales.hasActiveSale());
    EXPECT_EQ(sales.getTimeText(), "00:00:00");
    // The two days exceed the 12 hours, so the restarted sale stands at 0 yet stays active until
    // this tick. The end is recorded at the time of the tick, not at the moment the 12 hours were
    // over.
    sales.refresh();
    EXPECT_FALSE(sales.hasActiveSale());
    EXPECT_EQ(store().getInt64(SaleManager::LAST_SALE_TIME), now);
}

TEST_F(SaleManagerTest, TheTimeTextHasTwoDigitsEach) {
    SaleManager& sales = SaleManager::getInstance();
    passFirstLocation();
    sales.checkSales();
    // Leaves 3661 seconds, which is one hour, one minute and one second, so each field needs its
    // leading zero.
    ticks(sales, 43200 - 3661);
    EXPECT_EQ(sales.getTimeText(), "01:01:01");
}

}  // namespace
}  // namespace td::menu2::shop
