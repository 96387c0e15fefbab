#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace platform {

// Analytics on the desktop: every event becomes one JSON line
// {"user": ..., "event": ..., "params": {...}} appended to a log file. Without a file the
// service is unavailable.
class DesktopAnalyticsService : public AnalyticsService {
public:
    // An empty path switches analytics off.
    explicit DesktopAnalyticsService(const std::filesystem::path& logFile = {});

    bool isAvailable() const override { return out_.is_open(); }
    bool initialize() override { return isAvailable(); }
    void setUserId(const std::string& userId) override { userId_ = userId; }
    void logEvent(const std::string& name, const AnalyticsParams& params) override;

    // One event as its JSON line, without the line break.
    static std::string formatLine(const std::string& userId, const std::string& name,
                                  const AnalyticsParams& params);

private:
    std::ofstream out_;
    std::string userId_;
};

}  // namespace platform
