/*
 * Fills in the steps StartupBase::start() calls: year class before the metrics are published, hd
 * before scale is derived.
 */
#include "Startup.h"

#include "platform/device/Device.h"

std::unique_ptr<Startup> Startup::launch(platform::Application& app) {
    auto startup = std::make_unique<Startup>(app);
    startup->start();
    return startup;
}

void Startup::detectDevicePerformance() {
    metrics_.fitYearClass(platform::Device::instance().yearClass());
}

void Startup::detectHdMode() {
    hd = false;
}
