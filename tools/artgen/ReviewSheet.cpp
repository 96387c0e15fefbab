/*
 * Builds PNG contact sheets out of atlas regions and loose picture files. A sheet function opens a
 * canvas with page, fills its cells in loops that stop at the first failure, then hands surface
 * and context to finish, which saves and releases them. A sheet that fails halfway still goes
 * through finish, so nothing leaks, and the failure is returned afterwards. One AtlasReader serves
 * the enemy, HUD and upgrade sheets, and a single error string carries the message back to the
 * caller.
 */
#include "ReviewSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "Atlas.h"
#include "AtlasReader.h"
#include "Draw.h"
#include "MobPlacings.h"

namespace artgen {

namespace {

// What a window of 576 x 768 makes of the 768 wide field and the HUD.
constexpr double kPhone = 0.75;

// The y given is the baseline of the text, not its top. Font, size and colour stay set on the
// context afterwards, so code that draws next must set its own.
void label(cairo_t* cr, double x, double y, const std::string& text, double size, double grey = 0.92) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// The caller owns both the returned surface and the context put into cr, and gives them up by
// calling finish. RGB24 has no alpha channel, so the sheet is opaque.
cairo_surface_t* page(int w, int h, cairo_t*& cr) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.14, 0.15, 0.18);
    cairo_paint(cr);
    return s;
}

// Releases both objects whether or not the file could be written, so neither may be used
// afterwards. The context goes first, which completes its drawing before the surface is read.
bool finish(cairo_surface_t* s, cairo_t* cr, const std::string& path, std::string& error) {
    cairo_destroy(cr);
    bool ok = writePng(s, path, error);
    cairo_surface_destroy(s);
    return ok;
}

// A region of an atlas drawn scaled with its top-left corner at (x, y).
bool blit(cairo_t* cr, AtlasReader& atlases, const std::string& atlas, const std::string& name, double x,
          double y, double scale, std::string& error) {
    // The save and restore pair keeps the shift and scale from adding up over successive cells;
    // the restore also runs when the draw fails.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    bool ok = atlases.draw(cr, {atlas, name, 0, 0}, error);
    cairo_restore(cr);
    return ok;
}

// A picture file scaled into the box (x, y, w, h).
bool paintPicture(cairo_t* cr, const std::string& path, double x, double y, double w, double h,
                  std::string& error) {
    cairo_surface_t* pic = loadPicture(path, error);
    if (!pic) return false;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Width and height are scaled separately, so the picture fills the box exactly even if its
    // proportions differ. The translation comes first, which keeps x and y in page units.
    cairo_scale(cr, w / cairo_image_surface_get_width(pic), h / cairo_image_surface_get_height(pic));
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
    return true;
}

// Lays 22 pictures out in two rows of eleven. Picture 12 is in column 1 of row 1, so it lands at x
// = 8 + 200 = 208 and y = 8 + 308 = 316.
bool stories(const std::string& assetDir, const std::string& out, std::string& error) {
    constexpr int kW = 192, kH = 256, kColumns = 11, kLabel = 44;
    cairo_t* cr = nullptr;
    cairo_surface_t* s = page(kColumns * (kW + 8) + 8, 2 * (kH + kLabel + 8) + 8, cr);
    bool ok = true;
    for (int id = 0; id < 22 && ok; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "/sd/common/story%02d.jpg", id);
        double x = 8 + (id % kColumns) * (kW + 8), y = 8 + (id / kColumns) * (kH + kLabel + 8);
        // The assignment inside the condition keeps the failure for the return value, and the
        // break skips the caption of a picture that is not there.
        if (!(ok = paintPicture(cr, assetDir + name, x, y, kW, kH, error))) break;
        char head[8];
        std::snprintf(head, sizeof head, "%02d", id);
        label(cr, x, y + kH + 15, std::string(head) + " " + storyScene(id).place, 11);
        // the cast in two lines, split at its semicolon
        std::string cast = storyScene(id).cast;
        // Without a semicolon cut is npos, so the first line takes the whole text and the second
        // is skipped.
        size_t cut = cast.find("; ");
        label(cr, x, y + kH + 28, cast.substr(0, cut), 8, 0.7);
        if (cut != std::string::npos) label(cr, x, y + kH + 38, cast.substr(cut + 2), 8, 0.7);
    }
    // finish must stand left of the &&: with ok first, a failed sheet would skip it and leak the
    // surface and context.
    return finish(s, cr, out, error) && ok;
}

// Each kind walking down the road and up it, and what is left when it dies, standing on the
// ground of the first map at the scale of a phone window; no health bar. Seven kinds a page.
bool enemies(AtlasReader& atlases, const std::string& assetDir, const std::string& out, std::string& error) {
    constexpr int kCell = 130, kLabel = 44, kPerKind = 6, kPerPage = 7;
    const int kinds = int(std::size(kMobKinds));
    // Loaded once, before a page exists, so the early return has nothing to release. It stays
    // alive until all pages are done.
    cairo_surface_t* ground = loadPicture(assetDir + "/sd/common/map01a.jpg", error);
    if (!ground) return false;
    bool ok = true;
    for (int first = 0; first < kinds && ok; first += kPerPage) {
        cairo_t* cr = nullptr;
        cairo_surface_t* s = page(kLabel + kPerKind * kCell + 4, 28 + kPerPage * (kCell + 4), cr);
        label(cr, 8, 19, "walking down (4 poses), walking up, wreck; 576 x 768 scale, no bars", 13);
        for (int k = first; k < std::min(kinds, first + kPerPage) && ok; ++k) {
            const std::string kind = kMobKinds[k];
            const MobPlacing* place = mobPlacing(kind);
            auto [atlas, prefix] = mobFolder(kind);
            // Both counts come from probing frames 0, 1, 2 and so on until a region has no width.
            // Numbering must therefore have no gaps, as a gap ends the count.
            int walks = 0, dies = 0;
            while (atlases.size(atlas, frameName(prefix + "walk/downRight/", walks)).w > 0) ++walks;
            while (atlases.size(atlas, frameName(prefix + "die/downRight/", dies)).w > 0) ++dies;
            // An empty death sequence has to stop here, because the wreck below is frame dies - 1.
            // The break leaves the rows, and ok ends the page loop once this page is finished.
            if (!place || walks == 0 || dies == 0) {
                error = "no walk or death of " + kind;
                ok = false;
                break;
            }
            const double y0 = 28 + (k - first) * (kCell + 4);
            label(cr, 6, y0 + kCell / 2.0, kind, 14);
            // Whole-number division spreads the poses over the walk: 16 frames give poses 0, 4, 8
            // and 12 going down and frame 5 going up. The upward walk is indexed by the count of
            // the downward one, so it needs to be as long.
            const std::pair<std::string, int> shown[kPerKind] = {
                {"walk/downRight/", 0},         {"walk/downRight/", walks / 4},
                {"walk/downRight/", walks / 2}, {"walk/downRight/", 3 * walks / 4},
                {"walk/upLeft/", walks / 3},    {"die/downRight/", dies - 1}};
            for (int i = 0; i < kPerKind && ok; ++i) {
                double cx = kLabel + i * kCell;
                // The clip keeps ground and figure inside their own cell, and the restore at the
                // end of the pass is what lifts it again.
                cairo_save(cr);
                cairo_rectangle(cr, cx + 2, y0, kCell - 4, kCell);
                cairo_clip(cr);
                // a patch of open ground of the map under every cell
                cairo_set_source_surface(cr, ground, cx - (60 + i * 100), y0 - (300 + (k % kPerPage) * 120));
                // Paints just the clipped cell. The source offset varies the patch: for k = 8 and
                // i = 2, map pixel (260, 420) falls on the cell's upper left corner.
                cairo_paint(cr);
                // The point the figure stands on: the middle of the cell, 74 percent down. The
                // placing offsets are scaled like the picture, so the feet stay on it.
                double fx = cx + kCell / 2.0, fy = y0 + kCell * 0.74;
                ok = blit(cr, atlases, atlas, frameName(prefix + shown[i].first, shown[i].second),
                          fx + place->ox * kPhone, fy + place->oy * kPhone, kPhone, error);
                cairo_restore(cr);
            }
        }
        char name[32];
        // Pages are numbered from 1: first = 14 gives enemies3.png.
        std::snprintf(name, sizeof name, "/enemies%d.png", first / kPerPage + 1);
        ok = finish(s, cr, out + name, error) && ok;
    }
    cairo_surface_destroy(ground);
    return ok;
}

// A HUD button as the battle shows it: the frame stretched to 52 x 52 (its corners kept), the
// picture scaled to 44 x 44 inside, and the price under it.
bool hudButton(cairo_t* cr, AtlasReader& atlases, const std::string& icon, const std::string& price,
               bool gold, std::string& error) {
    Region r{};
    cairo_surface_t* img = atlases.find("commonUi", "buttonBorder", r, error);
    if (!img) return false;
    const double c = 8, inner = 52 - 2 * c;
    // Stretches one rectangle of the frame region onto one rectangle of the button. Clipping to
    // the target first keeps the rest of the atlas out, and the negative offset brings source
    // pixel (r.x + sx, r.y + sy) to the target's corner.
    auto part = [&](double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh) {
        cairo_save(cr);
        cairo_rectangle(cr, dx, dy, dw, dh);
        cairo_clip(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, dw / sw, dh / sh);
        cairo_set_source_surface(cr, img, -(r.x + sx), -(r.y + sy));
        cairo_paint(cr);
        cairo_restore(cr);
    };
    // The frame must be larger than 16 both ways, since the middle width and height are divisors
    // in the scaling. A frame 60 wide has a middle of 44, squeezed into the inner 36.
    const double mid = r.w - 2 * c;
    // The target is square, so dxs and dws serve for columns and rows alike; the source needs
    // separate tables.
    const double xs[3] = {0, c, r.w - c}, ws[3] = {c, mid, c}, dxs[3] = {0, c, 52 - c},
                 dws[3] = {c, inner, c};
    const double ys[3] = {0, c, r.h - c}, hs[3] = {c, r.h - 2 * c, c};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) part(xs[i], ys[j], ws[i], hs[j], dxs[i], dxs[j], dws[i], dws[j]);
    Region ir = atlases.size("commonUi", icon);
    // Checked before the sizes are used as divisors below.
    if (ir.w == 0) {
        error = "no picture " + icon;
        return false;
    }
    cairo_save(cr);
    // A margin of 4 on both sides centres the 44 wide picture in the 52 wide frame.
    cairo_translate(cr, 4, 4);
    cairo_scale(cr, 44.0 / ir.w, 44.0 / ir.h);
    bool ok = atlases.draw(cr, {"commonUi", icon, 0, 0}, error);
    cairo_restore(cr);
    // Buttons with an empty price end here, without coin or number.
    if (!ok || price.empty()) return ok;
    // the price plate: the coin and the number right of it, under the frame
    ok = blit(cr, atlases, "commonUi", gold ? "goldSmall" : "silverSmall", 0, 54, 0.8, error);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, 23, 70);
    // The number is taken as a path so that it can be stroked dark and then filled white. The fill
    // covers the inner half of the stroke of 3, leaving a rim of 1.5; stroke_preserve keeps the
    // path for it.
    cairo_text_path(cr, price.c_str());
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return ok;
}

bool hud(AtlasReader& atlases, const std::string& out, std::string& error) {
    struct Button {
        const char* icon;
        const char* price;
        bool gold;
    };
    // Names and prices are literals of this table. The greyed column appends BW to the name, so a
    // new entry needs both pictures in the atlas.
    const Button buttons[] = {{"gun", "30", false},    {"gun2", "60", false},   {"rocket", "90", false},
                              {"magic", "40", false},  {"magic2", "80", false}, {"magic3", "90", false},
                              {"freeze", "50", false}, {"supply", "25", false}, {"factory", "3", true},
                              {"deathRay", "", false}, {"mine", "", false},     {"rock", "", false}};
    const int n = int(std::size(buttons));
    cairo_t* cr = nullptr;
    // three columns: the phone window's scale, the field's own scale, and the greyed pictures
    cairo_surface_t* s = page(560, 40 + n * 80, cr);
    label(cr, 8, 22, "576 x 768            768 x 1024            greyed (too dear)", 13);
    cairo_set_source_rgb(cr, 0.11, 0.16, 0.26);  // the HUD's backdrop
    cairo_rectangle(cr, 0, 30, 560, n * 80 + 10);
    cairo_fill(cr);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const Button& b = buttons[i];
        const double scales[3] = {kPhone, 1.0, 1.0};
        const double xs[3] = {20, 170, 330};
        for (int v = 0; v < 3 && ok; ++v) {
            cairo_save(cr);
            // hudButton draws from (0, 0) in the game's own units; this shift and scale place it.
            // Rows are 80 apart, room for the frame of 52 and a price with its baseline at 70.
            cairo_translate(cr, xs[v], 40 + i * 80);
            cairo_scale(cr, scales[v], scales[v]);
            ok = hudButton(cr, atlases, v == 2 ? std::string(b.icon) + "BW" : b.icon, b.price, b.gold, error);
            cairo_restore(cr);
        }
        label(cr, 430, 70 + i * 80, b.icon, 12, 0.8);
    }
    return finish(s, cr, out, error) && ok;
}

// A file that cannot be opened gives an empty map, and the sheet then shows region names instead.
// If an id occurs twice, the later line wins.
std::map<int, std::string> upgradeTitles(const std::string& stringsPath) {
    std::map<int, std::string> titles;
    std::ifstream in(stringsPath);
    std::string line;
    while (std::getline(in, line)) {
        int id = 0;
        char tail[16] = {};
        // UP_12_TITLE=Fast yields id 12 and the tail TITLE. Reading up to six letters rather than
        // five keeps a longer word such as TITLES from passing as TITLE.
        if (std::sscanf(line.c_str(), "UP_%d_%6[A-Z]=", &id, tail) == 2 && std::string(tail) == "TITLE")
            titles[id] = line.substr(line.find('=') + 1);
    }
    return titles;
}

bool upgrades(AtlasReader& atlases, const std::string& stringsPath, const std::string& out,
              std::string& error) {
    const int trees[] = {0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19};
    auto titles = upgradeTitles(stringsPath);
    constexpr int kCell = 112;
    cairo_t* cr = nullptr;
    cairo_surface_t* s = page(9 * kCell + 16, int(std::size(trees)) * (kCell - 10) + 16, cr);
    bool ok = true;
    for (size_t t = 0; t < std::size(trees) && ok; ++t)
        for (int pos = 0; pos < 9 && ok; ++pos) {
            // Tree number times ten plus position: tree 14 at position 3 is picture 143.
            int id = trees[t] * 10 + pos;
            std::string name = "upgrades/" + std::to_string(id);
            // A position without a picture is not an error; its cell stays empty.
            if (atlases.size("commonUi2", name).w == 0) continue;
            double x = 8 + pos * kCell, y = 8 + double(t) * (kCell - 10);
            // the small node size of the trees (56 x 56)
            ok = blit(cr, atlases, "commonUi2", name, x + (kCell - 56) / 2.0, y, 56.0 / 68.0, error);
            std::string title = titles.count(id) ? titles[id] : name;
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            cairo_text_extents_t e;
            cairo_text_extents(cr, title.c_str(), &e);
            // A title measured wider than the cell starts at the cell's left edge instead of
            // reaching into the one before.
            label(cr, x + std::max(0.0, (kCell - e.x_advance) / 2), y + 72, title, 10, 0.85);
        }
    return finish(s, cr, out, error) && ok;
}

// The battle maps of every location side by side, five to a row, a fifth of their size.
bool maps(const std::string& assetDir, const std::string& out, std::string& error) {
    constexpr int kW = 154, kH = 256, kPerRow = 5;
    // The existing maps are collected first because their number decides the page height. Gaps in
    // the numbering are allowed.
    std::vector<int> ids;
    for (int id = 1; id <= 99; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "/sd/common/map%02da.jpg", id);
        if (std::ifstream(assetDir + name)) ids.push_back(id);
    }
    // Rounds up: 12 maps give (12 + 4) / 5 = 3 rows. With no maps the page still gets the height
    // of one row.
    const int rows = (int(ids.size()) + kPerRow - 1) / kPerRow;
    cairo_t* cr = nullptr;
    cairo_surface_t* s = page(kPerRow * (kW + 6) + 6, std::max(1, rows) * (kH + 22) + 6, cr);
    bool ok = true;
    for (size_t i = 0; i < ids.size() && ok; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/sd/common/map%02da.jpg", ids[i]);
        double x = 6 + double(i % kPerRow) * (kW + 6), y = 6 + double(i / kPerRow) * (kH + 22);
        if (!(ok = paintPicture(cr, assetDir + name, x, y, kW, kH, error))) break;
        // Skips the eleven characters of "/sd/common/", leaving a caption such as map07a.jpg.
        label(cr, x, y + kH + 15, name + 11, 11);
    }
    return finish(s, cr, out, error) && ok;
}

}  // namespace

bool writeReviewSheets(const std::string& assetDir, const std::string& stringsPath, const std::string& outDir,
                       std::string& error) {
    makeParents(outDir + "/x");
    AtlasReader atlases(assetDir);
    // The sheets run in this order, and the first failure keeps the later ones from being made.
    // Files already written stay in place.
    return stories(assetDir, outDir + "/stories.png", error) && enemies(atlases, assetDir, outDir, error) &&
           hud(atlases, outDir + "/hud.png", error) &&
           upgrades(atlases, stringsPath, outDir + "/upgrades.png", error) &&
           maps(assetDir, outDir + "/maps.png", error);
}

}  // namespace artgen
