// Where the game puts each enemy kind's pictures around the mob's position, its foot point on
// the road (the mob table's picture offset, health bar and target point). The generator draws
// every kind around these points; the picture tests and the battle scene read them too.
#pragma once

#include <map>
#include <string>

namespace artgen {

// The top-left corner of the kind's frames, the health bar's left end, top and width, and the
// target point that shots home on, all from the mob's position.
struct MobPlacing {
    double ox, oy;
    double barX, barY, barW;
    double tx, ty;
};

inline const std::map<std::string, MobPlacing>& mobPlacings() {
    static const std::map<std::string, MobPlacing> all = {
        {"m01", {-84, -44, -30, -27, 25, -17, -5}},     {"m02", {-56, -45, -36, -29, 30, -20, -5}},
        {"m03", {-112, -140, -23, -43, 25, -11, -21}},  {"m04", {-112, -88, -31, -36, 34, -12, -7}},
        {"m05", {-101, -96, -48, -64, 60, -16, -21}},   {"m06", {-112, -88, -60, -74, 35, -40, -14}},
        {"m07", {-162, -125, -66, -122, 90, -20, -39}}, {"m08", {-97, -85, -42, -74, 48, -15, -13}},
        {"m09", {-40, -20, -23, -20, 25, -12, 1}},      {"m10", {-111, -82, -40, -66, 46, -20, -15}},
        {"m11", {-89, -87, -27, -53, 40, -6, -18}},     {"m12", {-132, -80, -51, -77, 70, -16, -21}},
        {"m13", {-94, -80, -44, -32, 50, -18, 0}},      {"m14", {-111, -82, -40, -66, 46, -20, -15}},
        {"m15", {-124, -168, -60, -117, 92, -19, 5}},   {"s01", {-81, -86, -36, -40, 35, -20, -7}},
        {"s02", {-84, -97, -32, -47, 35, -16, -11}},    {"s03", {-104, -79, -38, -39, 40, -18, 2}},
        {"s04", {-79, -53, -30, -33, 40, -11, 5}},      {"s05", {-79, -51, -38, -39, 40, -23, -7}},
        {"s06", {-81, -64, -32, -39, 40, -13, -4}},     {"s07", {-45, -31, -20, -26, 20, -10, -3}},
        {"s08", {-157, -164, -60, -126, 90, -12, -44}}, {"s09", {-60, -70, -40, -69, 42, -18, -16}},
        {"s10", {-45, -31, -20, -26, 20, -10, -3}}};
    return all;
}

inline const MobPlacing* mobPlacing(const std::string& kind) {
    auto it = mobPlacings().find(kind);
    return it == mobPlacings().end() ? nullptr : &it->second;
}

}  // namespace artgen
