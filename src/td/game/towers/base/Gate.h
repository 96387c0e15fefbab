#pragma once

#include <functional>

#include "td/game/towers/BreakableObject.h"

namespace td::game::towers::base {

// The base's gate: the target the mobs attack. Its hit points show on the battle screen's gate
// bar; when it breaks it announces the loss, once, in the step that shows its last crash picture.
class Gate : public BreakableObject {
public:
    explicit Gate(bool leftGate);

    void initAnimations() override;
    double getObjectHp() const override;
    double getRepair() const override;
    void refreshHpBar() override;
    // Whole again: the full hit points of the gate record, a target for mobs again.
    void restore();
    bool isLeftGate() const { return leftGate_; }

    // The battle screen's gate bar: (hit points, maximum).
    static std::function<void(double, double)>& hpBar();
    static void setHpBar(std::function<void(double, double)> bar);
    static void resetHpBar();

protected:
    void setUp() override;
    void onCrashEnd() override;

private:
    bool leftGate_;
};

}  // namespace td::game::towers::base
