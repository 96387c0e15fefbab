#pragma once

#include "platform/services/RatingPrompt.h"

namespace platform {

// The desktop has no app store to rate in: unavailable, and every call does nothing.
class DesktopRatingPrompt : public RatingPrompt {
public:
    bool isAvailable() const override { return false; }
    void configure(const Settings&) override {}
    void recordLaunch() override {}
    void recordSignificantEvent() override {}
    bool conditionsMet() const override { return false; }
    void recordPromptShown() override {}
    void setAnswer(Answer) override {}
    void openRatingPage() override {}
};

}  // namespace platform
