#pragma once

#include <memory>

#include "StartupBase.h"

// The game's start-up: 30 frames a second on devices of year class 2012 or older, the
// faster enemy routine from year class 2014, standard-resolution assets.
class Startup : public StartupBase {
public:
    explicit Startup(platform::Application& app) : StartupBase(app) {}

    // Builds the start-up and runs it: the one call the program's main makes after the
    // application has started.
    static std::unique_ptr<Startup> launch(platform::Application& app);

protected:
    void detectDevicePerformance() override;
    void detectHdMode() override;
};
