#include "ContactSheet.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Atlas.h"

namespace artgen {

namespace {

struct Cell {
  std::string name;
  int x, y, w, h;
  bool rotated;
};

constexpr int kCell = 150, kLabel = 26, kColumns = 10;

void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 10 < h; ++j)
    for (int i = 0; i * 10 < w; ++i) {
      double v = ((i + j) % 2) ? 0.80 : 0.62;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

bool writeContactSheet(const std::string& layoutPath, const std::string& imagePath,
                       const std::string& outPath, const std::string& filter, std::string& error) {
  pugi::xml_document doc;
  if (!doc.load_file(layoutPath.c_str())) {
    error = "cannot read layout " + layoutPath;
    return false;
  }
  cairo_surface_t* img = cairo_image_surface_create_from_png(imagePath.c_str());
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    error = "cannot read picture " + imagePath;
    cairo_surface_destroy(img);
    return false;
  }
  std::vector<Cell> cells;
  for (auto st : doc.child("TextureAtlas").children("SubTexture")) {
    std::string name = st.attribute("name").as_string();
    if (name.compare(0, filter.size(), filter) != 0) continue;
    cells.push_back({name, st.attribute("x").as_int(), st.attribute("y").as_int(),
                     st.attribute("width").as_int(), st.attribute("height").as_int(),
                     std::string(st.attribute("rotated").as_string()) == "true"});
  }
  int columns = std::max(1, std::min<int>(kColumns, int(cells.size())));
  int rows = (int(cells.size()) + columns - 1) / columns;
  int W = columns * kCell, H = std::max(1, rows) * (kCell + kLabel);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    int cx = int(i % size_t(columns)) * kCell, cy = int(i / size_t(columns)) * (kCell + kLabel);
    checker(cr, cx + 2, cy + 2, kCell - 4, kCell - 4);
    double sw = c.rotated ? c.h : c.w, sh = c.rotated ? c.w : c.h;
    double s = std::min(1.0, (kCell - 8) / std::max(sw, sh));
    cairo_save(cr);
    cairo_translate(cr, cx + (kCell - sw * s) / 2, cy + (kCell - sh * s) / 2);
    cairo_scale(cr, s, s);
    if (c.rotated) {  // stored a quarter turn clockwise: turn it back
      cairo_translate(cr, 0, sh);
      cairo_rotate(cr, -M_PI / 2);
    }
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, img, -c.x, -c.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    std::string label = c.name;
    double size = 11;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, label.c_str(), &ext);
    if (ext.x_advance > kCell - 4) {
      size = std::max(6.0, size * (kCell - 4) / ext.x_advance);
      cairo_set_font_size(cr, size);
    }
    cairo_move_to(cr, cx + 3, cy + kCell + 12);
    cairo_show_text(cr, label.c_str());
    std::string dims = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.rotated ? " r" : "");
    cairo_set_font_size(cr, 9);
    cairo_set_source_rgb(cr, 0.6, 0.7, 0.8);
    cairo_move_to(cr, cx + 3, cy + kCell + 23);
    cairo_show_text(cr, dims.c_str());
  }
  cairo_destroy(cr);
  bool ok = writePng(sheet, outPath, error);
  cairo_surface_destroy(sheet);
  cairo_surface_destroy(img);
  return ok;
}

}  // namespace artgen
