/*
 * Returns a preset answer at once in place of a dialog, appending the requests in call order. The
 * answer is not used up: repeated calls get the same path until the test changes it.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FileSaveDialog.h"

namespace platform {

// Answers every request with `answer` (nothing: the player cancelled) and keeps the requests.
class FakeFileSaveDialog : public FileSaveDialog {
public:
    struct Request {
        std::string title;
        std::filesystem::path folder;
        std::string suggestedName;
    };

    bool available = true;
    std::optional<std::filesystem::path> answer;
    std::vector<Request> requests;

    bool isAvailable() const override { return available; }
    std::optional<std::filesystem::path> choose(const std::string& title, const std::filesystem::path& folder,
                                                const std::string& suggestedName) override {
        // Recorded before availability is looked at, so a request made while unavailable still
        // shows.
        requests.push_back({title, folder, suggestedName});
        return available ? answer : std::nullopt;
    }
};

}  // namespace platform
