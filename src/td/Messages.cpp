/*
 * Builds the complete text keys for numbered texts: an id is turned into digits by the rule of the
 * key's family, then put in place of "{0}" or "{1}" or appended to a prefix. The results are keys
 * for a later lookup, and nothing here tests whether a text exists.
 */
#include "td/Messages.h"

#include "td/utils/TextUtils.h"

namespace td {

namespace {

std::string replaceAll(std::string text, std::string_view what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string Messages::format(std::string_view keyTemplate, std::uint32_t id) {
    std::string digits;
    if (keyTemplate.substr(0, 3) == "UP_")
        digits = utils::TextUtils::leadingZero(id, 3);
    else if (keyTemplate.substr(0, 5) == "SALE_")
        digits = std::to_string(id);
    else
        digits = utils::TextUtils::leadingZero(id);
    return replaceAll(std::string(keyTemplate), "{0}", digits);
}

std::string Messages::numbered(std::string_view prefix, std::uint32_t id) {
    if (prefix == GOOD_TITLE) return std::string(prefix) + std::to_string(id);
    return std::string(prefix) + utils::TextUtils::leadingZero(id);
}

std::string Messages::story(std::uint32_t text, std::uint32_t line) {
    return replaceAll(replaceAll(std::string(STORY), "{0}", utils::TextUtils::leadingZero(text)), "{1}",
                      std::to_string(line));
}

std::string Messages::towerDescr(std::uint32_t id, std::uint32_t level) {
    return format(TOWER_DESCR, id) + "_" + std::to_string(level);
}

}  // namespace td
