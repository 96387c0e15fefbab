#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class EventDispatcher;
}

namespace td::utils {
class EnterFrameManager;
}

namespace td::menu2 {

// The energy meter of the installation: at most 4 units, one regained every 900 s of wall-clock
// time (also while the game is closed), 15 rubies per missing unit. Kept in the settings store.
class EnergyHandler {
public:
    static constexpr uint32_t MAX_ENERGY = 4;
    static constexpr uint32_t TIME = 900;
    static constexpr uint32_t COST = 15;
    static constexpr const char* COUNT_KEY = "enCount";
    static constexpr const char* LAST_TIME_KEY = "enLastTime";
    static constexpr const char* DELTA_TIME_KEY = "enDeltaTime";

    // Seconds until the meter will be full (0: none pending), for the reminder.
    using Reminder = std::function<void(uint32_t delay)>;

    // Creating the meter loads it, registers its once-a-second tick (running also while the
    // game is paused) on the game clock given by setClock, and loads it again on every
    // "activate" of the stage given there.
    static EnergyHandler& getInstance();
    static void resetInstance();
    // The game clock and the stage of the screen root, and the reminder scheduler (the local
    // notifications). A meter that exists already leaves its former clock and stage for these.
    static void setClock(std::shared_ptr<utils::EnterFrameManager> clock,
                         std::shared_ptr<platform::EventDispatcher> stage = nullptr);
    static void setReminder(Reminder reminder);

    ~EnergyHandler();
    EnergyHandler(const EnergyHandler&) = delete;
    EnergyHandler& operator=(const EnergyHandler&) = delete;

    // Loads the meter again; the application calls it at every activation.
    void init();
    // The once-a-second tick.
    void refresh();
    void takeOne();
    void refill();
    bool isMax() const { return count_ == MAX_ENERGY; }
    uint32_t getTime() const { return time_; }
    // Minutes and seconds of getTime(), two digits each ("15:00").
    std::string getTimeText() const;
    uint32_t getEnergy() const { return count_; }
    uint32_t getEmptyEnergy() const { return MAX_ENERGY - count_; }
    bool hasEnergy() const { return count_ > 0; }
    uint32_t getFullCost() const { return getEmptyEnergy() * COST; }

private:
    EnergyHandler();
    void calculateTime();
    // Registers the tick and the activation on the clock and stage last given to setClock.
    void attach();
    void detach();
    void changeCount();

    uint32_t count_ = MAX_ENERGY;
    uint32_t time_ = 0;
    std::weak_ptr<utils::EnterFrameManager> clock_;
    std::weak_ptr<platform::EventDispatcher> stage_;

    static std::unique_ptr<EnergyHandler> instance_;
    static std::shared_ptr<utils::EnterFrameManager> nextClock_;
    static std::shared_ptr<platform::EventDispatcher> nextStage_;
    static Reminder reminder_;
};

}  // namespace td::menu2
