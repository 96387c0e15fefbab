/*
 * Lays the regions of an atlas layout out in a grid and writes the grid as one PNG. The layout is
 * parsed first and the picture opened next; each SubTexture that passes the filter becomes a Cell
 * in file order, narrowed to its visible pixels when cropping is on. The grid can only be sized
 * once the cells are collected, so drawing comes last. A Cell keeps atlas pixel coordinates
 * throughout, so the same rectangle serves the crop, the scale and the final copy.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <pugixml.hpp>
#include <vector>

#include "Atlas.h"

namespace artgen {

namespace {

// A region as it lies in the atlas picture. With rotated set, w and h are the stored sides, so the
// upright picture is h wide and w tall.
struct Cell {
    std::string name;
    int x, y, w, h;
    bool rotated;
};

constexpr int kLabel = 26, kColumns = 10;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    // The clip trims the last squares, which overhang the area when its sides are not multiples of
    // 10.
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

// filter holds prefixes separated by commas; an empty filter takes every name.
bool matches(const std::string& name, const std::string& filter) {
    if (filter.empty()) return true;
    size_t start = 0;
    while (start <= filter.size()) {
        size_t end = filter.find(',', start);
        if (end == std::string::npos) end = filter.size();
        std::string p = filter.substr(start, end - start);
        // An empty piece, as left by a doubled or trailing comma, is skipped because a prefix of
        // length zero would match every name.
        if (!p.empty() && name.compare(0, p.size(), p) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Narrows a region to the part of it that is not transparent.
void cropToContent(cairo_surface_t* img, Cell& c) {
    const unsigned char* d = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    // The bounds start inside out, so the first visible pixel sets all four: x = 10, w = 5 starts
    // with x0 = 15 and x1 = 9.
    int x0 = c.x + c.w, y0 = c.y + c.h, x1 = c.x - 1, y1 = c.y - 1;
    for (int y = c.y; y < c.y + c.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride));
        for (int x = c.x; x < c.x + c.w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // Nothing visible was found, so the region keeps its listed rectangle and the scale never
    // divides by an empty size.
    if (x1 < x0) return;
    c.x = x0;
    c.y = y0;
    c.w = x1 - x0 + 1;
    c.h = y1 - y0 + 1;
}

}  // namespace

bool writeContactSheet(const std::string& layoutPath, const std::string& imagePath,
                       const std::string& outPath, const std::string& filter, int kCell, bool crop,
                       std::string& error) {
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
    // Cairo wants a flush before cropToContent reads the pixels directly.
    cairo_surface_flush(img);
    for (auto st : doc.child("TextureAtlas").children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        if (!matches(name, filter)) continue;
        Cell c{name,
               st.attribute("x").as_int(),
               st.attribute("y").as_int(),
               st.attribute("width").as_int(),
               st.attribute("height").as_int(),
               std::string(st.attribute("rotated").as_string()) == "true"};
        if (crop && !c.rotated) cropToContent(img, c);
        cells.push_back(c);
    }
    // At least one column keeps the divisions valid. 23 cells give 10 columns and (23 + 9) / 10 =
    // 3 rows; no cells give an empty sheet one row high.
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
        // Cropped regions fill their cell. Otherwise the scale is capped at kCell / 150 so that
        // sizes stay comparable: at kCell 150 a 40 px region is drawn 1:1 and a 284 px one at 142
        // / 284 = 0.5.
        double s =
            crop ? (kCell - 8) / std::max(sw, sh) : std::min(kCell / 150.0, (kCell - 8) / std::max(sw, sh));
        cairo_save(cr);
        cairo_translate(cr, cx + (kCell - sw * s) / 2, cy + (kCell - sh * s) / 2);
        cairo_scale(cr, s, s);
        if (c.rotated) {  // stored a quarter turn clockwise: turn it back
            cairo_translate(cr, 0, sh);
            cairo_rotate(cr, -M_PI / 2);
        }
        cairo_rectangle(cr, 0, 0, c.w, c.h);
        cairo_clip(cr);
        // The offset brings the region's corner to the origin; the clip above keeps its atlas
        // neighbours out.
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
        // A long name is shrunk to the cell's width, but not below size 6.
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
