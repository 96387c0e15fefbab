#pragma once

#include "platform/services/PushService.h"

namespace platform {

// The desktop has no push service: unsupported, and every call does nothing.
class DesktopPushService : public PushService {
public:
    bool isSupported() const override { return false; }
    bool setUp(const Settings&) override { return false; }
    Authorisation authorisation() const override { return Authorisation::Denied; }
    void requestAuthorisation() override {}
    void registerDevice() override {}
    std::string registrationToken() const override { return {}; }
};

}  // namespace platform
