#pragma once

// Atlases made in a test, in place of the generated ones: named regions over no pixels (enough
// for names, sizes and frame counts) or over a blank picture (whose regions are told apart and
// drawn). They go into the game's asset store, which the process-wide objects then drop with
// everything else, so an atlas of one test never reaches the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"
#include "td/utils/Singletons.h"

namespace qvtest {

class FakeAtlas {
public:
    // An atlas of the name over a picture of `width` x `height` pixels (0 x 0: of no size,
    // regions anywhere).
    explicit FakeAtlas(std::string name, int width = 4096, int height = 4096)
        : name_(std::move(name)), width_(width), height_(height) {}

    // A region at a place of the picture.
    FakeAtlas& region(const std::string& name, int x, int y, int width = 1, int height = 1) {
        regions_ += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
                    std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\"/>";
        bottom_ = std::max(bottom_, y + height);
        return *this;
    }
    // A region at the left edge, just below every region before it.
    FakeAtlas& below(const std::string& name, int width = 1, int height = 1) {
        return region(name, 0, bottom_, width, height);
    }
    // Each name a region of one size: one below the other, or all at the top left corner.
    FakeAtlas& regions(const std::vector<std::string>& names, int width = 1, int height = 1,
                       bool stacked = true) {
        for (const auto& n : names) stacked ? below(n, width, height) : region(n, 0, 0, width, height);
        return *this;
    }

    // Where the lowest region ends.
    int bottom() const { return bottom_; }
    const std::string& name() const { return name_; }
    std::string xml() const {
        return "<TextureAtlas imagePath=\"" + name_ + ".png\" width=\"" + std::to_string(width_) +
               "\" height=\"" + std::to_string(height_) + "\">" + regions_ + "</TextureAtlas>";
    }
    // The layout document read back (a fault of the test's regions fails the test).
    platform::AtlasLayout layout() const {
        std::string error;
        std::vector<std::string> warnings;
        auto parsed = platform::AtlasLayout::parse(xml(), &error, &warnings);
        EXPECT_TRUE(parsed) << name_ << ": " << error;
        for (const auto& warning : warnings) ADD_FAILURE() << name_ << ": " << warning;
        return parsed ? std::move(*parsed) : platform::AtlasLayout();
    }

    // Into the asset store without pixels.
    void addWithoutPixels() const { add(nullptr); }
    // Into the asset store over a picture of one colour (ARGB), of the atlas's size or the one
    // given. Textures need a renderer, which must outlive the process-wide objects.
    void addOverBlank(std::uint32_t argb = 0, int width = 0, int height = 0) const {
        auto sheet = platform::Texture::fromBitmap(
            platform::Bitmap(width > 0 ? width : width_, height > 0 ? height : height_, argb));
        EXPECT_TRUE(sheet) << name_ << ": no texture (is there a renderer?)";
        add(std::move(sheet));
    }
    // Into the asset store over a picture of the test's.
    void add(std::shared_ptr<platform::Texture> sheet) const {
        enrolStore();
        td::Resources::assets->addTextureAtlas(name_,
                                               platform::TextureAtlas::create(std::move(sheet), layout()));
    }

    // The asset store goes with the process-wide objects.
    static void enrolStore() { td::utils::Singletons::enrol(&td::Resources::clearAll); }

private:
    std::string name_;
    int width_, height_;
    std::string regions_;
    int bottom_ = 0;
};

// Every atlas layout of the built asset tree in the asset store, without pixels (one of the
// name already there is kept): the frame counts of the real pictures. Returns every picture
// name as "atlas/name".
inline std::set<std::string> addAssetTreeLayouts() {
    FakeAtlas::enrolStore();
    std::set<std::string> names;
    for (const auto& [stem, layout] :
         platform::AtlasLayout::readFolder(std::filesystem::path(QV_ASSET_DIR) / "sd")) {
        for (const auto& region : layout.regions()) names.insert(stem + "/" + region.first);
        if (td::Resources::assets->getTextureAtlas(stem)) continue;
        td::Resources::assets->addTextureAtlas(stem, platform::TextureAtlas::create(nullptr, layout));
    }
    return names;
}

// One atlas of the built asset tree in the asset store, pixels and all: its layout
// (sd/common/`name`.xml) over its picture (`picture`, below sd/). Textures need a renderer.
inline void addBuiltAtlas(const std::string& name, const std::string& picture) {
    const std::filesystem::path root = std::filesystem::path(QV_ASSET_DIR) / "sd";
    std::ifstream in(root / "common" / (name + ".xml"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto layout = platform::AtlasLayout::parse(text.str());
    ASSERT_TRUE(layout.has_value()) << name;
    std::string error;
    auto texture = platform::Texture::fromFile((root / picture).string(), &error);
    ASSERT_TRUE(texture != nullptr) << picture << ": " << error;
    FakeAtlas::enrolStore();
    td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(texture, std::move(*layout)));
}

}  // namespace qvtest
