#include "td/menu2/EnergyHandler.h"

#include <algorithm>
#include <variant>

#include "platform/device/Device.h"
#include "platform/display/EventDispatcher.h"
#include "td/GlobalProfile.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"

namespace td::menu2 {
namespace {

GlobalProfile& store() {
    return GlobalProfile::getInstance();
}

int64_t now() {
    return platform::Device::instance().wallClockSeconds();
}

// Unix seconds kept as a real, which holds them exactly well past 2038; an older 32-bit entry reads too.
int64_t storedTime(const char* key) {
    GlobalProfile::Value value = store().getObject(key);
    if (auto* i = std::get_if<int32_t>(&value)) return static_cast<uint32_t>(*i);
    if (auto* d = std::get_if<double>(&value)) {
        // A damaged file may hold any real: beyond the range every clock keeps, it is far
        // future or far past, and the difference with now still fits 64 bits.
        constexpr double kFar = 4611686018427387904.0;  // 2^62
        return static_cast<int64_t>(std::clamp(*d, -kFar, kFar));
    }
    return 0;
}

void storeTime(const char* key, int64_t seconds) {
    store().setObject(key, static_cast<double>(seconds));
}

std::string twoDigits(uint32_t value) {
    std::string text = value < 10 ? "0" : "";
    text += std::to_string(value);
    return text;
}

}  // namespace

std::unique_ptr<EnergyHandler> EnergyHandler::instance_;
std::shared_ptr<utils::EnterFrameManager> EnergyHandler::nextClock_;
std::shared_ptr<platform::EventDispatcher> EnergyHandler::nextStage_;
EnergyHandler::Reminder EnergyHandler::reminder_;

EnergyHandler& EnergyHandler::getInstance() {
    if (!instance_) {
        instance_.reset(new EnergyHandler());
        utils::Singletons::enrol(&EnergyHandler::resetInstance);
    }
    return *instance_;
}

void EnergyHandler::resetInstance() {
    instance_.reset();
}

void EnergyHandler::setClock(std::shared_ptr<utils::EnterFrameManager> clock,
                             std::shared_ptr<platform::EventDispatcher> stage) {
    nextClock_ = std::move(clock);
    nextStage_ = std::move(stage);
    utils::Singletons::enrol(+[] {
        nextClock_.reset();
        nextStage_.reset();
    });
    // A meter made before the clock was known moves over to it now.
    if (instance_) instance_->attach();
}

void EnergyHandler::setReminder(Reminder reminder) {
    reminder_ = std::move(reminder);
    utils::Singletons::enrol(+[] { reminder_ = nullptr; });
}

EnergyHandler::EnergyHandler() {
    init();
    attach();
}

EnergyHandler::~EnergyHandler() {
    detach();
}

void EnergyHandler::attach() {
    detach();
    if (nextClock_) {
        clock_ = nextClock_;
        nextClock_->addFunction(1, this, &EnergyHandler::refresh, true);
    }
    if (nextStage_) {
        stage_ = nextStage_;
        nextStage_->addEventListener(platform::Event::ACTIVATE, this, [this](platform::Event&) { init(); });
    }
}

void EnergyHandler::detach() {
    if (auto clock = clock_.lock()) clock->removeFunction(1, this, &EnergyHandler::refresh, true);
    if (auto stage = stage_.lock()) stage->removeEventListener(platform::Event::ACTIVATE, this);
    clock_.reset();
    stage_.reset();
}

void EnergyHandler::init() {
    if (storedTime(LAST_TIME_KEY) == 0) store().setInt(COUNT_KEY, MAX_ENERGY);
    count_ = static_cast<uint32_t>(std::clamp<int32_t>(store().getInt(COUNT_KEY, MAX_ENERGY), 0, MAX_ENERGY));
    calculateTime();
}

void EnergyHandler::calculateTime() {
    const int64_t last = storedTime(LAST_TIME_KEY);
    const int64_t done = std::clamp<int32_t>(store().getInt(DELTA_TIME_KEY, 0), 0, TIME);
    const int64_t current = now();
    // A clock behind the last change earns nothing, and the stored time stays where it is: a
    // clock set back and then right again must not count the difference as time away.
    int64_t elapsed = std::max<int64_t>(current - last, 0);
    while (elapsed > TIME && count_ < MAX_ENERGY) {
        ++count_;
        elapsed -= TIME;
    }
    uint32_t delay = 0;
    if (count_ == MAX_ENERGY) {
        time_ = 0;
    } else {
        time_ = static_cast<uint32_t>(std::max<int64_t>(TIME - elapsed - done, 0));
        delay = time_ + TIME * (MAX_ENERGY - 1 - count_);
    }
    if (reminder_) reminder_(delay);
}

void EnergyHandler::refresh() {
    if (count_ == MAX_ENERGY) return;
    if (time_ == 0) {
        ++count_;
        changeCount();
    } else {
        --time_;
    }
}

void EnergyHandler::takeOne() {
    if (count_ == 0) return;
    --count_;
    changeCount();
}

void EnergyHandler::refill() {
    count_ = MAX_ENERGY;
    changeCount();
}

void EnergyHandler::changeCount() {
    store().setInt(COUNT_KEY, static_cast<int32_t>(count_));
    // The change time never moves backwards, whatever the clock says now.
    storeTime(LAST_TIME_KEY, std::max(now(), storedTime(LAST_TIME_KEY)));
    store().setInt(DELTA_TIME_KEY, time_ == 0 ? 0 : static_cast<int32_t>(TIME - time_));
    calculateTime();
}

std::string EnergyHandler::getTimeText() const {
    return twoDigits(time_ / 60) + ":" + twoDigits(time_ % 60);
}

}  // namespace td::menu2
