/*
 * Loads the deployment settings from JSON into the class's static values and answers lookups of
 * achievement and leaderboard ids from them. loadDeployment() reads everything into locals and
 * checks it before it stores anything, so a failed load leaves the earlier values as they were.
 * The lookups return empty strings until a load has succeeded.
 */
#include "Constants.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

std::string_view qvEmbeddedDeploymentJson();

namespace {

// Every index missing from this list counts as incremental, even one beyond the last achievement.
constexpr std::array<std::uint32_t, 20> kOneStepAchievements = {0,  1,  4,  6,  9,  12, 16, 19, 23, 26,
                                                                31, 33, 34, 36, 38, 42, 43, 45, 46, 47};

// Accepts the 8-4-4-4-12 form in either letter case, with dashes at positions 8, 13, 18 and 23.
// Braces, spaces or a missing dash make it fail.
bool isUuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

}  // namespace

std::string Constants::getAchivId(std::uint32_t id) {
    // The second test covers the time before a load, when the vector is still empty.
    return id < ACHIEVEMENT_COUNT && id < achievementIds_.size() ? achievementIds_[id] : std::string();
}

std::string Constants::getScoreId(std::uint32_t id) {
    return id < LEADERBOARD_COUNT && id < leaderboardIds_.size() ? leaderboardIds_[id] : std::string();
}

bool Constants::isIncrementalAchiev(std::uint32_t id) {
    return std::find(kOneStepAchievements.begin(), kOneStepAchievements.end(), id) ==
           kOneStepAchievements.end();
}

bool Constants::loadDeployment(std::string* error) {
    return loadDeployment(qvEmbeddedDeploymentJson(), error);
}

bool Constants::loadDeployment(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = "deployment settings: " + message;
        return false;
    };
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line rejects.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");

    auto text = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto list = [&](const char* key, std::uint32_t count, std::vector<std::string>& out) {
        auto it = doc.find(key);
        // The count must match exactly, since the position in the list is the id that the game
        // asks for; a longer list is refused as well.
        if (it == doc.end() || !it->is_array() || it->size() != count) return false;
        std::vector<std::string> ids;
        for (const auto& id : *it) {
            if (!id.is_string()) return false;
            ids.push_back(id.get<std::string>());
        }
        out = std::move(ids);
        return true;
    };

    std::string itunes, support, privacy, agreement, pushKey;
    std::vector<std::string> achievements, leaderboards;
    if (!text("itunesId", itunes)) return fail("\"itunesId\" missing");
    if (!text("support", support)) return fail("\"support\" missing");
    if (!text("privacyPolicy", privacy)) return fail("\"privacyPolicy\" missing");
    if (!text("userAgreement", agreement)) return fail("\"userAgreement\" missing");
    if (!text("pushKey", pushKey) || !isUuidText(pushKey)) return fail("\"pushKey\" is not a UUID");
    if (!list("achievements", ACHIEVEMENT_COUNT, achievements))
        return fail("\"achievements\" needs 48 texts");
    if (!list("leaderboards", LEADERBOARD_COUNT, leaderboards))
        return fail("\"leaderboards\" needs 40 texts");

    // Nothing below can fail on content, so the required values change together.
    ITUNES_ID = std::move(itunes);
    SUPPORT = std::move(support);
    PRIVACY_POLICY = std::move(privacy);
    USER_AGREEMENT = std::move(agreement);
    ONE_SIGNAL_KEY = std::move(pushKey);
    std::string social;
    // The one optional key: when it is missing or not a string, the page is emptied, so a second
    // load does not keep the page of the first.
    SOCIAL_PAGE = text("socialPage", social) ? std::move(social) : std::string();
    achievementIds_ = std::move(achievements);
    leaderboardIds_ = std::move(leaderboards);
    if (error) error->clear();
    return true;
}
