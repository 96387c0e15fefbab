/*
 * Supplies the pictures, music names and path dots of the campaign locations. Dots are worked out
 * as plain points first and turned into images last. Locations 0 to 6 read their points from a
 * fixed table, while 7 and 8 compute them as Bezier arcs between the flag points of the
 * configuration; other ids have none. Both ways go from the highest path down and leave out paths
 * that the number of flags doesn't reach yet.
 */
#include "td/menu2/campaign/LocationUtils.h"

#include <cmath>

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::campaign {

namespace {

using Path = std::vector<LocationUtils::Point>;
using Paths = std::vector<Path>;  // paths 1 to 4

// The dots of locations 0 to 6, placed on their pictures' roads.
const std::vector<Paths>& handPlaced() {
    // Indexed by location, then by path number minus one: the first row leads to the second flag.
    // Each location needs all four rows, because getPointPlaces() indexes them without a check.
    // The table is built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Paths> table = {
        // location 0
        {{
            {{184, 460}, {206, 458}, {228, 451}, {247, 439}, {261, 421}},
            {{233, 358}, {208, 360}, {184, 353}, {164, 336}, {154, 312}},
            {{191, 270}, {213, 280}, {237, 284}, {262, 281}, {285, 273}, {307, 258}},
            {{355, 180}, {357, 155}, {345, 133}, {325, 118}, {299, 112}},
        }},
        // location 1
        {{
            {{282, 433}, {275, 426}, {267, 418}, {258, 411}, {250, 405}, {241, 398}},
            {{174, 348}, {166, 338}, {159, 328}},
            {{179, 262},
             {186, 254},
             {193, 245},
             {199, 237},
             {205, 228},
             {211, 219},
             {217, 210},
             {222, 201},
             {227, 192}},
            {{198, 132}, {185, 127}, {172, 122}, {160, 116}, {147, 109}},
        }},
        // location 2
        {{
            {{260, 427}, {256, 419}, {251, 411}, {246, 404}, {241, 396}, {236, 389}, {230, 382}},
            {{210, 312}, {215, 303}, {221, 294}, {227, 285}},
            {{298, 233},
             {310, 225},
             {322, 217},
             {334, 209},
             {345, 201},
             {356, 192},
             {367, 183},
             {377, 173},
             {388, 164},
             {398, 153}},
            {{386, 109}, {370, 105}, {354, 100}},
        }},
        // location 3
        {{
            {{240, 447}, {250, 440}, {260, 433}, {269, 425}, {278, 417}, {287, 409}, {296, 401}},
            {{306, 333}, {300, 325}, {295, 316}, {290, 307}},
            {{230, 246}, {215, 239}, {200, 233}, {185, 227}, {170, 222}, {154, 218}},
            {{121, 171}, {126, 163}, {132, 155}, {137, 147}, {144, 139}},
        }},
        // location 4
        {{
            {{322, 458}, {335, 453}, {349, 448}, {362, 442}, {375, 435}, {388, 428}},
            {{406, 370}, {400, 361}, {394, 353}, {389, 343}},
            {{323, 291}, {306, 287}, {289, 283}, {273, 280}, {256, 279}},
            {{156, 264}, {143, 258}, {131, 252}, {119, 246}},
        }},
        // location 5
        {{
            {{156, 438}, {147, 430}, {138, 424}, {129, 417}, {119, 411}},
            {{75, 355}, {76, 345}, {78, 336}, {79, 327}},
            {{101, 259}, {103, 250}, {104, 242}, {106, 233}, {107, 224}},
            {{146, 160}, {158, 153}, {170, 147}, {183, 142}},
        }},
        // location 6
        {{
            {{243, 435}, {234, 427}, {225, 420}, {216, 412}, {207, 406}, {198, 399}},
            {{159, 341}, {161, 331}, {165, 322}, {168, 313}},
            {{235, 275}, {249, 271}, {263, 266}, {277, 261}},
            {{362, 206}, {372, 199}, {383, 193}, {393, 187}, {404, 182}},
        }},

    };
    return table;
}

// One Bezier path of locations 7 and 8: its flags, bulge, dot count and free ends.
struct Arc {
    // from and to are level ids, and the dots run in that direction. The ends s and e are shares
    // of the curve's parameter, which goes from 0 to 1, not lengths in units.
    std::uint32_t path, from, to;
    float h;
    std::uint32_t n;
    float s, e;
};

const std::vector<Arc>& arcsOf(std::uint32_t id) {
    // Highest path first, since the dots are returned in this order. Path 1 runs from flag 1 back
    // to flag 0, which turns the chord's normal round: its positive h bulges to the opposite side
    // from a path drawn 0 to 1, and s is the free share at flag 1.
    static const std::vector<Arc> earth = {
        {4, 3, 4, 150, 8, 0.075f, 0.075f},
        {3, 2, 3, 100, 6, 0.15f, 0.15f},
        {2, 1, 2, 75, 4, 0.225f, 0.1f},
        {1, 1, 0, 75, 3, 0.1f, 0.15f},
    };
    static const std::vector<Arc> america = {
        {4, 3, 4, 95, 6, 0.1f, 0.2f},
        {3, 2, 3, 100, 5, 0.225f, 0.15f},
        {2, 1, 2, 70, 3, 0.35f, 0.15f},
        {1, 0, 1, 75, 4, 0.15f, 0.15f},
    };
    // Static like the two lists above, because the function returns a reference.
    static const std::vector<Arc> none;
    return id == 7 ? earth : id == 8 ? america : none;
}

std::vector<std::shared_ptr<platform::Image>> images(const std::vector<LocationUtils::Point>& places) {
    std::vector<std::shared_ptr<platform::Image>> out;
    out.reserve(places.size());
    for (const auto& p : places)
        out.push_back(Resources::getPlacedImage(Resources::COMMON_UI, "point", p.x, p.y));
    return out;
}

}  // namespace

std::string LocationUtils::landscape(std::uint32_t id, std::uint32_t mapId) {
    // The map id matters only for location 7, whose maps differ in landscape: map 39 there gives
    // "desert", so getIdle() returns "desertIdle". An id without a case falls back to "green".
    switch (id) {
        case 1:
        case 4:
            return "desert";
        case 2:
        case 6:
            return "ice";
        case 7:
            if (mapId == 36) return "ice";
            if (mapId == 39 || mapId == 41) return "desert";
            return "green";
        default:
            return "green";
    }
}

std::string LocationUtils::getAction(std::uint32_t id, std::uint32_t mapId) {
    return landscape(id, mapId) + "Action";
}

std::string LocationUtils::getIdle(std::uint32_t id, std::uint32_t mapId) {
    return landscape(id, mapId) + "Idle";
}

std::shared_ptr<platform::Image> LocationUtils::getLocation(std::uint32_t id) {
    return Resources::getImage(Resources::MAP, utils::TextUtils::leadingZero(id));
}

// Samples a quadratic Bezier curve whose control point lies h units off the middle of the chord;
// the curve itself swings out only half as far. From (0, 0) to (100, 0) with h = 50, n = 2 and s =
// e = 0.1, the control point is (50, 50), step is 0.4, t takes 0.3 and 0.7, and the dots fall on
// (30, 21) and (70, 21).
std::vector<LocationUtils::Point> LocationUtils::arc(Point p0, Point p2, float h, std::uint32_t n, float s,
                                                     float e) {
    std::vector<Point> out;
    if (n == 0) return out;
    const float dx = p2.x - p0.x, dy = p2.y - p0.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    Point p1{(p0.x + p2.x) / 2.f, (p0.y + p2.y) / 2.f};
    // Coinciding ends have no normal; the control point then stays at the middle, and the division
    // by zero is avoided.
    if (d > 0) {
        p1.x += h * (p0.y - p2.y) / d;
        p1.y += h * (p2.x - p0.x) / d;
    }
    // The part left between s and e is split into n equal shares with a dot in the middle of each,
    // so a further half step stays free at both ends. The early return above keeps n = 0 out of
    // this division.
    const float step = (1.f - s - e) / static_cast<float>(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const float t = s + step / 2.f + static_cast<float>(k) * step;
        const float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y});
    }
    return out;
}

std::vector<LocationUtils::Point> LocationUtils::bezierPlaces(std::uint32_t id, std::uint32_t levels) {
    std::vector<Point> out;
    const auto& locations = parser::ConfigParser::getInstance().getLocations();
    if (id >= locations.size()) return out;
    const auto& loc = locations[id];
    // Searches by level id, as the position in the list need not match it, and adds 38 to both
    // coordinates of the flag point, so paths don't start at the flag button's own position.
    // Without such a level, p is left as it was.
    auto flagOf = [&](std::uint32_t level, Point& p) {
        for (const auto& l : loc->getLevels())
            if (l->getId() == level) {
                p = {static_cast<float>(l->getFlag().getX()) + 38.f,
                     static_cast<float>(l->getFlag().getY()) + 38.f};
                return true;
            }
        return false;
    };
    for (const auto& a : arcsOf(id)) {
        // Path k needs k + 1 flags. With three flags on location 7, paths 4 and 3 are skipped and
        // paths 2 and 1 give 4 + 3 = 7 dots.
        if (a.path + 1 > levels) continue;
        Point p0, p2;
        // A level missing from the configuration costs only the paths that touch it.
        if (!flagOf(a.from, p0) || !flagOf(a.to, p2)) continue;
        for (const auto& p : arc(p0, p2, a.h, a.n, a.s, a.e))
            out.push_back({std::trunc(p.x), std::trunc(p.y)});
    }
    return out;
}

std::vector<LocationUtils::Point> LocationUtils::getPointPlaces(std::uint32_t id, std::uint32_t levels) {
    if (id == 7 || id == 8) return bezierPlaces(id, levels);
    std::vector<Point> out;
    const auto& table = handPlaced();
    if (id >= table.size()) return out;
    // Here path counts flags, so its row is path - 2: three flags read row 1, then row 0. The cap
    // of 5 keeps the index within the four rows, and stopping at 2 means that no flags or a single
    // one give no dots.
    for (std::uint32_t path = std::min<std::uint32_t>(levels, 5); path >= 2; --path)
        for (const auto& p : table[id][path - 2]) out.push_back(p);
    return out;
}

std::vector<std::shared_ptr<platform::Image>> LocationUtils::getPoints(std::uint32_t id,
                                                                       std::uint32_t levels) {
    return images(getPointPlaces(id, levels));
}

std::vector<std::shared_ptr<platform::Image>> LocationUtils::getBezierPoints(std::uint32_t id,
                                                                             std::uint32_t levels) {
    // Unlike getPoints(), this never turns to the table: locations 0 to 6 get an empty list.
    if (id != 7 && id != 8) return {};
    return images(bezierPlaces(id, levels));
}

}  // namespace td::menu2::campaign
