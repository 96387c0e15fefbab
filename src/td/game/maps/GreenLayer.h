#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/game/IZPriority.h"
#include "td/game/maps/Coordinate.h"

namespace td::game::maps {

// The overlay that shows every free cell of the layer whose object the player holds. One for
// the battle; it redraws only when its cell list changes, and while hidden it only notes the
// new list (cells freed in play, as mines go off, change it often) and lays the pictures out
// when it is shown.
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

private:
    void layOut();

    std::uint32_t type_ = 0;
    bool shown_ = false;
    bool stale_ = false;  // numbers_ changed since the pictures were laid out
    std::vector<std::uint32_t> numbers_;
    std::vector<Coordinate> centers_;

    static std::shared_ptr<GreenLayer> instance_;
};

}  // namespace td::game::maps
