/*
 * Turns the raw bytes of a language file into a sorted map from key to text, once, in the
 * constructor. decodeUtf8 first repairs the bytes and counts the damage, then readFile splits the
 * result into lines and fills the map. Nothing changes the map after that, so getString and keys
 * are lookups that hand out copies.
 */
#include "td/ResourseBundle.h"

#include <unicode/utf8.h>

namespace td {

namespace {

// The bytes as UTF-8 text: a byte-order mark is dropped and every ill-formed sequence becomes
// U+FFFD, so that no malformed text reaches the text engine.
std::string decodeUtf8(std::string_view bytes, std::size_t& bad) {
    // Left in place, the mark would become part of the first line, and a key on that line could
    // not be found under its written name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t length = static_cast<int32_t>(bytes.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        // Moves i past one character, or past one ill-formed sequence with c negative. The bytes
        // 41 FF 42 give A, U+FFFD, B and add 1 to bad.
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            out += "\xEF\xBF\xBD";
            ++bad;
        } else {
            out.append(bytes.data() + start, static_cast<std::size_t>(i - start));
        }
    }
    return out;
}

}  // namespace

ResourseBundle::ResourseBundle(std::string_view bytes) {
    readFile(decodeUtf8(bytes, badSequences_));
}

std::shared_ptr<ResourseBundle> ResourseBundle::getBundle(std::string_view bytes) {
    return std::make_shared<ResourseBundle>(bytes);
}

std::optional<std::string> ResourseBundle::getString(const std::string& label) const {
    auto it = texts_.find(label);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> ResourseBundle::keys() const {
    std::vector<std::string> out;
    out.reserve(texts_.size());
    for (const auto& entry : texts_) out.push_back(entry.first);
    return out;
}

bool ResourseBundle::isEmpty(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v') return false;
    return true;
}

void ResourseBundle::readFile(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The blank test comes first because front() must not be called on an empty line.
        if (isEmpty(line) || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::string key, value;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            ++linesWithoutKey_;
            value.assign(line);
        } else {
            // The first "=" splits the line, so A=B=C stores the text B=C under A.
            key.assign(line.substr(0, eq));
            value.assign(line.substr(eq + 1));
        }
        for (std::size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
            value.replace(at, 2, "\n");
        // With CRLF line ends the carriage return is still at the end of the value here.
        const std::size_t cr = value.find('\r');
        if (cr != std::string::npos) value.erase(cr, 1);
        texts_.insert_or_assign(std::move(key), std::move(value));
        if (end == text.size()) break;
    }
}

}  // namespace td
