/*
 * Reads the list of pictures from text, one per line: atlas, name, frame count or '-', size, then
 * optional key=value rules. load reads a file and hands its text to parse, which stops at the
 * first bad line and returns no list, only an error naming that line. ofAtlas and atlases then
 * answer from the parsed list in its file order. Region names, built by Picture, are also what
 * parse uses to find duplicates.
 */
#include "PictureList.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace artgen {

// Frame 3 of "wheel" is "wheel/03", and so is frame 3 of "wheel/", since the slash is added only
// when missing.
std::string Picture::frameName(int i) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", i);
    std::string out = name;
    if (out.empty() || out.back() != '/') out += '/';
    return out + digits;
}

// Frames count from 0, so a sequence of three ends in 00, 01 and 02.
std::vector<std::string> Picture::regionNames() const {
    if (!isSequence()) return {name};
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) out.push_back(frameName(i));
    return out;
}

namespace {

bool parseInt(const std::string& s, int& out) {
    // Six digits at most keep the value far below int overflow. Signs and empty text fail too, and
    // out is then left as it was.
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Splits at the first 'x'; a second one, as in 8x8x8, fails as a non-digit. w may already be set
// when the result is false.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 4096 &&
           h <= 4096;
}

}  // namespace

std::optional<PictureList> PictureList::parse(const std::string& text, std::string& error) {
    PictureList list;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Keyed by atlas and region name, so two atlases may use the same name.
    std::set<std::pair<std::string, std::string>> seen;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream fields(raw);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        if (f.empty()) continue;
        // Sets the error and gives the empty result, so that a check can fail in one return
        // statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::optional<PictureList>{};
        };
        if (f.size() < 4) return fail("expected atlas, name, frames and size");
        Picture p;
        p.line = lineNo;
        p.atlas = f[0];
        p.name = f[1];
        // A '-' leaves p.frames at its default.
        if (f[2] != "-" && (!parseInt(f[2], p.frames) || p.frames < 1 || p.frames > 99))
            return fail("frames must be '-' or 1 to 99");
        if (!parseSize(f[3], p.width, p.height)) return fail("size must be WxH");
        for (size_t i = 4; i < f.size(); ++i) {
            auto eq = f[i].find('=');
            if (eq == std::string::npos) return fail("rule without '=': " + f[i]);
            std::string key = f[i].substr(0, eq), value = f[i].substr(eq + 1);
            // The numeric rules share one parsing path through this pointer; null means the key is
            // "same" or unknown. A repeated key overrides the earlier value.
            int* target = key == "min"     ? &p.minFrames
                          : key == "max"   ? &p.maxFrames
                          : key == "first" ? &p.firstUsed
                                           : nullptr;
            if (target) {
                if (!parseInt(value, *target)) return fail("bad number in " + f[i]);
            } else if (key == "same") {
                p.sameAs = value;
            } else {
                return fail("unknown rule " + key);
            }
        }
        // Zero counts as not set, so min=0 is accepted on a single picture.
        if ((p.minFrames || p.maxFrames || p.firstUsed || !p.sameAs.empty()) && !p.isSequence())
            return fail("frame rules on a single picture");
        if (p.isSequence() && p.frames < p.minFrames) return fail("fewer frames than min");
        if (p.maxFrames && p.frames > p.maxFrames) return fail("more frames than max");
        // Comparing full region names also catches a single picture called "a/00" next to a
        // sequence "a".
        for (const auto& n : p.regionNames())
            if (!seen.insert({p.atlas, n}).second) return fail("duplicate name " + n);
        list.pictures.push_back(std::move(p));
    }
    return list;
}

std::optional<PictureList> PictureList::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

// The pointers lead into pictures, so they hold only while the list lives and its vector is not
// changed.
std::vector<const Picture*> PictureList::ofAtlas(const std::string& atlas) const {
    std::vector<const Picture*> out;
    for (const auto& p : pictures)
        if (p.atlas == atlas) out.push_back(&p);
    return out;
}

// The linear search keeps the atlases in order of first appearance.
std::vector<std::string> PictureList::atlases() const {
    std::vector<std::string> out;
    for (const auto& p : pictures)
        if (std::find(out.begin(), out.end(), p.atlas) == out.end()) out.push_back(p.atlas);
    return out;
}

}  // namespace artgen
