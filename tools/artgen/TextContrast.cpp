#include "TextContrast.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <thread>
#include <utility>

namespace artgen {

namespace {

// The game's text colours but black (black text only ever stands on light plates, and black
// strokes are every picture's outlines).
constexpr std::array<uint32_t, 24> kTextColours = {
    0xFFD98F, 0xFFFD18, 0xFFC000, 0xCC9933, 0xFFC601, 0xFF2715, 0xFD9967, 0x72C529,
    0x00FE3A, 0xFFFFFF, 0xF6F7F7, 0x79C9F3, 0x818181, 0x6FBED2, 0x6FB28D, 0x31E5FF,
    0xCCCCCC, 0xFFCC33, 0x5DD065, 0xD7C52E, 0xE95E53, 0x66CC66, 0xFFCC66, 0xFF00FF};

// How far (in RGB units) a picture's pixel may stray from its text colour: JPEG and the
// smoothing of scaled glyphs move the core of a stroke by about this much.
constexpr int kTolerance = 40;

double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t rgb) {
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

int nearestTextColour(uint32_t p) {
    int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    for (size_t i = 0; i < kTextColours.size(); ++i) {
        uint32_t c = kTextColours[i];
        int dr = r - int((c >> 16) & 0xFF), dg = g - int((c >> 8) & 0xFF), db = b - int(c & 0xFF);
        if (dr * dr + dg * dg + db * db <= kTolerance * kTolerance) return int(i);
    }
    return -1;
}

struct Glyph {
    int colour = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, pixels = 0, edge = 0;
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

int find(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

bool loadPixels(const std::string& path, std::vector<uint32_t>& out, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    w = argb->w;
    h = argb->h;
    out.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                            size_t(y) * size_t(argb->pitch));
        for (int x = 0; x < w; ++x) out[size_t(y) * size_t(w) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(argb);
    return true;
}

// The screen a picture of the screenshot tool shows: its name without the language and type.
std::string screenOf(const std::string& name) {
    std::string stem = name.substr(0, name.rfind('.'));
    size_t cut = stem.rfind('_');
    return cut == std::string::npos ? stem : stem.substr(0, cut);
}

}  // namespace

double contrastRatio(uint32_t a, uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextLine> findTextLines(const std::vector<uint32_t>& px, int w, int h) {
    const size_t n = size_t(w) * size_t(h);
    std::vector<int> colour(n, -1);
    for (size_t i = 0; i < n; ++i) colour[i] = nearestTextColour(px[i]);
    // strokes: 8-connected runs of one text colour
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto at = [&](int x, int y) { return size_t(y) * size_t(w) + size_t(x); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = colour[at(x, y)];
            if (c < 0) continue;
            const int nx[4] = {x - 1, x - 1, x, x + 1}, ny[4] = {y, y - 1, y - 1, y - 1};
            for (int k = 0; k < 4; ++k)
                if (nx[k] >= 0 && nx[k] < w && ny[k] >= 0 && colour[at(nx[k], ny[k])] == c) {
                    int a = find(parent, int(at(x, y))), b = find(parent, int(at(nx[k], ny[k])));
                    if (a != b) parent[size_t(a)] = b;
                }
        }
    std::map<int, Glyph> glyphs;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = at(x, y);
            if (colour[i] < 0) continue;
            Glyph& g = glyphs[find(parent, int(i))];
            g.colour = colour[i];
            g.x0 = std::min(g.x0, x), g.x1 = std::max(g.x1, x), g.y0 = std::min(g.y0, y),
            g.y1 = std::max(g.y1, y);
            ++g.pixels;
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || colour[at(x - 1, y)] != colour[i] ||
                        colour[at(x + 1, y)] != colour[i] || colour[at(x, y - 1)] != colour[i] ||
                        colour[at(x, y + 1)] != colour[i];
            if (edge) ++g.edge;
        }
    // glyph-sized strokes: 6 to 48 high, not wider than twice their height, thin (most of their
    // pixels on their edge) and not a filled block
    std::vector<Glyph> cand;
    for (auto& [root, g] : glyphs) {
        if (g.h() < 6 || g.h() > 48 || g.w() > 2 * g.h() || g.w() < 2 || g.pixels < 8) continue;
        if (g.edge * 10 < g.pixels * 5) continue;
        if (g.pixels * 10 > g.w() * g.h() * 7) continue;
        cand.push_back(g);
    }
    std::sort(cand.begin(), cand.end(), [](const Glyph& a, const Glyph& b) { return a.x0 < b.x0; });
    // lines: three or more glyphs of one colour and a like height, side by side on one line
    std::vector<bool> used(cand.size(), false);
    std::vector<TextLine> lines;
    for (size_t i = 0; i < cand.size(); ++i) {
        if (used[i]) continue;
        std::vector<size_t> members{i};
        Glyph box = cand[i];
        for (size_t j = i + 1; j < cand.size(); ++j) {
            const Glyph& g = cand[j];
            if (used[j] || g.colour != box.colour) continue;
            if (g.x0 > box.x1 + std::max(4, box.h() / 2 + 2)) continue;
            int overlap = std::min(g.y1, box.y1) - std::max(g.y0, box.y0);
            if (overlap < std::min(g.h(), cand[i].h()) / 2) continue;
            if (g.h() > 2 * cand[i].h() || cand[i].h() > 2 * g.h()) continue;
            members.push_back(j);
            box.x0 = std::min(box.x0, g.x0), box.x1 = std::max(box.x1, g.x1);
            box.y0 = std::min(box.y0, g.y0), box.y1 = std::max(box.y1, g.y1);
        }
        if (members.size() < 3) continue;
        for (size_t m : members) used[m] = true;
        const int c = box.colour;
        // how far each pixel around the line lies from its nearest stroke pixel (in steps of
        // eight neighbours, up to 7)
        const int pad = 8;
        const int rx0 = std::max(0, box.x0 - pad), ry0 = std::max(0, box.y0 - pad);
        const int rx1 = std::min(w - 1, box.x1 + pad), ry1 = std::min(h - 1, box.y1 + pad);
        const int rw = rx1 - rx0 + 1, rh = ry1 - ry0 + 1;
        std::vector<uint8_t> dist(size_t(rw) * size_t(rh), pad);
        auto d = [&](int x, int y) -> uint8_t& {
            return dist[size_t(y - ry0) * size_t(rw) + size_t(x - rx0)];
        };
        for (int y = ry0; y <= ry1; ++y)
            for (int x = rx0; x <= rx1; ++x)
                if (colour[at(x, y)] == c) d(x, y) = 0;
        for (int step = 1; step < pad; ++step)
            for (int y = ry0; y <= ry1; ++y)
                for (int x = rx0; x <= rx1; ++x) {
                    if (d(x, y) != step - 1) continue;
                    for (int yy = std::max(ry0, y - 1); yy <= std::min(ry1, y + 1); ++yy)
                        for (int xx = std::max(rx0, x - 1); xx <= std::min(rx1, x + 1); ++xx)
                            if (d(xx, yy) > step) d(xx, yy) = uint8_t(step);
                }
        // what lies around the strokes (two or three steps out), what lies beyond that (five or
        // six steps out) and the strokes' core (the strokes and the pixels right beside them)
        std::vector<uint32_t> ring, beyond, core;
        for (int y = ry0; y <= ry1; ++y)
            for (int x = rx0; x <= rx1; ++x) {
                const int k = d(x, y);
                if (k <= 1 && y >= box.y0 && y <= box.y1 && x >= box.x0 && x <= box.x1)
                    core.push_back(px[at(x, y)]);
                else if (k >= 3 && k <= 4)
                    ring.push_back(px[at(x, y)]);
                else if (k >= 6 && k <= 7)
                    beyond.push_back(px[at(x, y)]);
            }
        if (ring.size() < 8 || beyond.empty()) continue;
        // the soft edge of a brighter text is grey: strokes that hem in more pixels of a
        // lighter text colour than they hold themselves are that edge, not a text of their own
        int own = 0, lighter = 0;
        const double lum = luminance(kTextColours[size_t(c)]);
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) {
                int k = colour[at(x, y)];
                if (k == c)
                    ++own;
                else if (k >= 0 && luminance(kTextColours[size_t(k)]) > lum)
                    ++lighter;
            }
        if (lighter * 2 > own) continue;
        const auto byLuminance = [](uint32_t a, uint32_t b) { return luminance(a) < luminance(b); };
        std::sort(ring.begin(), ring.end(), byLuminance);
        std::sort(beyond.begin(), beyond.end(), byLuminance);
        std::sort(core.begin(), core.end(), byLuminance);
        TextLine line;
        line.x = box.x0, line.y = box.y0, line.w = box.w(), line.h = box.h();
        line.colour = kTextColours[size_t(c)];
        line.back = ring[ring.size() / 2];
        // strokes of nearly the colour around them are a surface cut up by something drawn on
        // it, not a text; so are strokes with that colour again a few steps beyond what hems
        // them in: the gaps a dark text leaves on a light plate (the holes of its letters, the
        // plate between them)
        if (contrastRatio(line.colour, line.back) < 1.5) continue;
        if (contrastRatio(line.colour, beyond[beyond.size() / 2]) < 1.5) continue;
        // The text's colour as drawn: the JPEG (of quality 51) dims a thin stroke to well short
        // of its colour, and the text colour nearest its core may be another one. What is left
        // of the stroke's middle, the fiftieth of the core that stands out the most from the
        // back, is the closest the picture comes to it.
        const bool light = luminance(line.colour) > luminance(line.back);
        line.text = core[light ? core.size() - 1 - core.size() / 50 : core.size() / 50];
        line.ratio = contrastRatio(line.text, line.back);
        line.glyphs = int(members.size());
        lines.push_back(line);
    }
    return lines;
}

bool readExemptions(const std::string& path, std::vector<Exemption>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string row;
    for (int number = 1; std::getline(in, row); ++number) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream fields(row);
        Exemption e;
        std::string colour, box;
        fields >> e.screen >> colour >> box;
        std::getline(fields >> std::ws, e.reason);
        char comma = 0, comma2 = 0, times = 0;
        std::istringstream at(box);
        bool ok = bool(at >> e.x >> comma >> e.y >> comma2 >> e.w >> times >> e.h) && comma == ',' &&
                  comma2 == ',' && times == 'x' && e.w > 0 && e.h > 0 && !e.reason.empty();
        if (colour != "*") {
            e.anyColour = false;
            ok = ok && colour.size() == 7 && colour[0] == '#' &&
                 colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (ok) e.colour = uint32_t(std::stoul(colour.substr(1), nullptr, 16));
        }
        if (!ok) {
            error = path + ":" + std::to_string(number) + ": not SCREEN COLOUR X,Y,WxH REASON";
            return false;
        }
        out.push_back(e);
    }
    return true;
}

int checkTextContrast(const std::string& dir, double minRatio, const std::string& reportPath,
                      std::string& error, const std::string& exemptPath) {
    namespace fs = std::filesystem;
    std::vector<Exemption> exemptions;
    if (!exemptPath.empty() && !readExemptions(exemptPath, exemptions, error)) return -1;
    const auto exempted = [&](const std::string& screen, const TextLine& l) -> const Exemption* {
        for (const Exemption& e : exemptions)
            if ((e.anyColour || e.colour == l.colour) && l.x >= e.x && l.y >= e.y && l.x + l.w <= e.x + e.w &&
                l.y + l.h <= e.y + e.h && fnmatch(e.screen.c_str(), screen.c_str(), 0) == 0)
                return &e;
        return nullptr;
    };
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        if (ext == ".jpg" || ext == ".png") names.push_back(it->path().filename().string());
    }
    if (ec || names.empty()) {
        error = "no pictures in " + dir + (ec ? ": " + ec.message() : "");
        return -1;
    }
    std::sort(names.begin(), names.end());
    std::ofstream report(reportPath);
    if (!report) {
        error = "cannot write " + reportPath;
        return -1;
    }
    // the pictures are measured four at a time, each on its own
    std::vector<std::vector<TextLine>> found(names.size());
    std::vector<char> read(names.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < names.size(); i = next++) {
            std::vector<uint32_t> px;
            int w = 0, h = 0;
            if (!loadPixels(dir + "/" + names[i], px, w, h)) continue;
            read[i] = 1;
            found[i] = findTextLines(px, w, h);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) workers.emplace_back(work);
    for (auto& t : workers) t.join();
    struct Worst {
        int faint = 0;
        double ratio = 99;
        std::string where;
        uint32_t text = 0, back = 0;
    };
    // the faint lines by screen (the picture's label without its language) and text colour
    std::map<std::pair<std::string, uint32_t>, Worst> byScreen;
    int faint = 0, total = 0, exempts = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (!read[i]) {
            error = "cannot read " + dir + "/" + name;
            return -1;
        }
        for (const TextLine& l : found[i]) {
            ++total;
            char where[160], row[240];
            std::snprintf(where, sizeof where, "%s %d,%d %dx%d", name.c_str(), l.x, l.y, l.w, l.h);
            const Exemption* exempt = l.ratio < minRatio ? exempted(screenOf(name), l) : nullptr;
            std::snprintf(row, sizeof row, "%s %s text #%06X on #%06X: %.2f (drawn #%06X)",
                          exempt               ? "exempt"
                          : l.ratio < minRatio ? "FAINT"
                                               : "ok",
                          where, l.text, l.back, l.ratio, l.colour);
            report << row << (exempt ? ": " + exempt->reason : "") << "\n";
            if (exempt) ++exempts;
            if (l.ratio >= minRatio || exempt) continue;
            ++faint;
            Worst& worst = byScreen[{screenOf(name), l.colour}];
            ++worst.faint;
            if (l.ratio < worst.ratio) worst = {worst.faint, l.ratio, where, l.text, l.back};
        }
    }
    std::vector<std::pair<std::pair<std::string, uint32_t>, Worst>> worst(byScreen.begin(), byScreen.end());
    std::sort(worst.begin(), worst.end(),
              [](const auto& a, const auto& b) { return a.second.ratio < b.second.ratio; });
    std::string summary;
    if (!worst.empty()) summary = "faint text by screen and colour, the worst first:\n";
    for (const auto& [key, wst] : worst) {
        char row[320];
        std::snprintf(row, sizeof row, "  %s #%06X: %d faint, worst %.2f (#%06X on #%06X) at %s\n",
                      key.first.c_str(), key.second, wst.faint, wst.ratio, wst.text, wst.back,
                      wst.where.c_str());
        summary += row;
    }
    char tail[160];
    std::snprintf(tail, sizeof tail, "%d text lines in %zu pictures, %d under %.1f:1 (and %d exempt)\n",
                  total, names.size(), faint, minRatio, exempts);
    report << summary << tail;
    std::fputs((summary + tail).c_str(), stdout);
    return faint;
}

}  // namespace artgen
