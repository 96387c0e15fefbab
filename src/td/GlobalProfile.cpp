/*
 * Wraps the key-value store with typed settings that convert between the stored types on reading.
 * Writes go through setObject, which decides whether the store is saved at once or the value waits
 * in memory; reads go through stored(), which tells an unset key from a set one so that defaults
 * apply only to the former. The outcome of each attempted save reaches wrote(), which reports the
 * first failure of a run. The singleton is made on first use.
 */
#include "td/GlobalProfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Analytics.h"
#include "Constants.h"
#include "platform/log/Log.h"
#include "td/utils/Singletons.h"

namespace td {

namespace {

// A number as a script would read it: reals as they are, Booleans 0 or 1, texts parsed
// whole (not a number: NaN).
double toNumber(const GlobalProfile::Value& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto i = std::get_if<std::int32_t>(&value)) return *i;
    if (auto d = std::get_if<double>(&value)) return *d;
    if (auto s = std::get_if<std::string>(&value)) {
        const char* begin = s->c_str();
        while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
        // A blank text counts as 0, not as NaN.
        if (*begin == '\0') return 0;
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
        // Anything left after the number spoils it: " 12 " gives 12, "12px" gives NaN.
        return *end == '\0' ? d : std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Cuts toward zero and wraps modulo 2^32, as a signed 32-bit conversion does.
std::int32_t toInt32(double d) {
    // NaN and the infinities become 0, so an unreadable text ends up as 0 in getInt.
    if (!std::isfinite(d)) return 0;
    double cut = std::fmod(std::trunc(d), 4294967296.0);
    // fmod keeps the sign of its input, so negatives are lifted into the unsigned range first: -1
    // becomes 4294967295, which the casts turn back into -1. Likewise 3000000000 comes out as
    // -1294967296.
    if (cut < 0) cut += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(cut));
}

std::string toText(const GlobalProfile::Value& value) {
    if (auto s = std::get_if<std::string>(&value)) return *s;
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) {
        // Whole reals print without a fraction or exponent, 3.0 as "3". The bound keeps the cast
        // within long long; NaN fails the comparison with itself and goes to snprintf.
        if (*d == std::trunc(*d) && std::fabs(*d) < 1e15) return std::to_string(static_cast<long long>(*d));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    return {};
}

// Builds the key of one good, for example "hasGood7" for id 7.
std::string withNumber(std::string_view key, std::uint32_t id) {
    return std::string(key) + std::to_string(id);
}

}  // namespace

std::unique_ptr<GlobalProfile> GlobalProfile::instance_;

GlobalProfile& GlobalProfile::getInstance() {
    if (!instance_) {
        instance_.reset(new GlobalProfile());
        utils::Singletons::enrol(&GlobalProfile::resetInstance);
    }
    return *instance_;
}

void GlobalProfile::resetInstance() {
    instance_.reset();
}

GlobalProfile::GlobalProfile() {
    std::string error;
    auto storage = platform::Storage::shared();
    store_ = platform::KeyValueStore::open(storage, Constants::ID, &error);
    if (!store_) {
        const std::string message = "settings are not kept: " + error;
        // An unusable folder has said so itself, once, with its path and the cause.
        if (storage->isAvailable()) platform::log::warn("settings", message);
        // Kept even when the log line is left out, so that analytics can still pick it up through
        // takeUnsentError().
        unsentError_ = message;
        return;
    }
    // Replaces the volumes an earlier run stored; the mute flags have keys of their own and stay
    // as they were.
    setSound(DEFAULT_VOLUME);
    setMusic(DEFAULT_VOLUME);
}

std::string GlobalProfile::takeUnsentError() {
    return std::exchange(unsentError_, {});
}

void GlobalProfile::wrote(bool ok) {
    if (ok) {
        writeFailing_ = false;
        return;
    }
    // Further failures stay quiet until a successful save clears the flag.
    if (writeFailing_) return;
    writeFailing_ = true;
    reportError("settings cannot be saved (" + store_->lastError() + "); they are kept for this run only");
}

void GlobalProfile::reportError(const std::string& message) {
    platform::log::error("settings", message);
    // The analytics wrapper opens this store to keep its user id: while it is being made (or
    // before), the error waits for it.
    if (Analytics::exists())
        Analytics::getInstance().trackError(message);
    else
        unsentError_ = message;
}

std::optional<GlobalProfile::Value> GlobalProfile::stored(std::string_view key) const {
    if (!store_ || !store_->has(key)) return std::nullopt;
    return store_->get(key);
}

void GlobalProfile::setObject(std::string_view key, Value value, bool flush) {
    if (!store_) return;
    // A real that is not finite is refused by the store; that is no failed write.
    if (auto d = std::get_if<double>(&value); d && !std::isfinite(*d)) return;
    // During a hold, or with flush false, the store only takes the value into memory. No save was
    // tried then, so the result must not reach wrote(), where it could end a run of failures.
    const bool now = flush && holds_ == 0;
    const bool ok = store_->set(key, std::move(value), now);
    if (now) wrote(ok);
}

GlobalProfile::Value GlobalProfile::getObject(std::string_view key) const {
    return stored(key).value_or(Value{});
}

void GlobalProfile::flush() {
    // Does nothing during a hold; the last release() does the saving.
    if (store_ && holds_ == 0) wrote(store_->flush());
}

void GlobalProfile::hold() {
    ++holds_;
}

void GlobalProfile::release() {
    // A surplus release() is ignored, so the unsigned count cannot wrap below 0. After two hold()
    // calls the first release() leaves 1 and saves nothing.
    if (holds_ == 0 || --holds_ > 0) return;
    if (hasHeldChanges()) flush();
}

bool GlobalProfile::getBoolean(std::string_view key, bool defaultValue) const {
    auto value = stored(key);
    if (!value) return defaultValue;
    if (auto b = std::get_if<bool>(&*value)) return *b;
    // Texts count by being non-empty, not by what they say: "0" and "false" both read as true.
    if (auto s = std::get_if<std::string>(&*value)) return !s->empty();
    double d = toNumber(*value);
    return d != 0 && !std::isnan(d);
}

std::int32_t GlobalProfile::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto value = stored(key);
    // The default stands in for an unset key only; a stored text such as "abc" gives 0.
    return value ? toInt32(toNumber(*value)) : defaultValue;
}

void GlobalProfile::setInt64(std::string_view key, std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        setObject(key, static_cast<std::int32_t>(value));
    } else {
        setObject(key, static_cast<double>(value));
    }
}

std::int64_t GlobalProfile::getInt64(std::string_view key, std::int64_t defaultValue) const {
    auto value = stored(key);
    if (!value) return defaultValue;
    double d = std::trunc(toNumber(*value));
    // The upper literal rounds to 2^63 as a double, the first value too large for the cast, hence
    // >=. The lower one rounds to -2^63, which still fits, hence <. Unlike getInt, a value that is
    // not a number gives the default.
    if (!std::isfinite(d) || d >= 9223372036854775807.0 || d < -9223372036854775807.0) return defaultValue;
    return static_cast<std::int64_t>(d);
}

std::optional<std::string> GlobalProfile::getString(std::string_view key,
                                                    std::optional<std::string> defaultValue) const {
    auto value = stored(key);
    return value ? std::optional<std::string>(toText(*value)) : defaultValue;
}

void GlobalProfile::setInt(std::string_view key, std::int32_t value) {
    setObject(key, value);
}
void GlobalProfile::setString(std::string_view key, std::string value) {
    setObject(key, std::move(value));
}

void GlobalProfile::setSound(double volume) {
    setObject(SOUND, volume);
}
void GlobalProfile::setMusic(double volume) {
    setObject(MUSIC, volume);
}
void GlobalProfile::muteSound(bool mute) {
    // The key is the two names joined, "soundmute".
    setObject(std::string(SOUND) + std::string(MUTE), mute);
}
void GlobalProfile::muteMusic(bool mute) {
    setObject(std::string(MUSIC) + std::string(MUTE), mute);
}
bool GlobalProfile::isSoundMuted() const {
    return getBoolean(std::string(SOUND) + std::string(MUTE), DEFAULT_MUTE);
}
bool GlobalProfile::isMusicMuted() const {
    return getBoolean(std::string(MUSIC) + std::string(MUTE), DEFAULT_MUTE);
}

double GlobalProfile::getSound() const {
    auto value = stored(SOUND);
    // The stored number is returned as it is, with no clamping to a volume range.
    return value ? toNumber(*value) : DEFAULT_VOLUME;
}

double GlobalProfile::getMusic() const {
    auto value = stored(MUSIC);
    return value ? toNumber(*value) : DEFAULT_VOLUME;
}

bool GlobalProfile::isSecond() const {
    return getBoolean(SECOND, false);
}

void GlobalProfile::setSecond(bool) {
    setObject(SECOND, true);
}

void GlobalProfile::setGood(std::uint32_t id) {
    setObject(withNumber(HAS_GOOD, id), true);
    // Each of the two setters saves on its own unless the caller has put a hold() around them. An
    // unset count reads as 0, so the first call stores 1.
    setObject(withNumber(GOOD_COUNT, id), static_cast<std::int32_t>(getGoodCount(id) + 1));
}

bool GlobalProfile::hasGood(std::uint32_t id) const {
    return getBoolean(withNumber(HAS_GOOD, id));
}

std::uint32_t GlobalProfile::getGoodCount(std::uint32_t id) const {
    // The count is stored as a signed integer; casting back restores values from 2^31 up, which
    // are stored as negatives.
    return static_cast<std::uint32_t>(getInt(withNumber(GOOD_COUNT, id)));
}

}  // namespace td
