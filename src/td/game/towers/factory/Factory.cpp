#include "td/game/towers/factory/Factory.h"

#include <string>

#include "platform/anim/TweenClock.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "td/SoundIds.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/factory/Coin.h"
#include "td/game/wave/WaveManager.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/FactoryTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::towers::factory {
namespace {

constexpr std::uint32_t FPS = 10;

maps::Coordinate lightAt(std::uint32_t level) {
    switch (level) {
        case 0:
            return {-23, -79};
        case 1:
            return {-23, -84};
        default:
            return {-23, -93};
    }
}

}  // namespace

Factory::Tutorial& Factory::tutorial() {
    static Tutorial hooks;
    return hooks;
}

void Factory::setTutorial(Tutorial hooks) {
    tutorial() = std::move(hooks);
    utils::Singletons::enrol(&Factory::resetTutorial);
}

void Factory::resetTutorial() {
    tutorial() = Tutorial{};
}

Factory::Factory() : Tower(ID) {}

void Factory::setUp() {
    Tower::setUp();
    hitPoint_ = platform::Point(-42, -80);
    hitAreaSideX_ = 80;
    hitAreaSideY_ = 120;
    fps_ = FPS;
    animated_ = true;
    // The battle's own silver-mine record, with its mining boost; no tower boost reaches it.
    if (auto record = parser::ConfigParser::getInstance().getFactory())
        towerTemplate_ = std::make_shared<parser::RealTowerTemplate>(record, parser::UpgradeList{}, nullptr);
    basePictures_ = Pictures::list("pack1", "factory/base");
    baseLayer_ = platform::Image::create(basePictures_.empty() ? nullptr : basePictures_.front());
    baseLayer_->setPosition(X0, Y0);
    baseLayer_->setTouchable(false);
    light_ = std::make_shared<BattleClip>(Pictures::list("pack1", "factory/light"), FPS, true);
    light_->setTouchable(false);
    coin_ = std::make_shared<Coin>();
    coin_->setPosition(COIN_X, COIN_Y);
    goldIncome_ = utils::TextUtils::createTextField(utils::TextUtils::GAME, -50, -80, utils::TextUtils::WHITE,
                                                    "+100", 26, 100, "center", "jura", 0, true);
    goldIncome_->setTouchable(false);
    // The white figure rises over the gold coin and the lit ground: a dark rim keeps it readable.
    goldIncome_->setOutline(0x1A1208, 2.f);
}

void Factory::init() {
    // The record follows the boosts of the battle about to start.
    if (towerTemplate_) towerTemplate_->refresh();
    cancelSwallow();
    Tower::init();
    setTouchable(true);
    money_ = 0;
    incomeCounter_ = 0;
    coin_->removeChildren();
    goldIncome_->removeFromParent();
    firstCoin_ = tutorial().running && tutorial().running();
}

void Factory::idle() {
    prepareObjects(level_, state_);
    // A mine still being dragged shows an unlit building.
    light_->stop();
    Tower::idle();
}

void Factory::prepareObjects(std::uint32_t level, std::uint32_t) {
    objects_.clear();
    if (!basePictures_.empty())
        baseLayer_->setTexture(basePictures_[std::min<std::size_t>(level, basePictures_.size() - 1)]);
    auto at = lightAt(level);
    light_->setPosition(at.getX(), at.getY());
    light_->play();
    objects_ = {baseLayer_, light_, coin_};
    auto shot = towerTemplate_ ? towerTemplate_->getShot(level) : nullptr;
    maxMoney_ = shot ? ticks(static_cast<double>(COIN_TIME) * shot->getDamage() * shot->getRate()) : 0;
}

std::shared_ptr<maps::TowerLayer> Factory::getLayer() const {
    return maps::Map::getInstance()->getFactories();
}

bool Factory::hasCoin() const {
    return coin_ && coin_->isHere();
}

bool Factory::isIncomeShown() const {
    return goldIncome_ && goldIncome_->parent() == this;
}

void Factory::handleCounter() {
    // Nothing is mined before the first press of play.
    if (!wave::WaveManager::getInstance().isStarted()) return;
    ShootingObject::handleCounter();
    if (shotCounter_ == 0) {
        shotCounter_ = shotTime_;
        money_ += template_ ? template_->getDamage() : 0;
        if (money_ >= maxMoney_ && !hasCoin()) {
            sound::SoundManager::getInstance().playSound(SoundIds::factCoin);
            coin_->show();
            if (firstCoin_ && tutorial().showCoinHint) tutorial().showCoinHint(getX(), getY());
        }
    }
    if (incomeCounter_ == 0) {
        if (isIncomeShown()) goldIncome_->removeFromParent();
    } else {
        --incomeCounter_;
        // The mine's pictures are laid again on a change of its state; the figure stays above
        // the coin they hold.
        if (isIncomeShown() && getChildAt(numChildren() - 1) != goldIncome_) {
            goldIncome_->removeFromParent();
            addChild(goldIncome_);
        }
    }
}

std::uint32_t Factory::collect() {
    if (!hasCoin()) return 0;
    if (firstCoin_) {
        firstCoin_ = false;
        if (tutorial().hideCoinHint) tutorial().hideCoinHint();
    }
    sound::SoundManager::getInstance().playSound(SoundIds::factCollect);
    coin_->hide();
    auto amount = static_cast<std::uint32_t>(ticks(money_));
    ResourceManager::getInstance().increase(amount, true);
    menu2::achievs::AchievManager::getInstance().handleSilver(amount);
    goldIncome_->setText("+" + std::to_string(amount));
    goldIncome_->removeFromParent();
    addChild(goldIncome_);
    incomeCounter_ = INCOME_TICKS;
    money_ -= amount;
    return amount;
}

platform::DisplayObject* Factory::hitTest(const platform::Point& localPoint) {
    auto* hit = Tower::hitTest(localPoint);
    // The coin stands partly above the mine's touch area: while it shows, a touch anywhere on
    // its box counts, whatever its spin shows at that moment.
    if (!hit && hasCoin() && visible() && touchable()) {
        const float x = localPoint.x - COIN_X, y = localPoint.y - COIN_Y;
        if (x >= 0 && y >= 0 && x <= Coin::SIZE && y <= Coin::SIZE) hit = this;
    }
    if (!hit) return nullptr;
    if (suppressTouchAfterCoin_ || !hasCoin()) return hit;
    // The touch collects the coin and goes on to what lies beneath; further touches are
    // swallowed for a moment, on the scene graph's clock.
    suppressTouchAfterCoin_ = true;
    std::weak_ptr<Factory> weak = self<Factory>();
    swallowCall_ = platform::TweenClock::instance().delayedCall(
        SWALLOW_SECONDS,
        [weak] {
            if (auto mine = weak.lock()) mine->endSwallow();
        },
        weak);
    collect();
    return nullptr;
}

void Factory::endSwallow() {
    swallowCall_ = 0;
    suppressTouchAfterCoin_ = false;
}

void Factory::cancelSwallow() {
    if (swallowCall_ != 0) platform::TweenClock::instance().cancel(swallowCall_);
    swallowCall_ = 0;
    suppressTouchAfterCoin_ = false;
}

void Factory::handleClick(platform::TouchEvent* event) {
    if (suppressTouchAfterCoin_) {
        if (event) event->stopPropagation();
        return;
    }
    Tower::handleClick(event);
}

void Factory::release() {
    // The end of the swallowing must not reach the mine's next use.
    cancelSwallow();
    light_->stop();
    if (isIncomeShown()) goldIncome_->removeFromParent();
    coin_->removeChildren();
    Tower::release();
}

void Factory::destroy() {
    cancelSwallow();
    Tower::destroy();
    if (light_) light_->destroy();
    if (coin_) coin_->destroy();
    light_.reset();
    coin_.reset();
    baseLayer_.reset();
    goldIncome_.reset();
    basePictures_.clear();
}

}  // namespace td::game::towers::factory
