/*
 * Holds the table of known languages and answers lookups from it. The name and support queries go
 * through find(), while the offered list is built from the table once and then reused. A language
 * can be known without being offered, so finding an entry does not mean that the game accepts it.
 */
#include "td/Languages.h"

#include <algorithm>

namespace td {

namespace {

// In the order the game queues the language files. Titles in Thai take a larger size so that
// their marks above and below read.
constexpr Languages::Language kLanguages[] = {
    {"be", "Беларуская", "be", true, "impact", "jura", 1.0},
    {"de", "Deutsch", "de", true, "impact", "jura", 1.0},
    {"en", "English", "en", true, "", "", 1.0},
    {"es", "Español", "es", true, "impact", "jura", 1.0},
    {"fr", "Français", "fr", true, "impact", "jura", 1.0},
    {"it", "Italiano", "it", true, "impact", "jura", 1.0},
    {"ja", "日本語", "ja", true, "kosugi", "arial", 1.0},
    {"in", "Bahasa Indonesia", "in", true, "", "", 1.0},
    {"id", "Bahasa Indonesia", "in", false, "", "", 1.0},
    {"hu", "Magyar", "hu", true, "impact", "jura", 1.0},
    {"ko", "한국어", "ko", true, "jua", "malgun", 1.0},
    {"nl", "Nederlands", "nl", true, "", "", 1.0},
    {"pl", "Polski", "pl", true, "impact", "juramedium", 1.0},
    {"pt", "Português", "pt", true, "impact", "jura", 1.0},
    {"ru", "Русский", "ru", true, "", "", 1.0},
    {"tr", "Türkçe", "tr", true, "impact", "jura", 1.0},
    {"uk", "Українська", "uk", true, "impact", "jura", 1.0},
    {"vi", "Tiếng Việt", "vi", true, "alfaslab", "jura", 1.0},
    {"cs", "Čeština", "cs", true, "impact", "juramedium", 1.0},
    {"th", "ไทย", "th", true, "kanit", "sarabun", 1.15},
    {"el", "Ελληνικά", "el", true, "impact", "jura", 1.0},
    {"ro", "Română", "ro", true, "impact", "jura", 1.0},
    {"zh-CN", "简体中文", "zh_cn", true, "notosanssc", "simsun", 1.0},
    {"zh-TW", "繁體中文", "zh_tw", true, "notosanssc", "simsun", 1.0},
    {"hi", "हिन्दी", "", false, "", "", 1.0},
    {"sv", "Svenska", "", false, "impact", "jura", 1.0},
    {"xu", "", "", false, "", "", 1.0},
};

}  // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it.
std::span<const Languages::Language> Languages::all() {
    return kLanguages;
}

// The pointer leads into the same table: it stays valid and must not be freed. Codes must match in
// full, so "zh" does not find "zh-CN".
const Languages::Language* Languages::find(std::string_view code) {
    for (const auto& language : kLanguages)
        if (language.code == code) return &language;
    return nullptr;
}

const std::vector<std::string>& Languages::SUPPORTED_LANGS() {
    // Filled on the first call; the language makes this initialisation safe across threads. Later
    // calls return the same vector.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (const auto& language : kLanguages)
            if (language.offered) out.emplace_back(language.code);
        // Needed because the table has its own order, with "be" and "de" ahead of "cs". The
        // comparison is by bytes, which puts "zh-CN" before "zh-TW".
        std::sort(out.begin(), out.end());
        return out;
    }();
    return codes;
}

std::string Languages::getName(std::string_view code) {
    const Language* language = find(code);
    // The entry for "xu" has an empty name, so an empty result does not prove that the code is
    // unknown.
    return language ? std::string(language->name) : std::string();
}

bool Languages::isSupported(std::string_view code) {
    // Being in the table is not enough: "hi" and "sv" have entries but give false.
    const Language* language = find(code);
    // "id" is the newer code of Indonesian that a device may report; it reads the same file.
    return language && (language->offered || code == INDONESIAN_2);
}

}  // namespace td
