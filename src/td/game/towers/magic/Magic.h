#pragma once

#include <array>

#include "td/game/towers/magic/BaseMagic.h"

namespace td::game::towers::magic {

// The energy tower, three levels: one small crystal circling the big one per level, passing
// behind it and in front of it.
class Magic : public BaseMagic {
public:
    static constexpr std::size_t SMALL = 3;
    // The pictures of each small crystal during which it is behind the big one (exclusive bounds,
    // wrapping round when the start is past the end).
    struct Window {
        std::size_t start, end;
    };
    static constexpr std::array<Window, SMALL> WINDOWS = {{{6, 19}, {7, 16}, {25, 9}}};

    Magic();

    void destroy() override;
    void animate() override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    void prepareAuraOffsets(std::uint32_t level) override;
    void initAnimations() override;
    void setOffsets(std::uint32_t level) override;

    const std::shared_ptr<platform::Image>& getSmall(std::size_t i) const { return small_[i]; }
    std::uint32_t getSmallCounter(std::size_t i) const { return smallCounters_[i]; }
    // Whether a crystal showing picture f is behind the big crystal.
    static bool isBehind(std::size_t crystal, std::size_t f);

protected:
    void setUp() override;

private:
    void animateSmallCrystal(std::size_t crystal);

    std::array<std::shared_ptr<platform::Image>, SMALL> small_;
    std::array<std::uint32_t, SMALL> smallCounters_{};
    std::array<std::size_t, SMALL> smallShown_{};
};

}  // namespace td::game::towers::magic
