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

    // The region of that full name; null when the atlas has none.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every region whose name begins with `prefix`, in ascending name order (the frame order
    // of animations).
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const AtlasLayout& layout() const { return layout_; }
    // Frees the picture; every region of it then draws nothing.
    void dispose();

private:
    std::shared_ptr<Texture> texture_;
    AtlasLayout layout_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> regions_;  // name order
};

}  // namespace platform
