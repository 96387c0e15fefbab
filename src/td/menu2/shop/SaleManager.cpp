/*
 * Decides when a sale runs, which two goods it offers and at which bonus, with GlobalProfile as
 * the lasting record. checkSales() picks the kind of sale and the goods, start() writes them, and
 * init() reads them back, as it does at construction and when the stage is activated. From then on
 * refresh() takes one off time_ per tick, and endSale() closes the sale when it is taken or runs
 * out, setting the next bonus step and gap. The clock and the stage come through static pointers
 * that setClock() may set before or after the instance exists.
 */
#include "td/menu2/shop/SaleManager.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/display/EventDispatcher.h"
#include "td/GlobalProfile.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/NumberUtils.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

GlobalProfile& store() {
    return GlobalProfile::getInstance();
}

std::int64_t now() {
    return platform::Device::instance().wallClockSeconds();
}

std::string key(std::string_view name, std::int64_t index) {
    return std::string(name) + std::to_string(index);
}

std::uint32_t bonusStep(std::int32_t stored) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int32_t>(stored, 0, SaleManager::SALE_BONUSES.size() - 1));
}

bool firstLocationPassed() {
    return profile::ProfileHandler::getInstance().getProfile().isFirstLocationPassed();
}

bool lastLevelPassed() {
    return profile::ProfileHandler::getInstance().getProfile().isLastLevelPassed();
}

}  // namespace

std::unique_ptr<SaleManager> SaleManager::instance_;
std::shared_ptr<utils::EnterFrameManager> SaleManager::nextClock_;
std::shared_ptr<platform::EventDispatcher> SaleManager::nextStage_;

SaleManager& SaleManager::getInstance() {
    if (!instance_) {
        instance_.reset(new SaleManager());
        utils::Singletons::enrol(&SaleManager::resetInstance);
    }
    return *instance_;
}

void SaleManager::resetInstance() {
    instance_.reset();
}

void SaleManager::setClock(std::shared_ptr<utils::EnterFrameManager> clock,
                           std::shared_ptr<platform::EventDispatcher> stage) {
    nextClock_ = std::move(clock);
    nextStage_ = std::move(stage);
    utils::Singletons::enrol(+[] {
        nextClock_.reset();
        nextStage_.reset();
    });
    // An instance made earlier moves over to the new clock; a later one picks it up in its
    // constructor.
    if (instance_) instance_->attach();
}

SaleManager::SaleManager() {
    // A player who comes with the first location already completed skips the first sale; the
    // periodic ones may start at once.
    if (!store().getBoolean(FIRST_SALE_FINISHED) && firstLocationPassed()) {
        store().setObject(FIRST_SALE_FINISHED, true);
        store().setInt64(LAST_SALE_TIME, now());
        store().setInt(DAYS_TO_NEXT_SALE, 0);
    }
    init();
    attach();
}

SaleManager::~SaleManager() {
    detach();
}

void SaleManager::attach() {
    // Lets go of the old clock and stage first, so a replaced clock can't go on counting the same
    // sale down.
    detach();
    if (nextClock_) {
        clock_ = nextClock_;
        nextClock_->addFunction(1, this, &SaleManager::refresh, true);
    }
    if (nextStage_) {
        stage_ = nextStage_;
        nextStage_->addEventListener(platform::Event::ACTIVATE, this, [this](platform::Event&) { init(); });
    }
}

void SaleManager::detach() {
    // Works from clock_ and stage_, the ones really registered with, because setClock() has
    // already overwritten the next ones by the time it calls attach(). They don't keep their
    // targets alive, hence the lock().
    if (auto clock = clock_.lock()) clock->removeFunction(1, this, &SaleManager::refresh, true);
    if (auto stage = stage_.lock()) stage->removeEventListener(platform::Event::ACTIVATE, this);
    clock_.reset();
    stage_.reset();
}

void SaleManager::init() {
    activeSale_ = store().getBoolean(SALE_ACTIVE);
    if (!activeSale_) return;
    goodFirst_ = static_cast<std::uint32_t>(std::max(store().getInt(SALE_FIRST_GOOD), 0));
    goodSecond_ = static_cast<std::uint32_t>(std::max(store().getInt(SALE_SECOND_GOOD), 0));
    // The last sale gets step 3 whatever is stored; other sales use the step left by the sales
    // before them.
    bonusIndex_ = store().getBoolean(LAST_SALE_ACTIVE) ? 3 : bonusStep(store().getInt(SALE_BONUS_INDEX));
    // A clock behind the start counts as no time gone, so a clock set back never ends a sale.
    const std::int64_t elapsed = std::max<std::int64_t>(now() - store().getInt64(START_TIME), 0);
    // A sale that ran out while nothing was counting loads with 0 left and still counts as active;
    // the next refresh() ends it.
    const auto left = static_cast<std::uint32_t>(std::max<std::int64_t>(SALE_DURATION_SEC - elapsed, 0));
    // While this run has counted the same sale down, a reload never gives it time back: a
    // clock set back and then restored leaves the countdown where the ticks brought it.
    const std::int32_t id = getSaleId();
    time_ = loadedId_ == id ? std::min(time_, left) : left;
    loadedId_ = id;
}

void SaleManager::refresh() {
    if (!activeSale_) return;
    // Zero is tested before the decrement, so the unsigned time_ can't wrap, and the sale ends one
    // tick after the countdown reaches 0.
    if (time_ == 0) {
        endSale(false);
    } else {
        --time_;
    }
}

void SaleManager::completeSale() {
    if (!activeSale_) return;
    endSale(true);
}

void SaleManager::endSale(bool taken) {
    activeSale_ = false;
    store().setObject(SALE_ACTIVE, false);
    // Each sale let pass raises the bonus by one step, up to 3; taking one starts again at 0.
    if (taken) {
        store().setInt(SALE_BONUS_INDEX, 0);
    } else if (store().getInt(SALE_BONUS_INDEX) < 3) {
        store().setInt(SALE_BONUS_INDEX, store().getInt(SALE_BONUS_INDEX) + 1);
    }
    store().setInt(DAYS_TO_NEXT_SALE,
                   utils::NumberUtils::getRandomInt(MIN_DAYS_BEFORE_SALE, MAX_DAYS_BEFORE_SALE));
    store().setInt64(LAST_SALE_TIME, now());
    if (store().getBoolean(FIRST_SALE_ACTIVE)) {
        store().setObject(FIRST_SALE_ACTIVE, false);
        store().setObject(FIRST_SALE_FINISHED, true);
    } else if (store().getBoolean(LAST_SALE_ACTIVE)) {
        store().setObject(LAST_SALE_ACTIVE, false);
        store().setObject(LAST_SALE_FINISHED, true);
    }
}

void SaleManager::checkSales() {
    if (activeSale_) return;
    if (!store().getBoolean(FIRST_SALE_FINISHED) && firstLocationPassed()) {
        initGoods(true);
        store().setObject(FIRST_SALE_ACTIVE, true);
        start();
    } else if (!store().getBoolean(LAST_SALE_FINISHED) && lastLevelPassed()) {
        initGoods(false);
        // Has to be set before start(), whose init() reads it to choose the bonus.
        store().setObject(LAST_SALE_ACTIVE, true);
        start();
    } else if (store().getBoolean(FIRST_SALE_FINISHED) && store().getBoolean(GlobalProfile::LAST_LEVEL_WIN)) {
        std::int64_t last = store().getInt64(LAST_SALE_TIME);
        const std::int64_t current = now();
        if (last > current) {
            // The last sale ended by a clock that has since been put back: the gap counts from
            // now, not from a moment that has not come yet.
            last = current;
            store().setInt64(LAST_SALE_TIME, last);
        }
        // The gap in seconds less the time gone: with 2 days to wait and a sale that ended 50
        // hours ago, 172800 - 180000 = -7200, so a sale starts. With 0 days it starts at once.
        const std::int64_t wait = std::max(store().getInt(DAYS_TO_NEXT_SALE), 0) * kDay - (current - last);
        if (wait <= 0) {
            initGoods(false);
            start();
        }
    }
}

void SaleManager::start() {
    store().setObject(SALE_ACTIVE, true);
    store().setInt(SALE_FIRST_GOOD, static_cast<std::int32_t>(goodFirst_));
    store().setInt(SALE_SECOND_GOOD, static_cast<std::int32_t>(goodSecond_));
    store().setInt64(START_TIME, now());
    // The new number must be stored before init() runs: it differs from loadedId_, so time_ gets
    // the full duration instead of being held to the remainder of the sale before, which is 0
    // after one that ran out.
    store().setInt(SALE_ID, getSaleId() + 1);
    init();
}

void SaleManager::initGoods(bool firstSale) {
    const auto goods = static_cast<std::int32_t>(parser::ConfigParser::getInstance().getGoods().size());
    const std::int32_t last = std::max(goods - 1, 1);
    if (store().getBoolean(GlobalProfile::DONATE)) {
        // The highest good taken and the next larger one; a player whose highest is the
        // largest good is offered it with the one below.
        for (std::int32_t k = last; k >= 0; --k) {
            if (!store().hasGood(static_cast<std::uint32_t>(k))) continue;
            // With 7 goods the last index is 6: a highest good of 3 offers 3 and 4, and one of 6
            // offers 5 and 6. As last is at least 1, low never falls below 0.
            const std::int32_t low = k < last ? k : k - 1;
            goodFirst_ = static_cast<std::uint32_t>(low);
            goodSecond_ = static_cast<std::uint32_t>(low + 1);
            return;
        }
    }
    goodFirst_ = firstSale ? 2 : 0;
    goodSecond_ = 3;
}

std::int32_t SaleManager::getSaleId() const {
    return store().getInt(SALE_ID);
}

// The flag's key ends in the sale's number, so a new sale starts out as not displayed.
bool SaleManager::isDisplayed() const {
    return store().getBoolean(key(SALE_DISPLAYED, getSaleId()));
}

void SaleManager::setDisplayed() {
    store().setObject(key(SALE_DISPLAYED, getSaleId()), true);
}

std::uint32_t SaleManager::getGoodWithBonusByIndex(std::uint32_t k, std::uint32_t b) {
    const auto& goods = parser::ConfigParser::getInstance().getGoods();
    if (k >= goods.size()) return 0;
    const auto& good = goods[k];
    const double bonus = SALE_BONUSES[std::min<std::size_t>(b, SALE_BONUSES.size() - 1)];
    // The bonus is a share of the raised amount: 110 at 0.2 gives 110 / 0.8 = 137.5, which is
    // 13.75 tens, rounded to 14 and returned as 140.
    const double tens = static_cast<double>(good->getCount()) / (1 - bonus) / 10;
    return static_cast<std::uint32_t>(std::floor(tens + 0.5)) * 10;
}

std::uint32_t SaleManager::getAnalyticsBonusId(std::uint32_t b) {
    return static_cast<std::uint32_t>(
        std::lround(SALE_BONUSES[std::min<std::size_t>(b, SALE_BONUSES.size() - 1)] * 100));
}

// A time_ of 3725 splits into 1 hour, 2 minutes and 5 seconds.
std::string SaleManager::getTimeText() const {
    const std::uint32_t hours = time_ / 3600;
    const std::uint32_t rest = time_ - hours * 3600;
    return utils::TextUtils::leadingZero(hours) + ":" + utils::TextUtils::leadingZero(rest / 60) + ":" +
           utils::TextUtils::leadingZero(rest % 60);
}

}  // namespace td::menu2::shop
