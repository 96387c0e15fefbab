#include "TextContrast.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>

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
        // what lies around the strokes: pixels two or three steps from a stroke pixel of the line
        std::vector<uint32_t> ring;
        const int c = box.colour;
        for (int y = std::max(0, box.y0 - 3); y <= std::min(h - 1, box.y1 + 3); ++y)
            for (int x = std::max(0, box.x0 - 3); x <= std::min(w - 1, box.x1 + 3); ++x) {
                if (colour[at(x, y)] == c) continue;
                int near = 99;
                for (int dy = -3; dy <= 3 && near > 1; ++dy)
                    for (int dx = -3; dx <= 3; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h || colour[at(xx, yy)] != c) continue;
                        near = std::min(near, std::max(std::abs(dx), std::abs(dy)));
                    }
                if (near >= 2 && near <= 3) ring.push_back(px[at(x, y)]);
            }
        if (ring.size() < 8) continue;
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
        std::sort(ring.begin(), ring.end(),
                  [](uint32_t a, uint32_t b) { return luminance(a) < luminance(b); });
        TextLine line;
        line.x = box.x0, line.y = box.y0, line.w = box.w(), line.h = box.h();
        line.text = kTextColours[size_t(c)];
        line.back = ring[ring.size() / 2];
        line.ratio = contrastRatio(line.text, line.back);
        line.glyphs = int(members.size());
        // strokes of nearly the colour around them are a surface cut up by something drawn
        // on it (the gaps between dark letters on a light plate), not a text
        if (line.ratio < 1.5) continue;
        lines.push_back(line);
    }
    return lines;
}

int checkTextContrast(const std::string& dir, double minRatio, const std::string& reportPath,
                      std::string& error) {
    namespace fs = std::filesystem;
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
    int faint = 0, total = 0;
    for (const std::string& name : names) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        if (!loadPixels(dir + "/" + name, px, w, h)) {
            error = "cannot read " + dir + "/" + name;
            return -1;
        }
        for (const TextLine& l : findTextLines(px, w, h)) {
            ++total;
            char row[200];
            std::snprintf(row, sizeof row, "%s %s %d,%d %dx%d text #%06X on #%06X: %.2f\n",
                          l.ratio < minRatio ? "FAINT" : "ok", name.c_str(), l.x, l.y, l.w, l.h, l.text,
                          l.back, l.ratio);
            report << row;
            if (l.ratio < minRatio) ++faint;
        }
    }
    char tail[120];
    std::snprintf(tail, sizeof tail, "%d text lines in %zu pictures, %d under %.1f:1\n", total, names.size(),
                  faint, minRatio);
    report << tail;
    std::fputs(tail, stdout);
    return faint;
}

}  // namespace artgen
