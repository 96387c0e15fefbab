#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/Storage.h"
#include "td/profile/Profile.h"

namespace td::profile {

// The three profile slots, each kept in three rotating copies ("profile" + slot, then the
// suffixes "_1" and "_2") in the storage folder. Loading takes the newest intact copy of each
// slot; saving writes the next copy of the rotation, atomically. A copy that is there but cannot
// be read is left as it is for the whole run: it is never overwritten, so whatever it holds is
// still there once it can be read again. As it may hold a newer save than the one loaded, the
// first save of its slot then takes a version far past the loaded one (UNREAD_VERSION_STEP), so
// that what the player did since wins over it at every later load.
//
// A write that fails is reported once, naming the file and the cause, in the log and as an
// analytics error; it is reported again only after a write of the same file or slot has
// succeeded. Over a storage folder that cannot be used at all (which says so itself) nothing is
// read or written and only the analytics error is sent.
class FileHandler {
public:
    static constexpr uint32_t PROFILE_NUMBER = 3;
    static constexpr uint32_t MAX_CYCLIC_PROFILES = 3;
    // A profile holds a few kilobytes; a copy larger than this is damaged and is not read.
    static constexpr uint64_t MAX_FILE_BYTES = 4u << 20;
    // How far the first save of a slot with an unreadable copy moves the version past the
    // loaded one: more saves than a copy can be ahead of the copies around it (a save writes one
    // copy, the next copy of the rotation, and the others are written in turn).
    static constexpr int32_t UNREAD_VERSION_STEP = 1 << 20;

    // Registers the record classes, then loads slots 0, 1 and 2 (slot 0 current).
    explicit FileHandler(std::shared_ptr<platform::Storage> storage = platform::Storage::shared());

    // The class aliases of the three record kinds in the process-wide AMF 3 registry.
    static void registerAliases();
    // File name of copy `copy` (0 A, 1 B, 2 C) of a slot.
    static std::string fileName(uint32_t slot, uint32_t copy);
    // One stored copy decoded; a corrupted record when the bytes are no intact profile.
    static std::shared_ptr<Profile> decode(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> encode(const Profile& profile);
    // Of the copies, the position of the intact one with the highest version; the earliest on a tie.
    static uint32_t pickLatest(const std::array<std::shared_ptr<Profile>, MAX_CYCLIC_PROFILES>& copies);

    void select(uint32_t index);
    const std::shared_ptr<Profile>& getCurrent() const { return slots_[index_].record; }
    uint32_t getIndex() const { return index_; }
    // The copy of a slot written last (or picked at load).
    uint32_t getPosition(uint32_t slot) const { return slots_[slot].position; }
    // Writes the current slot to the next copy of its rotation that can be written (the copy
    // after it when it cannot, and so on); false, reported once until a save succeeds again,
    // when no copy could be written. The copies that were not written stay as they were.
    bool save();

private:
    struct Slot {
        std::shared_ptr<Profile> record;
        uint32_t position = 0;
        // Copies found unreadable at load: kept untouched.
        std::array<bool, MAX_CYCLIC_PROFILES> unreadable{};
        // The version loaded, and whether the next save must pass every unreadable copy.
        int32_t loadedVersion = -1;
        bool passUnreadable = false;
    };

    // The copies a write tried and could not write, with the cause.
    using Unwritten = std::vector<std::pair<std::string, std::string>>;

    std::shared_ptr<Profile> loadFile(const std::string& name, bool& unreadable, Unwritten& unwritten);
    bool writeNext(Slot& slot, const Profile& profile, Unwritten& unwritten);
    void loadCyclicProfile(uint32_t slot, Unwritten& unwritten);
    bool saveFile(const Profile& profile, const std::string& name);
    // `key` names what failed (a file, a slot); one report until succeeded(key).
    void failed(const std::string& key, const std::string& message, bool error);
    void succeeded(const std::string& key) { reported_.erase(key); }

    std::shared_ptr<platform::Storage> storage_;
    std::array<Slot, PROFILE_NUMBER> slots_;
    uint32_t index_ = 0;
    std::set<std::string> reported_;
};

}  // namespace td::profile
