/*
 * Keeps a process-wide flag so that one owner at a time may clear the shared objects. The first
 * constructor raises the flag and empties the singleton registry; its destructor runs the full
 * teardown, while a refused second owner ends without touching anything.
 */
#include "ProcessObjects.h"

#include "Constants.h"
#include "StartupBase.h"
#include "platform/anim/Timers.h"
#include "platform/anim/TweenClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/LayoutData.h"
#include "td/parser/ConfigParser.h"
#include "td/utils/Singletons.h"

namespace {
bool alive = false;
}  // namespace

ProcessObjects::ProcessObjects() {
    if (alive) {
        platform::log::error("core", "a second owner of the process-wide objects was made; it owns nothing");
        return;
    }
    alive = true;
    owns_ = true;
    // Whatever was made while no owner lived is not the run's: it goes before the run begins.
    td::utils::Singletons::tearDownAll();
}

ProcessObjects::~ProcessObjects() {
    if (!owns_) return;
    tearDown();
    // Lowered last, so exists() still answers true while the teardown runs.
    alive = false;
}

bool ProcessObjects::exists() {
    return alive;
}

void ProcessObjects::tearDown() {
    td::utils::Singletons::tearDownAll();

    td::parser::ConfigParser::resetInstance();
    td::parser::ConfigParser::useEmbeddedDocument();
    td::parser::ConfigParser::setProfileAccess(nullptr);

    StartupBase::resetMetrics();
    Constants::LANG.clear();

    // These come after the singletons, so code run by their teardown still finds the platform's
    // objects in place.
    platform::Timers::resetInstance();
    platform::TweenClock::resetInstance();
    platform::LayoutData::reset();
    platform::AudioEngine::resetInstance();
    platform::Device::resetInstance();
}
