/*
 * Keeps a process-wide table of font families and opens each at the pixel sizes asked for.
 * Registering only probes the file; the first request for a size maps it, opens the font and
 * attaches it to the glyph cache. The mapping, the cached advances and the cached glyphs all hang
 * on the open font, so every way of closing one goes through the same clean-up.
 */
#include "platform/text/FontRegistry.h"

#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/file/ReadFile.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

std::unique_ptr<FontRegistry>& holder() {
    static std::unique_ptr<FontRegistry> registry;
    return registry;
}

constexpr int kProbeSize = 16;

// The largest font the game ships is a Chinese collection of 26 MB.
constexpr std::size_t kFontSizeLimit = 128 * file::kMiB;

}  // namespace

FontRegistry& FontRegistry::instance() {
    auto& registry = holder();
    if (!registry) registry.reset(new FontRegistry());
    return *registry;
}

// Font pointers handed out earlier dangle after this, and the next instance() starts with no
// families registered.
void FontRegistry::resetInstance() {
    holder().reset();
}

FontRegistry::FontRegistry() {
    ttfUp_ = TTF_Init() == 0;
    if (!ttfUp_) log::error("text", std::string("cannot start the font engine: ") + TTF_GetError());
}

// Fonts have to be closed while the font engine is still up, so TTF_Quit comes last.
FontRegistry::~FontRegistry() {
    for (auto& [name, family] : families_) closeFamily(family);
    families_.clear();
    if (ttfUp_) TTF_Quit();
}

// The glyph cache lets go of a font before it is closed. The last-font shortcut is cleared too: it
// may point into an erased table, and a font opened later could get the same address.
void FontRegistry::closeFamily(Family& family) {
    for (auto& [size, font] : family.sizes) {
        if (!font) continue;
        advances_.erase(font);
        glyphs_.detach(font);
        TTF_CloseFont(font);
    }
    family.sizes.clear();
    lastFont_ = nullptr;
    lastAdvances_ = nullptr;
}

int FontRegistry::advance(TTF_Font* font, char32_t character) {
    if (!font) return 0;
    if (font != lastFont_) {
        lastFont_ = font;
        lastAdvances_ = &advances_[font];
    }
    // A failed lookup leaves the 0 in place, so it is not tried again.
    auto [it, added] = lastAdvances_->try_emplace(character, 0);
    if (added) {
        int pixels = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), nullptr, nullptr, nullptr, nullptr,
                               &pixels) == 0)
            it->second = pixels;
    }
    return it->second;
}

FontRegistry::FileBytes FontRegistry::readFile(const std::string& path) {
    // Only a weak reference is kept here; the families hold the mapping, and once the last one
    // drops it the file is mapped anew.
    if (auto known = files_[path].lock()) return known;
    // Mapped, not read: fonts run to tens of megabytes, of which a text draws on little.
    std::string why;
    auto bytes = file::MappedFile::open(path, kFontSizeLimit, why);
    if (!bytes) {
        log::warn("text", "cannot read the font file " + path + ": " + why);
        return nullptr;
    }
    files_[path] = bytes;
    return bytes;
}

// The stream reads straight from `bytes` without copying, so the mapping must outlive the font.
// The 1 hands the stream to the font engine, which frees it even when opening fails.
TTF_Font* FontRegistry::open(const FileBytes& bytes, int size, int faceIndex) {
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, faceIndex) : nullptr;
}

bool FontRegistry::registerFont(const std::string& family, const std::string& path, int faceIndex) {
    if (!ttfUp_) return false;
    // Only the font's header is read now; the whole file when the font is first used.
    // Opened as the assets are (a pipe in its place must not hang the start), then read from there.
    std::string why;
    const int fd = file::openPlainFile(path, why);
    if (fd < 0) {
        log::warn("text", "cannot open font \"" + family + "\": " + path + ": " + why);
        return false;
    }
    // Ownership passes from descriptor to stream to SDL_RWops to font; whichever step fails, the
    // last holder is closed.
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) ::close(fd);
    SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (!rw && stream) std::fclose(stream);
    TTF_Font* probe = rw ? TTF_OpenFontIndexRW(rw, 1, kProbeSize, std::max(0, faceIndex)) : nullptr;
    if (!probe) {
        log::warn("text", "cannot open font \"" + family + "\" from " + path + " (face " +
                              std::to_string(faceIndex) + "): " + TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    // Reached only after the probe succeeded, so a failed registration leaves the earlier family
    // usable. Its fonts close before its bytes are released.
    auto it = families_.find(family);
    if (it != families_.end()) closeFamily(it->second);
    Family& entry = families_[family];
    entry.path = path;
    entry.bytes.reset();
    entry.faceIndex = std::max(0, faceIndex);
    reported_.erase(family);
    return true;
}

bool FontRegistry::isRegistered(const std::string& family) const {
    return families_.count(family) != 0;
}

std::vector<std::string> FontRegistry::families() const {
    std::vector<std::string> out;
    for (const auto& entry : families_) out.push_back(entry.first);
    return out;
}

TTF_Font* FontRegistry::font(const std::string& family, int pixelSize) {
    auto it = families_.find(family);
    if (it == families_.end()) {
        if (!reported_[family]) log::warn("text", "no font registered as \"" + family + "\"");
        reported_[family] = true;
        return nullptr;
    }
    // Sizes outside the range share an entry: 0 is served as 1, and 5000 as 1000.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    Family& entry = it->second;
    auto found = entry.sizes.find(pixelSize);
    if (found != entry.sizes.end()) return found->second;
    if (!entry.bytes) entry.bytes = readFile(entry.path);
    TTF_Font* font = open(entry.bytes, pixelSize, entry.faceIndex);
    if (!font)
        log::warn("text", "cannot open font \"" + family + "\" at size " + std::to_string(pixelSize) + ": " +
                              TTF_GetError());
    else
        glyphs_.attach(font, entry.bytes, entry.faceIndex, pixelSize);
    // A null is stored as well, so a size that failed is not retried or reported again until the
    // family is registered anew.
    entry.sizes[pixelSize] = font;
    return font;
}

}  // namespace platform
