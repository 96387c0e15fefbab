// Reading generated pictures back: the atlases of an asset tree with their layouts, JPEG
// pictures, and where each enemy kind's frames live. The battle scene and the review sheet
// draw from them.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace artgen {

struct Region {
    int x, y, w, h;
};

// A picture put somewhere: its atlas, its name and its top-left corner.
struct Placed {
    std::string atlas, name;
    double x, y;
};

// Reads a JPEG (or any picture SDL_image knows) into an opaque cairo surface; null with a
// message when it cannot.
cairo_surface_t* loadPicture(const std::string& path, std::string& error);

class AtlasReader {
public:
    explicit AtlasReader(std::string assetDir);
    ~AtlasReader();
    AtlasReader(const AtlasReader&) = delete;
    AtlasReader& operator=(const AtlasReader&) = delete;

    // Draws one region with its top-left corner at (x, y).
    bool draw(cairo_t* cr, const Placed& p, std::string& error);
    // The region of a picture in its atlas, or 0 x 0 when it is missing.
    Region size(const std::string& atlas, const std::string& name);
    // The atlas's picture and the region of one of its pictures; null when either is missing.
    cairo_surface_t* find(const std::string& atlas, const std::string& name, Region& r, std::string& error);

private:
    struct Sheet;
    const Sheet* get(const std::string& atlas, std::string& error);
    std::string dir_;
    std::map<std::string, std::unique_ptr<Sheet>> sheets_;
};

// The name of frame `index` of a sequence.
std::string frameName(const std::string& prefix, int index);

// The atlas of an enemy kind and the prefix its frames are named by.
std::pair<std::string, std::string> mobFolder(const std::string& kind);

// Every enemy kind, machines then spirits.
inline const char* const kMobKinds[] = {"m01", "m02", "m03", "m04", "m05", "m06", "m07", "m08", "m09",
                                        "m10", "m11", "m12", "m13", "m14", "m15", "s01", "s02", "s03",
                                        "s04", "s05", "s06", "s07", "s08", "s09", "s10"};

}  // namespace artgen
