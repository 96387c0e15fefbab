// Drawing helpers on cairo shared by every picture: the palette, paths, shading in the
// house style (flat tones, light from the upper left, dark outline) and isometric solids.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace artgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color hex(uint32_t rgb, double alpha = 1.0);
Color mix(Color a, Color b, double t);
Color lighter(Color c, double amount);  // towards white
Color darker(Color c, double amount);   // towards black
Color alpha(Color c, double a);

namespace pal {
inline const Color outline = {0.09, 0.10, 0.16, 1};
inline const Color steel = {0.56, 0.62, 0.69, 1};
inline const Color steelDark = {0.30, 0.35, 0.42, 1};
inline const Color iron = {0.23, 0.26, 0.31, 1};
inline const Color brass = {0.85, 0.66, 0.28, 1};
inline const Color gold = {0.98, 0.78, 0.20, 1};
inline const Color silver = {0.80, 0.84, 0.88, 1};
inline const Color ruby = {0.88, 0.13, 0.30, 1};
inline const Color green = {0.36, 0.72, 0.22, 1};
inline const Color orange = {0.94, 0.55, 0.16, 1};
inline const Color red = {0.85, 0.24, 0.20, 1};
inline const Color cyan = {0.30, 0.79, 0.94, 1};
inline const Color ice = {0.72, 0.92, 1.00, 1};
inline const Color violet = {0.58, 0.34, 0.90, 1};
inline const Color magenta = {0.86, 0.30, 0.76, 1};
inline const Color teal = {0.20, 0.74, 0.66, 1};
inline const Color navy = {0.14, 0.19, 0.30, 1};
inline const Color panel = {0.20, 0.27, 0.40, 1};
inline const Color cream = {0.97, 0.93, 0.80, 1};
inline const Color white = {1, 1, 1, 1};
inline const Color black = {0, 0, 0, 1};
inline const Color shadow = {0, 0, 0, 0.28};
inline const Color grass = {0.42, 0.66, 0.27, 1};
inline const Color sand = {0.86, 0.72, 0.45, 1};
inline const Color snow = {0.88, 0.93, 0.98, 1};
inline const Color rockGrey = {0.52, 0.50, 0.48, 1};
inline const Color wood = {0.55, 0.36, 0.20, 1};
inline const Color fire = {1.00, 0.62, 0.12, 1};
inline const Color flash = {1.00, 0.93, 0.55, 1};
}  // namespace pal

struct Pt {
    double x, y;
};

void setColor(cairo_t* cr, Color c);
// Fills the current path and strokes it with the outline colour (width 0: no outline).
void fillOutline(cairo_t* cr, Color fill, double lineWidth = 2.0, Color line = pal::outline);
// Fills the current path with a vertical gradient from top to bottom colour.
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, double lineWidth = 2.0,
                  Color line = pal::outline);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer, double lineWidth = 0.0,
                Color line = pal::outline);

// Strokes the current path in colour c, width w, over a dark outline `outline` wider on
// each side.
void strokeOutlined(cairo_t* cr, double w, Color c, double outline = 1.5);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A soft round glow: alpha falls from the centre to nothing at r.
void glow(cairo_t* cr, double cx, double cy, double r, Color c);
// The shadow every standing object casts on the ground: a flat ellipse.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.3);

// Isometric solids standing on the ground point (cx, cy): the footprint is a 2:1 diamond
// halfW wide to each side; faces are shaded from the base colour (top light, left mid,
// right dark).
void isoBox(cairo_t* cr, double cx, double cy, double halfW, double height, Color base,
            double lineWidth = 1.5);
void isoCylinder(cairo_t* cr, double cx, double cy, double rx, double height, Color base,
                 double lineWidth = 1.5);
void isoDiamond(cairo_t* cr, double cx, double cy, double halfW);  // path only

// A hexagonal gem seen from the front, centred at (cx, cy).
void gem(cairo_t* cr, double cx, double cy, double w, double h, Color c);
// A standing crystal of six facets, centred at (cx, cy).
void crystal(cairo_t* cr, double cx, double cy, double w, double h, Color c);
// A coin seen at a slant; turn in [0,1) spins it about its vertical axis.
void coin(cairo_t* cr, double cx, double cy, double r, Color c, double turn);

// Greys the whole surface (saturation to zero, a little darker): the disabled variant.
void greyOut(cairo_surface_t* s);
// Darkens and shifts the surface by one pixel: the pressed variant of a button.
void pressDown(cairo_surface_t* s);

// A small deterministic random source for the generator (never seeded from the clock).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next();  // uniform on [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint64_t state_;
};

uint64_t hashName(const char* s);

}  // namespace artgen
