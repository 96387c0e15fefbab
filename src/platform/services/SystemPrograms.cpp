/*
 * Finds executables by walking the PATH folders in order, first match winning, and passes URLs on
 * to SDL.
 */
#include "platform/services/SystemPrograms.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::optional<std::filesystem::path> findProgram(std::string_view name) {
    // A slash would make the name a path that could lead out of the PATH folders, so it is
    // refused.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty()) {
        auto colon = rest.find(':');
        // "/usr/bin:/bin" yields "/usr/bin" and leaves "/bin"; with no colon left, substr takes
        // the whole rest and the loop ends.
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;  // an empty entry would mean the working folder: never searched
        std::filesystem::path candidate = std::filesystem::path(dir) / std::string(name);
        std::error_code ec;
        // With the error code, a folder that cannot be read counts as no match instead of
        // throwing. Folders can pass X_OK too, hence the file check.
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool openUrlWithSystem(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
