/*
 * An in-memory analytics service whose public fields both set its answers and hold what it was
 * told. An event copies the user id in force when it is logged, so a later change leaves earlier
 * events as they were. `throwing` affects initialize(), setUserId() and logEvent().
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace platform {

// Records every event for tests; can play a missing or failing service.
class FakeAnalyticsService : public AnalyticsService {
public:
    struct Event {
        std::string userId;
        std::string name;
        AnalyticsParams params;
    };

    bool available = true;
    bool initializeAnswer = true;
    bool throwing = false;  // every call raises std::runtime_error
    int initializeCalls = 0;
    std::string userId;
    std::vector<Event> events;

    bool isAvailable() const override { return available; }
    bool initialize() override {
        // Counted before the possible throw, so a failed attempt shows too.
        ++initializeCalls;
        failIfThrowing();
        return initializeAnswer;
    }
    void setUserId(const std::string& id) override {
        failIfThrowing();
        userId = id;
    }
    void logEvent(const std::string& name, const AnalyticsParams& params) override {
        // Checked first, so a failing call records nothing.
        failIfThrowing();
        events.push_back({userId, name, params});
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }

private:
    void failIfThrowing() const {
        if (throwing) throw std::runtime_error("analytics service failure");
    }
};

}  // namespace platform
