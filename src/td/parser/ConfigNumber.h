#pragma once

#include <cstdint>
#include <string_view>

namespace td::parser {

// Number rules shared by the config reader and the templates: decimal text to a real, and reals to
// 32-bit whole numbers by cutting the fraction and wrapping, done arithmetically so that any real
// (NaN, infinities, huge values) converts without undefined behaviour.
class ConfigNumber {
public:
    // Decimal real number with optional sign, fraction and exponent; white space around it is ignored.
    // Empty (or blank) text gives 0, anything else that is not such a number gives NaN.
    static double parse(std::string_view text);

    // Fraction cut toward zero, then wrapped into 32 bits; NaN and infinities give 0.
    static uint32_t toUint(double value);
    static int32_t toInt(double value);

    // Nearest whole number with halves rounded up, wrapped like toUint. A value within a few
    // units in the last place below a half counts as the half: it is the binary form of a
    // decimal product that is exactly the half.
    static uint32_t roundToUint(double value);
};

}  // namespace td::parser
