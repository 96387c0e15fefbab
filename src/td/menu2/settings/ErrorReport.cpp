/*
 * Turns device and progress data into the subject and body of a support mail. diagnosticText
 * gathers the lines, encode passes them through toLatin1, zlib and a hexadecimal writer, and body
 * puts the result between square brackets under the translated text. decode undoes the hexadecimal
 * and zlib steps, giving back Latin-1 bytes rather than UTF-8. The class keeps no state:
 * everything is read from the singletons at the moment of the call.
 */
#include "td/menu2/settings/ErrorReport.h"

#include <zlib.h>

#include "Constants.h"
#include "Push.h"
#include "platform/device/Device.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/NumberUtils.h"

namespace td::menu2::settings {
namespace {

// One filled field is enough. With all seven empty, diagnosticText leaves out the device, os and
// screen lines, and subject falls back to the device's own OS text.
bool hasDeviceInfo(const platform::Device::Info& info) {
    return !(info.brand.empty() && info.device.empty() && info.manufacturer.empty() && info.model.empty() &&
             info.name.empty() && info.osName.empty() && info.osVersion.empty());
}

}  // namespace

std::string ErrorReport::oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string ErrorReport::diagnosticText() {
    std::vector<std::string> lines;
    // Foreign strings go through oneLine first, since a line break inside one would split an entry
    // of this line-based format.
    lines.push_back("pn " + oneLine(Push::getInstance().getServiceToken()));
    auto& device = platform::Device::instance();
    const auto& info = device.info();
    if (hasDeviceInfo(info)) {
        lines.push_back("device " + oneLine(info.brand) + " " + oneLine(info.device) + " " +
                        oneLine(info.manufacturer) + " " + oneLine(info.model) + " " + oneLine(info.name) +
                        " " + std::to_string(device.yearClass()));
        lines.push_back("os " + oneLine(info.osName) + " " + oneLine(info.osVersion));
        lines.push_back("screen " + std::to_string(device.screenWidth()) + "x" +
                        std::to_string(device.screenHeight()));
    }
    const auto& profile = profile::ProfileHandler::getInstance().getProfile();
    lines.push_back("rubies " + std::to_string(profile.getTotalRubies()));
    lines.push_back("lvls stars");
    std::uint64_t stars = 0;
    for (const auto& loc : parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : loc->getLevels()) {
            // Levels not yet passed are left out altogether, so a missing number means "not
            // passed", while a passed level is listed even with 0 stars.
            if (!profile.isLevelPassed(loc->getId(), level->getId())) continue;
            const std::uint32_t s = profile.getLevelStars(loc->getId(), level->getId());
            stars += s;
            // Levels are numbered through all locations at five per location, starting from 1:
            // location 2, level 3 is written as 2 * 5 + 3 + 1 = 14.
            lines.push_back(std::to_string(loc->getId() * 5 + level->getId() + 1) + " " + std::to_string(s));
        }
    }
    lines.push_back("stars " + std::to_string(stars));
    lines.push_back("tiers");
    auto& store = GlobalProfile::getInstance();
    // Goods by their position in the shop section, the index the shop records them under
    // (the shipped config numbers its goods by position, so this is also their id).
    const auto goods = static_cast<std::uint32_t>(parser::ConfigParser::getInstance().getGoods().size());
    for (std::uint32_t k = 0; k < goods; ++k) {
        if (!store.hasGood(k)) continue;
        lines.push_back(std::to_string(k) + " " + std::to_string(store.getGoodCount(k)));
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so the text has no trailing newline.
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

std::vector<std::uint8_t> ErrorReport::toLatin1(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte. For 0xC3 0xA9 the length is 2, the lead leaves
        // 3, and the loop below makes (3 << 6) | 0x29 = 0xE9, which fits one output byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        std::uint32_t code = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // The length is checked against the end first, so a sequence cut off by the end of the
        // text is never read past it.
        bool valid = len > 0 && i + len <= utf8.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next >> 6) != 2) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still recognised.
            ++i;
            continue;
        }
        // A valid character above 0xFF costs a single '?' however long it is: the three bytes 0xE2
        // 0x82 0xAC give 0x20AC and so one '?'.
        out.push_back(code <= 0xFF ? static_cast<std::uint8_t>(code) : static_cast<std::uint8_t>('?'));
        i += len;
    }
    return out;
}

std::string ErrorReport::encode(std::string_view text) {
    const std::vector<std::uint8_t> bytes = toLatin1(text);
    // compressBound gives the worst-case size. compress2 then overwrites size with the length
    // really used, and the buffer is cut to it before the hexadecimal is written.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        return {};
    packed.resize(size);
    return utils::NumberUtils::fromArray(packed);
}

// Accepts only an even number of digits from 0-9 and a-f; upper case is refused. The content of
// bytes counts only when true is returned.
bool ErrorReport::decode(std::string_view hex, std::vector<std::uint8_t>& bytes) {
    if (hex.size() % 2) return false;
    std::vector<std::uint8_t> packed;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        packed.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    bytes.clear();
    std::uint8_t chunk[4096];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // Appends what this round produced, the chunk less its unused rest: 5000 bytes of output
        // arrive as 4096 and then 904.
        bytes.insert(bytes.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    // Only a stream that reached its end counts, so a truncated report is refused although part of
    // it could be inflated.
    return result == Z_STREAM_END;
}

std::string ErrorReport::subject() {
    const std::string title = std::string(Constants::NAME) + " " + std::string(Constants::VERSION);
    auto& device = platform::Device::instance();
    const auto& info = device.info();
    if (hasDeviceInfo(info)) return title + " " + oneLine(info.osName) + " " + oneLine(info.osVersion);
    return title + " " + oneLine(device.osText());
}

std::string ErrorReport::body(std::string_view hex) {
    return Resources::getText("REPORT_TEXT") + "\n" + Resources::getText("REPORT_DATA") + "\n[" +
           std::string(hex) + "]";
}

}  // namespace td::menu2::settings
