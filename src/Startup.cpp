#include "Startup.h"

#include "Main.h"
#include "platform/device/Device.h"

std::unique_ptr<Startup> Startup::launch(platform::Application& app) {
    auto startup = std::make_unique<Startup>(app);
    startup->start();
    return startup;
}

void Startup::detectDevicePerformance() {
    int year = platform::Device::instance().yearClass();
    if (year <= 2012) {
        fps = 30;
        Main::REAL_FPS = 30;
    } else if (year >= 2014) {
        Main::DEVICE_2014 = true;
    }
}

void Startup::detectHdMode() {
    hd = false;
}
