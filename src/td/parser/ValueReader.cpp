#include "td/parser/ValueReader.h"

#include <unordered_set>

#include "td/parser/ConfigNumber.h"

namespace td::parser {

ValueReader::Text ValueReader::property(pugi::xml_node element, const char* name) {
    pugi::xml_node child = element.child(name);
    if (!child) return std::nullopt;
    return std::string_view(child.attribute("value").value());
}

ValueReader::Text ValueReader::attribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attr = element.attribute(name);
    if (!attr) return std::nullopt;
    return std::string_view(attr.value());
}

bool ValueReader::toBool(const Text& text) { return text && *text == "true"; }

uint32_t ValueReader::toUint(const Text& text) { return ConfigNumber::toUint(toReal(text)); }

int32_t ValueReader::toInt(const Text& text) { return ConfigNumber::toInt(toReal(text)); }

double ValueReader::toReal(const Text& text) { return text ? ConfigNumber::parse(*text) : 0.0; }

std::optional<std::vector<double>> ValueReader::toRealList(const Text& text) {
    if (isAbsent(text)) return std::nullopt;
    std::vector<double> list;
    std::string_view rest = *text;
    while (true) {
        size_t comma = rest.find(',');
        list.push_back(ConfigNumber::parse(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

std::optional<std::vector<uint32_t>> ValueReader::toUintList(const Text& text) {
    auto reals = toRealList(text);
    if (!reals) return std::nullopt;
    std::vector<uint32_t> list;
    list.reserve(reals->size());
    for (double value : *reals) list.push_back(ConfigNumber::toUint(value));
    return list;
}

std::optional<std::vector<uint32_t>> ValueReader::toUintSet(const Text& text) {
    auto all = toUintList(text);
    if (!all) return std::nullopt;
    std::vector<uint32_t> set;
    std::unordered_set<uint32_t> seen;
    for (uint32_t value : *all) {
        if (seen.insert(value).second) set.push_back(value);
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
