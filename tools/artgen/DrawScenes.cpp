#include <cmath>

#include "Draw.h"
#include "Paint.h"

namespace artgen {

void drawTowerPortrait(cairo_t* cr, const std::string& kind, int level, double w, double h) {
  (void)kind;
  (void)level;
  isoBox(cr, w / 2, h * 0.8, w * 0.35, h * 0.4, pal::steel);
}

void drawMobPortrait(cairo_t* cr, const std::string& kind, double w, double h) {
  (void)kind;
  ellipse(cr, w / 2, h / 2, w * 0.35, h * 0.35);
  fillOutline(cr, pal::red);
}

void drawStory(cairo_t* cr, int id, double w, double h) {
  fillVertical(cr, 0, h, pal::navy, darker(pal::violet, 0.5), 0);
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, pal::navy, mix(pal::navy, hex(0x0000FF & uint32_t(id * 977)), 0.4), 0);
}

void drawIntroBackground(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, hex(0x1b2a4a), hex(0x3b6a3a), 0);
}

void drawTitle(cairo_t* cr, double w, double h) {
  roundRect(cr, 1, 1, w - 2, h - 2, 8);
  fillVertical(cr, 0, h, pal::gold, pal::orange, 2);
}

}  // namespace artgen
