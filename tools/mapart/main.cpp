// qv_mapart: draws the battle map picture of one map source.
//
//   qv_mapart --source assets/maps/mapNN.txt --out <asset dir>
//
// Writes <asset dir>/sd/common/mapNNa.jpg and its layout mapNNa.xml: the 768 by 1280 field cut
// into "top" (512 high), "center" (512) and "bottom" (256), stacked in one picture, and
// "bottomLine", a copy of the field's last row kept one pixel below it.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MapPainter.h"
#include "MapSource.h"
#include "Theme.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTopHeight = 512;
constexpr int kCenterHeight = 512;
// The remainder after the two upper slices, 1280 - 512 - 512 = 256, so the three always cover the
// field exactly.
constexpr int kBottomHeight = mapart::kFieldHeight - kTopHeight - kCenterHeight;
constexpr int kPictureHeight = mapart::kFieldHeight + 1;  // plus the bottom line
constexpr int kJpegQuality = 88;

// Binary mode keeps line endings as they are in the file; an empty file gives an empty string, not
// an error.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Moves a finished temporary file over its final name, so a reader of that name doesn't meet a
// half-written one. The error_code form of rename is used because the temporary must be removed
// before the exception leaves.
void renameInto(const fs::path& tmp, const fs::path& file) {
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp);
        throw std::runtime_error("cannot rename " + tmp.string() + " to " + file.string() + ": " +
                                 ec.message());
    }
}

void writeText(const fs::path& file, const std::string& text) {
    const fs::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. Flushing first makes buffered write
        // errors show in the stream state, so a failed write throws while the previous file is
        // still in place.
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    renameInto(tmp, file);
}

// The y offsets follow the stacking in the picture: top at 0, center at 512, bottom at 1024 and
// bottomLine at 1280. The picture name goes in unescaped, so it must hold no XML special
// characters.
std::string layoutXml(const std::string& picture) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<TextureAtlas imagePath=\"" << picture << "\" width=\"" << mapart::kFieldWidth << "\" height=\""
      << kPictureHeight << "\">\n";
    const auto sub = [&](const char* name, int y, int h) {
        x << "  <SubTexture name=\"" << name << "\" x=\"0\" y=\"" << y << "\" width=\"" << mapart::kFieldWidth
          << "\" height=\"" << h << "\"/>\n";
    };
    sub("bottom", kTopHeight + kCenterHeight, kBottomHeight);
    sub("bottomLine", mapart::kFieldHeight, 1);
    sub("center", kTopHeight, kCenterHeight);
    sub("top", 0, kTopHeight);
    x << "</TextureAtlas>\n";
    return x.str();
}

// Deleters that let unique_ptr release the C libraries' objects on every way out of drawMap,
// exceptions included.
struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct SdlSurfaceCloser {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Parsing and the theme lookup come first, so a bad source fails before any directory or file is
// created.
void drawMap(const fs::path& sourceFile, const fs::path& outDir) {
    const mapsrc::MapSource source = mapsrc::parseMapSource(readAll(sourceFile));
    const mapart::Theme& theme = mapart::themeNamed(source.theme);

    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, mapart::kFieldWidth, kPictureHeight));
    // Cairo reports a failed creation through the surface's status, not a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo surface failed");
    {
        // The context lives only for the painting and is destroyed before the pixels are read
        // directly.
        std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
        mapart::paintMap(cr.get(), source, theme);
    }
    // Cairo may still hold pending drawing, so it must be flushed before its memory is touched.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The bottom line repeats the field's last row.
    std::memcpy(data + static_cast<size_t>(stride) * mapart::kFieldHeight,
                data + static_cast<size_t>(stride) * (mapart::kFieldHeight - 1), static_cast<size_t>(stride));

    // SDL wraps cairo's pixels without copying them, so the cairo surface must outlive this one;
    // being declared later, this one is freed first. Both formats are 32-bit words with red, green
    // and blue in the low 24 bits, so no conversion is needed.
    std::unique_ptr<SDL_Surface, SdlSurfaceCloser> sdl(SDL_CreateRGBSurfaceWithFormatFrom(
        data, mapart::kFieldWidth, kPictureHeight, 32, stride, SDL_PIXELFORMAT_RGB888));
    if (!sdl) throw std::runtime_error(std::string("SDL surface failed: ") + SDL_GetError());

    char base[32];
    // At least two digits: id 7 gives "map07a" and 123 gives "map123a".
    std::snprintf(base, sizeof base, "map%02ua", source.id);
    const fs::path dir = outDir / "sd" / "common";
    fs::create_directories(dir);
    const fs::path jpg = dir / (std::string(base) + ".jpg");
    const fs::path tmp = jpg.string() + ".tmp";
    if (IMG_SaveJPG(sdl.get(), tmp.c_str(), kJpegQuality) != 0) {
        fs::remove(tmp);
        throw std::runtime_error("cannot write " + tmp.string() + ": " + IMG_GetError());
    }
    // The picture is put in place before its layout, so a newly written layout names a picture
    // that already exists.
    renameInto(tmp, jpg);
    writeText(dir / (std::string(base) + ".xml"), layoutXml(std::string(base) + ".jpg"));
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, out;
    // Arguments are read as flag and value pairs. An unknown flag clears both paths and ends the
    // loop, which leads to the usage message below.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--source")
            source = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
        else
            source.clear(), out.clear(), i = argc;
    }
    // Five arguments means the program name and exactly two pairs; repeating one flag leaves the
    // other path empty and is refused too. Exit code 2 marks wrong usage, 1 a failed drawing.
    if (source.empty() || out.empty() || argc != 5) {
        std::fprintf(stderr, "usage: qv_mapart --source mapNN.txt --out DIR\n");
        return 2;
    }
    try {
        drawMap(source, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qv_mapart: %s: %s\n", source.c_str(), e.what());
        return 1;
    }
    return 0;
}
