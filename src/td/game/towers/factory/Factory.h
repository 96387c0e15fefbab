#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::game::towers::factory {

class Coin;

// The silver mine: a building bought with gold and set on the map's silver-mine cells. From the
// first press of play it gathers silver on its reload counter; once COIN_TIME seconds of income
// have gathered a coin shows over it, and a touch collects everything as battle silver.
class Factory : public Tower {
public:
    static constexpr std::uint32_t ID = 96;
    static constexpr std::uint32_t COIN_TIME = 18;
    static constexpr std::int32_t X0 = -78, Y0 = -35;
    // The coin's place over the building; while it shows, its whole box takes touches too.
    static constexpr std::int32_t COIN_X = X0 + 54, COIN_Y = Y0 - 60;
    // Counter ticks the income text stays after a collection.
    static constexpr std::uint32_t INCOME_TICKS = 24;
    // Seconds touches on the mine are swallowed after a collection, on the scene graph's clock.
    static constexpr double SWALLOW_SECONDS = 0.5;

    // What the first level's tutorial shows of the mine's first coin.
    struct Tutorial {
        std::function<bool()> running;
        std::function<void(double, double)> showCoinHint;
        std::function<void()> hideCoinHint;
    };
    static Tutorial& tutorial();
    static void setTutorial(Tutorial hooks);
    static void resetTutorial();

    Factory();

    void init() override;
    void idle() override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    std::shared_ptr<maps::TowerLayer> getLayer() const override;
    void handleCounter() override;
    // A mine never shoots: it pays on its own counter.
    bool canShoot() const override { return false; }
    platform::DisplayObject* hitTest(const platform::Point& localPoint) override;
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void release() override;
    // The silver mine takes none of the towers' area bonuses.
    bool isAuraSuitable(const Aura&) const override { return false; }
    void destroy() override;

    // Collects the coin; the amount paid (0 when no coin shows).
    std::uint32_t collect();
    double getMoney() const { return money_; }
    std::uint32_t getMaxMoney() const { return maxMoney_; }
    bool hasCoin() const;
    bool isSwallowing() const { return suppressTouchAfterCoin_; }
    bool isIncomeShown() const;
    std::uint32_t getIncomeCounter() const { return incomeCounter_; }

protected:
    void setUp() override;

private:
    void endSwallow();
    void cancelSwallow();

    double money_ = 0;
    std::uint32_t maxMoney_ = 0;
    std::shared_ptr<platform::Image> baseLayer_;
    std::shared_ptr<BattleClip> light_;
    std::shared_ptr<Coin> coin_;
    std::shared_ptr<platform::TextField> goldIncome_;
    std::uint32_t incomeCounter_ = 0;
    bool firstCoin_ = false;
    bool suppressTouchAfterCoin_ = false;
    std::uint64_t swallowCall_ = 0;
    BattleClip::Frames basePictures_;
};

}  // namespace td::game::towers::factory
