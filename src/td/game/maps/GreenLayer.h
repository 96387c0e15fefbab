#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "td/game/IZPriority.h"
#include "td/game/maps/Coordinate.h"

namespace td::game::maps {

// The overlay that shows every free cell of the layer whose object the player holds: one mesh of
// a "greenCell" picture per free cell, drawn in one batch. One for the battle; it rebuilds the
// mesh only when its cell list changes, and while hidden it only notes the new list (cells freed
// in play, as mines go off, change it often) and lays the mesh out when it is shown.
class GreenLayer : public platform::Sprite, public IZPriority {
public:
    static std::shared_ptr<GreenLayer> getInstance();
    static void resetInstance();

    void show();
    void hide();
    bool isShown() const { return shown_; }
    void init(std::uint32_t type, const std::vector<Coordinate>& centers,
              const std::vector<std::uint32_t>& cells);
    std::uint32_t getType() const { return type_; }
    const std::vector<std::uint32_t>& getNumbers() const { return numbers_; }
    std::uint32_t getZPriority() const override;
    void destroy();
    // The cells the mesh holds as laid out.
    std::size_t quadCount() const { return positions_.size() / 4; }

    platform::Rect getBounds(const platform::DisplayObject* targetSpace) const override;
    void render(platform::Renderer& renderer, const platform::RenderState& state) override;

private:
    void layOut();

    std::uint32_t type_ = 0;
    bool shown_ = false;
    bool stale_ = false;  // numbers_ changed since the pictures were laid out
    std::vector<std::uint32_t> numbers_;
    std::vector<Coordinate> centers_;
    // The mesh: four corners a cell, two triangles each, over one picture.
    std::shared_ptr<platform::Texture> texture_;
    std::vector<platform::Point> positions_;
    std::vector<platform::Point> texCoords_;
    std::vector<int> indices_;

    static std::shared_ptr<GreenLayer> instance_;
};

}  // namespace td::game::maps
