#include "td/parser/ValueReader.h"

#include <algorithm>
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

std::optional<std::vector<uint32_t>> ValueReader::toUintList(const Text& text) {
    if (isAbsent(text)) return std::nullopt;
    // One pass over the text: pieces of plain digits (the usual case) are read on the way; any
    // other piece goes through the general number rules.
    std::vector<uint32_t> list;
    const char* p = text->data();
    const char* end = p + text->size();
    const char* piece = p;
    uint64_t value = 0;
    bool plain = true;
    for (;; ++p) {
        if (p == end || *p == ',') {
            size_t length = static_cast<size_t>(p - piece);
            if (plain && length > 0 && length <= 9) {
                list.push_back(static_cast<uint32_t>(value));
            } else {
                list.push_back(ConfigNumber::toUint(ConfigNumber::parse(std::string_view(piece, length))));
            }
            if (p == end) break;
            piece = p + 1;
            value = 0;
            plain = true;
            continue;
        }
        unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) {
            plain = false;
        } else {
            value = value * 10 + digit;
        }
    }
    return list;
}

std::optional<std::vector<uint32_t>> ValueReader::toUintSet(const Text& text) {
    auto all = toUintList(text);
    if (!all) return std::nullopt;
    std::vector<uint32_t> set;
    set.reserve(all->size());
    // Cell numbers are small: they are marked in a table stamped anew for every call (so it never
    // needs clearing); larger values go through a hash set.
    constexpr uint32_t kTable = 1u << 16;
    static std::vector<uint32_t> stamps(kTable);
    static uint32_t stamp = 0;
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    std::unordered_set<uint32_t> large;
    for (uint32_t value : *all) {
        if (value < kTable) {
            if (stamps[value] == stamp) continue;
            stamps[value] = stamp;
        } else if (!large.insert(value).second) {
            continue;
        }
        set.push_back(value);
    }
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
