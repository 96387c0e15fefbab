// Full-screen scenes: the story pictures shown while a level loads, the intro picture
// behind the menu and the game's name drawn as a title.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Draw.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

struct Sky {
    Color top, bottom, land, far;
};

const Sky kSkies[] = {
    {hex(0x2a4a7a), hex(0xe8a060), hex(0x6f9a3a), hex(0x4a6a5a)},  // dusk over the steppe
    {hex(0x1a2440), hex(0x6a4a8a), hex(0x4a5a3a), hex(0x2a3444)},  // night
    {hex(0x5a8ac0), hex(0xc8e0f0), hex(0xdce8f2), hex(0x9ab0c8)},  // snow
    {hex(0x3a2a2a), hex(0xc0502a), hex(0x4a3a32), hex(0x2a2220)},  // burning land
    {hex(0x4a7ab0), hex(0xf0d8a0), hex(0xd8b870), hex(0xb09060)},  // desert noon
    {hex(0x2a3a3a), hex(0x6a8a6a), hex(0x3a5a3a), hex(0x243a30)},  // swamp fog
};

void hills(cairo_t* cr, double w, double y, double amp, Color c, uint64_t seed) {
    Rng rng(seed);
    cairo_move_to(cr, 0, y);
    double x = 0;
    while (x < w) {
        double nx = x + rng.range(80, 180);
        cairo_curve_to(cr, x + (nx - x) * 0.3, y - amp * rng.range(0.4, 1.0), x + (nx - x) * 0.7,
                       y - amp * rng.range(0.4, 1.0), nx, y - amp * rng.range(0, 0.3));
        x = nx;
    }
    cairo_line_to(cr, w, 2000);
    cairo_line_to(cr, 0, 2000);
    cairo_close_path(cr);
    fillOutline(cr, c, 0);
}

void stars(cairo_t* cr, double w, double h, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 80; ++i) {
        ellipse(cr, rng.range(0, w), rng.range(0, h), rng.range(0.6, 1.8), rng.range(0.6, 1.8));
        fillOutline(cr, alpha(pal::white, rng.range(0.3, 0.9)), 0);
    }
}

// A fortress on the horizon: the base the player defends.
void fortress(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    Color wall = hex(0x8a8478);
    isoBox(cr, 0, 0, 120, 40, wall, 2);
    for (int i = -1; i <= 1; ++i) {
        isoCylinder(cr, i * 80, 10 - std::abs(i) * 20, 22, 90 - std::abs(i) * 20, lighter(wall, 0.05), 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, i * 80, 10 - std::abs(i) * 20 - 90 + std::abs(i) * 20, 24, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x3f6fa0), 2);
    }
    glow(cr, 0, -120, 60, alpha(pal::cyan, 0.5));
    crystal(cr, 0, -120, 30, 60, pal::cyan);
    cairo_restore(cr);
}

// Where the story screen writes each picture's captions, and in which colour: dark text gets
// a light comic panel behind it, light text a dark band.
struct CaptionBox {
    int picture, x, y, w, h;
    uint32_t colour;
};

const CaptionBox kCaptions[] = {
    {0, 0, 37, 768, 75, 0xF5EE34},     {0, 0, 111, 768, 90, 0xF5EE34},     {0, 0, 752, 768, 150, 0xF5EE34},
    {1, 179, 16, 225, 90, 0x00000F},   {1, 448, 77, 290, 70, 0x00000F},    {1, 33, 363, 350, 70, 0x00000F},
    {1, 370, 391, 330, 80, 0x00000F},  {1, 36, 665, 350, 90, 0x00000F},    {1, 419, 699, 300, 70, 0x00000F},
    {2, 88, 12, 360, 145, 0x00000F},   {2, 485, 59, 290, 100, 0x00000F},   {2, 67, 493, 260, 100, 0x00000F},
    {2, 388, 488, 340, 140, 0x00000F}, {3, 237, -3, 530, 130, 0x00000F},   {3, 344, 412, 426, 166, 0x00000F},
    {4, 5, -1, 758, 123, 0xFAE450},    {4, 276, 148, 429, 173, 0x00000F},  {4, 5, 830, 758, 102, 0xFAE450},
    {5, 20, 0, 728, 217, 0x00000F},    {6, 20, 0, 728, 217, 0x00000F},     {7, 39, 475, 315, 138, 0x00000F},
    {7, 396, 467, 330, 164, 0x00000F}, {8, 273, 15, 385, 114, 0x00000F},   {8, 49, 542, 445, 75, 0x00000F},
    {9, 16, 613, 384, 75, 0x00000F},   {9, 580, 629, 204, 90, 0x00000F},   {11, 20, 0, 728, 187, 0x00000F},
    {11, 20, 535, 728, 143, 0x00000F}, {12, 428, 40, 314, 114, 0x00000F},  {12, 10, 313, 505, 122, 0x00000F},
    {12, 26, 700, 346, 113, 0x00000F}, {13, 20, 0, 728, 217, 0x00000F},    {14, 20, 0, 728, 217, 0x00000F},
    {15, 5, 26, 758, 113, 0xFFC500},   {15, 5, 747, 758, 165, 0xFFC500},   {16, 5, 28, 758, 145, 0xFAE450},
    {16, 5, 713, 758, 190, 0xFAE450},  {18, 209, 480, 457, 178, 0x00000F}, {19, 0, 16, 768, 200, 0xFFBA00},
    {19, 17, 704, 600, 60, 0x670400},  {19, 0, 713, 768, 140, 0x00000F},   {19, 303, 831, 600, 60, 0x940200},
    {19, 0, 946, 768, 78, 0xFFC600},   {20, 461, 39, 284, 108, 0x00000F},  {20, 523, 186, 224, 80, 0x00000F},
    {20, 196, 135, 110, 40, 0xFFFFFF}, {21, 270, 466, 464, 167, 0x00000F}

};

void captionPanels(cairo_t* cr, int id, double w, double h) {
    for (const auto& c : kCaptions) {
        if (c.picture != id) continue;
        Color text = hex(c.colour);
        bool darkText = text.r * 0.3 + text.g * 0.59 + text.b * 0.11 < 0.5;
        // The plate stands a little out from its caption's box and 4 in from the picture's
        // edges; a box that reaches an edge takes its plate out past it, rounded corners and
        // all, so that the plate is never narrower than the box the caption fits itself to.
        const double bx1 = c.x + c.w, by1 = c.y + c.h;
        double x = c.x - 6 < 4 ? (c.x < 4 ? -20 : 4) : c.x - 6;
        double y = c.y - 4 < 4 ? (c.y < 4 ? -20 : 4) : c.y - 4;
        double x1 = bx1 + 6 > w - 4 ? (bx1 > w - 4 ? w + 20 : w - 4) : bx1 + 6;
        double y1 = by1 + 4 > h - 4 ? (by1 > h - 4 ? h + 20 : h - 4) : by1 + 4;
        if (darkText) {
            roundRect(cr, x + 4, y + 5, x1 - x, y1 - y, 14);
            setColor(cr, alpha(pal::black, 0.3));
            cairo_fill(cr);
            roundRect(cr, x, y, x1 - x, y1 - y, 14);
            fillVertical(cr, y, y1, hex(0xfffaf0), hex(0xf0e4c8), 3, hex(0x3a2a1a));
        } else {
            roundRect(cr, x, y, x1 - x, y1 - y, 16);
            fillVertical(cr, y, y1, alpha(hex(0x101828), 0.72), alpha(hex(0x101828), 0.5), 0);
        }
    }
}

const StoryScene kScenes[] = {
    {"steppe, the long night", "outpost, gun tower; wheeled, tracked and walking machines"},
    {"steppe grass at dusk", "gun and energy towers; machines, drifting spirit lights"},
    {"autumn woods", "gun tower, silver mine, village hut; tanks among the trees"},
    {"snowfields, winter", "freeze tower; the Pale Host of spirits"},
    {"steppe, sunny day", "outpost with its flag, towers; machine wrecks, rubies"},
    {"meadow, day", "gun tower against a machine, energy tower against a spirit"},
    {"meadow, day", "towers around a map object; silver and gold"},
    {"swamp in fog", "glowing pillars; swamp spirits and machines"},
    {"desert noon", "smoking factories; machines rolling out"},
    {"deadlands, ash", "dead trees; walker, wraiths"},
    {"woods at night", "energy towers; ghosts"},
    {"mountain pass", "outpost on the road; rocket tower; heavy machines"},
    {"mountain pass at dusk", "machines and spirits marching together to the homeland"},
    {"treasury, day", "outpost; gold turning into rubies"},
    {"homeland fields, summer", "outpost, village; the horde and the host together, bosses"},
    {"swamp, sunny", "broken pillars, towers; clean water"},
    {"homeland, evening", "outpost with banners, fireworks"},
    {"snowy woods at dawn", "freeze tower, rocket tower; machines"},
    {"autumn woods, quiet", "villagers with a chest of rubies and a pot of soup, hut"},
    {"newspaper: deadlands", "outpost photo, machine wrecks under ash"},
    {"snowfields", "commander shivering, freeze tower"},
    {"desert at dusk", "silent factories, mountains on the horizon"},
};

}  // namespace

const StoryScene& storyScene(int id) {
    return kScenes[size_t(std::clamp(id, 0, int(std::size(kScenes)) - 1))];
}

void drawStory(cairo_t* cr, int id, double w, double h) {
    const Sky& sky = kSkies[size_t(id) % std::size(kSkies)];
    Rng rng(5000 + uint64_t(id));
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h * 0.62, sky.top, sky.bottom, 0);
    if (id % 6 == 1 || id % 6 == 3) stars(cr, w, h * 0.5, 77 + uint64_t(id));
    // sun or moon
    double sx = rng.range(w * 0.2, w * 0.8), sy = rng.range(h * 0.12, h * 0.3);
    glow(cr, sx, sy, 120, alpha(lighter(sky.bottom, 0.5), 0.6));
    ellipse(cr, sx, sy, 40, 40);
    fillOutline(cr, alpha(lighter(sky.bottom, 0.6), 0.95), 0);
    hills(cr, w, h * 0.5, 90, sky.far, 90 + uint64_t(id));
    hills(cr, w, h * 0.6, 60, darker(sky.land, 0.2), 91 + uint64_t(id));
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    fillVertical(cr, h * 0.62, h, sky.land, darker(sky.land, 0.45), 0);
    // the scene: the base and its towers on one side, the enemies marching in from the other
    bool baseLeft = id % 2 == 0;
    auto side = [&](double t) { return baseLeft ? t : w - t; };
    if (id % 3 != 2) fortress(cr, side(w * 0.2), h * 0.63, 0.85);
    static const char* towers[] = {"gun", "magic", "freeze", "cannon", "rocket", "magic2", "magic3"};
    static const char* mobs[] = {"m01", "m04", "m05", "s01", "s02", "m07", "s05", "m12", "s08",
                                 "m13", "s03", "m03", "m10", "s06", "m06", "s09", "m15", "s04"};
    for (int i = 0; i < 2; ++i) {
        double tw = 200 - i * 20;
        double x = side(w * (0.12 + i * 0.2)) - tw / 2, y = h * (0.64 + i * 0.1);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        drawTowerPortrait(cr, towers[size_t(id + i * 3) % std::size(towers)], (id + i) % 3 == 0 ? 1 : 0, tw,
                          tw * 1.05);
        cairo_restore(cr);
    }
    int count = 3 + id % 3;
    for (int i = 0; i < count; ++i) {
        const char* m = mobs[size_t(id * 5 + i * 7) % std::size(mobs)];
        double sz = (i == 0 ? 280 : 190) - i * 10;
        double x = side(w * (0.55 + 0.1 * i) + rng.range(-20, 20));
        double y = h * (0.66 + 0.045 * i) + rng.range(-10, 10);
        y = std::min(y, h - sz * 0.75);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        if (!baseLeft) cairo_scale(cr, -1, 1);  // the enemies face the base
        cairo_scale(cr, -1, 1);
        cairo_translate(cr, -sz / 2, 0);
        drawMobPortrait(cr, m, sz, sz);
        cairo_restore(cr);
    }
    // a soft vignette so that captions read on any part of the picture
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    captionPanels(cr, id, w, h);
}

// The paved way from the fortress gate to the viewer: the loading bar runs across it, so it is
// kept free of figures and stays in a middle tone that both the bar's black track and its
// green fill stand out from. It widens from 115 to each side at y 900 to 240 at y 1280.
void pavedWay(cairo_t* cr, double w, double h) {
    const double cx = w / 2, y0 = 880, y1 = h;
    auto half = [&](double y) { return 115 + 125 * (y - 900) / 380; };
    auto way = [&](double grow) {
        cairo_move_to(cr, cx - half(y0) - grow, y0);
        cairo_line_to(cr, cx + half(y0) + grow, y0);
        cairo_line_to(cr, cx + half(y1) + grow, y1);
        cairo_line_to(cr, cx - half(y1) - grow, y1);
        cairo_close_path(cr);
    };
    way(7);
    fillOutline(cr, hex(0x8a8f9a), 2);
    way(0);
    fillVertical(cr, y0, y1, hex(0x6a6f7c), hex(0x626775), 1.5, hex(0x474b56));
    // slab joints: rows closer together towards the gate, staggered seams
    cairo_save(cr);
    way(0);
    cairo_clip(cr);
    setColor(cr, hex(0x5a5f6c));
    cairo_set_line_width(cr, 1.5);
    int row = 0;
    for (double y = y0 + 14, step = 16; y < y1; y += step, step *= 1.09, ++row) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        double next = std::min(y1, y + step * 1.09);
        for (int k = -4; k <= 4; ++k) {
            double t = (k + (row % 2) * 0.5) / 4.0;
            cairo_move_to(cr, cx + t * half(y), y);
            cairo_line_to(cr, cx + t * half(next), next);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawIntroBackground(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h * 0.55, hex(0x142040), hex(0x5a6aa0), 0);
    stars(cr, w, h * 0.35, 12345);
    glow(cr, w * 0.5, h * 0.34, 300, alpha(hex(0xa0c8ff), 0.35));
    hills(cr, w, h * 0.5, 110, hex(0x2a3a5a), 201);
    hills(cr, w, h * 0.58, 80, hex(0x34503a), 202);
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    fillVertical(cr, h * 0.62, h, hex(0x4a7a3a), hex(0x1e3020), 0);
    pavedWay(cr, w, h);
    fortress(cr, w * 0.5, h * 0.66, 1.3);
    cairo_save(cr);
    cairo_translate(cr, 14, h * 0.655);
    drawTowerPortrait(cr, "gun", 2, 240, 260);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.66, h * 0.68);
    drawTowerPortrait(cr, "magic", 2, 240, 260);
    cairo_restore(cr);
    // the enemies come up on both sides of the way, leaving it clear
    struct Mob {
        const char* kind;
        double x, y;
    };
    static const Mob mobs[] = {{"m05", -10, 1085}, {"s02", 85, 1125}, {"s01", 530, 1125}, {"m12", 628, 1085}};
    for (const Mob& m : mobs) {
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        drawMobPortrait(cr, m.kind, 150, 150);
        cairo_restore(cr);
    }
}

void drawTitle(cairo_t* cr, double w, double h) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const char* text = "QUORVANE";
    cairo_set_font_size(cr, h * 0.95);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    double k = std::min(1.0, (w - 8) / ext.width);
    cairo_set_font_size(cr, h * 0.95 * k);
    cairo_text_extents(cr, text, &ext);
    double x = (w - ext.width) / 2 - ext.x_bearing, y = (h - ext.height) / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fillVertical(cr, 0, h, hex(0xfff0a0), hex(0xd08a20), 0);
}

}  // namespace artgen
