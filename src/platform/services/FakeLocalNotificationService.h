/*
 * Models a notification schedule without running it: entries are added with their delay and stay
 * until cancelled, and none ever fires. Permission works in two steps: a request is counted, then
 * the test supplies the player's answer through changeAuthorisation().
 */
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/LocalNotificationService.h"

namespace platform {

// Keeps the schedule in memory, the way the device would, and records every call.
class FakeLocalNotificationService : public LocalNotificationService {
public:
    struct Notification {
        std::string title;
        std::string body;
        std::int64_t delaySeconds = 0;
    };

    bool supported = true;
    bool setUpAnswer = true;
    bool throwing = false;  // asking for permission raises std::runtime_error
    // Empty until setUp() is called; a later call replaces the channel.
    std::optional<NotificationChannel> channel;
    Authorisation status = Authorisation::NotDetermined;
    int authorisationRequests = 0;
    int registrations = 0;
    int cancelAllCalls = 0;
    std::vector<Notification> scheduled;  // what is pending now

    bool isSupported() const override { return supported; }
    bool setUp(const NotificationChannel& c) override {
        channel = c;
        return setUpAnswer;
    }
    Authorisation authorisation() const override { return status; }
    void requestAuthorisation() override {
        // A request that throws is not counted.
        if (throwing) throw std::runtime_error("notification service failure");
        ++authorisationRequests;
    }
    void registerWithPlatform() override { ++registrations; }
    void cancelAll() override {
        // Counted even when nothing is pending, which an empty `scheduled` alone would not reveal.
        ++cancelAllCalls;
        scheduled.clear();
    }
    void schedule(const std::string& title, const std::string& body, std::int64_t delaySeconds) override {
        scheduled.push_back({title, body, delaySeconds});
    }

    bool hasListeners() const { return !listeners_.empty(); }
    void changeAuthorisation(Authorisation now) {
        // Updated before the notice, so a listener reading authorisation() sees the new status.
        status = now;
        listeners_.notify([](Listener& l) {
            if (l.authorisationChanged) l.authorisationChanged();
        });
    }
};

}  // namespace platform
