/*
 * Turns the payload text of a push notification into rubies and opened levels, and connects the
 * push service to that path. The constructor sets the service up and hooks its events; their texts
 * go through handlePayload to applyPayload, which parses, checks the id, stores a marker and then
 * grants through the callbacks in gifts_. Grants are made with slot 0 selected, and the slot that
 * was current before is selected again afterwards.
 */
#include "Push.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Constants.h"
#include "Main.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "td/GlobalProfile.h"
#include "td/RubyManager.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"

namespace {

std::unique_ptr<Push> instance;
// Read only while a Push is being constructed, so a change made later does not reach an instance
// that already lives.
std::optional<Push::Gifts> pendingGifts;

// A JSON member held as JSON text in a string; none when it is missing or not JSON.
std::optional<nlohmann::json> nested(const nlohmann::json& outer, const char* member) {
    if (!outer.is_object()) return std::nullopt;
    auto it = outer.find(member);
    if (it == outer.end() || !it->is_string()) return std::nullopt;
    // The last argument turns exceptions off: bad text gives a discarded value, tested on the next
    // line, instead of a throw.
    auto inner = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
    if (inner.is_discarded()) return std::nullopt;
    return inner;
}

// A whole number of a gift: a fraction is dropped, anything negative or not a number gives
// nothing, and a number beyond 32 bits gives the largest.
std::uint32_t amount(const nlohmann::json& gifts, const char* member) {
    auto it = gifts.find(member);
    if (it == gifts.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // The negated comparison also sends NaN to 0, which a plain v <= 0 would let through.
    if (!(v > 0)) return 0;
    // Tested before the cast, because converting a double that does not fit the integer type is
    // undefined behaviour.
    if (v >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::floor(v));
}

}  // namespace

bool Push::isValidId(const std::string& id) {
    if (id.empty() || id.size() > MAX_ID_LENGTH) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

// Unwraps two layers of JSON kept as strings: rawPayload in the outer object, then custom inside
// that. A custom text of {"i":"n1","a":{"rubies":50}} gives the id "n1", 50 rubies and 0 levels.
std::optional<Push::Payload> Push::parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto outer = nlohmann::json::parse(text, nullptr, false);
    if (outer.is_discarded()) return std::nullopt;
    auto raw = nested(outer, "rawPayload");
    if (!raw) return std::nullopt;
    auto custom = nested(*raw, "custom");
    if (!custom || !custom->is_object()) return std::nullopt;
    auto gifts = custom->find("a");
    if (gifts == custom->end() || !gifts->is_object()) return std::nullopt;
    Payload p;
    // A missing or null id leaves p.id unset. An integer is kept as its decimal text, so 42
    // becomes "42" and passes isValidId.
    if (auto id = custom->find("i"); id != custom->end()) {
        if (id->is_string())
            p.id = id->get<std::string>();
        else if (id->is_number_integer())
            p.id = id->dump();
        else if (!id->is_null())
            p.id = std::string();  // an id of another kind: not one we can honour
    }
    p.rubies = amount(*gifts, "rubies");
    p.lvls = amount(*gifts, "lvls");
    return p;
}

Push& Push::getInstance() {
    if (!instance) {
        instance.reset(new Push());
        // Enrolled each time an instance is made, so the shared teardown destroys it and its
        // destructor takes the listener off the service.
        td::utils::Singletons::enrol(&Push::resetInstance);
    }
    return *instance;
}

void Push::resetInstance() {
    instance.reset();
}

void Push::setGifts(std::optional<Gifts> gifts) {
    pendingGifts = std::move(gifts);
    // The override is enrolled as well, so a teardown drops it and the next run does not inherit
    // it. The unary plus turns the lambda into a plain function pointer.
    td::utils::Singletons::enrol(+[] { pendingGifts.reset(); });
}

Push::Push() : gifts_(pendingGifts ? *pendingGifts : defaultGifts()) {
    // Push stays off when its service fails; the game plays the same without it. The service
    // outlives this object, so it must not keep a listener that points here.
    auto dropService = [this] {
        if (service_) service_->removeListener(listener_);
        service_.reset();
    };
    try {
        auto service = platform::Services::push();
        if (!service || !service->isSupported()) return;
        platform::PushService::Settings settings;
        settings.appKey = Constants::ONE_SIGNAL_KEY;
        settings.showInForeground = true;
        settings.shareLocation = false;
        settings.channel = {"quorvane", std::string(Constants::NAME), "assets/sound/rubyDrop.mp3"};
        // A refusal here returns before a listener is added or service_ is set, so there is
        // nothing to undo and isActive() stays false.
        if (!service->setUp(settings)) return;
        platform::PushService::Listener l;
        l.authorisationChanged = [this] { checkAuthorisation(); };
        l.notificationReceived = [this](const std::string& p) { handlePayload(p); };
        l.notificationOpened = [this](const std::string& p) { handlePayload(p); };
        l.notificationAction = [this](const std::string& p) { handlePayload(p); };
        l.groupOpened = [this](const std::vector<std::string>& all) {
            for (const auto& p : all) handlePayload(p);
        };
        listener_ = service->addListener(std::move(l));
        // Stored only once the listener is in place, since a set service_ is what tells the
        // destructor and dropService that there is a listener to remove.
        service_ = std::move(service);
        // Handles the permission as it stands now; later changes come in through
        // authorisationChanged. It needs service_, so it cannot run earlier.
        checkAuthorisation();
    } catch (const std::exception& e) {
        platform::log::warn("push", std::string("cannot set up push notifications: ") + e.what());
        dropService();
    } catch (...) {
        platform::log::warn("push", "cannot set up push notifications: an unknown error");
        dropService();
    }
}

Push::~Push() {
    if (service_) service_->removeListener(listener_);
}

// An undecided permission leads to a request. When the service then reports a change, the listener
// calls this again, and a granted permission registers the device.
void Push::checkAuthorisation() {
    if (!service_) return;
    switch (service_->authorisation()) {
        case platform::Authorisation::Authorised:
            service_->registerDevice();
            break;
        case platform::Authorisation::NotDetermined:
            service_->requestAuthorisation();
            break;
        case platform::Authorisation::Denied:
            break;
    }
}

std::string Push::getServiceToken() const {
    if (!service_ || !service_->isSupported() ||
        service_->authorisation() != platform::Authorisation::Authorised)
        return {};
    return service_->registrationToken();
}

void Push::handlePayload(const std::string& text) {
    try {
        applyPayload(text);
    } catch (const std::exception&) {
        // A gift that cannot be made (the game data unreadable) ends silently.
    }
}

void Push::applyPayload(const std::string& text) {
    auto payload = parse(text);
    // Only a notification with an id can be honoured once; one without is ignored, so a
    // repeated delivery never grants twice.
    if (!payload || !payload->id || !isValidId(*payload->id)) return;
    auto& settings = td::GlobalProfile::getInstance();
    const std::string marker = std::string(MARKER_PREFIX) + *payload->id;
    if (settings.getBoolean(marker)) return;
    // The marker is stored before any grant, so a grant that throws is not repeated when the same
    // notification is delivered again.
    settings.setObject(marker, true, true);

    const std::uint32_t slot = gifts_.currentSlot ? gifts_.currentSlot() : 0;
    auto select = [&](std::uint32_t s) {
        if (gifts_.selectSlot) gifts_.selectSlot(s);
    };
    if (payload->rubies > 0 && gifts_.addRubies) {
        // Slot 0 is selected before the balance is read, so the balance and the grant are both
        // taken with the same slot current.
        select(0);
        const std::int64_t balance = gifts_.rubyBalance ? std::max<std::int64_t>(0, gifts_.rubyBalance()) : 0;
        // The grant is cut to the room left under MAX_BALANCE: with a balance of 2147483600, a
        // gift of 100 becomes 47, and a full wallet gets nothing. The 64-bit arithmetic keeps the
        // subtraction from overflowing.
        const std::int64_t room = std::max<std::int64_t>(0, MAX_BALANCE - balance);
        const auto grant = static_cast<std::uint32_t>(std::min<std::int64_t>(payload->rubies, room));
        if (grant > 0) gifts_.addRubies(grant);
        select(slot);
    }
    if (payload->lvls > 0 && gifts_.openLevels) {
        std::uint32_t count = payload->lvls;
        // With 60 levels in the campaign, a gift of 100 opens 60.
        if (gifts_.levelCount) count = std::min(count, gifts_.levelCount());
        if (count > 0) {
            select(0);
            gifts_.openLevels(count);
            select(slot);
            // Runs after the former slot is selected again, so the refresh does not happen with
            // slot 0 forced on the player.
            if (gifts_.refreshMap) gifts_.refreshMap();
        }
    }
}

// Each callback looks up its singleton when it is called, so building this struct does not bring
// the profile, the wallet or the config into being.
Push::Gifts Push::defaultGifts() {
    using td::profile::ProfileHandler;
    Gifts g;
    g.currentSlot = [] { return ProfileHandler::getInstance().getIndex(); };
    g.selectSlot = [](std::uint32_t slot) { ProfileHandler::getInstance().select(slot); };
    g.rubyBalance = [] { return static_cast<std::int64_t>(td::RubyManager::getInstance().getRubies()); };
    g.addRubies = [](std::uint32_t rubies) {
        td::RubyManager::getInstance().increase(
            static_cast<std::int32_t>(std::min<std::uint32_t>(rubies, 0x7FFFFFFF)),
            std::string(Constants::RUBY_PUSH), std::string(Constants::RUBY_TYPE_SUPPORT));
    };
    g.levelCount = [] {
        std::uint32_t n = 0;
        for (const auto& loc : td::parser::ConfigParser::getInstance().getLocations())
            n += static_cast<std::uint32_t>(loc->getLevels().size());
        return n;
    };
    g.openLevels = [](std::uint32_t count) { ProfileHandler::getInstance().unlockLvls(count); };
    g.refreshMap = [] {
        if (auto main = Main::getInstance()) main->refreshMap();
    };
    return g;
}
