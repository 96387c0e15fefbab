#include "Startup.h"

#include "platform/device/Device.h"

std::unique_ptr<Startup> Startup::launch(platform::Application& app) {
    auto startup = std::make_unique<Startup>(app);
    startup->start();
    return startup;
}

void Startup::detectDevicePerformance() {
    int year = platform::Device::instance().yearClass();
    if (year <= 2012) {
        metrics_.fps = 30;
        metrics_.realFps = 30;
    } else if (year >= 2014) {
        metrics_.device2014 = true;
    }
}

void Startup::detectHdMode() {
    hd = false;
}
