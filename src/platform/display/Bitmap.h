#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture in memory: straight (not premultiplied) RGBA, 4 bytes a pixel, rows top-down.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t fillArgb = 0);
    Bitmap(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::vector<std::uint8_t>& rgba() { return rgba_; }

    // 0xAARRGGBB; 0 outside the picture.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    // Copies `src` with its top-left corner at (x, y), clipped to this picture.
    void copyFrom(const Bitmap& src, int x, int y);

    // Returns false (and fills `error` when given) when the file cannot be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
    // The picture as the bytes of a PNG file; empty (and `error` filled when given) when it
    // cannot be encoded.
    std::vector<std::uint8_t> encodePng(std::string* error = nullptr) const;
    // quality 0..100.
    bool saveJpeg(const std::string& path, int quality, std::string* error = nullptr) const;
    // Reads a PNG or JPEG file; an empty bitmap when it cannot.
    static Bitmap load(const std::string& path, std::string* error = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace platform
