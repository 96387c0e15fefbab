#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class EventDispatcher;
}

namespace td::utils {
class EnterFrameManager;
}

namespace td::menu2::shop {

// The timed sales: now and then, for 12 hours, two goods of the shop are offered with extra
// rubies. The first sale comes once the first location is completed, the last one once the
// last level of the eighth location is, and periodic ones 4 to 7 days apart after the first,
// only after a won battle. The bonus steps up with every sale that runs out untaken and falls
// back to the first step when an offer is taken. Everything lives in the settings store; the
// countdown ticks once a second (also while the game is paused) and is derived again from the
// wall clock at every activation.
class SaleManager {
public:
    static constexpr std::uint32_t SALE_DURATION_SEC = 43200;
    static constexpr std::int32_t MIN_DAYS_BEFORE_SALE = 4;
    static constexpr std::int32_t MAX_DAYS_BEFORE_SALE = 7;
    static constexpr std::array<double, 4> SALE_BONUSES = {0.2, 0.4, 0.6, 0.8};

    static constexpr std::string_view SALE_DISPLAYED = "saleDisplayed";
    static constexpr std::string_view START_TIME = "saleStartTime";
    static constexpr std::string_view SALE_ID = "saleId";
    static constexpr std::string_view SALE_FIRST_GOOD = "saleFirstGood";
    static constexpr std::string_view SALE_SECOND_GOOD = "saleSecondGood";
    static constexpr std::string_view SALE_ACTIVE = "saleActive";
    static constexpr std::string_view SALE_BUYING_PRODUCT_INDEX = "saleBuyingProductIndex";
    static constexpr std::string_view SALE_BUYING_BONUS_INDEX = "saleBuyingBonusIndex";
    static constexpr std::string_view FIRST_SALE_ACTIVE = "firstSaleActive";
    static constexpr std::string_view LAST_SALE_ACTIVE = "lastSaleActive";
    static constexpr std::string_view FIRST_SALE_FINISHED = "firstSaleFinished";
    static constexpr std::string_view LAST_SALE_FINISHED = "lastSaleFinished";
    static constexpr std::string_view LAST_SALE_TIME = "lastSaleTime";
    static constexpr std::string_view DAYS_TO_NEXT_SALE = "daysToNextSale";
    static constexpr std::string_view SALE_BONUS_INDEX = "saleLevelIndex";

    static SaleManager& getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();
    // The game clock and the stage whose "activate" reloads the sale. A scheduler that exists
    // already moves over to them.
    static void setClock(std::shared_ptr<utils::EnterFrameManager> clock,
                         std::shared_ptr<platform::EventDispatcher> stage = nullptr);

    ~SaleManager();
    SaleManager(const SaleManager&) = delete;
    SaleManager& operator=(const SaleManager&) = delete;

    // Reads the sale again from the store and the wall clock.
    void init();
    // The once-a-second tick.
    void refresh();
    // Starts a sale when one is due and none runs.
    void checkSales();
    // Ends the running sale because one of its offers was taken.
    void completeSale();

    bool hasActiveSale() const { return activeSale_; }
    std::int32_t getSaleId() const;
    bool isDisplayed() const;
    void setDisplayed();
    std::uint32_t getGood(bool first) const { return first ? goodFirst_ : goodSecond_; }
    std::uint32_t getBonusIndex() const { return bonusIndex_; }
    double getBonus() const { return SALE_BONUSES[bonusIndex_]; }
    // The rubies good k gives as an offer at bonus step b.
    static std::uint32_t getGoodWithBonusByIndex(std::uint32_t k, std::uint32_t b);
    std::uint32_t getGoodWithBonus(bool first) const {
        return getGoodWithBonusByIndex(getGood(first), bonusIndex_);
    }
    // The bonus of step b in whole percent (20, 40, 60, 80).
    static std::uint32_t getAnalyticsBonusId(std::uint32_t b);
    // Seconds left of the running sale.
    std::uint32_t getTime() const { return time_; }
    // The time left as HH:MM:SS.
    std::string getTimeText() const;

private:
    SaleManager();
    void attach();
    void detach();
    // Ends the running sale; `taken` sends the bonus back to the first step, else it steps up.
    void endSale(bool taken);
    void initGoods(bool firstSale);
    void start();

    std::uint32_t time_ = 0;
    bool activeSale_ = false;
    std::int32_t loadedId_ = 0;  // the sale whose countdown time_ holds (0: none yet)
    std::uint32_t goodFirst_ = 0, goodSecond_ = 0;
    std::uint32_t bonusIndex_ = 0;
    std::weak_ptr<utils::EnterFrameManager> clock_;
    std::weak_ptr<platform::EventDispatcher> stage_;

    static std::unique_ptr<SaleManager> instance_;
    static std::shared_ptr<utils::EnterFrameManager> nextClock_;
    static std::shared_ptr<platform::EventDispatcher> nextStage_;
};

}  // namespace td::menu2::shop
