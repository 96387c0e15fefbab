/*
 * A recording double of the rating prompt: the record calls raise public counters and the queries
 * return whatever the test stored in public fields, so the counts have no effect on
 * conditionsMet().
 */
#pragma once

#include <optional>
#include <vector>

#include "platform/services/RatingPrompt.h"

namespace platform {

// Counts what the game records and answers conditionsMet() as the test sets it.
class FakeRatingPrompt : public RatingPrompt {
public:
    bool available = true;
    bool conditions = false;
    // Empty until configure() runs, which lets a test tell "never configured" from default
    // settings; a second call replaces the first.
    std::optional<Settings> settings;
    int launches = 0;
    int significantEvents = 0;
    int promptsShown = 0;
    int ratingPageOpens = 0;
    std::vector<Answer> answers;

    bool isAvailable() const override { return available; }
    void configure(const Settings& s) override { settings = s; }
    void recordLaunch() override { ++launches; }
    void recordSignificantEvent() override { ++significantEvents; }
    bool conditionsMet() const override { return conditions; }
    void recordPromptShown() override { ++promptsShown; }
    void setAnswer(Answer answer) override { answers.push_back(answer); }
    void openRatingPage() override { ++ratingPageOpens; }
};

}  // namespace platform
