#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The layout document of a texture atlas: root element TextureAtlas (imagePath, width,
// height) with one SubTexture element (name, x, y, width, height, optional rotated and trim
// frame frameX, frameY, frameWidth, frameHeight) per region.
class AtlasLayout {
public:
    struct Region {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;  // the region in the picture, in pixels
        bool rotated = false;                     // holds the sub-texture turned by a quarter turn
        bool trimmed = false;
        int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
        // The sub-texture's own size in pixels (before trimming).
        int textureWidth() const { return trimmed ? frameWidth : (rotated ? height : width); }
        int textureHeight() const { return trimmed ? frameHeight : (rotated ? width : height); }
    };

    // Null when the document is not a usable layout; `error` then says why. Regions that lie
    // outside the picture or repeat a name are left out and listed in `warnings`.
    static std::optional<AtlasLayout> parse(std::string_view xml, std::string* error = nullptr,
                                            std::vector<std::string>* warnings = nullptr);
    // Whether the document's root element is TextureAtlas (cheap: no full parse).
    static bool looksLikeLayout(std::string_view xml);
    // Every usable layout document (a ".xml" file) in a folder and its subfolders, in path
    // order, named by its file name without the ending; the first of a name is kept. None when
    // the folder is missing.
    static std::vector<std::pair<std::string, AtlasLayout>> readFolder(const std::filesystem::path& folder);

    const std::string& imagePath() const { return imagePath_; }
    // The base name of imagePath: the name of the texture the atlas lies over.
    std::string imageName() const;
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t size() const { return regions_.size(); }

    const Region* find(const std::string& name) const;
    const std::map<std::string, Region, std::less<>>& regions() const { return regions_; }

private:
    std::string imagePath_;
    int width_ = 0, height_ = 0;
    std::map<std::string, Region, std::less<>> regions_;
};

// "assets/sd/common/commonUi.png" -> "commonUi".
std::string assetBaseName(std::string_view path);

}  // namespace platform
