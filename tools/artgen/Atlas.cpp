/*
 * Renders the pictures of an atlas into cairo surfaces, packs them onto one sheet and saves that
 * sheet along with an XML layout naming each region. In buildAtlas the job list is the shared
 * backbone: its order is fixed before the threads start, and drawing, packing and layout all use
 * the same index. The writers fill a temporary file beside the target and rename it only once
 * writing has reported success. Failures inside them come back as false with a message in the
 * error string.
 */
#include "Atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "Draw.h"
#include "Packer.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// Atlases kept as plain pictures; the others sit in the per-system folders.
const std::set<std::string> kPlain = {"commonUi", "gameUi", "towers", "towers2"};

// One region to draw. The picture pointer is borrowed from the PictureList, which must therefore
// outlive the build; the surface is created by a worker and destroyed at the end of buildAtlas.
struct Job {
    const Picture* pic;
    int index;
    std::string name;
    cairo_surface_t* surface = nullptr;
};

}  // namespace

// Works one character at a time, so the ampersand of an inserted entity is not escaped again: a&b
// becomes a&amp;b. Apostrophes pass through unchanged, so the result belongs in double-quoted
// attributes, as buildAtlas uses it.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

AtlasFiles atlasFiles(const std::string& assetDir, const std::string& atlas) {
    AtlasFiles f;
    std::string sd = assetDir + "/sd/";
    if (kPlain.count(atlas)) {
        f.images = {sd + "common/" + atlas + ".png"};
        f.layout = sd + "common/" + atlas + ".xml";
        f.imagePath = atlas + ".png";
    } else if (atlas == "mech4") {
        // Order matters here and in the general case below: AtlasReader takes the last entry, so
        // the pc copy is the one read back.
        f.images = {sd + "addon_android/" + atlas + ".atf", sd + "addon_pc/" + atlas + ".atf"};
        f.layout = sd + "addon_common/" + atlas + ".xml";
        f.imagePath = atlas + ".atf";
    } else {
        f.images = {sd + "android/" + atlas + ".atf", sd + "pc/" + atlas + ".atf"};
        f.layout = sd + "common/" + atlas + ".xml";
        f.imagePath = atlas + ".atf";
    }
    return f;
}

// A bare file name has no parent and is left alone, and existing folders are fine. A folder that
// cannot be created raises a filesystem exception instead of filling an error string.
void makeParents(const std::string& path) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
}

// Puts a finished temporary file in its place, so that a reader never sees half a file.
static bool moveInto(const std::string& tmp, const std::string& path, std::string& error) {
    std::error_code ec;
    // The temporary name is the target plus ".tmp", so both lie in the same folder and the rename
    // replaces an older file without copying data.
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

// Cairo calls this for each chunk of encoded PNG, with the ofstream passed as closure. Returning a
// write error makes the export stop and report failure.
static cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::ofstream*>(closure);
    out->write(reinterpret_cast<const char*>(data), length);
    return *out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool writePng(cairo_surface_t* s, const std::string& path, std::string& error) {
    makeParents(path);
    std::string tmp = path + ".tmp";
    {
        // The inner block ends the stream's life before moveInto runs, so its buffer has been
        // handed over and the file is closed when it gets renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || cairo_surface_write_to_png_stream(s, writeToFile, &out) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path;
            return false;
        }
    }
    return moveInto(tmp, path, error);
}

bool writeJpeg(cairo_surface_t* s, const std::string& path, std::string& error) {
    makeParents(path);
    // Pending cairo drawing must reach the pixel memory before SDL reads it directly.
    cairo_surface_flush(s);
    // SDL only borrows cairo's pixels here, so the cairo surface has to stay alive until
    // SDL_FreeSurface, which leaves those pixels alone. ARGB8888 matches cairo's native 32-bit
    // layout, and passing the stride accounts for row padding.
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
        32, cairo_image_surface_get_stride(s), SDL_PIXELFORMAT_ARGB8888);
    if (!sdl) {
        error = std::string("cannot wrap picture: ") + SDL_GetError();
        return false;
    }
    std::string tmp = path + ".tmp";
    int rc = IMG_SaveJPG(sdl, tmp.c_str(), 90);
    SDL_FreeSurface(sdl);
    if (rc != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return moveInto(tmp, path, error);
}

bool writeText(const std::string& text, const std::string& path, std::string& error) {
    makeParents(path);
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
    }
    return moveInto(tmp, path, error);
}

bool buildAtlas(const PictureList& list, const std::string& atlas, const AtlasFiles& files, int threads,
                std::string& error) {
    std::vector<Job> jobs;
    for (const Picture* p : list.ofAtlas(atlas)) {
        auto names = p->regionNames();
        // The index says which of the picture's regions to draw; a picture with three names gives
        // three jobs, 0 to 2.
        for (int i = 0; i < int(names.size()); ++i) jobs.push_back({p, i, names[size_t(i)]});
    }
    if (jobs.empty()) {
        error = "no pictures listed for atlas " + atlas;
        return false;
    }

    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to exactly one thread, so no two workers touch the
        // same job. The vector itself is not resized after this point, which keeps the references
        // valid without a lock.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& j = jobs[i];
            j.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, j.pic->width, j.pic->height);
            cairo_t* cr = cairo_create(j.surface);
            Frame f{*j.pic,
                    j.name,
                    j.index,
                    std::max(1, j.pic->frames),
                    double(j.pic->width),
                    double(j.pic->height),
                    j.surface};
            drawPicture(cr, f);
            cairo_destroy(cr);
            cairo_surface_flush(j.surface);
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, hence the start at 1: with threads at 4, three are spawned.
    // Zero or a negative count leaves just the caller.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    worker();
    // Joining comes before any surface is read below, and also before the locals captured by the
    // worker go out of scope.
    for (auto& t : pool) t.join();

    std::vector<Rect> sizes;
    for (const auto& j : jobs) sizes.push_back({0, 0, j.pic->width, j.pic->height});
    Packing pack = packAtlas(sizes, 2, 4096);
    bool ok = pack.ok;
    if (!ok) error = "atlas " + atlas + " does not fit into 4096 x 4096";

    if (ok) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.width, pack.height);
        cairo_t* cr = cairo_create(sheet);
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
                          xmlEscape(files.imagePath) + "\" width=\"" + std::to_string(pack.width) +
                          "\" height=\"" + std::to_string(pack.height) + "\">\n";
        for (size_t i = 0; i < jobs.size(); ++i) {
            // Relies on places keeping the order of sizes, and so of jobs; otherwise names would
            // point at other pictures' regions.
            const Rect& r = pack.places[i];
            cairo_set_source_surface(cr, jobs[i].surface, r.x, r.y);
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_fill(cr);
            xml += "  <SubTexture name=\"" + xmlEscape(jobs[i].name) + "\" x=\"" + std::to_string(r.x) +
                   "\" y=\"" + std::to_string(r.y) + "\" width=\"" + std::to_string(r.w) + "\" height=\"" +
                   std::to_string(r.h) + "\"/>\n";
        }
        xml += "</TextureAtlas>\n";
        cairo_destroy(cr);
        cairo_surface_flush(sheet);
        // PNG data goes to every path, including those ending in .atf, and AtlasReader decodes
        // them as PNG. The chain of ok stops at the first failure, keeping its message, and leaves
        // the layout unwritten if a picture failed.
        for (const auto& img : files.images) ok = ok && writePng(sheet, img, error);
        ok = ok && writeText(xml, files.layout, error);
        cairo_surface_destroy(sheet);
    }
    // Reached whether or not packing succeeded, so the job surfaces are released on both routes.
    for (auto& j : jobs) cairo_surface_destroy(j.surface);
    return ok;
}

}  // namespace artgen
