/*
 * Turns events into JSON lines appended to a file opened once, in the constructor. An event
 * carries the user id set at the time it is logged, and is dropped silently when no file is open.
 */
#include "platform/services/DesktopAnalyticsService.h"

#include <nlohmann/json.hpp>

namespace platform {

DesktopAnalyticsService::DesktopAnalyticsService(const std::filesystem::path& logFile) {
    if (!logFile.empty()) out_.open(logFile, std::ios::app | std::ios::binary);
}

std::string DesktopAnalyticsService::formatLine(const std::string& userId, const std::string& name,
                                                const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["user"] = userId;
    line["event"] = name;
    // Starting from an object makes an event without parameters print {} and not null.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        const std::string& key = param.first;
        // A repeated key overwrites the earlier value.
        std::visit([&](const auto& value) { fields[key] = value; }, param.second);
    }
    line["params"] = std::move(fields);
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopAnalyticsService::logEvent(const std::string& name, const AnalyticsParams& params) {
    if (!out_.is_open()) return;
    out_ << formatLine(userId_, name, params) << '\n';
    out_.flush();
}

}  // namespace platform
