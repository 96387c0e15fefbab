#include "LocNotifications.h"

#include "Constants.h"
#include "platform/services/Services.h"
#include "td/utils/Singletons.h"

namespace {

std::unique_ptr<LocNotifications> instance;

LocNotifications::Text& textLookup() {
    static LocNotifications::Text text;
    return text;
}

std::string text(const std::string& key) {
    const auto& lookup = textLookup();
    return lookup ? lookup(key) : key;
}

}  // namespace

LocNotifications& LocNotifications::getInstance() {
    if (!instance) {
        instance.reset(new LocNotifications());
        td::utils::Singletons::enrol(&LocNotifications::resetInstance);
    }
    return *instance;
}

void LocNotifications::resetInstance() {
    instance.reset();
}

void LocNotifications::setText(Text t) {
    textLookup() = std::move(t);
    td::utils::Singletons::enrol(+[] { textLookup() = nullptr; });
}

LocNotifications::LocNotifications() {
    try {
        auto service = platform::Services::localNotifications();
        if (!service || !service->isSupported()) return;
        if (!service->setUp({"quorvane", std::string(Constants::NAME), ""})) return;
        listener_ = service->addListener({[this] { checkAuthorisation(); }});
        service_ = std::move(service);
        checkAuthorisation();
    } catch (...) {
        service_.reset();  // no reminders; the game plays the same
    }
}

LocNotifications::~LocNotifications() {
    if (service_) service_->removeListener(listener_);
}

void LocNotifications::checkAuthorisation() {
    if (!service_) return;
    switch (service_->authorisation()) {
        case platform::Authorisation::Authorised:
            service_->registerWithPlatform();
            break;
        case platform::Authorisation::NotDetermined:
            service_->requestAuthorisation();
            break;
        case platform::Authorisation::Denied:
            break;
    }
}

void LocNotifications::setEnergyNotification(std::uint32_t time) {
    if (!service_ || !service_->isSupported() ||
        service_->authorisation() != platform::Authorisation::Authorised)
        return;
    try {
        service_->cancelAll();
        if (time > 0) service_->schedule(text("ENOT_TITLE"), text("ENOT_TEXT"), time);
    } catch (...) {
        // A failing service leaves the reminder out.
    }
}
