#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Application-wide values: title and version, the deployment identifiers, the current
// language, the labels of every ruby change and the game-services identifiers. The
// deployment values (store id, push key, support address, legal pages, game-services ids)
// come from the deployment settings file, read once at start by loadDeployment().
class Constants {
public:
    static constexpr std::string_view NAME = "Quorvane";
    static constexpr std::string_view VERSION = "1.2.129";
    static constexpr std::string_view ID = "com.halvern.Dravenhold";
    static constexpr std::string_view ANDROID_ID = "air.com.halvern.Dravenhold";

    // From the deployment settings.
    static inline std::string ITUNES_ID;
    static inline std::string SUPPORT;
    static inline std::string PRIVACY_POLICY;
    static inline std::string USER_AGREEMENT;
    static inline std::string ONE_SIGNAL_KEY;
    // The game's page on a social network (empty when the deployment names none).
    static inline std::string SOCIAL_PAGE;

    // The current language code; empty until the language logic has chosen one.
    static inline std::string LANG;
    // The languages the screenshot tool walks through.
    static inline std::vector<std::string> SCREEN_CODES{"be", "cs", "zh-CN"};
    static constexpr bool SCREEN_MODE = false;

    static constexpr std::string_view CURRENCY_RUBIES = "rubies";
    static constexpr std::string_view RUBY_PUSH = "push";
    static constexpr std::string_view RUBY_WIN = "win";
    static constexpr std::string_view RUBY_SAVE_ME = "save_me";
    static constexpr std::string_view RUBY_SURVIVAL = "survival";
    static constexpr std::string_view RUBY_UNLOCK_LOC = "unlock_loc";
    static constexpr std::string_view RUBY_SALE = "sale";
    static constexpr std::string_view RUBY_SHOP = "shop";
    static constexpr std::string_view RUBY_BUY_UPGRADE = "buy_upgrade";
    static constexpr std::string_view RUBY_UNDO_UPGRADE = "undo_upgrade";
    static constexpr std::string_view RUBY_RESET_UPGRADE = "reset_upgrades";
    static constexpr std::string_view RUBY_ENERGY = "energy";
    static constexpr std::string_view RUBY_CLEAN = "clean";
    static constexpr std::string_view RUBY_ERASE = "erase";
    static constexpr std::string_view RUBY_COLLECT = "collect_ruby";
    static constexpr std::string_view RUBY_BOOSTER = "booster";
    static constexpr std::string_view RUBY_TYPE_UPGRADE = "upgrade";
    static constexpr std::string_view RUBY_TYPE_SUPPORT = "support";
    static constexpr std::string_view RUBY_TYPE_GAME = "game";
    static constexpr std::string_view RUBY_TYPE_MENU = "menu";
    static constexpr std::string_view RUBY_TYPE_SHOP = "shop";
    static constexpr std::string_view RUBY_TYPE_BOOSTER = "booster";

    static constexpr std::uint32_t ACHIEVEMENT_COUNT = 48;
    static constexpr std::uint32_t LEADERBOARD_COUNT = 40;

    // The service id of achievement `id` (0 to 47); "" beyond.
    static std::string getAchivId(std::uint32_t id);
    // The service id of survival leaderboard `id` (location x 5 + level, 0 to 39); "" beyond.
    static std::string getScoreId(std::uint32_t id);
    // False for the 20 achievements unlocked in one call, true for every other index.
    static bool isIncrementalAchiev(std::uint32_t id);

    // Reads the deployment settings built into the program. False (with `error`) when they
    // are missing or malformed; the values stay empty then.
    static bool loadDeployment(std::string* error = nullptr);
    // The same from a given JSON text.
    static bool loadDeployment(std::string_view json, std::string* error = nullptr);

private:
    static inline std::vector<std::string> achievementIds_;
    static inline std::vector<std::string> leaderboardIds_;
};
