#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "td/utils/FPSHandler.h"

namespace td::utils {

// The game clock: functions registered at a rate (calls a second) run together with the
// others of the same rate and flag every (frame rate / rate) frames of the stage, the
// quotient cut to a whole number. Game-time groups stop while paused and fire twice as
// often at double speed; "always" groups keep real time. Periods come from the frame rate
// the game is configured for, so a group made while the application is in the background
// (when frames come once a second) still gets the period of the normal rate.
class EnterFrameManager {
public:
    // Counts the "enterFrame" events of `stage` (may be null: frames then come only through
    // onFrame()). `frameRate` is the configured frame rate (StartupBase::fps).
    EnterFrameManager(std::shared_ptr<platform::EventDispatcher> stage, std::uint32_t frameRate);
    ~EnterFrameManager();
    EnterFrameManager(const EnterFrameManager&) = delete;
    EnterFrameManager& operator=(const EnterFrameManager&) = delete;

    // Registers `function` under `key` at `fps` calls a second. A rate that is not a
    // positive number registers nothing.
    void addFunction(double fps, const FrameKey& key, FPSHandler::Function function, bool always = false);
    // Whether a function is registered under `key` in the group of exactly this rate and flag.
    bool hasFunction(double fps, const FrameKey& key, bool always = false) const;
    // Takes the function out of the group of exactly this rate and flag.
    void removeFunction(double fps, const FrameKey& key, bool always = false);

    // A member function of an object held by shared_ptr; it does nothing once the object
    // has gone. Registering again is common (a step renewed on every change) and does nothing.
    template <class T>
    void addFunction(double fps, const std::shared_ptr<T>& object, void (T::*method)(), bool always = false) {
        addMember(fps, FrameKey::of(object.get(), method), &callMember<T>, object, true, always);
    }
    // A member function of an object that removes it itself (in its destroy()).
    template <class T>
    void addFunction(double fps, T* object, void (T::*method)(), bool always = false) {
        addMember(fps, FrameKey::of(object, method), &callMember<T>, {}, false, always);
    }
    template <class T>
    void removeFunction(double fps, const T* object, void (T::*method)(), bool always = false) {
        removeFunction(fps, FrameKey::of(object, method), always);
    }

    void pause() { paused_ = true; }
    void unpause() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void speedUp() { changeSpeed(2); }
    void slowDown() { changeSpeed(1); }
    // Sets the speed of the clock and of every group that is not "always".
    void changeSpeed(double speed);
    double getSpeed() const { return speed_; }
    std::uint32_t getFrameRate() const { return frameRate_; }

    // One stage frame: every group is updated in the order the groups were made, game-time
    // groups only while not paused.
    void onFrame();

    // The group of a rate and flag, if made (tests and diagnostics).
    std::shared_ptr<FPSHandler> getHandler(double fps, bool always = false) const;

private:
    // Calls the member the key names on the object it names.
    template <class T>
    static void callMember(const FrameKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.member.data(), sizeof method);
        (static_cast<T*>(const_cast<void*>(key.object))->*method)();
    }
    void addMember(double fps, const FrameKey& key, FPSHandler::MemberCall call,
                   std::weak_ptr<const void> owner, bool owned, bool always);
    FPSHandler* group(double fps, bool always);

    std::weak_ptr<platform::EventDispatcher> stage_;
    platform::EventDispatcher::ListenerId frameListener_ = 0;
    std::uint32_t frameRate_;
    bool paused_ = false;
    double speed_ = 1;
    std::map<std::pair<double, bool>, std::shared_ptr<FPSHandler>> handlers_;
    // The same groups in the order they were made: the order in which they fire.
    std::vector<std::shared_ptr<FPSHandler>> order_;
};

}  // namespace td::utils
