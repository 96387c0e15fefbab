/*
 * A push service whose two sides are played separately: the game's calls are recorded or counted,
 * and the test then sends the outcome through the inherited listeners. Requesting permission or
 * registering changes neither the status nor the token; changeAuthorisation() and
 * completeRegistration() do. Notices are delivered before the test's call returns, and a callback
 * the listener left unset is skipped.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/PushService.h"

namespace platform {

// Records the calls of the game and delivers the notices a test asks for.
class FakePushService : public PushService {
public:
    bool supported = true;
    bool setUpAnswer = true;
    bool throwing = false;  // asking for permission raises std::runtime_error
    std::vector<Settings> setUps;
    Authorisation status = Authorisation::NotDetermined;
    int authorisationRequests = 0;
    int registrations = 0;
    std::string token;

    bool isSupported() const override { return supported; }
    bool setUp(const Settings& settings) override {
        setUps.push_back(settings);
        return setUpAnswer;
    }
    Authorisation authorisation() const override { return status; }
    void requestAuthorisation() override {
        // Thrown before the count, so `authorisationRequests` holds the requests that went
        // through.
        if (throwing) throw std::runtime_error("push service failure");
        ++authorisationRequests;
    }
    void registerDevice() override { ++registrations; }
    std::string registrationToken() const override { return token; }

    void changeAuthorisation(Authorisation now) {
        status = now;
        listeners_.notify([](Listener& l) {
            if (l.authorisationChanged) l.authorisationChanged();
        });
    }
    void completeRegistration(const std::string& newToken) {
        // Stored first, so a listener that calls registrationToken() gets the same token it is
        // handed.
        token = newToken;
        listeners_.notify([&](Listener& l) {
            if (l.registered) l.registered(newToken);
        });
    }
    // Sends the notice without touching the token; a test that wants a new one seen must set
    // `token` beforehand.
    void changeRegistration() {
        listeners_.notify([](Listener& l) {
            if (l.registrationChanged) l.registrationChanged();
        });
    }
    // An earlier token survives a failure.
    void failRegistration(const std::string& error) {
        listeners_.notify([&](Listener& l) {
            if (l.registrationFailed) l.registrationFailed(error);
        });
    }
    // The payload is passed on unparsed, so a test can also deliver malformed text.
    void receive(const std::string& payload) {
        listeners_.notify([&](Listener& l) {
            if (l.notificationReceived) l.notificationReceived(payload);
        });
    }
    void open(const std::string& payload) {
        listeners_.notify([&](Listener& l) {
            if (l.notificationOpened) l.notificationOpened(payload);
        });
    }
    void chooseAction(const std::string& payload) {
        listeners_.notify([&](Listener& l) {
            if (l.notificationAction) l.notificationAction(payload);
        });
    }
    // One notice carries the whole group, in the given order, even when it is empty.
    void openGroup(const std::vector<std::string>& payloads) {
        listeners_.notify([&](Listener& l) {
            if (l.groupOpened) l.groupOpened(payloads);
        });
    }
    bool hasListeners() const { return !listeners_.empty(); }
};

}  // namespace platform
