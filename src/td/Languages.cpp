#include "td/Languages.h"

#include <algorithm>
#include <array>
#include <utility>

namespace td {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kNames = {{
    {"be", "Беларуская"},
    {"cs", "Čeština"},
    {"de", "Deutsch"},
    {"el", "Ελληνικά"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"hi", "हिन्दी"},
    {"hu", "Magyar"},
    {"in", "Bahasa Indonesia"},
    {"id", "Bahasa Indonesia"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"nl", "Nederlands"},
    {"pl", "Polski"},
    {"pt", "Português"},
    {"ro", "Română"},
    {"ru", "Русский"},
    {"sv", "Svenska"},
    {"th", "ไทย"},
    {"tr", "Türkçe"},
    {"uk", "Українська"},
    {"vi", "Tiếng Việt"},
    {"zh-CN", "简体中文"},
    {"zh-TW", "繁體中文"},
    {"xu", ""},
}};

}  // namespace

const std::vector<std::string>& Languages::SUPPORTED_LANGS() {
    static const std::vector<std::string> codes = {"be", "cs", "de", "el", "en", "es",    "fr",   "hu",
                                                   "in", "it", "ja", "ko", "nl", "pl",    "pt",   "ro",
                                                   "ru", "th", "tr", "uk", "vi", "zh-CN", "zh-TW"};
    return codes;
}

std::string Languages::getName(std::string_view code) {
    for (const auto& [c, name] : kNames) {
        if (c == code) return std::string(name);
    }
    return {};
}

bool Languages::isSupported(std::string_view code) {
    const auto& offered = SUPPORTED_LANGS();
    return code == INDONESIAN_2 || std::find(offered.begin(), offered.end(), code) != offered.end();
}

}  // namespace td
