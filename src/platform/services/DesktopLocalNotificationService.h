#pragma once

#include "platform/services/LocalNotificationService.h"

namespace platform {

// The desktop schedules no notifications: unsupported, and every call does nothing.
class DesktopLocalNotificationService : public LocalNotificationService {
public:
    bool isSupported() const override { return false; }
    bool setUp(const NotificationChannel&) override { return false; }
    Authorisation authorisation() const override { return Authorisation::Denied; }
    void requestAuthorisation() override {}
    void registerWithPlatform() override {}
    void cancelAll() override {}
    void schedule(const std::string&, const std::string&, std::int64_t) override {}
};

}  // namespace platform
