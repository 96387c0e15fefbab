#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/BattleClip.h"
#include "td/game/maps/Coordinate.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::magic {

// An energy tower drawn in layers that animate on their own: a base that plays once every 2.6
// seconds, a big crystal that loops, and a fire flash shown for three steps after each shot.
// It does not turn toward its targets.
class BaseMagic : public Tower {
public:
    static constexpr std::int32_t XO = -53, YO = -17;
    static constexpr std::uint32_t BASE_CYCLE = 26;
    static constexpr std::uint32_t FIRE_STEPS = 3;

    // A kind's pictures, filled once for the class from the loaded atlas.
    struct Lists {
        std::vector<BattleClip::Frames> base;  // by level
        std::vector<BattleClip::Frames> big;   // by big-crystal set
        BattleClip::Frames fire;
        std::vector<BattleClip::Frames> small;  // the small crystals, where the kind has them
        bool filled = false;
        void clear();
    };

    explicit BaseMagic(std::uint32_t id) : Tower(id) {}

    void init() override;
    void destroy() override;
    void idle() override;
    void animate() override;
    std::shared_ptr<Shot> createShot(double damage, const std::shared_ptr<IBreakable>& target) override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    void setIndices() override;
    // Binds the kind's lists; empty here.
    virtual void initAnimations() {}
    // Places the layers and picks the big-crystal set of a level; empty here.
    virtual void setOffsets(std::uint32_t /*level*/) {}

    bool isFiring() const { return fireState_; }
    std::uint32_t getFireCounter() const { return fireCounter_; }
    std::uint32_t getBaseCounter() const { return baseCounter_; }
    std::uint32_t getBaseFrameCounter() const { return baseFrameCounter_; }
    std::uint32_t getBigCounter() const { return bigCounter_; }
    std::uint32_t getBigIndex() const { return bigIndex_; }
    const std::shared_ptr<platform::Image>& getBaseLayer() const { return baseLayer_; }
    const std::shared_ptr<platform::Image>& getBigLayer() const { return bigLayer_; }
    const std::shared_ptr<platform::Image>& getFireLayer() const { return fireLayer_; }
    // Whether the flash is on the tower now.
    bool isFireShown() const;

protected:
    void setUp() override;
    void animateShot();
    void animateBase();
    void animateBig();
    static void show(platform::Image& image, const BattleClip::Frames& frames, std::size_t index);
    static void place(platform::Image& image, maps::Coordinate at);

    Lists* lists_ = nullptr;
    std::shared_ptr<platform::Image> baseLayer_, bigLayer_, fireLayer_;
    bool fireState_ = false;
    std::uint32_t fireCounter_ = 0;
    std::uint32_t baseCounter_ = 0;
    std::uint32_t baseFrameCounter_ = 0;
    std::uint32_t bigCounter_ = 0;
    std::uint32_t bigIndex_ = 0;
};

}  // namespace td::game::towers::magic
