#include "td/parser/ValueReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>

#include "td/parser/ConfigNumber.h"

namespace td::parser {

ValueReader::Text ValueReader::property(pugi::xml_node element, const char* name) {
    // The same search as xml_node::child, comparing the first letter before the whole name.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        const char* n = child.name();
        if (n[0] == name[0] && std::strcmp(n, name) == 0 && child.type() == pugi::node_element) {
            return std::string_view(child.attribute("value").value());
        }
    }
    return std::nullopt;
}

ValueReader::Text ValueReader::attribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attr = element.attribute(name);
    if (!attr) return std::nullopt;
    return std::string_view(attr.value());
}

bool ValueReader::toBool(const Text& text) {
    return text && *text == "true";
}

uint32_t ValueReader::toUint(const Text& text) {
    return ConfigNumber::toUint(toReal(text));
}

int32_t ValueReader::toInt(const Text& text) {
    return ConfigNumber::toInt(toReal(text));
}

double ValueReader::toReal(const Text& text) {
    return text ? ConfigNumber::parse(*text) : 0.0;
}

namespace {

// Calls read(piece) for every piece of the text between commas.
template <typename T, typename Read>
std::vector<T> splitList(std::string_view text, Read read) {
    std::vector<T> list;
    list.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    while (true) {
        size_t comma = text.find(',');
        list.push_back(read(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return list;
}

}  // namespace

std::optional<std::vector<double>> ValueReader::toRealList(const Text& text) {
    if (isAbsent(text)) return std::nullopt;
    return splitList<double>(*text, [](std::string_view piece) { return ConfigNumber::parse(piece); });
}

namespace {

// The plain digits at the front of eight bytes of text (its first byte lowest): how many there
// are, up to eight, and in `value` the number they make. Eight bytes are looked at together.
unsigned leadingDigits(uint64_t chunk, uint32_t& value) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    // A byte is a digit when its high half is 3 and its low half at most 9; a carry out of a
    // byte that is no digit only reaches the bytes after it, which do not count.
    const uint64_t other = ((chunk & (0xF0 * kOnes)) ^ (0x30 * kOnes)) |
                           (((chunk + 0x06 * kOnes) & (0xF0 * kOnes)) ^ (0x30 * kOnes));
    const unsigned count = other ? static_cast<unsigned>(std::countr_zero(other)) / 8 : 8;
    if (count == 0) {
        value = 0;
        return 0;
    }
    uint64_t digits = chunk - 0x30 * kOnes;
    if (count < 8) digits &= (uint64_t(1) << (8 * count)) - 1;
    // As eight digits with leading zeros, then pairs, fours and the whole made at once.
    digits <<= 8 * (8 - count);
    digits = digits * 10 + (digits >> 8);
    value = static_cast<uint32_t>(((digits & 0x000000FF000000FFull) * 0x000F424000000064ull +
                                   ((digits >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull) >>
                                  32);
    return count;
}

// Room for the pieces of a text being read (a text of n bytes has at most n + 1), so that the
// list itself is made once, at its size. The room kept for the thread holds the config's usual
// lists; a longer text gets room of its own for the one call.
uint32_t* roomFor(size_t bytes, std::vector<uint32_t>& ownRoom) {
    constexpr size_t kKept = size_t(1) << 14;
    if (bytes + 1 > kKept) {
        ownRoom.resize(bytes + 1);
        return ownRoom.data();
    }
    thread_local std::vector<uint32_t> room(kKept);
    return room.data();
}

}  // namespace

std::optional<std::vector<uint32_t>> ValueReader::toUintList(const Text& text) {
    if (isAbsent(text)) return std::nullopt;
    const char* p = text->data();
    const char* end = p + text->size();
    std::vector<uint32_t> ownRoom;
    uint32_t* const first = roomFor(text->size(), ownRoom);
    uint32_t* out = first;
    // Pieces of up to seven plain digits (cell numbers, counts, times) are read eight bytes at a
    // time; any other piece goes through the general number rules, which give the same for
    // plain digits.
    while (true) {
        const char* piece = p;
        uint64_t chunk = 0;
        if (end - p >= 8) {
            std::memcpy(&chunk, p, sizeof chunk);
        } else {
            char tail[sizeof chunk] = {};  // zero bytes are no digits
            std::memcpy(tail, p, static_cast<size_t>(end - p));
            std::memcpy(&chunk, tail, sizeof chunk);
        }
        uint32_t value = 0;
        const unsigned digits = leadingDigits(chunk, value);
        p += digits;
        if (digits == 0 || digits == 8 || (p != end && *p != ',')) {
            p = std::find(p, end, ',');
            value = ConfigNumber::toUint(
                ConfigNumber::parse(std::string_view(piece, static_cast<size_t>(p - piece))));
        }
        *out++ = value;
        if (p == end) break;
        ++p;
    }
    return std::vector<uint32_t>(first, out);
}

std::optional<std::vector<uint32_t>> ValueReader::toUintSet(const Text& text) {
    auto set = toUintList(text);
    if (!set) return std::nullopt;
    // Cell numbers are small: they are marked in a table stamped anew for every call (so it never
    // needs clearing); larger values go through a hash set. The kept values move up in place.
    constexpr uint32_t kTable = 1u << 16;
    static std::vector<uint32_t> stamps(kTable);
    static uint32_t stamp = 0;
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    std::unordered_set<uint32_t> large;
    size_t kept = 0;
    for (uint32_t value : *set) {
        if (value < kTable) {
            if (stamps[value] == stamp) continue;
            stamps[value] = stamp;
        } else if (!large.insert(value).second) {
            continue;
        }
        (*set)[kept++] = value;
    }
    set->resize(kept);
    return set;
}

std::optional<std::vector<std::pair<uint32_t, uint32_t>>> ValueReader::toPairs(const Text& text) {
    auto all = toUintList(text);
    if (!all || all->size() % 2 != 0) return std::nullopt;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (size_t i = 0; i < all->size(); i += 2) pairs.emplace_back((*all)[i], (*all)[i + 1]);
    return pairs;
}

}  // namespace td::parser
