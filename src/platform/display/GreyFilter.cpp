/*
 * Changes the saturation of single pixels, packed colours and whole textures, all through
 * applyToPixel. Whole textures are read back, filtered in memory and stored as a variant on the
 * source.
 */
#include "platform/display/GreyFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Texture.h"

namespace platform {

namespace {
// Luminance weights of the usual colour-matrix saturation.
constexpr float LUMA_R = 0.299f;
constexpr float LUMA_G = 0.587f;
constexpr float LUMA_B = 0.114f;
}  // namespace

GreyFilter::GreyFilter(float saturation) : saturation_(std::clamp(saturation, -1.0f, 1.0f)) {}

// Blends each channel with the pixel's luminance. Saturation -1 gives s = 0 and inv = 1, so red
// (255, 0, 0) becomes 76 in all three channels; 0 gives s = 1 and inv = 0 and changes nothing.
// Above 0 inv is negative and results can leave the byte range, hence the clamp. Alpha is not
// touched.
void GreyFilter::applyToPixel(std::uint8_t* p) const {
    float s = saturation_ + 1.0f;
    float inv = 1.0f - s;
    float r = p[0], g = p[1], b = p[2];
    float nr = (LUMA_R * inv + s) * r + LUMA_G * inv * g + LUMA_B * inv * b;
    float ng = LUMA_R * inv * r + (LUMA_G * inv + s) * g + LUMA_B * inv * b;
    float nb = LUMA_R * inv * r + LUMA_G * inv * g + (LUMA_B * inv + s) * b;
    p[0] = static_cast<std::uint8_t>(std::clamp(nr + 0.5f, 0.0f, 255.0f));
    p[1] = static_cast<std::uint8_t>(std::clamp(ng + 0.5f, 0.0f, 255.0f));
    p[2] = static_cast<std::uint8_t>(std::clamp(nb + 0.5f, 0.0f, 255.0f));
}

std::uint32_t GreyFilter::applyToColor(std::uint32_t rgb) const {
    std::uint8_t p[4] = {static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
                         static_cast<std::uint8_t>((rgb >> 8) & 0xFF), static_cast<std::uint8_t>(rgb & 0xFF),
                         255};
    applyToPixel(p);
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

std::shared_ptr<Texture> GreyFilter::apply(const Texture& source) const {
    // Variants are keyed by the saturation in thousandths, so filters of equal strength share.
    int key = static_cast<int>(std::lround(saturation_ * 1000.0f));
    // A disposed variant counts as a miss and is replaced below. Failures are not cached, so the
    // next call tries again.
    if (auto cached = source.cachedVariant(key)) {
        if (!cached->isDisposed()) return cached;
    }
    Bitmap pixels = source.readPixels();
    if (pixels.isEmpty()) return nullptr;
    auto& data = pixels.rgba();
    for (std::size_t i = 0; i + 3 < data.size(); i += 4) applyToPixel(&data[i]);
    auto copy = Texture::fromBitmap(pixels, source.scale());
    if (copy) source.setCachedVariant(key, copy);
    return copy;
}

}  // namespace platform
