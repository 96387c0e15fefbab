#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/LocalNotificationService.h"

// The one local notification of the game: the reminder that the energy meter is full
// again. At most one is scheduled at any time. Without support or permission it does
// nothing at all.
class LocNotifications {
public:
    using Text = std::function<std::string(const std::string& key)>;

    static LocNotifications& getInstance();
    // Unsubscribes and forgets the wrapper (tests).
    static void resetInstance();
    // The text lookup of the reminder's title and body (the current language).
    static void setText(Text text);

    ~LocNotifications();
    LocNotifications(const LocNotifications&) = delete;
    LocNotifications& operator=(const LocNotifications&) = delete;

    // Replaces the pending reminder: cancels every scheduled one and, when `time` > 0,
    // schedules it `time` seconds from now.
    void setEnergyNotification(std::uint32_t time);
    bool isActive() const { return service_ != nullptr; }

private:
    LocNotifications();
    void checkAuthorisation();

    std::shared_ptr<platform::LocalNotificationService> service_;
    platform::LocalNotificationService::ListenerId listener_ = 0;
};
