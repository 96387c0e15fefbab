#pragma once

#include <memory>

#include "platform/display/Image.h"

namespace platform {

// An image cut into nine parts by a grid rectangle (in the texture's points): corners keep
// their size, edges stretch along one axis, the centre along both. Width and height set the
// drawn size directly (the scale stays as it is). A size smaller than the two fixed edges
// shrinks those edges in proportion.
class NineSliceImage : public Image {
public:
    NineSliceImage(std::shared_ptr<Texture> texture, const Rect& grid);

    static std::shared_ptr<NineSliceImage> create(std::shared_ptr<Texture> texture, const Rect& grid) {
        return std::make_shared<NineSliceImage>(std::move(texture), grid);
    }

    const Rect& grid() const { return grid_; }
    void setGrid(const Rect& grid) { grid_ = grid; }

    // The drawn size in the parent's space; the scale stays as it is.
    void setWidth(float w) override { resizeFrameWidth(w); }
    void setHeight(float h) override { resizeFrameHeight(h); }
    void setSize(float w, float h) {
        resizeFrameWidth(w);
        resizeFrameHeight(h);
    }
    void render(Renderer& renderer, const RenderState& state) override;

private:
    Rect grid_;
};

}  // namespace platform
