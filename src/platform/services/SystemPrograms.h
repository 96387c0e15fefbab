#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The executable `name` found on PATH, or nothing.
std::optional<std::filesystem::path> findProgram(std::string_view name);

// Hands a URL to the system (SDL_OpenURL). False when it could not be handed over.
bool openUrlWithSystem(const std::string& url);

}  // namespace platform
