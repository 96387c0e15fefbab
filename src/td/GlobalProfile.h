#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace td {

// The device's settings: sound, the first-launch flag, languages, the analytics id, the
// agreement, energy, sales, shop goods, achievement snapshots and hand-overs between
// screens, on the platform's key-value store named after the game (Constants::ID). Every
// setter writes the store at once, except setObject with flush false (the achievement
// snapshot batch, written by one flush(), and a purchase's values, see hold()). When the store
// cannot be opened every read gives its default and every write is dropped. A write that fails
// (a full or read-only storage) keeps the values in memory for the run; it is reported once, in
// the log and as an analytics error, and again only after a write has succeeded in between.
class GlobalProfile {
public:
    using Value = platform::KeyValueStore::Value;

    static constexpr std::string_view DONATE = "donate";
    static constexpr std::string_view ACCEPT_LICENSE = "acceptLicense";
    static constexpr std::string_view SURVIVAL_UNLOCKED = "survivalUnlocked";
    static constexpr std::string_view HAS_GOOD = "hasGood";
    static constexpr std::string_view GOOD_COUNT = "goodCount";
    static constexpr std::string_view LAST_LEVEL_WIN = "lastLevelWin";
    static constexpr std::string_view DISABLE_DOUBLE_TAP_ZOOM = "disableDoubleTapZoom";
    static constexpr std::string_view LAST_SYSTEM_LANG = "lastSystemLang";
    static constexpr std::string_view LAST_SELECTED_LANG = "lastSelectedLang";
    static constexpr std::string_view NEXT_LOC = "nextLoc";
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view MUSIC = "music";
    static constexpr std::string_view MUTE = "mute";
    static constexpr std::string_view SECOND = "second";
    static constexpr bool DEFAULT_MUTE = false;
    static constexpr double DEFAULT_VOLUME = 1;

    // Opens the store on first use (in Storage::instance()) and sets both volumes to 1.
    static GlobalProfile& getInstance();
    // Forgets the singleton; the next getInstance() opens the store again (tests).
    static void resetInstance();

    bool isAccessible() const { return store_ != nullptr; }
    // True from a write that failed until one succeeds.
    bool isWriteFailing() const { return writeFailing_; }
    // The analytics error of a failure reported while the analytics wrapper was not there yet;
    // handed out once (the wrapper sends it when it is made).
    std::string takeUnsentError();

    void setSound(double volume);
    void muteSound(bool mute);
    bool isSoundMuted() const;
    void setMusic(double volume);
    void muteMusic(bool mute);
    bool isMusicMuted() const;
    double getSound() const;
    double getMusic() const;

    bool getBoolean(std::string_view key, bool defaultValue = false) const;
    void setInt(std::string_view key, std::int32_t value);
    // Stores any value (none makes the key unset) and, with `flush`, writes the store.
    void setObject(std::string_view key, Value value, bool flush = true);
    // The stored value, none when unset or inaccessible.
    Value getObject(std::string_view key) const;
    void flush();
    // Holds every write back until as many release() as hold() calls have come: the setters
    // keep their values in memory meanwhile, and the last release() writes them in one go.
    void hold();
    void release();
    // True while held values wait for their write.
    bool hasHeldChanges() const { return store_ && store_->hasPendingChanges(); }
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // Whole numbers beyond 32 bits (Unix seconds: "enLastTime", "saleStartTime",
    // "lastSaleTime"). Values in the 32-bit range are stored as integers, so getInt reads
    // them too; larger ones as reals, exact up to 2^53.
    void setInt64(std::string_view key, std::int64_t value);
    std::int64_t getInt64(std::string_view key, std::int64_t defaultValue = 0) const;
    void setString(std::string_view key, std::string value);
    std::optional<std::string> getString(std::string_view key,
                                         std::optional<std::string> defaultValue = std::nullopt) const;

    bool isSecond() const;
    // Marks the first launch as over.
    void setSecond(bool second = true);
    void setGood(std::uint32_t id);
    bool hasGood(std::uint32_t id) const;
    std::uint32_t getGoodCount(std::uint32_t id) const;

private:
    GlobalProfile();
    // The stored value if the key is set, else nothing.
    std::optional<Value> stored(std::string_view key) const;
    // Reports the outcome of writing the store (once per run of failures).
    void wrote(bool ok);
    void reportError(const std::string& message);

    std::unique_ptr<platform::KeyValueStore> store_;
    std::uint32_t holds_ = 0;
    bool writeFailing_ = false;
    std::string unsentError_;
    static std::unique_ptr<GlobalProfile> instance_;
};

}  // namespace td
