#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/Storage.h"

namespace platform {

// A persistent store of typed values by key, kept as one JSON file in the storage folder.
// Every set() is written at once unless the caller asks for a batch, which one flush()
// writes. A damaged file (or one too large to be a store) is set aside under another name and
// reported; the store opens with every entry that still reads and is rewritten whole on the next
// write.
class KeyValueStore {
public:
    // No store of the game comes near this; a larger file is not read at all.
    static constexpr std::uint64_t MAX_FILE_BYTES = 8u << 20;
    // None (std::monostate) reads as unset.
    using Value = std::variant<std::monostate, bool, std::int32_t, double, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Opens the store `name` ("com.example.Game": letters, digits, '.', '_' and '-', not
    // starting with '.') in `storage`. Returns null and fills `error` when the storage is
    // unavailable, the name is not allowed or the store's file exists but cannot be read
    // (it is left as it is then).
    static std::unique_ptr<KeyValueStore> open(std::shared_ptr<Storage> storage, std::string_view name,
                                               std::string* error = nullptr);
    static std::unique_ptr<KeyValueStore> open(std::string_view name, std::string* error = nullptr) {
        return open(Storage::shared(), name, error);
    }

    static bool isValidName(std::string_view name);
    // The file that holds the store `name`.
    static std::string fileName(std::string_view name) { return std::string(name) + ".json"; }
    // The name a damaged file of the store `name` is kept under; `n` from 1 counts the damaged
    // files already kept ("name.damaged.json", then "name.damaged-2.json", ...).
    static std::string damagedFileName(std::string_view name, unsigned n = 1);

    // The file's text to values. False for a damaged file (not JSON, not an object, cut
    // short); entries of a kind the store does not keep are skipped.
    static bool decode(std::string_view text, Values& out);
    // What can still be read of a damaged file's text: every entry at the top that reads on
    // its own (an entry cut short or holding a value that cannot be kept is lost; the others
    // are not).
    static Values salvage(std::string_view text);
    // Values to the file's text; never fails (invalid UTF-8 is replaced).
    static std::string encode(const Values& values);

    const std::string& name() const { return name_; }
    // True when the file was damaged at open (the store then started with what could be read).
    bool wasDamaged() const { return damaged_; }
    // The name the damaged file was kept under ("" when none was kept).
    const std::string& damagedCopy() const { return damagedCopy_; }
    const std::string& lastError() const { return lastError_; }

    bool has(std::string_view key) const;
    // The stored value, none when unset.
    Value get(std::string_view key) const;
    // Typed reads: the default when the key is unset or holds another kind; integers and
    // reals convert into each other (a real loses its fraction, saturating at the 32-bit
    // limits).
    bool getBool(std::string_view key, bool defaultValue = false) const;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    double getReal(std::string_view key, double defaultValue = 0.0) const;
    std::string getString(std::string_view key, std::string defaultValue = {}) const;

    // Stores the value and, with `flush`, writes the store at once. A real that is not
    // finite cannot be kept in the file and is refused. False when refused or when the
    // write failed; the value is kept in memory then and goes out with the next write.
    bool set(std::string_view key, Value value, bool flush = true);
    // Writes the whole store to its file. False (and lastError()) when the write failed.
    bool flush();
    // True while a set() without flush has not been written yet.
    bool hasPendingChanges() const { return pending_; }
    const Values& values() const { return values_; }

private:
    KeyValueStore(std::shared_ptr<Storage> storage, std::string name)
        : storage_(std::move(storage)), name_(std::move(name)) {}

    std::shared_ptr<Storage> storage_;
    std::string name_;
    Values values_;
    void setAside(const std::string& reason);

    bool damaged_ = false;
    std::string damagedCopy_;
    bool pending_ = false;
    std::string lastError_;
};

}  // namespace platform
