#pragma once

#include <memory>

#include "td/game/ui/GameWindow.h"

namespace td::menu2 {

// The window that a level flag opens when no energy is left: how long until the next unit.
// Made on first use and kept for the run; refilling for rubies is not in this build yet.
class EnergyDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    static std::shared_ptr<EnergyDialog> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();
    // Takes the window off whatever it lies on, with its fades stopped and its pause given back.
    static void detachInstance();

    EnergyDialog();
    ~EnergyDialog() override;

    // Reads the meter again.
    void refresh();
    void detach();

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void build();

    static std::shared_ptr<EnergyDialog> instance_;
};

}  // namespace td::menu2
