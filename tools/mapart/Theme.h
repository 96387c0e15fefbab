// Colours and decoration styles of the battle map themes.
#pragma once

#include <string>

namespace mapart {

struct Rgb {
    double r, g, b;
};

// Parses "#RRGGBB".
Rgb hex(const char* s);
Rgb mixRgb(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double f);  // f < 1 darker, f > 1 lighter

enum class TreeKind { Round, Pine, SnowPine, Palm, Willow, Dead };

struct Theme {
    Rgb ground;      // busy ground between things
    Rgb groundDark;  // patches on it
    Rgb build;       // cells where towers may stand
    Rgb buildEdge;   // their outline
    Rgb road;        // road where rocks and mine fields may be set
    Rgb roadEdge;
    Rgb pebble;
    Rgb lane;  // road where nothing may be set
    Rgb ore;   // silver-mine ground: golden, as the tutorial calls it
    Rgb oreGlint;
    Rgb plaza;  // the base's courtyard
    Rgb plazaEdge;
    Rgb water;
    Rgb waterLight;
    Rgb shore;
    Rgb rock;
    Rgb rockLight;
    Rgb trunk;
    Rgb leaves[3];
    TreeKind tree;
    bool lava = false;  // the "water" of the land glows
};

// The theme of a map source's "theme" word; throws std::invalid_argument for an unknown one.
const Theme& themeNamed(const std::string& name);

}  // namespace mapart
