#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Asks the player where to save a file.
class FileSaveDialog {
public:
    virtual ~FileSaveDialog() = default;
    virtual bool isAvailable() const = 0;
    // The chosen path, or nothing when the player cancelled or no dialog could be shown.
    // `folder` (may be empty) is where the dialog starts, `suggestedName` the file name
    // it proposes. Waits for the player's answer.
    virtual std::optional<std::filesystem::path> choose(const std::string& title,
                                                        const std::filesystem::path& folder,
                                                        const std::string& suggestedName) = 0;
};

}  // namespace platform
