#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
}

namespace td::menu2::campaign {

// The campaign locations: their pictures, the dotted paths between their level flags and
// the music of each location.
class LocationUtils {
public:
    static constexpr std::uint32_t STEPPE = 0, AUTUMN = 1, SNOW = 2, SWAMP = 3, DESERT = 4, DEADLAND = 5,
                                   MOUNTAINS = 6, EARTH = 7, NORTH_AMERICA = 8;
    static constexpr const char* STEPPE_IDLE = "greenIdle";
    static constexpr const char* STEPPE_ACTION = "greenAction";
    static constexpr const char* DESERT_IDLE = "desertIdle";
    static constexpr const char* DESERT_ACTION = "desertAction";
    static constexpr const char* ICE_IDLE = "iceIdle";
    static constexpr const char* ICE_ACTION = "iceAction";

    struct Point {
        float x = 0, y = 0;
    };

    static std::string getAction(std::uint32_t id, std::uint32_t mapId);
    static std::string getIdle(std::uint32_t id, std::uint32_t mapId);
    // A new image of the location's picture ("00", "01" ... of the "map" atlas).
    static std::shared_ptr<platform::Image> getLocation(std::uint32_t id);
    // The dots shown with `levels` flags on location `id`, the path to the highest flag first.
    static std::vector<std::shared_ptr<platform::Image>> getPoints(std::uint32_t id, std::uint32_t levels);
    static std::vector<std::shared_ptr<platform::Image>> getBezierPoints(std::uint32_t id,
                                                                         std::uint32_t levels);
    // Where those dots lie (their top-left corners, cut to whole units).
    static std::vector<Point> getPointPlaces(std::uint32_t id, std::uint32_t levels);
    // The dots of one arc: n dots between p0 and p2 bulging h units along the chord's normal,
    // the shares s and e of the arc left free at its start and end.
    static std::vector<Point> arc(Point p0, Point p2, float h, std::uint32_t n, float s, float e);

private:
    // "green", "desert" or "ice".
    static std::string landscape(std::uint32_t id, std::uint32_t mapId);
    static std::vector<Point> bezierPlaces(std::uint32_t id, std::uint32_t levels);
};

}  // namespace td::menu2::campaign
