#pragma once

#include <array>
#include <string>
#include <string_view>

namespace td {

// The game's fourteen fonts by name. The font files lie in the asset tree's fonts folder with a
// map, fonts.txt, of lines "name<TAB>file name<TAB>face index".
class Fonts {
public:
    static constexpr std::string_view FONT_JURA = "jura";
    static constexpr std::string_view FONT_MOLOT = "molot";
    static constexpr std::string_view FONT_ALDRICH = "aldrich";
    static constexpr std::string_view FONT_JURA_MEDIUM = "juramedium";
    static constexpr std::string_view FONT_IMPACT = "impact";
    static constexpr std::string_view FONT_SIMSUN = "simsun";
    static constexpr std::string_view FONT_NOTO_SANS_SC = "notosanssc";
    static constexpr std::string_view FONT_ARIAL = "arial";
    static constexpr std::string_view FONT_KOSUGI_MARU = "kosugi";
    static constexpr std::string_view FONT_MALGUN = "malgun";
    static constexpr std::string_view FONT_JUA = "jua";
    static constexpr std::string_view FONT_SARABUN = "sarabun";
    static constexpr std::string_view FONT_KANIT = "kanit";
    static constexpr std::string_view FONT_ALFA_SLAB_ONE = "alfaslab";

    // In the order the fonts are registered.
    static constexpr std::array<std::string_view, 14> ALL = {
        FONT_JURA,   FONT_JURA_MEDIUM,  FONT_ALDRICH, FONT_IMPACT,       FONT_MOLOT,
        FONT_SIMSUN, FONT_ARIAL,        FONT_MALGUN,  FONT_SARABUN,      FONT_KOSUGI_MARU,
        FONT_JUA,    FONT_NOTO_SANS_SC, FONT_KANIT,   FONT_ALFA_SLAB_ONE};

    // Registers every font of the map in `fontsDir` with the text engine. A font the map lacks
    // or whose file cannot be opened is reported once; returns how many were registered.
    static int registerAll(const std::string& fontsDir);
};

}  // namespace td
