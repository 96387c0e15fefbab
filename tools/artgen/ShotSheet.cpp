/*
 * Builds a contact sheet by listing a folder, keeping the names that end in the language's suffix,
 * and drawing those pictures scaled down in a grid with a label under each. The names are sorted
 * before the first and count window is cut, so successive windows page through the same order. The
 * first picture is loaded once just to fix the cell height, then loaded again when its own cell is
 * drawn.
 */
#include "ShotSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Atlas.h"

namespace artgen {

namespace {

// Pixels kept free at the foot of each cell for the label.
constexpr int kLabel = 18;

// The picture as a cairo surface of its own (RGB), null when it cannot be read.
cairo_surface_t* loadPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    // RGB24 keeps each pixel in 32 bits with the top byte unused, the same layout as ARGB8888, so
    // rows can be copied without conversion.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, argb->w, argb->h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Row by row, because SDL's pitch and cairo's stride may pad rows differently.
    for (int y = 0; y < argb->h; ++y)
        std::copy_n(
            static_cast<const unsigned char*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch),
            std::size_t(argb->w) * 4, dst + std::size_t(y) * std::size_t(stride));
    cairo_surface_mark_dirty(s);
    SDL_FreeSurface(argb);
    return s;
}

}  // namespace

bool writeShotSheet(const std::string& dir, const std::string& code, const std::string& outPath, int cell,
                    int columns, int first, int count, std::string& error) {
    const std::string suffix = "_" + code + ".jpg";
    std::vector<std::string> names;
    std::error_code ec;
    // A listing error ends the loop through ec and is reported after it.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    if (ec) {
        error = "cannot read " + dir + ": " + ec.message();
        return false;
    }
    std::sort(names.begin(), names.end());
    // A first beyond the end empties the list, which then ends in the error below.
    if (first > 0) names.erase(names.begin(), names.begin() + std::min<std::size_t>(names.size(), first));
    if (count > 0 && names.size() > std::size_t(count)) names.resize(std::size_t(count));
    if (names.empty()) {
        error = "no pictures of " + code + " in " + dir;
        return false;
    }
    // Every picture has the screen's shape: the first one sets the cells' height.
    cairo_surface_t* probe = loadPicture(dir + "/" + names.front());
    if (!probe) {
        error = "cannot read " + names.front();
        return false;
    }
    const double aspect =
        double(cairo_image_surface_get_height(probe)) / std::max(1, cairo_image_surface_get_width(probe));
    cairo_surface_destroy(probe);
    // A 1280x720 picture at cell 320 gives 180 + 18 = 198.
    const int cellH = int(cell * aspect) + kLabel;
    columns = std::max(1, std::min<int>(columns, int(names.size())));
    // Rounds up: 10 pictures in 4 columns take 3 rows.
    const int rows = (int(names.size()) + columns - 1) / columns;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * (cell + 4), rows * (cellH + 4));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Cells sit 4 pixels apart, with a 2 pixel margin at the sheet's border.
        const int cx = int(i % std::size_t(columns)) * (cell + 4) + 2;
        const int cy = int(i / std::size_t(columns)) * (cellH + 4) + 2;
        cairo_surface_t* pic = loadPicture(dir + "/" + names[i]);
        if (pic) {
            const double s = double(cell) / cairo_image_surface_get_width(pic);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            // The filter belongs to the current source, so it must follow the call that sets it.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
        } else {
            // An unreadable picture leaves a red block and the sheet goes on; only the first one
            // is fatal.
            cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
            cairo_rectangle(cr, cx, cy, cell, cellH - kLabel);
            cairo_fill(cr);
        }
        std::string label = names[i].substr(0, names[i].size() - suffix.size());
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        double size = 12;
        cairo_set_font_size(cr, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, label.c_str(), &ext);
        // Shrinks a long label to fit: at cell 100, an advance of 120 gives size 12 * 96 / 120 =
        // 9.6, but never below 6.
        if (ext.x_advance > cell - 4)
            cairo_set_font_size(cr, std::max(6.0, size * (cell - 4) / ext.x_advance));
        cairo_move_to(cr, cx + 2, cy + cellH - 5);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    const bool ok = writePng(sheet, outPath, error);
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace artgen
