#pragma once

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "td/parser/IProfileAccess.h"

namespace td::parser::testing {

// A profile whose owned upgrades the test chooses; it records the start locations opened.
class FakeProfile : public IProfileAccess {
public:
    bool hasUpgrade(uint32_t id) const override { return owned.count(id) != 0; }
    void unlockStartLoc(uint32_t id) override { unlocked.push_back(id); }

    std::set<uint32_t> owned;
    std::vector<uint32_t> unlocked;
};

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/td_parser/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its first occurrence of `from` replaced; the fixture must contain it.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at == std::string::npos) return "<missing text: " + from + ">";
    return text.replace(at, from.size(), to);
}

}  // namespace td::parser::testing
