#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
}
namespace td::parser {
class AuraTemplate;
}

namespace td::game::towers {

// The bonus icons behind a mob: armour, damage and speed, stacked on one spot.
class AuraBack : public platform::Sprite {
public:
    static constexpr float SPACE = 0;
    static constexpr std::size_t ARMOR = 0, DAMAGE = 1, SPEED = 2;

    // The icons come from the mob id's atlas.
    explicit AuraBack(std::uint32_t mobId);

    void init(const parser::AuraTemplate& aura);
    bool isEmpty() const { return visCounter_ == 0; }
    bool isShown(std::size_t icon) const;
    // Scales the back by `mod` while it shows anything.
    void setMod(double mod);
    void destroy();

private:
    std::array<std::shared_ptr<platform::Image>, 3> icons_;
    std::uint32_t visCounter_ = 0;
};

}  // namespace td::game::towers
