#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsService.h"

// Reports game actions to the analytics service as named events with parameters, under
// one user id per installation (settings key "uuid"). Nothing here ever affects the game:
// without the service, or when it fails, nothing is sent and nothing is reported.
class Analytics {
public:
    static constexpr std::uint32_t LEVEL_START = 0;
    static constexpr std::uint32_t LEVEL_RESTART = 1;
    static constexpr std::uint32_t LEVEL_QUIT = 2;
    static constexpr std::uint32_t LEVEL_FAIL = 3;
    static constexpr std::uint32_t LEVEL_WIN = 4;
    static constexpr std::uint32_t LEVEL_SAVE_ME = 5;

    // The English text of a text key, as the language files give it (the key itself when
    // they have none). The text lookup installs it; until then every key is its own text.
    using EnglishText = std::function<std::string(const std::string& key)>;

    static Analytics& getInstance();
    // Whether getInstance() would hand out the wrapper without making it (false while it is
    // being made): the settings store, which the wrapper itself opens, reports only then.
    static bool exists() { return instance_ != nullptr; }
    static void resetInstance();
    static void setEnglishText(EnglishText lookup);

    bool isSupported() const;

    void trackLevelEvent(std::uint32_t loc, std::uint32_t lvl, std::uint32_t mode, std::uint32_t action,
                         std::uint32_t stars = 0, std::uint32_t wave = 0);
    void trackUnlockLocationEvent(std::uint32_t loc);
    void trackResetUpgradeEvent(std::uint32_t tower);
    void trackUpgradeEvent(std::uint32_t upgrade, std::uint32_t tower);
    void trackBoostEvent(std::uint32_t locId, std::uint32_t lvlId, std::uint32_t id);
    void trackAchievEvent(std::uint32_t id);
    void trackEnergy(std::uint32_t count);
    void trackError(const std::string& text);
    void trackException(const std::exception& error);
    // Remembers the screen even when nothing is sent.
    void trackScreen(const std::string& screen);
    void trackLastScreen();
    void trackSpendRubies(const std::string& item, std::int64_t value);
    void trackEarnRubies(const std::string& item, std::int64_t value);
    void trackPresentOffer(std::uint32_t itemId);
    // Accepted and dropped: these actions are not reported.
    void trackTowerEvent(std::uint32_t action, std::uint32_t locId, std::uint32_t lvlId, std::uint32_t id);
    void trackSpellEvent(std::uint32_t locId, std::uint32_t lvlId, std::uint32_t id);
    void trackObjectEvent(std::uint32_t id);
    void trackResourceEvent(bool earn, const std::string& type, const std::string& id, std::int64_t value);

    const std::string& getLastScreen() const { return lastScreen_; }
    const std::string& getUserId() const { return userId_; }

    // A boost's analytics id: toAnalyticsId of the English title of "BOOST_{id}_TITLE" (or
    // of "Boost Name " + id when it is empty).
    static std::string boostAnalyticsId(std::uint32_t id);
    // The analytics id made from a text: lower case, only Latin letters, digits, '_' and
    // spaces kept (every byte of any other character dropped), spaces as '_', at most 32
    // characters. The one place this rule lives; TextUtils hands its callers on to it.
    static std::string toAnalyticsId(std::string_view text);

private:
    Analytics();
    void send(const std::string& name, const platform::AnalyticsParams& params = {});

    std::shared_ptr<platform::AnalyticsService> service_;
    bool initialized_ = false;
    std::string lastScreen_ = "main";
    std::string userId_;

    static std::unique_ptr<Analytics> instance_;
    static EnglishText englishText_;
};
