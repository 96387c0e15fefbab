#pragma once

#include <memory>

#include "Preloader.h"
#include "Startup.h"

// The game's start-up, whose scene graph begins with the preloader.
class GameStartup final : public Startup {
public:
    using Startup::Startup;

protected:
    std::shared_ptr<platform::DisplayObject> createRoot() override { return std::make_shared<Preloader>(); }
};
