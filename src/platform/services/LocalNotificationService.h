#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/Authorisation.h"
#include "platform/services/ListenerList.h"
#include "platform/services/NotificationChannel.h"

namespace platform {

// Notifications scheduled on the device, shown after a delay even when the game is closed.
class LocalNotificationService {
public:
    struct Listener {
        std::function<void()> authorisationChanged{};
    };
    using ListenerId = ListenerList<Listener>::Id;

    virtual ~LocalNotificationService() = default;
    virtual bool isSupported() const = 0;
    // Creates the service with its channel and hands it to the platform; false on failure.
    virtual bool setUp(const NotificationChannel& channel) = 0;
    virtual Authorisation authorisation() const = 0;
    virtual void requestAuthorisation() = 0;
    virtual void registerWithPlatform() = 0;
    // Removes every notification the game has scheduled.
    virtual void cancelAll() = 0;
    virtual void schedule(const std::string& title, const std::string& body, std::int64_t delaySeconds) = 0;

    ListenerId addListener(Listener listener) { return listeners_.add(std::move(listener)); }
    void removeListener(ListenerId id) { listeners_.remove(id); }

protected:
    ListenerList<Listener> listeners_;
};

}  // namespace platform
