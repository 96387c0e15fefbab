#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <utility>
#include <vector>

namespace td::parser {

// The value kinds of the game config. A property of an element is its first child element of
// that name, and its value is that child's `value` attribute (empty text without one). A value is
// absent when there is no such element or attribute, or its text is empty.
class ValueReader {
public:
    using Text = std::optional<std::string_view>;

    // The value of property `name` of `element`; none without such a child element.
    static Text property(pugi::xml_node element, const char* name);
    // The text of an attribute of the element itself; none without it.
    static Text attribute(pugi::xml_node element, const char* name);
    static bool isAbsent(const Text& text) { return !text || text->empty(); }

    // True only for exactly "true".
    static bool toBool(const Text& text);
    // Decimal real, fraction cut, wrapped into 32 bits; empty or not a number gives 0.
    static uint32_t toUint(const Text& text);
    static int32_t toInt(const Text& text);
    // Empty gives 0, not a number gives NaN.
    static double toReal(const Text& text);
    // Pieces between "," read as uint (or real); absent text gives no list at all.
    static std::optional<std::vector<uint32_t>> toUintList(const Text& text);
    static std::optional<std::vector<double>> toRealList(const Text& text);
    // As toUintList, without values equal to an earlier one.
    static std::optional<std::vector<uint32_t>> toUintSet(const Text& text);
    // A uint list taken two values at a time; none when absent or when the count is odd.
    static std::optional<std::vector<std::pair<uint32_t, uint32_t>>> toPairs(const Text& text);
};

}  // namespace td::parser
