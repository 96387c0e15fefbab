/*
 * Keeps a map of scalar values in memory and moves it to and from one JSON file. open() loads and
 * decodes the file; if decoding fails, salvage() tries each top entry alone and setAside() renames
 * the file, so that the next write does not destroy it. The getters read only the map. set()
 * changes the map and then, if asked, calls flush(), which encodes all of it and hands the text to
 * Storage. A file that exists but cannot be read stops the opening, because the first write of an
 * empty store would replace it.
 */
#include "platform/storage/KeyValueStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

namespace {

using json = nlohmann::json;

// The longest file name made from a store name adds ".damaged-20.json", 16 characters, so 150
// becomes 166 and stays under the 200 that Storage accepts.
constexpr std::size_t kMaxNameLength = 150;
// Damaged files kept at most; a later one replaces the last.
constexpr unsigned kMaxDamagedCopies = 20;
// Containers nested deeper than this inside one entry mark the file as damaged.
constexpr std::size_t kMaxDepth = 64;

// Reads a flat JSON object of scalars straight into the store's values. Nested arrays and
// objects are skipped; anything that is not an object at the top is damage.
class FlatObjectReader : public nlohmann::json_sax<json> {
public:
    explicit FlatObjectReader(KeyValueStore::Values& out) : out_(out) {}

    // A false from a callback stops the parser at once, and decode() then treats the text as
    // damaged.
    bool null() override { return put(std::monostate{}); }
    bool boolean(bool value) override { return put(value); }
    // The parser calls this for negative whole numbers and number_unsigned() for the others. What
    // does not fit 32 bits is kept as a real, so 3000000000 becomes 3000000000.0.
    bool number_integer(number_integer_t value) override {
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return put(static_cast<std::int32_t>(value));
        }
        return put(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return put(static_cast<std::int32_t>(value));
        }
        return put(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        // Holds to the same rule as set(): no real in the store is infinite or NaN.
        if (!std::isfinite(value)) return put(std::monostate{});
        return put(value);
    }
    bool string(string_t& value) override { return put(std::move(value)); }
    // JSON text has no binary values; the interface demands the override.
    bool binary(binary_t&) override { return put(std::monostate{}); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) sawRoot_ = true;
        return enter();
    }
    bool key(string_t& value) override {
        // Only names in the top object matter. In {"a":{"b":1},"c":2} the name b comes at depth 2
        // and is ignored together with its value, so just c is stored.
        if (depth_ == 1) key_ = std::move(value);
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return false;  // the top must be an object
        return enter();
    }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool complete() const { return sawRoot_ && depth_ == 0; }

private:
    template <class T>
    bool put(T&& value) {
        if (depth_ == 0) return false;  // a bare scalar is not a store
        // A name that comes twice keeps the later scalar. Below depth 1 the value belongs to a
        // skipped container, yet parsing must go on, so the result is still true.
        if (depth_ == 1) out_.insert_or_assign(key_, KeyValueStore::Value(std::forward<T>(value)));
        return true;
    }
    bool enter() {
        // The top object is level 1, so an entry can hold 63 nested levels; one more would make 65
        // and is refused.
        if (depth_ >= 1 && depth_ + 1 > kMaxDepth) return false;
        ++depth_;
        return true;
    }
    bool leave() {
        --depth_;
        // A container that closes at depth 1 was one entry's value and is skipped.
        return true;
    }

    KeyValueStore::Values& out_;
    std::size_t depth_ = 0;
    bool sawRoot_ = false;
    std::string key_;
};

// The limits are tested first because converting a real outside the 32-bit range is undefined in
// C++. So 1e12 gives 2147483647, and -3.7 gives -3.
std::int32_t saturatingInt(double value) {
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // cuts the fraction toward zero
}

}  // namespace

// Explicit ASCII ranges keep the answer independent of the locale. With no separator and no
// leading dot, the name stays one visible file in the storage folder.
bool KeyValueStore::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string KeyValueStore::damagedFileName(std::string_view name, unsigned n) {
    std::string file(name);
    file += n <= 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    return file + ".json";
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(std::shared_ptr<Storage> storage, std::string_view name,
                                                   std::string* error) {
    auto failWith = [&](std::string message) -> std::unique_ptr<KeyValueStore> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (!storage) return failWith("there is no storage");
    if (!storage->isAvailable()) return failWith(storage->unavailableReason());
    if (!isValidName(name)) return failWith("\"" + std::string(name) + "\" is not a valid store name");

    using Status = Storage::ReadStatus;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(storage, std::string(name)));
    Storage::ReadResult file = storage->load(fileName(name), MAX_FILE_BYTES);
    switch (file.status) {
        case Status::Read: {
            const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
            // decode() leaves values_ alone on failure. salvage() must fill it before setAside()
            // runs, because the log message counts the entries.
            if (!decode(text, store->values_)) {
                store->values_ = salvage(text);
                store->setAside("is damaged; " + std::to_string(store->values_.size()) +
                                " entries could still be read");
            }
            break;
        }
        // The file was not loaded, so there is nothing to salvage and the store starts empty.
        case Status::TooLarge:
            store->setAside("is damaged: " + file.error);
            break;
        case Status::Unreadable:
            return failWith("store \"" + std::string(name) + "\" cannot be read: " + file.error);
        // No file is no error: the store starts empty and the first write creates it.
        case Status::Missing:
            break;
    }
    // A damaged store also counts as opened, so callers learn of damage through wasDamaged() and
    // not through error.
    if (error) error->clear();
    return store;
}

void KeyValueStore::setAside(const std::string& reason) {
    damaged_ = true;
    const std::string file = fileName(name_);
    std::string kept;
    // The first free name is taken. If all 20 are in use, kept ends as the twentieth and the
    // rename replaces that file.
    for (unsigned n = 1; n <= kMaxDamagedCopies; ++n) {
        kept = damagedFileName(name_, n);
        if (!storage_->exists(kept)) break;
    }
    if (storage_->rename(file, kept)) {
        damagedCopy_ = kept;
        log::warn("settings", "settings file " + file + " " + reason + "; it is kept as " + kept);
    } else {
        log::error("settings", "settings file " + file + " " + reason + "; it cannot be kept aside (" +
                                   storage_->lastError() + ") and is replaced at the next write");
    }
}

bool KeyValueStore::decode(std::string_view text, Values& out) {
    // Filled apart from out, so that a text that breaks off halfway leaves the caller's values
    // untouched.
    Values values;
    FlatObjectReader reader(values);
    bool ok = false;
    try {
        // The last two arguments make text after the object an error, and comments too.
        ok = json::sax_parse(text, &reader, json::input_format_t::json, true, false) && reader.complete();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) return false;
    out = std::move(values);
    return true;
}

// Finds the bounds of each top entry by hand and gives it to decode() as an object of its own.
// From {"a":1,"b":tru,"c":3} the entries a and c are kept, while b fails alone.
KeyValueStore::Values KeyValueStore::salvage(std::string_view text) {
    Values values;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    if (i >= n || text[i] != '{') return values;
    ++i;
    while (i < n) {
        skipBlanks();
        if (i < n && text[i] == '}') break;
        // One entry runs to the next ',' or '}' outside texts and nested containers.
        const std::size_t start = i;
        std::size_t depth = 0;
        bool inText = false;
        for (; i < n; ++i) {
            const char c = text[i];
            if (inText) {
                // Steps over the escaped character, so that an escaped quote does not end the
                // text. A backslash at the very end leaves i at n + 1, which is why the slice
                // below takes min(i, n).
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '{' || c == '[') {
                // Both kinds of bracket share one counter; while it is above 0, commas do not end
                // the entry.
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        Values entry;
        // A piece whose value is an array or object decodes to no entry at all, so it adds nothing
        // here.
        if (decode("{" + std::string(text.substr(start, std::min(i, n) - start)) + "}", entry)) {
            for (auto& [key, value] : entry) values.insert_or_assign(key, std::move(value));
        }
        // The closing brace of the top object ends the search, whatever follows it.
        if (i >= n || text[i] == '}') break;
        // A stray ']' also ends a piece and is stepped over here, which keeps the loop moving.
        ++i;  // past the ','
    }
    return values;
}

std::string KeyValueStore::encode(const Values& values) {
    // Starting from an object makes an empty store {} rather than null, which decode() would
    // refuse.
    json root = json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // None is written as null and reads back as none, so the key survives the round
                // trip.
                if constexpr (std::is_same_v<T, std::monostate>) {
                    root[key] = nullptr;
                } else {
                    root[key] = v;
                }
            },
            entry.second);
    }
    // Reals keep a point or an exponent in the text, 3.0 rather than 3, so they read back as
    // reals.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// A key stored as none appears in values() but does not count as set.
bool KeyValueStore::has(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && !std::holds_alternative<std::monostate>(it->second);
}

KeyValueStore::Value KeyValueStore::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? Value{} : it->second;
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // There is no conversion here: a stored integer 1 is not true and yields the default.
    if (auto b = std::get_if<bool>(&it->second)) return *b;
    return defaultValue;
}

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto i = std::get_if<std::int32_t>(&it->second)) return *i;
    if (auto d = std::get_if<double>(&it->second)) return saturatingInt(*d);
    return defaultValue;
}

double KeyValueStore::getReal(std::string_view key, double defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto d = std::get_if<double>(&it->second)) return *d;
    if (auto i = std::get_if<std::int32_t>(&it->second)) return *i;
    return defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

bool KeyValueStore::set(std::string_view key, Value value, bool flushNow) {
    // Refused before anything changes: the old value stays and nothing is written.
    if (auto d = std::get_if<double>(&value); d && !std::isfinite(*d)) {
        lastError_ = "a real that is not finite cannot be stored under \"" + std::string(key) + "\"";
        return false;
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    // Set before the write, so that a failed flush() leaves the store marked as unsaved.
    pending_ = true;
    return flushNow ? flush() : true;
}

// Only a successful write clears the flags. From then on wasDamaged() is false, so ask it before
// the first write; damagedCopy() keeps its name.
bool KeyValueStore::flush() {
    if (!storage_->writeText(fileName(name_), encode(values_))) {
        lastError_ = storage_->lastError();
        return false;
    }
    pending_ = false;
    damaged_ = false;
    lastError_.clear();
    return true;
}

}  // namespace platform
