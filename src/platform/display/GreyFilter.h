#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class Texture;

// A colour-matrix filter that only changes saturation: -1 turns pictures fully grey, 0 leaves
// them as they are. Set on any display object, it applies to everything drawn below it.
// Each texture's filtered copy is made once on the CPU from the texture's pixels and cached
// with the texture.
class GreyFilter {
public:
    explicit GreyFilter(float saturation = -1.0f);

    static std::shared_ptr<GreyFilter> create(float saturation = -1.0f) {
        return std::make_shared<GreyFilter>(saturation);
    }

    float saturation() const { return saturation_; }

    // The filtered copy of a texture (made on first use, then cached); nullptr when the
    // source cannot be read.
    std::shared_ptr<Texture> apply(const Texture& source) const;
    // A colour 0xRRGGBB through the filter.
    std::uint32_t applyToColor(std::uint32_t rgb) const;
    // One RGBA pixel through the filter, in place.
    void applyToPixel(std::uint8_t* rgba) const;

private:
    float saturation_;
};

}  // namespace platform
