/*
 * Turns game actions into named events with parameters and hands them to the platform's analytics
 * service. The first getInstance() builds the one object, which settles the user id, starts the
 * service under it and passes on a settings error that was waiting. The track methods build their
 * parameters and go through send(), which asks isSupported() and keeps the service's exceptions
 * from the caller. The English text lookup is static, apart from the instance, so it can be
 * installed before the instance is made.
 */
#include "Analytics.h"

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "td/GlobalProfile.h"
#include "td/utils/Singletons.h"
#include "td/utils/UUID.h"

std::unique_ptr<Analytics> Analytics::instance_;
Analytics::EnglishText Analytics::englishText_;

namespace {

constexpr const char* kUserIdKey = "uuid";
constexpr std::size_t kErrorTextLength = 100;

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123". The longest 32-bit
// value has ten digits, so the buffer always holds it.
std::string twoDigits(std::uint32_t id) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u", id);
    return buffer;
}

// Event numbers travel as signed 64-bit values, which hold every 32-bit unsigned value without a
// change of sign.
std::int64_t number(std::uint32_t v) {
    return static_cast<std::int64_t>(v);
}

}  // namespace

Analytics& Analytics::getInstance() {
    if (!instance_) {
        // The constructor is private, so std::make_unique could not reach it. instance_ is filled
        // only once the constructor has returned; calling getInstance() from inside the
        // constructor would start a second construction.
        instance_.reset(new Analytics());
        td::utils::Singletons::enrol(&Analytics::resetInstance);
    }
    return *instance_;
}

void Analytics::resetInstance() {
    instance_.reset();
}

void Analytics::setEnglishText(EnglishText lookup) {
    englishText_ = std::move(lookup);
    // The plus sign turns the lambda, which captures nothing, into a plain function pointer. The
    // reset empties the lookup, after which keys stand for their own texts again.
    td::utils::Singletons::enrol(+[] { englishText_ = nullptr; });
}

Analytics::Analytics() {
    auto& settings = td::GlobalProfile::getInstance();
    auto stored = settings.getString(kUserIdKey);
    // An empty stored id counts as none: a new one is made and written back, so the next start
    // finds it.
    if (stored && !stored->empty()) {
        userId_ = *stored;
    } else {
        userId_ = td::utils::UUID::uuid();
        settings.setString(kUserIdKey, userId_);
    }
    // Runs after the user id is settled because the service is given it here. An exception ends
    // only the service's start, not the construction; if it comes before initialize() has
    // returned, initialized_ stays false and send() drops every event.
    try {
        service_ = platform::Services::analytics();
        if (service_ && service_->isAvailable()) {
            initialized_ = service_->initialize();
            service_->setUserId(userId_);
        }
    } catch (const std::exception& e) {
        platform::log::warn("analytics", std::string("cannot start the analytics service: ") + e.what());
    } catch (...) {
        platform::log::warn("analytics", "cannot start the analytics service: an unknown error");
    }
    // A settings write that failed before the wrapper was there (keeping the user id above is
    // one) is sent now.
    const std::string unsent = settings.takeUnsentError();
    // Calls the member directly, since instance_ is still null here and getInstance() would
    // recurse. It has to follow the service's start, or send() would drop the error.
    if (!unsent.empty()) trackError(unsent);
}

// Asks the service anew on each call, so events stop while it is unavailable and can resume later.
// An exception counts as "not supported".
bool Analytics::isSupported() const {
    try {
        return initialized_ && service_ && service_->isAvailable();
    } catch (const std::exception& e) {
        platform::log::warn("analytics",
                            std::string("cannot ask the analytics service if it is there: ") + e.what());
    } catch (...) {
        platform::log::warn("analytics", "cannot ask the analytics service if it is there: an unknown error");
    }
    return false;
}

void Analytics::send(const std::string& name, const platform::AnalyticsParams& params) {
    if (!isSupported()) return;
    // Analytics never affects the game.
    try {
        service_->logEvent(name, params);
    } catch (const std::exception& e) {
        platform::log::warn("analytics", "cannot send the event " + name + ": " + e.what());
    } catch (...) {
        platform::log::warn("analytics", "cannot send the event " + name + ": an unknown error");
    }
}

// Sends one general event with parameters for each known action and, in mode 0 alone, further
// events that carry the level's running number in their name.
void Analytics::trackLevelEvent(std::uint32_t loc, std::uint32_t lvl, std::uint32_t mode,
                                std::uint32_t action, std::uint32_t stars, std::uint32_t wave) {
    static constexpr const char* kNames[] = {"level_start", "level_restart", "level_quit",
                                             "level_fail",  "level_win",     "level_save_me"};
    // Keeps the index inside kNames, whose order must match the values of the LEVEL_ constants. An
    // unknown action sends nothing.
    if (action > LEVEL_SAVE_ME) return;
    platform::AnalyticsParams params = {
        {"loc", number(loc)}, {"lvl", number(lvl)}, {"mode", std::string(mode == 0 ? "easy" : "survival")}};
    // A win carries its stars, a start carries neither value, and the other four actions carry the
    // wave.
    if (action == LEVEL_WIN) {
        params.emplace_back("stars", number(stars));
    } else if (action != LEVEL_START) {
        params.emplace_back("wave", number(wave));
    }
    send(kNames[action], params);

    if (mode != 0) return;
    // Numbers the levels from 1 across locations of five levels each: loc 2 and lvl 3 give 2 * 5 +
    // 3 + 1 = 14. The 64-bit cast keeps a large loc from wrapping round.
    std::string n = std::to_string(static_cast<std::uint64_t>(loc) * 5 + lvl + 1);
    switch (action) {
        case LEVEL_START:
            send("level_start_" + n);
            break;
        case LEVEL_FAIL:
            send("level_fail_" + n);
            break;
        case LEVEL_WIN:
            // A win is counted twice, by stars and overall: level 14 with 3 stars sends
            // "level_win_14_3" and then "level_win_14".
            send("level_win_" + n + "_" + std::to_string(stars));
            send("level_win_" + n);
            break;
        case LEVEL_SAVE_ME:
            send("level_save_me_" + n);
            break;
        // Restart and quit have only the general event sent above.
        default:
            break;
    }
}

void Analytics::trackUnlockLocationEvent(std::uint32_t loc) {
    send("location_unlock", {{"loc", number(loc)}});
}

void Analytics::trackResetUpgradeEvent(std::uint32_t tower) {
    send("reset_upgrade", {{"tower", number(tower)}});
}

void Analytics::trackUpgradeEvent(std::uint32_t upgrade, std::uint32_t tower) {
    send("buy_upgrade", {{"tower", number(tower)}, {"upgrade", number(upgrade)}});
}

void Analytics::trackBoostEvent(std::uint32_t locId, std::uint32_t lvlId, std::uint32_t id) {
    // send() checks this too; asking first spares the title lookup when nothing can be sent.
    if (!isSupported()) return;
    send("buy_boost", {{"boost", number(id)}, {"loc", number(locId)}, {"lvl", number(lvlId)}});
    send("buy_boost_" + boostAnalyticsId(id));
}

void Analytics::trackAchievEvent(std::uint32_t id) {
    send("unlock_achievement", {{"achievement_id", number(id)}});
}

void Analytics::trackEnergy(std::uint32_t count) {
    send("buy_energy", {{"count", number(count)}});
}

void Analytics::trackError(const std::string& text) {
    // The first 100 characters, not bytes: a cut never splits a character of UTF-8 text.
    std::size_t cut = 0, characters = 0;
    for (; cut < text.size(); ++cut) {
        const bool continuation = (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
        // The count is compared before this character is added, so the loop stops at the first
        // byte of character 101 and the bytes that complete character 100 are kept. With 150
        // two-byte letters, cut ends at 200; a text of 100 characters or fewer passes whole.
        if (!continuation && characters++ == kErrorTextLength) break;
    }
    send("error", {{"text", text.substr(0, cut)}});
}

void Analytics::trackException(const std::exception& error) {
    trackError(error.what());
}

void Analytics::trackScreen(const std::string& screen) {
    lastScreen_ = screen;
    send("screen_view", {{"screen_name", screen}});
}

void Analytics::trackLastScreen() {
    // Repeats the screen_view event for the remembered screen, "main" if none was tracked yet. The
    // argument refers to lastScreen_ itself, so trackScreen() assigns the string to itself, which
    // leaves it unchanged.
    trackScreen(lastScreen_);
}

void Analytics::trackSpendRubies(const std::string& item, std::int64_t value) {
    send("spend_virtual_currency",
         {{"item_name", item}, {"virtual_currency_name", std::string("rubies")}, {"value", value}});
}

void Analytics::trackEarnRubies(const std::string& item, std::int64_t value) {
    send("earn_virtual_currency",
         {{"item_name", item}, {"virtual_currency_name", std::string("rubies")}, {"value", value}});
}

void Analytics::trackPresentOffer(std::uint32_t itemId) {
    if (!isSupported()) return;
    // The id is not padded here, unlike in the boost keys: item 3 gives "SALE_3_TITLE". Without a
    // lookup the key itself goes out as the item's name.
    std::string key = "SALE_" + std::to_string(itemId) + "_TITLE";
    std::string name = englishText_ ? englishText_(key) : key;
    send("present_offer",
         {{"item_id", number(itemId)}, {"item_name", name}, {"item_category", std::string("sale")}});
}

void Analytics::trackTowerEvent(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void Analytics::trackSpellEvent(std::uint32_t, std::uint32_t, std::uint32_t) {}
void Analytics::trackObjectEvent(std::uint32_t) {}
void Analytics::trackResourceEvent(bool, const std::string&, const std::string&, std::int64_t) {}

// With no lookup installed, id 7 gives the key "BOOST_07_TITLE" and so "boost_07_title". If the
// lookup returns an empty title, the result is "boost_name_7".
std::string Analytics::boostAnalyticsId(std::uint32_t id) {
    std::string key = "BOOST_" + twoDigits(id) + "_TITLE";
    std::string title = englishText_ ? englishText_(key) : key;
    if (title.empty()) title = "Boost Name " + std::to_string(id);
    return toAnalyticsId(title);
}

std::string Analytics::toAnalyticsId(std::string_view text) {
    constexpr std::size_t kLength = 32;
    std::string out;
    for (char ch : text) {
        // As an unsigned value, each byte of a multi-byte UTF-8 character is 128 or more and
        // misses every range below, so it is dropped. "Ice Bolt!" becomes "ice_bolt".
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '_';
        }
        // One round adds at most one character, so the length cannot jump past the limit and a
        // test for equality is enough.
        if (out.size() == kLength) break;
    }
    return out;
}
