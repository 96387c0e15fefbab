/*
 * Cuts one shared picture into named sub-textures in the constructor and afterwards answers
 * lookups by binary search. Nothing here sorts, so the searches rely on the layout handing out its
 * regions in ascending name order. Exact lookups go through `find` and prefix lookups through
 * `prefixRange`; both yield positions in the same vector.
 */
#include "platform/assets/TextureAtlas.h"

#include <algorithm>

#include "platform/display/Texture.h"

namespace platform {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, AtlasLayout layout)
    : texture_(std::move(texture)), layout_(std::move(layout)) {
    regions_.reserve(layout_.size());
    // The layout counts pixels; regions are cut in points of the picture.
    const float s = texture_ ? texture_->scale() : 1.0f;
    // At scale 2, a region at pixel x 64 with width 32 is cut at x 32 with width 16.
    for (const auto& [name, r] : layout_.regions()) {
        std::optional<Rect> frame;
        if (r.trimmed)
            frame = Rect(float(r.frameX) / s, float(r.frameY) / s, float(r.frameWidth) / s,
                         float(r.frameHeight) / s);
        auto region =
            texture_
                ? Texture::region(
                      texture_, Rect(float(r.x) / s, float(r.y) / s, float(r.width) / s, float(r.height) / s),
                      r.rotated, frame)
                : nullptr;
        // Without a picture the entry is stored with a null texture, so that `has` still knows the
        // name.
        regions_.emplace_back(name, std::move(region));
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = find(name);
    return it == regions_.end() ? nullptr : it->second;
}

bool TextureAtlas::has(const std::string& name) const {
    return find(name) != regions_.end();
}

TextureAtlas::Regions::const_iterator TextureAtlas::find(const std::string& name) const {
    auto it = std::lower_bound(regions_.begin(), regions_.end(), name,
                               [](const auto& entry, const std::string& n) { return entry.first < n; });
    // The lower bound may be a later name: a search for "hero" can land on "hero_2", so equality
    // is tested too.
    return it != regions_.end() && it->first == name ? it : regions_.end();
}

namespace {

template <class Regions>
auto prefixRange(const Regions& regions, std::string_view prefix) {
    // A prefix sorts before or equal to each name that begins with it, so the matches form one run
    // from here. An empty prefix takes in the whole atlas.
    auto first = std::lower_bound(
        regions.begin(), regions.end(), prefix,
        [](const auto& entry, std::string_view p) { return std::string_view(entry.first) < p; });
    auto last = first;
    while (last != regions.end() && std::string_view(last->first).substr(0, prefix.size()) == prefix) ++last;
    return std::make_pair(first, last);
}

}  // namespace

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    auto [first, last] = prefixRange(regions_, prefix);
    std::vector<std::shared_ptr<Texture>> out;
    out.reserve(static_cast<std::size_t>(last - first));
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    auto [first, last] = prefixRange(regions_, prefix);
    std::vector<std::string> out;
    for (auto it = first; it != last; ++it) out.push_back(it->first);
    return out;
}

void TextureAtlas::dispose() {
    if (texture_) texture_->dispose();
}

}  // namespace platform
