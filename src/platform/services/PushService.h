#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/Authorisation.h"
#include "platform/services/ListenerList.h"
#include "platform/services/NotificationChannel.h"

namespace platform {

// Remote push notifications from a push service addressed by an application key. Every
// notice is delivered on the main thread.
class PushService {
public:
    struct Settings {
        std::string appKey;
        bool showInForeground = true;
        bool shareLocation = false;
        NotificationChannel channel;
    };
    // Any member may be left empty.
    struct Listener {
        std::function<void()> authorisationChanged{};
        std::function<void(const std::string& token)> registered{};
        std::function<void()> registrationChanged{};
        std::function<void(const std::string& error)> registrationFailed{};
        std::function<void(const std::string& payload)> notificationReceived{};  // while the game runs
        std::function<void(const std::string& payload)> notificationOpened{};    // the player opened it
        std::function<void(const std::string& payload)> notificationAction{};    // the player chose an action
        std::function<void(const std::vector<std::string>& payloads)> groupOpened{};
    };
    using ListenerId = ListenerList<Listener>::Id;

    virtual ~PushService() = default;
    virtual bool isSupported() const = 0;
    // Creates the service and hands it to the platform; false when that failed.
    virtual bool setUp(const Settings& settings) = 0;
    virtual Authorisation authorisation() const = 0;
    // Asks the player; the answer arrives as authorisationChanged.
    virtual void requestAuthorisation() = 0;
    // Registers the device; the result arrives as registered or registrationFailed.
    virtual void registerDevice() = 0;
    // The registration token, "" before registration or without authorisation.
    virtual std::string registrationToken() const = 0;

    ListenerId addListener(Listener listener) { return listeners_.add(std::move(listener)); }
    void removeListener(ListenerId id) { listeners_.remove(id); }

protected:
    ListenerList<Listener> listeners_;
};

}  // namespace platform
