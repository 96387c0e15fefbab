#include "platform/text/FontRegistry.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform {

namespace {

std::unique_ptr<FontRegistry>& holder() {
    static std::unique_ptr<FontRegistry> registry;
    return registry;
}

constexpr int kProbeSize = 16;

}  // namespace

FontRegistry& FontRegistry::instance() {
    auto& registry = holder();
    if (!registry) registry.reset(new FontRegistry());
    return *registry;
}

void FontRegistry::resetInstance() {
    holder().reset();
}

FontRegistry::FontRegistry() {
    ttfUp_ = TTF_Init() == 0;
    if (!ttfUp_) std::fprintf(stderr, "text: cannot start the font engine: %s\n", TTF_GetError());
}

FontRegistry::~FontRegistry() {
    for (auto& [name, family] : families_) closeFamily(family);
    families_.clear();
    if (ttfUp_) TTF_Quit();
}

void FontRegistry::closeFamily(Family& family) {
    for (auto& [size, font] : family.sizes)
        if (font) TTF_CloseFont(font);
    family.sizes.clear();
}

FontRegistry::FileBytes FontRegistry::readFile(const std::string& path) {
    if (auto known = files_[path].lock()) return known;
    // One read of the whole file: fonts run to tens of megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    auto bytes = std::make_shared<std::vector<char>>(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes->data(), size)) {
        std::fprintf(stderr, "text: cannot read the font file %s\n", path.c_str());
        return nullptr;
    }
    files_[path] = bytes;
    return bytes;
}

TTF_Font* FontRegistry::open(const FileBytes& bytes, int size, int faceIndex) {
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, faceIndex) : nullptr;
}

bool FontRegistry::registerFont(const std::string& family, const std::string& path, int faceIndex) {
    if (!ttfUp_) return false;
    // Only the font's header is read now; the whole file when the font is first used.
    TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), kProbeSize, std::max(0, faceIndex));
    if (!probe) {
        std::fprintf(stderr, "text: cannot open font \"%s\" from %s (face %d): %s\n", family.c_str(),
                     path.c_str(), faceIndex, TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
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
        if (!reported_[family]) std::fprintf(stderr, "text: no font registered as \"%s\"\n", family.c_str());
        reported_[family] = true;
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, 1000);
    Family& entry = it->second;
    auto found = entry.sizes.find(pixelSize);
    if (found != entry.sizes.end()) return found->second;
    if (!entry.bytes) entry.bytes = readFile(entry.path);
    TTF_Font* font = open(entry.bytes, pixelSize, entry.faceIndex);
    if (!font)
        std::fprintf(stderr, "text: cannot open font \"%s\" at size %d: %s\n", family.c_str(), pixelSize,
                     TTF_GetError());
    entry.sizes[pixelSize] = font;
    return font;
}

}  // namespace platform
