#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rect.h"

struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Renderer;

// A picture on the GPU, or a region of one (an atlas entry).
//
// A region is given in its parent's pixels. A region stored `rotated` holds the picture turned
// a quarter turn clockwise: the picture's top edge runs down the region's right side, and the
// picture's width and height are the region's height and width.
//
// A trim `frame` (Rect of the untrimmed picture, in the picture's pixels relative to the trimmed
// content: x and y are zero or negative) makes the texture report the untrimmed size; the
// stored content is drawn at (-frame.x, -frame.y) inside it.
//
// Textures are created through the current Renderer. dispose() frees the GPU picture; images
// showing it (or any region of it) then draw nothing.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG or JPEG; a file ending in ".atf" holds a PNG on this platform. nullptr (and `error`
    // filled when given) when the file is missing or unreadable or there is no renderer.
    static std::shared_ptr<Texture> fromFile(const std::string& path, std::string* error = nullptr);
    // Encoded PNG or JPEG bytes.
    static std::shared_ptr<Texture> fromMemory(const void* bytes, std::size_t size,
                                               std::string* error = nullptr);
    // A PNG file's bytes, decoded a band of rows at a time straight into the texture, so that
    // the whole picture is never held twice; a PNG other than 8-bit RGB or RGBA without
    // interlacing is decoded whole first (see fromSurface). nullptr (and `error` filled when
    // given) when the bytes are no readable PNG or there is no renderer.
    static std::shared_ptr<Texture> fromPng(const void* bytes, std::size_t size, float scale = 1.0f,
                                            std::string* error = nullptr);
    // A decoded picture, uploaded straight from the surface (converted first only when it is
    // not RGBA); the surface is freed in every case, so that no copy of the pixels outlives the
    // upload. nullptr for a null surface or without a renderer.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, float scale = 1.0f,
                                                std::string* error = nullptr);
    // Straight RGBA, 4 bytes a pixel, `pitch` bytes a row (`width * 4` when 0). `scale` pixels
    // per point.
    static std::shared_ptr<Texture> fromPixels(int width, int height, const std::uint8_t* rgba,
                                               float scale = 1.0f, int pitch = 0);
    static std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, float scale = 1.0f);
    // A region of `parent` (see the class comment). nullptr when parent is nullptr.
    static std::shared_ptr<Texture> region(std::shared_ptr<Texture> parent, const Rect& region,
                                           bool rotated = false, std::optional<Rect> frame = std::nullopt);

    // The picture's size in points (untrimmed when there is a frame).
    float width() const;
    float height() const;
    // Where the stored content lies inside the picture: (0, 0, width, height) without a frame.
    Rect contentRect() const;
    const std::optional<Rect>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    // Pixels per point of the root picture.
    float scale() const;

    // The texture that owns the GPU picture (this one for a root texture).
    const Texture& root() const { return root_ ? *root_ : *this; }
    bool isRoot() const { return !root_; }
    const std::shared_ptr<Texture>& parent() const { return parent_; }
    int nativeWidth() const;  // the root picture's size in pixels
    int nativeHeight() const;
    // The stored region in the root's pixels (axis-aligned).
    Rect rootRegion() const;

    // nullptr once disposed (this texture or its root) or after its renderer has gone.
    SDL_Texture* sdlTexture() const;
    bool isDisposed() const;
    void dispose();

    // A point of the stored content, given in the content's own pixels (0..content width,
    // 0..content height, unrotated), as normalised coordinates in the root picture.
    Point uvAt(float contentX, float contentY) const;

    // Reads the stored region's pixels back from the GPU, unrotated as the picture shows.
    // Empty when disposed or without a renderer.
    Bitmap readPixels() const;

    // Cached derived copies (grey versions), owned by this texture.
    std::shared_ptr<Texture> cachedVariant(int key) const;
    void setCachedVariant(int key, std::shared_ptr<Texture> variant) const;

protected:
    Texture();
    // For root textures: takes ownership of the GPU picture.
    void adoptSdlTexture(SDL_Texture* texture, int width, int height, float scale);
    // Forgets the derived copies, when the pixels they were made from change.
    void dropVariants() { variants_.clear(); }

private:
    friend class Renderer;
    void releaseGpu();

    // Root data.
    SDL_Texture* sdl_ = nullptr;
    Renderer* renderer_ = nullptr;
    int nativeWidth_ = 0, nativeHeight_ = 0;
    float scale_ = 1.0f;
    // Region data.
    std::shared_ptr<Texture> root_;
    std::shared_ptr<Texture> parent_;
    Matrix contentToRootUv_;  // content pixels (unrotated) -> normalised root coordinates
    float contentWidth_ = 0, contentHeight_ = 0;
    bool rotated_ = false;
    std::optional<Rect> frame_;
    bool disposed_ = false;
    float regionScale_ = 0;  // when set, a region's own scale in place of its root's
    mutable std::map<int, std::shared_ptr<Texture>> variants_;
    // The renderer's copy of this picture on one of its shared pages (a region of the page),
    // and the generation of the page cache that made it. The renderer uses the copy only while
    // the generation is its current one; a copy of nothing there means no room this generation.
    mutable std::shared_ptr<Texture> paged_;
    mutable std::uint64_t pagedGeneration_ = 0;
};

}  // namespace platform
