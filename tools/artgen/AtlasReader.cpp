/*
 * Loads atlas sheets and their XML layouts on first use and copies named regions onto a cairo
 * context. Every lookup goes through get, which caches a sheet by atlas name, and then find, which
 * picks the region; draw and size build on find. Paths come from atlasFiles, the same function
 * that tells the writer where to put things. Free functions beside the class load single pictures
 * and build the names under which frames are looked up.
 */
#include "AtlasReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

#include "Atlas.h"

namespace artgen {

// Owns its image, so dropping a half-loaded sheet in get also frees the surface.
struct AtlasReader::Sheet {
    cairo_surface_t* image = nullptr;
    std::map<std::string, Region> regions;
    ~Sheet() {
        if (image) cairo_surface_destroy(image);
    }
};

// The returned surface belongs to the caller, who must destroy it.
cairo_surface_t* loadPicture(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read picture " + path + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        error = "cannot convert picture " + path;
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, argb->w, argb->h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Rows are copied one by one because SDL's pitch and cairo's stride may differ. Both formats
    // use four bytes per pixel, and RGB24 ignores the alpha byte.
    for (int y = 0; y < argb->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
                    size_t(argb->w) * 4, dst + size_t(y) * size_t(stride));
    // Cairo must be told that its pixels were changed behind its back before it draws from them.
    cairo_surface_mark_dirty(s);
    SDL_FreeSurface(argb);
    return s;
}

AtlasReader::AtlasReader(std::string assetDir) : dir_(std::move(assetDir)) {}
AtlasReader::~AtlasReader() = default;

const AtlasReader::Sheet* AtlasReader::get(const std::string& atlas, std::string& error) {
    auto it = sheets_.find(atlas);
    if (it != sheets_.end()) return it->second.get();
    AtlasFiles files = atlasFiles(dir_, atlas);
    auto sheet = std::make_unique<Sheet>();
    pugi::xml_document doc;
    if (!doc.load_file(files.layout.c_str())) {
        error = "cannot read layout " + files.layout;
        return nullptr;
    }
    for (auto st : doc.child("TextureAtlas").children("SubTexture"))
        sheet->regions[st.attribute("name").as_string()] = {
            st.attribute("x").as_int(), st.attribute("y").as_int(), st.attribute("width").as_int(),
            st.attribute("height").as_int()};
    // For atlases stored in two places this is the pc copy.
    const std::string& picture = files.images.back();
    sheet->image = cairo_image_surface_create_from_png(picture.c_str());
    if (cairo_surface_status(sheet->image) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read picture " + picture;
        return nullptr;
    }
    // Only a fully loaded sheet enters the cache, so a failed atlas is tried again on the next
    // call. The returned pointer stays valid for the reader's lifetime.
    return (sheets_[atlas] = std::move(sheet)).get();
}

cairo_surface_t* AtlasReader::find(const std::string& atlas, const std::string& name, Region& r,
                                   std::string& error) {
    const Sheet* sheet = get(atlas, error);
    if (!sheet) return nullptr;
    auto it = sheet->regions.find(name);
    if (it == sheet->regions.end()) {
        error = "no picture " + name + " in atlas " + atlas;
        return nullptr;
    }
    r = it->second;
    // The surface remains the reader's property; callers must not destroy it.
    return sheet->image;
}

bool AtlasReader::draw(cairo_t* cr, const Placed& p, std::string& error) {
    Region r{};
    cairo_surface_t* image = find(p.atlas, p.name, r, error);
    if (!image) return false;
    cairo_save(cr);
    cairo_rectangle(cr, std::round(p.x), std::round(p.y), r.w, r.h);
    cairo_clip(cr);
    // Shifts the whole sheet so that the region's corner meets the target, while the clip hides
    // its neighbours. With p.x 100.4 and r.x 30 the sheet starts at 70, so its column 30 lands on
    // 100.
    cairo_set_source_surface(cr, image, std::round(p.x) - r.x, std::round(p.y) - r.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

Region AtlasReader::size(const std::string& atlas, const std::string& name) {
    std::string ignored;
    Region r{0, 0, 0, 0};
    return find(atlas, name, r, ignored) ? r : Region{0, 0, 0, 0};
}

// Adds a slash only if the prefix lacks one: "magic/base0" with 0 gives "magic/base0/00". The
// prefix must not be empty, since its last character is read.
std::string frameName(const std::string& prefix, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return prefix + (prefix.back() == '/' ? "" : "/") + digits;
}

std::pair<std::string, std::string> mobFolder(const std::string& kind) {
    static const std::map<std::string, std::string> atlas = {
        {"m01", "mech"},   {"m02", "mech"},   {"m03", "mech"},   {"m04", "mech"},    {"m05", "mech"},
        {"m06", "mech2"},  {"m08", "mech2"},  {"m09", "mech2"},  {"m10", "mech2"},   {"m07", "mech3"},
        {"m12", "boss"},   {"m13", "boss"},   {"m15", "mech4"},  {"s01", "spirit"},  {"s02", "spirit"},
        {"s03", "spirit"}, {"s04", "spirit"}, {"s05", "spirit"}, {"s08", "spirit2"}, {"m11", "mixed"},
        {"m14", "mixed"},  {"s06", "mixed"},  {"s07", "mixed"},  {"s09", "mixed"},   {"s10", "mixed"}};
    // An unknown kind throws std::out_of_range.
    const std::string& a = atlas.at(kind);
    // In the table mech3 and mech4 hold one kind each, so their frames carry no kind folder: m07
    // gives "mech3" and an empty prefix, m06 gives "mech2" and "m06/".
    return {a, (a == "mech3" || a == "mech4") ? "" : kind + "/"};
}

}  // namespace artgen
