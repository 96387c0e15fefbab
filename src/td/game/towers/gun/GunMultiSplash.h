#pragma once

#include <memory>
#include <vector>

#include "td/game/towers/Splash.h"

namespace td::game::towers::gun {

// The machine gun's impact: three small bursts scattered within 20 px of the impact point; the
// shot ends with the first one.
class GunMultiSplash : public Splash {
public:
    static constexpr std::size_t PIECES = 3;

    void release() override;
    void destroy() override;
    void prepare(std::uint32_t level) override;
    void start(std::function<void()> func) override;

    const std::vector<std::shared_ptr<Splash>>& getPieces() const { return pieces_; }

private:
    std::vector<std::shared_ptr<Splash>> pieces_;
};

}  // namespace td::game::towers::gun
