#pragma once

#include <cstdint>
#include <string>

namespace td::menu2::achievs {

// The texts of an achievement.
class AchievUtils {
public:
    // "ACHIEV_{id}_TITLE" in the current language; "Achiev Title " + id when that text is empty.
    static std::string getTitle(uint32_t id);
    // "ACHIEV_{id}_DESCR"; "Achiev Description " + id when that text is empty.
    static std::string getDescr(uint32_t id);
    // The English title as an analytics id ("Achiev " + id when it is empty).
    static std::string getAnalyticsID(uint32_t id);
};

}  // namespace td::menu2::achievs
