// The picture generator: draws every atlas, the intro picture and the story pictures of the
// asset tree, and writes contact sheets for looking them over.
//
//   qv_artgen atlas   --list FILE --atlas NAME --out ASSET_DIR [--threads N] [--config FILE]
//   qv_artgen intro   --png FILE --xml FILE --cpp FILE
//   qv_artgen stories --out DIR --first N --count N
//   qv_artgen sheet   --layout FILE --image FILE --out FILE [--filter PREFIX] [--cell N] [--crop 1]
//   qv_artgen scene   --assets ASSET_DIR --map assets/maps/mapNN.txt --out FILE [--zoom N --crop X,Y,W,H]
//   [--cells 1]
//   qv_artgen review  --assets ASSET_DIR --strings FILE --out DIR
//   qv_artgen contrast --dir PICTURE_DIR --report FILE [--min 45] [--exempt FILE]
//                                                      (tenths: 45 is 4.5:1)
//   qv_artgen shots   --dir QV_DIR --lang CODE --out FILE [--cell N] [--columns N] [--first N --count N]

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "Atlas.h"
#include "BattleScene.h"
#include "ContactSheet.h"
#include "Draw.h"
#include "Extras.h"
#include "PictureList.h"
#include "ReviewSheet.h"
#include "ShotSheet.h"
#include "TextContrast.h"

namespace {

// Hands back 2 so that callers can write `return usage()`: a wrong command line exits with 2, work
// that failed with 1.
int usage() {
    std::fprintf(
        stderr,
        "usage: qv_artgen atlas --list FILE --atlas NAME --out DIR [--threads N] [--config F]\n"
        "       qv_artgen intro --png FILE --xml FILE --cpp FILE\n"
        "       qv_artgen stories --out DIR --first N --count N\n"
        "       qv_artgen sheet --layout FILE --image FILE --out FILE [--filter P] [--cell N] [--crop 1]\n"
        "       qv_artgen scene --assets DIR --map FILE --out FILE [--zoom N --crop X,Y,W,H] [--cells 1]\n"
        "       qv_artgen review --assets DIR --strings FILE --out DIR\n"
        "       qv_artgen contrast --dir DIR --report FILE [--min TENTHS] [--exempt FILE]\n"
        "       qv_artgen shots --dir DIR --lang CODE --out FILE [--cell N] [--columns N] [--first N --count "
        "N]\n");
    return 2;
}

// Reads a whole decimal number from 0 to 1000. `out` is written only on success, so a caller's
// default survives a refused text.
bool toInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The empty test is needed: for "" strtol stops at the terminator, so `*end` is 0 and the text
    // would pass as 0. "12x" stops at the x and is refused; a number too big for long comes back
    // as LONG_MAX and fails the range.
    if (s.empty() || *end || v < 0 || v > 1000) return false;
    out = int(v);
    return true;
}

}  // namespace

// Collects the options into a map first, then each mode checks the ones it needs before any work
// starts. Except for contrast, a mode leaves its outcome in `ok` and `error` for the shared
// ending.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    std::map<std::string, std::string> opt;
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        // Every option takes a value, switches too, hence `--crop 1`. A name at the very end
        // without one is refused, which also keeps `argv[++i]` in range. An option given twice
        // keeps its last value.
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return usage();
        opt[key.substr(2)] = argv[++i];
    }
    // An option left out reads as an empty string, the same as one given empty. The empty string
    // is static because the lambda returns a reference, which must outlive the call.
    auto need = [&](const char* k) -> const std::string& {
        static const std::string none;
        auto it = opt.find(k);
        return it == opt.end() ? none : it->second;
    };
    std::string error;
    bool ok = false;
    if (mode == "atlas") {
        if (need("list").empty() || need("atlas").empty() || need("out").empty()) return usage();
        // hardware_concurrency may return 0 when the count is unknown, so the default is held
        // between 1 and 4: 0 gives 1, 16 gives 4. An explicit --threads replaces it and is not
        // held to 4.
        int threads = int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
        if (!need("threads").empty() && !toInt(need("threads"), threads)) return usage();
        if (!need("config").empty()) artgen::setLocationFlags(need("config"));
        auto list = artgen::PictureList::load(need("list"), error);
        // `list` is tested before it is dereferenced; when loading fails, `ok` stays false and the
        // loader's message is printed at the end.
        ok = list && artgen::buildAtlas(*list, need("atlas"), artgen::atlasFiles(need("out"), need("atlas")),
                                        threads, error);
    } else if (mode == "intro") {
        if (need("png").empty() || need("xml").empty() || need("cpp").empty()) return usage();
        ok = artgen::buildIntro(need("png"), need("xml"), need("cpp"), error);
    } else if (mode == "stories") {
        int first = 0, count = 0;
        // Both numbers are required here, since toInt refuses an empty text; shots lets them
        // default to 0.
        if (need("out").empty() || !toInt(need("first"), first) || !toInt(need("count"), count))
            return usage();
        ok = artgen::buildStories(need("out"), first, count, error);
    } else if (mode == "sheet") {
        if (need("layout").empty() || need("image").empty() || need("out").empty()) return usage();
        int cell = 150;
        if (!need("cell").empty() && (!toInt(need("cell"), cell) || cell < 40)) return usage();
        ok = artgen::writeContactSheet(need("layout"), need("image"), need("out"), need("filter"), cell,
                                       need("crop") == "1", error);
    } else if (mode == "scene") {
        if (need("assets").empty() || need("map").empty() || need("out").empty()) return usage();
        artgen::SceneView view;
        view.cells = need("cells") == "1";
        // Without --zoom or --crop the view keeps the defaults of SceneView.
        if (!need("zoom").empty() && !toInt(need("zoom"), view.zoom)) return usage();
        // All four numbers must convert: "10,20,300" gives 3 and is refused.
        if (!need("crop").empty() &&
            std::sscanf(need("crop").c_str(), "%d,%d,%d,%d", &view.x, &view.y, &view.w, &view.h) != 4)
            return usage();
        ok = artgen::writeBattleScene(need("assets"), need("map"), need("out"), view, error);
    } else if (mode == "review") {
        if (need("assets").empty() || need("strings").empty() || need("out").empty()) return usage();
        ok = artgen::writeReviewSheets(need("assets"), need("strings"), need("out"), error);
    } else if (mode == "contrast") {
        if (need("dir").empty() || need("report").empty()) return usage();
        // Counted in tenths because toInt reads whole numbers only: 45 becomes 4.5 below. The
        // floor of 10 is 1.0, the contrast of a colour with itself.
        int tenths = 45;
        if (!need("min").empty() && (!toInt(need("min"), tenths) || tenths < 10)) return usage();
        int faint =
            artgen::checkTextContrast(need("dir"), tenths / 10.0, need("report"), error, need("exempt"));
        // A negative count means the check could not run, and only then is `error` printed.
        if (faint < 0) {
            std::fprintf(stderr, "qv_artgen contrast: %s\n", error.c_str());
            return 1;
        }
        if (faint > 0)
            std::fprintf(stderr, "qv_artgen contrast: %d faint text lines, see %s\n", faint,
                         need("report").c_str());
        // Faint text also exits with 1, so a calling script can stop on it; the message on stderr
        // tells it from a failed check. This mode returns here because it never sets `ok`.
        return faint > 0 ? 1 : 0;
    } else if (mode == "shots") {
        if (need("dir").empty() || need("lang").empty() || need("out").empty()) return usage();
        int cell = 180, columns = 10, first = 0, count = 0;
        if (!need("cell").empty() && (!toInt(need("cell"), cell) || cell < 40)) return usage();
        if (!need("columns").empty() && (!toInt(need("columns"), columns) || columns < 1)) return usage();
        if (!need("first").empty() && !toInt(need("first"), first)) return usage();
        if (!need("count").empty() && !toInt(need("count"), count)) return usage();
        ok = artgen::writeShotSheet(need("dir"), need("lang"), need("out"), cell, columns, first, count,
                                    error);
    } else {
        return usage();
    }
    if (!ok) {
        std::fprintf(stderr, "qv_artgen %s: %s\n", mode.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
