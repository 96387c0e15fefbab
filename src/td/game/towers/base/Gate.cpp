/*
 * Gives the base's gate its side-dependent pictures and places, takes its hit points and repair
 * from the parsed configuration, and reports the loss when its crash ends. The bar on screen is
 * reached through one static callback shared by all gates, so refreshHpBar shows nothing until
 * setHpBar has been called.
 */
#include "td/game/towers/base/Gate.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "td/SoundIds.h"
#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealRockTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::towers::base {

std::function<void(double, double)>& Gate::hpBar() {
    static std::function<void(double, double)> bar;
    return bar;
}

void Gate::setHpBar(std::function<void(double, double)> bar) {
    hpBar() = std::move(bar);
    // The callback sits in a static and would outlive the screen it draws on, so its reset is
    // enrolled together with it.
    utils::Singletons::enrol(&Gate::resetHpBar);
}

void Gate::resetHpBar() {
    hpBar() = nullptr;
}

Gate::Gate(bool leftGate) : BreakableObject(TowerUtils::GATE_ID), leftGate_(leftGate) {
    hpBarWidth_ = 100;
    extraR_ = 48;
    tx_ = leftGate ? 26 : -31;
    ty_ = leftGate ? 46 : 48;
}

void Gate::setUp() {
    BreakableObject::setUp();
    image_->setPosition(leftGate_ ? 11.0f : -103.0f, -17.0f);
    hitLabel_ = std::string(SoundIds::gateHit);
    crashLabel_ = std::string(SoundIds::gateCrash);
    crashFps_ = 10;
    fps_ = 15;
}

void Gate::initAnimations() {
    const char* side = leftGate_ ? "base/gate/" : "base/gate2/";
    idleAnimation_ = Pictures::list("pack1", std::string(side) + "idle");
    hitAnimation_ = Pictures::list("pack1", std::string(side) + "hit");
    crashAnimation_ = Pictures::list("pack1", std::string(side) + "crash");
}

double Gate::getObjectHp() const {
    const auto& gate = parser::ConfigParser::getInstance().getGate();
    // Without a gate record the gate has 0 hit points.
    return gate ? gate->getHp() : 0;
}

double Gate::getRepair() const {
    const auto& gate = parser::ConfigParser::getInstance().getGate();
    return gate ? gate->getRepair() : 0;
}

void Gate::refreshHpBar() {
    if (!isBusy() || !image_ || hp_ > maxHp_) return;
    // Hit points below zero are clamped: -12 of 500 is reported as (0, 500). An unset bar is
    // skipped, since calling an empty std::function throws.
    if (auto& bar = hpBar()) bar(std::max(hp_, 0.0), maxHp_);
}

void Gate::onCrashEnd() {
    GameEvent event(GameEvent::GAME_OVER);
    TowerDispatcher::getInstance()->dispatchEvent(event);
}

void Gate::restore() {
    // Ends the current use first, so that init starts a new one.
    release();
    init();
}

}  // namespace td::game::towers::base
