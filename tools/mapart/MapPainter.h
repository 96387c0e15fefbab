// Draws the battle map picture of one map source: the isometric cell grid with the ground of
// the map's theme, the roads, the cells where towers, silver mines and road spells can go, the
// decoration of busy cells and the base's courtyard.
#pragma once

#include <cairo.h>

#include "MapSource.h"
#include "Theme.h"

namespace mapart {

constexpr int kFieldWidth = 768;
constexpr int kFieldHeight = 1280;

// Paints the 768 by 1280 field into `cr`, whose origin is the field's top-left corner.
void paintMap(cairo_t* cr, const mapsrc::MapSource& source, const Theme& theme);

}  // namespace mapart
