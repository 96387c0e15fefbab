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
// writes. A damaged file opens as an empty store and is rewritten whole on the next write.
class KeyValueStore {
public:
    // None (std::monostate) reads as unset.
    using Value = std::variant<std::monostate, bool, std::int32_t, double, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Opens the store `name` ("com.example.Game": letters, digits, '.', '_' and '-', not
    // starting with '.') in `storage`. Returns null and fills `error` when the storage is
    // unavailable, the name is not allowed or the store's file exists but cannot be read.
    static std::unique_ptr<KeyValueStore> open(std::shared_ptr<Storage> storage, std::string_view name,
                                               std::string* error = nullptr);
    static std::unique_ptr<KeyValueStore> open(std::string_view name, std::string* error = nullptr) {
        return open(Storage::shared(), name, error);
    }

    static bool isValidName(std::string_view name);
    // The file that holds the store `name`.
    static std::string fileName(std::string_view name) { return std::string(name) + ".json"; }

    // The file's text to values. False for a damaged file (not JSON, not an object, cut
    // short); entries of a kind the store does not keep are skipped.
    static bool decode(std::string_view text, Values& out);
    // Values to the file's text; never fails (invalid UTF-8 is replaced).
    static std::string encode(const Values& values);

    const std::string& name() const { return name_; }
    // True when the file was damaged at open (the store then started empty).
    bool wasDamaged() const { return damaged_; }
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
    bool damaged_ = false;
    bool pending_ = false;
    std::string lastError_;
};

}  // namespace platform
