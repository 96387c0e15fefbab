#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace td::menu2::settings {

// The error report mail: a short diagnostic text about the device and the player's progress,
// in ISO-8859-1, zlib-compressed and written as lower-case hexadecimal into the mail's body.
class ErrorReport {
public:
    // The diagnostic lines joined by "\n": push token, device, OS and screen (when the device
    // tells them), rubies, the passed levels with their stars and the goods taken.
    static std::string diagnosticText();
    // The text's ISO-8859-1 bytes; a character outside it becomes '?', and so does a byte that
    // is not part of valid UTF-8.
    static std::vector<std::uint8_t> toLatin1(std::string_view utf8);
    // Latin-1 bytes, zlib-compressed, as hexadecimal text; empty when compressing failed.
    static std::string encode(std::string_view text);
    // The way back, for tests: hexadecimal to bytes, inflated; nothing when it is no report.
    static bool decode(std::string_view hex, std::vector<std::uint8_t>& bytes);
    static std::string subject();
    static std::string body(std::string_view hex);
    // A device string as one clean line: carriage returns and line feeds taken out.
    static std::string oneLine(std::string_view text);
};

}  // namespace td::menu2::settings
