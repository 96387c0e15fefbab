#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextField;
}

namespace td::utils {

// Text fields in the game's fonts, registered per screen group so that a screen releases all
// of its fields at once; the named text colours; small text helpers.
class TextUtils {
public:
    // Text colours (0xRRGGBB).
    static constexpr std::uint32_t YELLOW = 0xFFD98F, YELLOW2 = 0xFFFD18, YELLOW3 = 0xFFC000;
    static constexpr std::uint32_t ORANGE = 0xCC9933, ORANGE2 = 0xFFC601;
    static constexpr std::uint32_t RED = 0xFF2715, RED2 = 0xFD9967;
    static constexpr std::uint32_t GREEN = 0x72C529, GREEN2 = 0x00FE3A;
    static constexpr std::uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF, WHITE2 = 0xF6F7F7;
    static constexpr std::uint32_t BLUE = 0x79C9F3, PURPLE = 0xFF00FF, GREY = 0x818181;
    static constexpr std::uint32_t NEW_BLUE = 0x6FBED2, NEW_GREEN = 0x6FB28D, SALE_BLUE = 0x31E5FF;
    static constexpr std::uint32_t NEW_GREY = 0xCCCCCC, ACHIEV_YELLOW = 0xFFCC33;
    static constexpr std::uint32_t BUTTON_GREEN = 0x5DD065, BUTTON_YELLOW = 0xD7C52E, BUTTON_RED = 0xE95E53;
    static constexpr std::uint32_t SMALL_BUTTON_GREEN = 0x66CC66, SMALL_BUTTON_YELLOW = 0xFFCC66;
    static constexpr std::uint32_t SMALL_BUTTON_RED = 0xE95E53;

    // Text groups: the windows that live for the whole run, the menu, the story pictures and
    // the transition, the battle.
    static constexpr std::uint32_t ALL = 0, MENU = 1, STORY = 2, GAME = 3;

    static constexpr std::array<std::string_view, 9> ROMANS = {"I",  "II",  "III",  "IV", "V",
                                                               "VI", "VII", "VIII", "IX"};

    // A new text field in group `type`: `font` is adapted to the current language unless
    // `forcedFont`; Thai captions in "molot" are drawn 15 % larger. With `height` > 0 the box is
    // fixed; otherwise it grows in both directions when `width` <= 0, else downwards. In double
    // resolution (StartupBase::hd) it sits one unit lower.
    static std::shared_ptr<platform::TextField> createTextField(std::uint32_t type, int x, int y,
                                                                std::uint32_t color, const std::string& text,
                                                                std::uint32_t size, double width,
                                                                std::string_view align = "left",
                                                                std::string_view font = "jura",
                                                                int height = 0, bool forcedFont = false);
    // The font to draw `font` with in language `code` (the current language when empty).
    static std::string adaptFont(std::string_view font = "jura", std::string_view code = {});
    // The size a field asks for `size` in `font` in the current language.
    static std::uint32_t sizeFor(std::string_view font, std::uint32_t size);
    // Disposes every field of the group and forgets the group.
    static void dispose(std::uint32_t type);
    // Lays out every registered field again.
    static void redraw();
    // Lines break by the rules of `code` in every field without a language of its own;
    // fields laid out already lay out again when next measured or drawn. LangManager calls it
    // whenever the game's language is set.
    static void useLanguage(const std::string& code);
    // How many fields a group holds (none when it has no list).
    static std::size_t count(std::uint32_t type);
    // Forgets every group without disposing (tests).
    static void resetRegistry();

    static std::string leadingZero(long long n, int order = 2);
    static std::string toAnalyticsID(std::string_view text);
    static bool isEmpty(const std::optional<std::string>& text);
    static bool isEmpty(std::string_view text) { return text.empty(); }
    static std::uint32_t ptToPx(std::uint32_t size);

private:
    static std::map<std::uint32_t, std::vector<std::shared_ptr<platform::TextField>>>& registry();
};

}  // namespace td::utils
