/*
 * Turns a handful of base colours per map theme into the complete palette the painter draws with.
 * A lookup by name reaches a table that is built once, on first use, and each entry comes from a
 * builder that parses the hex strings and derives edges, patches and highlights from them by
 * darkening or lightening. Callers get a reference into that table, so nothing is copied and it
 * stays valid until static objects are destroyed at exit.
 */
#include "Theme.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace mapart {

// Skips the first character unchecked, then splits the number into channels scaled to 0..1:
// "#FFE27A" gives 255, 226 and 122, so about 1.0, 0.886 and 0.478.
Rgb hex(const char* s) {
    const unsigned long v = std::strtoul(s + 1, nullptr, 16);
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

Rgb mixRgb(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The two directions work differently: up to 1 the channels are multiplied, above 1 the colour
// moves towards white by f - 1. So 1.18 goes 18% of the way to white, which keeps channels within
// 1, and 2 or more gives pure white.
Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    const double t = std::min(1.0, f - 1.0);
    return mixRgb(c, {1, 1, 1}, t);
}

namespace {

// Derived colours read fields set earlier in the body, so each base colour must be assigned before
// its shades.
Theme make(const char* ground, const char* build, const char* road, const char* lane, const char* ore,
           const char* plaza, const char* water, const char* rock, const char* trunk, const char* leaf0,
           const char* leaf1, const char* leaf2, TreeKind tree, bool lava = false) {
    Theme t{};
    t.ground = hex(ground);
    t.groundDark = shade(t.ground, 0.92);
    t.build = hex(build);
    t.buildEdge = shade(t.build, 1.18);
    t.road = hex(road);
    t.roadEdge = shade(t.road, 0.72);
    t.pebble = shade(t.road, 0.86);
    t.lane = hex(lane);
    t.ore = hex(ore);
    t.oreGlint = hex("#FFE27A");  // gold nuggets glint on every land
    t.plaza = hex(plaza);
    t.plazaEdge = shade(t.plaza, 0.7);
    t.water = hex(water);
    t.waterLight = shade(t.water, lava ? 1.45 : 1.3);
    // A lava shore is a fixed dark brown; elsewhere it is the ground moved 12% towards white.
    t.shore = lava ? hex("#3A2A24") : shade(t.ground, 1.12);
    t.rock = hex(rock);
    t.rockLight = shade(t.rock, 1.25);
    t.trunk = hex(trunk);
    t.leaves[0] = hex(leaf0);
    t.leaves[1] = hex(leaf1);
    t.leaves[2] = hex(leaf2);
    t.tree = tree;
    t.lava = lava;
    return t;
}

const std::map<std::string, Theme>& themes() {
    static const std::map<std::string, Theme> all = {
        {"steppe", make("#86A94E", "#9CBE5E", "#C8A46A", "#B08E5C", "#D4A234", "#B9B2A3", "#4E9FC9",
                        "#8E8A82", "#7A5533", "#4E8A3A", "#62A047", "#3F7430", TreeKind::Round)},
        {"autumn", make("#A39A52", "#B8AE62", "#A87A4E", "#8F6844", "#C99A30", "#B4AC9C", "#4B8FB3",
                        "#8B8579", "#6B4A2E", "#D9822B", "#C2452D", "#E6B23A", TreeKind::Round)},
        {"snow", make("#D2DEE9", "#EEF4F8", "#A3978C", "#8E8378", "#CFA844", "#C6CCD3", "#8CC9E2", "#8C98A6",
                      "#5E4A3A", "#2F5D4A", "#3A6E57", "#264C3C", TreeKind::SnowPine)},
        {"desert", make("#DDBB7C", "#EACB8E", "#BF955A", "#A98050", "#B8861E", "#CDB89A", "#3FA9B5",
                        "#C07E4E", "#8A6238", "#5E9A3E", "#78B04C", "#4A7F30", TreeKind::Palm)},
        {"mountains", make("#869870", "#98AE74", "#C2A37A", "#A88D6A", "#C89E36", "#ABA597", "#5A93B0",
                           "#7C7F84", "#5C4431", "#3F6B45", "#4F7E52", "#345A3A", TreeKind::Pine)},
        {"swamp", make("#6F7E4B", "#8FA45E", "#8E7050", "#7A5F44", "#BE9A32", "#9E9883", "#4E6E5D", "#6E6F66",
                       "#4F3D2A", "#4B6B33", "#5D7F3C", "#3C5628", TreeKind::Willow)},
        {"deadland", make("#5A4C44", "#7A5F50", "#A39D96", "#8C867F", "#BE9430", "#8F8478", "#D2561E",
                          "#4D4642", "#4A3A30", "#5B4E44", "#6A5B4F", "#4C4038", TreeKind::Dead, true)},
    };
    return all;
}

}  // namespace

// The match is exact and case-sensitive, with no default theme to fall back on.
const Theme& themeNamed(const std::string& name) {
    const auto it = themes().find(name);
    if (it == themes().end()) throw std::invalid_argument("unknown map theme \"" + name + "\"");
    return it->second;
}

}  // namespace mapart
