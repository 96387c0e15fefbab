/*
 * Carries a map object through its uses: init readies it and announces its aura, taps switch its
 * attack mark, doBeforeCrash pays the reward, and onCrashEnd takes it off its layer. The flag
 * breakable_ and the aim mark change together in toggle, so the mark is visible just while the
 * object is a target. release undoes what init set up, which lets the same object be initialised
 * again; destroy drops the parts for good.
 */
#include "td/game/towers/box/BaseBox.h"

#include <string>

#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "td/game/AuraEvent.h"
#include "td/game/Priority.h"
#include "td/game/ResourceManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/box/BoxClip.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/parser/BoxTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::game::towers::box {

void BaseBox::setUp() {
    BreakableObject::setUp();
    // The kinds fill these fields in their constructors; copying them after the base set-up makes
    // their values the ones that count.
    fps_ = idleFps_;
    crashFps_ = boxCrashFps_;
    boxTemplate_ = parser::ConfigParser::getInstance().getBox(id_);
    std::uint32_t silver = boxTemplate_ ? boxTemplate_->getSilver() : 0;
    // The label names the silver alone, so 150 silver reads "+150" and a missing template "+0";
    // gold is paid without a label.
    goldIncome_ = utils::TextUtils::createTextField(utils::TextUtils::GAME, -20, -50, 0xFFFFFF,
                                                    "+" + std::to_string(silver), 26, 100, "center");
    aim_ = std::make_shared<BoxClip>(Pictures::list("commonUi", "aim"), 5, 0, false, true);
    auraOffset_ = maps::Coordinate(0, 17);
    crashLabel_ = boxCrashLabel_;
    zpriority_ = 1;
}

void BaseBox::showFirst(const BattleClip::Frames& frames, const maps::Coordinate& at) {
    if (!image_) return;
    image_->setTexture(frames.empty() ? nullptr : frames.front());
    // The size follows the new picture; otherwise it would be drawn at the size of the previous
    // one.
    image_->readjustSize();
    image_->setPosition(static_cast<float>(at.getX()), static_cast<float>(at.getY()));
}

void BaseBox::init() {
    BreakableObject::init();
    paid_ = false;
    zpriority_ = 1;
    showFirst(idleAnimation_, idleOffset_);
    if (aim_) aim_->setPosition(static_cast<float>(aimOffset_.getX()), static_cast<float>(aimOffset_.getY()));
    if (boxTemplate_ && boxTemplate_->getAura()) {
        // The aura object is made once and reused by later uses; only its placement is renewed.
        if (!aura_) aura_ = std::make_shared<Aura>(boxTemplate_->getAura());
        double r = boxTemplate_->getAura()->getRadius();
        // A radius of 2 gives 85.952 by 42.976, twice as wide as high.
        aura_->init(*this, AURA_X * r, AURA_Y * r);
        AuraEvent event(AuraEvent::ADD_AURA, aura_);
        TowerDispatcher::getInstance()->dispatchEvent(event);
    }
    // Targetable, then toggled at once: a fresh object stands unmarked, without the aim mark.
    breakable_ = true;
    toggle();
    // Guards against a second listener when init runs again without a release between; one tap
    // would then toggle twice and change nothing.
    if (!listening_) {
        listening_ = true;
        addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event& event) {
            handleClick(dynamic_cast<platform::TouchEvent*>(&event));
        });
    }
}

bool BaseBox::isAuraSuitable(const Aura&) const {
    return false;
}

double BaseBox::getObjectHp() const {
    return boxTemplate_ ? boxTemplate_->getHp() : 0;
}

double BaseBox::getRepair() const {
    return boxTemplate_ ? boxTemplate_->getReprair() : 0;
}

void BaseBox::toggle() {
    breakable_ = !breakable_;
    if (!aim_) return;
    if (breakable_) {
        // Taking the mark off and adding it again puts it above the other children.
        if (aim_->parent() == this) removeChild(aim_.get());
        addChild(aim_);
        aim_->play();
    } else {
        aim_->stop();
        if (aim_->parent() == this) removeChild(aim_.get());
    }
}

void BaseBox::handleSpecialClick(platform::TouchEvent*) {
    // Every tap counts: the selection never sticks.
    selected_ = false;
    // A dead or breaking object can no longer be marked, which keeps the aim off the crash
    // pictures.
    if (!isAlive() || isBreaking()) return;
    toggle();
}

void BaseBox::doBeforeCrash() {
    if (paid_) return;
    // Raised before anything is paid, so that a repeated call in the same use pays nothing; init
    // clears it.
    paid_ = true;
    showFirst(crashAnimation_, expOffset_);
    if (goldIncome_) addChild(goldIncome_);
    // Called only when marked, because toggle on an unmarked object would put the mark on.
    if (breakable_) toggle();
    auto& money = ResourceManager::getInstance();
    if (boxTemplate_) {
        // The second argument picks the currency: true for silver, false for gold.
        if (boxTemplate_->getSilver() > 0) money.increase(boxTemplate_->getSilver(), true);
        if (boxTemplate_->getGold() > 0) money.increase(boxTemplate_->getGold(), false);
    }
    unlockWiki();
    menu2::achievs::AchievManager::getInstance().handleDestroy(id_);
}

void BaseBox::unlockWiki() {
    profile::ProfileHandler::getInstance().setObject(id_);
}

std::shared_ptr<maps::TowerLayer> BaseBox::getLayer() const {
    return maps::Map::getInstance()->getTowers();
}

void BaseBox::onCrashEnd() {
    if (goldIncome_) goldIncome_->removeFromParent();
    // Holds a reference of its own, so the object survives until this call returns even if the
    // layer gives up the last one.
    auto keep = self<BaseBox>();
    if (auto layer = getLayer()) layer->removeObject(keep, true);
}

void BaseBox::unsubscribe() {
    if (!aura_) return;
    // aura_ itself is kept, so the next init can announce it again.
    AuraEvent event(AuraEvent::REMOVE_AURA, aura_);
    TowerDispatcher::getInstance()->dispatchEvent(event);
}

void BaseBox::release() {
    unsubscribe();
    if (goldIncome_) goldIncome_->removeFromParent();
    // The aim mark runs on the clock of its own: it must not outlive this use.
    if (aim_) {
        aim_->stop();
        if (aim_->parent() == this) removeChild(aim_.get());
    }
    if (listening_) {
        listening_ = false;
        removeEventListener(platform::TouchEvent::TOUCH, this);
    }
    // Set directly instead of through toggle, which would mark an object that was unmarked.
    breakable_ = false;
    BreakableObject::release();
}

void BaseBox::destroy() {
    BreakableObject::destroy();
    // Also takes the clip off the clock, which dropping the pointer alone would not do.
    if (aim_) aim_->destroy();
    aim_.reset();
    goldIncome_.reset();
    if (aura_) aura_->destroy();
    aura_.reset();
    boxTemplate_.reset();
}

}  // namespace td::game::towers::box
