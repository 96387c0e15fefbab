#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace td {

// The language codes the game knows: which are offered to the player, which a device may
// report, each language's name in its own script, its language file and the fonts and sizes
// its texts take. Codes compare exactly, case included.
class Languages {
public:
    // One language the game knows.
    struct Language {
        std::string_view code;
        // The name in the language's own script.
        std::string_view name;
        // The file code of its texts, FILE_PREFIX + file + ".txt" under "strings/"; "" for a
        // language without a file of its own.
        std::string_view file;
        // Listed in the language window.
        bool offered;
        // The faces that stand in for the title face "molot" and the text face "jura"; ""
        // keeps the face asked for.
        std::string_view titleFont;
        std::string_view textFont;
        // The factor on the size of title texts.
        double titleScale;
    };

    static constexpr std::string_view FILE_PREFIX = "strings_";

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

    // Every language the game knows, in the order the game queues their files.
    static std::span<const Language> all();
    // The entry of the code; null for a code not in the table.
    static const Language* find(std::string_view code);

    // The 23 codes offered to the player, ordered by code: the order the language window lists
    // them in.
    static const std::vector<std::string>& SUPPORTED_LANGS();

    // The language's own name; "" for a code not in the table.
    static std::string getName(std::string_view code);
    // True for the offered codes and "id".
    static bool isSupported(std::string_view code);
};

}  // namespace td
