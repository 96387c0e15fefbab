// Full-screen scenes: the story pictures shown while a level loads, the intro picture
// behind the menu and the game's name drawn as a title.
#include <cmath>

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

}  // namespace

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
  // the scene: the base, the player's towers and the coming enemies
  int kind = id % 4;
  if (kind == 0 || kind == 2) fortress(cr, w * (kind == 0 ? 0.3 : 0.7), h * 0.62, 0.9);
  static const char* towers[] = {"gun", "magic", "freeze", "cannon", "rocket", "magic2", "magic3"};
  static const char* mobs[] = {"m01", "m04", "m05", "s01", "s02", "m07", "s05", "m12", "s08", "m13", "s03", "m03"};
  for (int i = 0; i < 2; ++i) {
    double x = w * (0.15 + i * 0.55) + rng.range(-30, 30), y = h * (0.66 + i * 0.08);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawTowerPortrait(cr, towers[size_t(id + i * 3) % std::size(towers)], (id + i) % 2, 220, 240);
    cairo_restore(cr);
  }
  int count = 3 + id % 4;
  for (int i = 0; i < count; ++i) {
    const char* m = mobs[size_t(id * 3 + i) % std::size(mobs)];
    double s = rng.range(150, 260) * (i == 0 ? 1.4 : 1.0);
    double x = rng.range(0, w - s), y = h * 0.68 + rng.range(0, h * 0.22);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawMobPortrait(cr, m, s, s);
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
  fortress(cr, w * 0.5, h * 0.66, 1.3);
  cairo_save(cr);
  cairo_translate(cr, w * 0.04, h * 0.66);
  drawTowerPortrait(cr, "gun", 2, 240, 260);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, w * 0.66, h * 0.68);
  drawTowerPortrait(cr, "magic", 2, 240, 260);
  cairo_restore(cr);
  static const char* mobs[] = {"m05", "s02", "m04", "s01", "m12"};
  for (int i = 0; i < 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 30 + i * 140, h * 0.84 + (i % 2) * 40);
    drawMobPortrait(cr, mobs[i], 150, 150);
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
