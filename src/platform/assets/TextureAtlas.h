#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AtlasLayout.h"

namespace platform {

class Texture;

// Named regions of one picture, as a layout document gives them.
class TextureAtlas {
public:
    TextureAtlas(std::shared_ptr<Texture> texture, AtlasLayout layout);
    static std::shared_ptr<TextureAtlas> create(std::shared_ptr<Texture> texture, AtlasLayout layout) {
        return std::make_shared<TextureAtlas>(std::move(texture), std::move(layout));
    }

    // The region of that full name; null when the atlas has none, or has no picture (a layout
    // read without its pixels).
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Whether the layout names that region, with or without a picture to cut it from.
    bool has(const std::string& name) const;
    // Every region whose name begins with `prefix`, in ascending name order (the frame order
    // of animations).
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const AtlasLayout& layout() const { return layout_; }
    // Frees the picture; every region of it then draws nothing.
    void dispose();

private:
    using Regions = std::vector<std::pair<std::string, std::shared_ptr<Texture>>>;
    Regions::const_iterator find(const std::string& name) const;

    std::shared_ptr<Texture> texture_;
    AtlasLayout layout_;
    Regions regions_;  // name order
};

}  // namespace platform
