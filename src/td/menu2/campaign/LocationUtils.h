#pragma once

#include <cstdint>
#include <string>

namespace td::menu2::campaign {

// The battle music of each location: one track while waves run, one between them.
class LocationUtils {
public:
    static std::string getAction(std::uint32_t id, std::uint32_t mapId);
    static std::string getIdle(std::uint32_t id, std::uint32_t mapId);

private:
    // "green", "desert" or "ice".
    static std::string landscape(std::uint32_t id, std::uint32_t mapId);
};

}  // namespace td::menu2::campaign
