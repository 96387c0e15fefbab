#pragma once

#include <string>

namespace platform {

// The app-rating service: counts launches and significant events, says when its
// conditions for asking the player are met, keeps the player's answer and opens the
// store's rating page.
class RatingPrompt {
public:
    enum class Answer { Rated, Later, Declined };
    struct Settings {
        std::string iosStoreId;
        std::string androidStoreId;
        int launchesUntilPrompt = 3;
        int significantEventsUntilPrompt = 4;
        int daysBeforeReminding = 1;
        bool promptAutomatically = false;
        std::string title;
        std::string message;
        std::string rateLabel;
        std::string neverLabel;
        std::string laterLabel;
    };

    virtual ~RatingPrompt() = default;
    virtual bool isAvailable() const = 0;
    virtual void configure(const Settings& settings) = 0;
    virtual void recordLaunch() = 0;
    virtual void recordSignificantEvent() = 0;
    virtual bool conditionsMet() const = 0;
    // Records now as the date the prompt was last shown.
    virtual void recordPromptShown() = 0;
    virtual void setAnswer(Answer answer) = 0;
    virtual void openRatingPage() = 0;
};

}  // namespace platform
