#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/game/maps/Coordinate.h"
#include "td/game/towers/BreakableObject.h"

namespace platform {
class DisplayObject;
class TouchEvent;
}  // namespace platform
namespace td::parser {
class BoxTemplate;
}
namespace td::game::maps {
class TowerLayer;
}

namespace td::game::towers::box {

class BoxClip;

// A destructible map object the level places at its start: it stands in the way of building,
// the player marks it for attack with a tap (towers then fire at it before mobs while the waves
// run), and when destroyed it pays its silver and gold once, opens its encyclopedia entry and
// leaves its cells. Some give the mobs around them an aura from set-up to their release.
class BaseBox : public BreakableObject {
public:
    static constexpr double AURA_X = 34 * 1.264, AURA_Y = 17 * 1.264;

    explicit BaseBox(std::uint32_t id) : BreakableObject(id) {}

    void init() override;
    // No aura reaches a map object.
    bool isAuraSuitable(const Aura& aura) const override;
    double getObjectHp() const override;
    double getRepair() const override;
    void doBeforeCrash() override;
    virtual void unlockWiki();
    virtual std::shared_ptr<maps::TowerLayer> getLayer() const;
    void release() override;
    // Withdraws the object's aura.
    void unsubscribe();
    void handleSpecialClick(platform::TouchEvent* event) override;
    void destroy() override;

    const std::shared_ptr<parser::BoxTemplate>& getBoxTemplate() const { return boxTemplate_; }
    const std::shared_ptr<BoxClip>& getAim() const { return aim_; }
    const std::shared_ptr<platform::DisplayObject>& getGoldIncome() const { return goldIncome_; }
    // Whether the reward has been paid in this use.
    bool isPaid() const { return paid_; }

protected:
    void setUp() override;
    void onCrashEnd() override;
    // Marks or unmarks the object for attack, with the aim mark.
    void toggle();

    std::shared_ptr<parser::BoxTemplate> boxTemplate_;
    std::shared_ptr<BoxClip> aim_;
    std::shared_ptr<platform::DisplayObject> goldIncome_;
    maps::Coordinate idleOffset_{0, 0};
    maps::Coordinate expOffset_{0, 0};
    maps::Coordinate aimOffset_{-32, -37};
    // Set by the kinds before the object is built.
    std::uint32_t idleFps_ = 15;
    std::uint32_t boxCrashFps_ = 20;
    std::string boxCrashLabel_ = "exp";

private:
    void showFirst(const BattleClip::Frames& frames, const maps::Coordinate& at);

    bool paid_ = false;
    bool listening_ = false;
};

}  // namespace td::game::towers::box
