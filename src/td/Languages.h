#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace td {

// The language codes the game knows: which are offered to the player, which a device may
// report, and each language's name in its own script. Codes compare exactly, case included.
class Languages {
public:
    static constexpr std::string_view BELARUSIAN = "be";
    static constexpr std::string_view CZECH = "cs";
    static constexpr std::string_view GERMAN = "de";
    static constexpr std::string_view GREEK = "el";
    static constexpr std::string_view ENGLISH = "en";
    static constexpr std::string_view SPANISH = "es";
    static constexpr std::string_view FRENCH = "fr";
    static constexpr std::string_view HINDI = "hi";
    static constexpr std::string_view HUNGARIAN = "hu";
    static constexpr std::string_view INDONESIAN = "in";
    static constexpr std::string_view INDONESIAN_2 = "id";
    static constexpr std::string_view ITALIAN = "it";
    static constexpr std::string_view JAPANESE = "ja";
    static constexpr std::string_view KOREAN = "ko";
    static constexpr std::string_view DUTCH = "nl";
    static constexpr std::string_view POLISH = "pl";
    static constexpr std::string_view PORTUGUESE = "pt";
    static constexpr std::string_view ROMANIAN = "ro";
    static constexpr std::string_view RUSSIAN = "ru";
    static constexpr std::string_view SWEDISH = "sv";
    static constexpr std::string_view THAI = "th";
    static constexpr std::string_view TURKISH = "tr";
    static constexpr std::string_view UKRAINIAN = "uk";
    static constexpr std::string_view VIETNAMESE = "vi";
    static constexpr std::string_view CHINESE_SIMPLIFIED = "zh-CN";
    static constexpr std::string_view CHINESE_TRADITIONAL = "zh-TW";
    static constexpr std::string_view UNKNOWN = "xu";

    // The 23 codes offered to the player, in the order the language window lists them.
    static const std::vector<std::string>& SUPPORTED_LANGS();

    // The language's own name; "" for a code not in the table.
    static std::string getName(std::string_view code);
    // True for the offered codes and "id".
    static bool isSupported(std::string_view code);
};

}  // namespace td
