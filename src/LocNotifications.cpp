/*
 * Keeps the single energy reminder in step with the platform's notification service. The
 * constructor takes the service, subscribes to it and asks for permission where none was decided;
 * setEnergyNotification() then replaces the reminder while permission holds. service_ stays null
 * when the set-up fails, and the other methods take that as a sign to do nothing.
 */
#include "LocNotifications.h"

#include <exception>
#include <string>

#include "Constants.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "td/utils/Singletons.h"

namespace {

std::unique_ptr<LocNotifications> instance;

LocNotifications::Text& textLookup() {
    // Made on first use, so setText() works before any instance exists.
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
    // No reminders when the service fails; the game plays the same. The service outlives this
    // object, so it must not keep a listener that points here.
    auto dropService = [this] {
        // service_ is assigned only after addListener() has returned, so an earlier failure leaves
        // no listener to remove.
        if (service_) service_->removeListener(listener_);
        service_.reset();
    };
    try {
        auto service = platform::Services::localNotifications();
        if (!service || !service->isSupported()) return;
        if (!service->setUp({"quorvane", std::string(Constants::NAME), ""})) return;
        listener_ = service->addListener({[this] { checkAuthorisation(); }});
        service_ = std::move(service);
        // The first check is made by hand: a listener called before service_ was set would have
        // returned at once.
        checkAuthorisation();
    } catch (const std::exception& e) {
        platform::log::warn("notifications", std::string("cannot set up reminders: ") + e.what());
        dropService();
    } catch (...) {
        platform::log::warn("notifications", "cannot set up reminders: an unknown error");
        dropService();
    }
}

LocNotifications::~LocNotifications() {
    if (service_) service_->removeListener(listener_);
}

void LocNotifications::checkAuthorisation() {
    if (!service_) return;
    // A request made here may be answered later; the listener runs this method again, and a grant
    // then leads to registration.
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
        // Cancelling first keeps a second reminder from piling up on the old one. A time of 0 only
        // cancels. The texts are looked up at this moment, so a pending reminder keeps the
        // language it was scheduled in.
        service_->cancelAll();
        if (time > 0) service_->schedule(text("ENOT_TITLE"), text("ENOT_TEXT"), time);
    } catch (const std::exception& e) {
        platform::log::warn("notifications", std::string("cannot schedule the energy reminder: ") + e.what());
    } catch (...) {
        platform::log::warn("notifications", "cannot schedule the energy reminder: an unknown error");
    }
}
