#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FileSaveDialog.h"

namespace platform {

// The save dialog on the desktop: the zenity program when it is installed, started with an
// argument vector (never through a shell, so no title or name can become a command). The
// game waits while the dialog is open. Without zenity there is no dialog.
class DesktopFileSaveDialog : public FileSaveDialog {
public:
    // `program` is the dialog program (zenity's command line); by default zenity from PATH.
    DesktopFileSaveDialog();
    explicit DesktopFileSaveDialog(std::optional<std::filesystem::path> program);

    bool isAvailable() const override { return program_.has_value(); }
    std::optional<std::filesystem::path> choose(const std::string& title, const std::filesystem::path& folder,
                                                const std::string& suggestedName) override;

    // The arguments after the program name.
    static std::vector<std::string> arguments(const std::string& title, const std::filesystem::path& folder,
                                              const std::string& suggestedName);

private:
    std::optional<std::filesystem::path> program_;
};

}  // namespace platform
