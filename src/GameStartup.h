#pragma once

#include <memory>

#include "ProcessObjects.h"
#include "Startup.h"

// The game's start-up: it connects the game's parts to one another (taps to the sound
// manager, the config to the profile, the game services to the screen root, the English
// texts to analytics), pauses the sound manager in the background and begins the scene
// graph with the preloader. It owns the game's process-wide objects for the run: when it
// ends they all go, the hooks it wired with them (see ProcessObjects).
class GameStartup final : public Startup {
public:
    explicit GameStartup(platform::Application& app);

protected:
    std::shared_ptr<platform::DisplayObject> createRoot() override;
    void pauseSound() override;
    void resumeSound() override;

private:
    ProcessObjects objects_;
};
