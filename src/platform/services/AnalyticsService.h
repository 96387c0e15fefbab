#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
// Parameters in the order the caller gives them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Cloud analytics: named events with parameters, logged for one user id.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // The service exists on this device (and, on the desktop, has somewhere to write).
    virtual bool isAvailable() const = 0;
    // The service's answer: true when it accepted initialisation.
    virtual bool initialize() = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

}  // namespace platform
