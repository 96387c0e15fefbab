/*
 * Sends each picture to the family that draws its atlas; an atlas not named here goes to the mobs.
 * When the family reports that it does not know the name, a placeholder tile is drawn instead.
 */
#include "Draw.h"

#include <cmath>

#include "Paint.h"

namespace artgen {

void drawPlaceholder(cairo_t* cr, const Frame& f) {
    // The seed comes from the picture's name, not the frame's, so a whole sequence shares one tile
    // colour and only the dot below moves.
    Rng rng(hashName(f.pic.name.c_str()));
    Color c = mix(pal::steel, hex(uint32_t(rng.next() * 0xFFFFFF)), 0.5);
    double inset = std::min(f.w, f.h) * 0.08 + 1;
    roundRect(cr, inset, inset, f.w - 2 * inset, f.h - 2 * inset, std::min(f.w, f.h) * 0.2);
    fillVertical(cr, inset, f.h - inset, lighter(c, 0.2), darker(c, 0.2),
                 std::max(1.0, std::min(f.w, f.h) / 24));
    if (f.count > 1) {
        double a = f.t() * 2 * M_PI;
        double r = std::min(f.w, f.h) * 0.25;
        ellipse(cr, f.w / 2 + r * std::cos(a), f.h / 2 + r * std::sin(a), r * 0.35, r * 0.35);
        fillOutline(cr, pal::cream, 1);
    }
}

void drawPicture(cairo_t* cr, const Frame& f) {
    bool handled = false;
    const std::string& a = f.pic.atlas;
    if (a == "commonUi" || a == "gameUi") {
        handled = drawUi(cr, f);
    } else if (a == "commonUi2") {
        handled = drawPortrait(cr, f);
    } else if (a == "towers" || a == "towers2") {
        handled = drawTowers(cr, f);
    } else if (a == "pack1") {
        handled = drawBattle(cr, f);
    } else if (a == "map") {
        handled = drawLocation(cr, f);
    } else {
        handled = drawMobs(cr, f);
    }
    if (!handled) drawPlaceholder(cr, f);
}

}  // namespace artgen
