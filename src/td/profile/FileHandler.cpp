#include "td/profile/FileHandler.h"

#include <algorithm>

#include "Analytics.h"
#include "platform/log/Log.h"
#include "platform/storage/Amf3ClassRegistry.h"
#include "platform/storage/Amf3Error.h"
#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"

namespace td::profile {

FileHandler::FileHandler(std::shared_ptr<platform::Storage> storage) : storage_(std::move(storage)) {
    registerAliases();
    if (!storage_->isAvailable()) {
        // Nothing to read and nowhere to write: clean slots in memory.
        for (Slot& slot : slots_) {
            slot.record = std::make_shared<Profile>();
            slot.record->clean();
        }
        failed("storage", "the player's progress is not kept: " + storage_->unavailableReason(), true);
        return;
    }
    Unwritten unwritten;
    for (uint32_t slot = 0; slot < PROFILE_NUMBER; ++slot) loadCyclicProfile(slot, unwritten);
    if (unwritten.empty()) return;
    // One report for all of them, with the first cause (a full or read-only folder fails them
    // all alike).
    std::string names;
    for (const auto& [name, cause] : unwritten) {
        names += names.empty() ? "" : ", ";
        names += name;
        reported_.insert(name);
    }
    const bool one = unwritten.size() == 1;
    failed("load",
           std::string("the clean profile ") + (one ? "copy " : "copies ") + names + " cannot be stored (" +
               unwritten.front().second + "); the game goes on without " + (one ? "it" : "them"),
           true);
}

void FileHandler::failed(const std::string& key, const std::string& message, bool error) {
    if (!reported_.insert(key).second) return;
    // An unusable folder has been reported by the storage, with its path and the cause.
    if (storage_->isAvailable()) {
        if (error)
            platform::log::error("profile", message);
        else
            platform::log::warn("profile", message);
    }
    if (error) Analytics::getInstance().trackError(message);
}

void FileHandler::registerAliases() {
    auto& registry = platform::Amf3ClassRegistry::global();
    registry.registerClass<Profile>(Profile::ALIAS);
    registry.registerClass<AchievRecord>(AchievRecord::ALIAS);
    registry.registerClass<LevelRecord>(LevelRecord::ALIAS);
}

std::string FileHandler::fileName(uint32_t slot, uint32_t copy) {
    std::string name = "profile";
    name += std::to_string(slot);
    if (copy > 0) {
        name += '_';
        name += std::to_string(copy);
    }
    return name;
}

std::shared_ptr<Profile> FileHandler::decode(std::span<const uint8_t> bytes) {
    try {
        platform::Amf3Reader reader(bytes);
        auto profile = reader.readObjectOf<Profile>();
        if (!profile->isCorrupted()) return profile;
    } catch (const platform::Amf3Error&) {
        // Not a profile at all: empty, cut before the body, or some other value.
    }
    auto damaged = std::make_shared<Profile>();
    damaged->markCorrupted();
    return damaged;
}

std::vector<uint8_t> FileHandler::encode(const Profile& profile) {
    platform::Amf3Writer writer;
    writer.writeExternalizable(profile);
    return writer.bytes();
}

uint32_t FileHandler::pickLatest(const std::array<std::shared_ptr<Profile>, MAX_CYCLIC_PROFILES>& copies) {
    uint32_t best = 0;
    for (uint32_t i = 1; i < MAX_CYCLIC_PROFILES; ++i) {
        if (copies[i]->getVersion() > copies[best]->getVersion()) best = i;
    }
    return best;
}

std::shared_ptr<Profile> FileHandler::loadFile(const std::string& name, bool& unreadable,
                                               Unwritten& unwritten) {
    using Status = platform::Storage::ReadStatus;
    platform::Storage::ReadResult file = storage_->load(name, MAX_FILE_BYTES);
    unreadable = file.status == Status::Unreadable;
    std::shared_ptr<Profile> profile;
    if (file.ok()) {
        profile = decode(file.bytes);
        if (!profile->isCorrupted()) return profile;
        platform::log::warn("profile", "profile copy " + name + " is damaged; a clean record replaces it");
    } else {
        profile = std::make_shared<Profile>();
        if (file.status == Status::TooLarge) {
            platform::log::warn("profile", "profile copy " + name + " is damaged (" + file.error +
                                               "); a clean record replaces it");
        } else if (unreadable) {
            platform::log::error("profile", "profile copy " + name + " cannot be read (" + file.error +
                                                "); it is left as it is and the other copies are used");
        }
    }
    // Missing or damaged: a clean record that never wins against an intact copy, stored at
    // once. An unreadable copy takes part in the pick the same way but is not written.
    profile->clean();
    profile->dropVersion();
    if (!unreadable && !saveFile(*profile, name)) unwritten.emplace_back(name, storage_->lastError());
    return profile;
}

void FileHandler::loadCyclicProfile(uint32_t slot, Unwritten& unwritten) {
    Slot& loaded = slots_[slot];
    std::array<std::shared_ptr<Profile>, MAX_CYCLIC_PROFILES> copies;
    for (uint32_t copy = 0; copy < MAX_CYCLIC_PROFILES; ++copy)
        copies[copy] = loadFile(fileName(slot, copy), loaded.unreadable[copy], unwritten);
    uint32_t picked = pickLatest(copies);
    loaded.record = copies[picked];
    loaded.position = picked;
    loaded.loadedVersion = loaded.record->getVersion();
    for (bool unreadable : loaded.unreadable) loaded.passUnreadable = loaded.passUnreadable || unreadable;
}

bool FileHandler::saveFile(const Profile& profile, const std::string& name) {
    try {
        return storage_->write(name, encode(profile));
    } catch (const platform::Amf3Error&) {
        return false;  // a sync text too long for its field; the stored copy stays as it was
    }
}

void FileHandler::select(uint32_t index) {
    if (index < PROFILE_NUMBER) index_ = index;
}

bool FileHandler::writeNext(Slot& slot, const Profile& profile, Unwritten& unwritten) {
    // The copy after the last one written, else the one after that; the last one written
    // comes last, as it holds the newest record (the write replaces it whole or not at all).
    for (uint32_t step = 1; step <= MAX_CYCLIC_PROFILES; ++step) {
        const uint32_t copy = (slot.position + step) % MAX_CYCLIC_PROFILES;
        if (slot.unreadable[copy]) continue;
        const std::string name = fileName(index_, copy);
        if (saveFile(profile, name)) {
            succeeded(name);
            slot.position = copy;
            return true;
        }
        unwritten.emplace_back(name, storage_->lastError());
    }
    return false;
}

bool FileHandler::save() {
    // Reported once by the storage and by the constructor.
    if (!storage_->isAvailable()) return false;
    Slot& slot = slots_[index_];
    Profile& profile = *slot.record;
    profile.increaseVersion();
    // The counter wrapped: every copy gets version 1, so that no older copy outranks it.
    uint32_t writes = 1;
    if (profile.getVersion() == 0) {
        profile.increaseVersion();
        writes = MAX_CYCLIC_PROFILES;
    } else if (slot.passUnreadable) {
        // A copy that could not be read may hold the slot's newest save; this one must win
        // over it once it reads again.
        const int64_t past =
            std::min<int64_t>(int64_t(slot.loadedVersion) + UNREAD_VERSION_STEP, Profile::MAX_VERSION - 1);
        if (profile.getVersion() < past) profile.setVersion(static_cast<int32_t>(past));
    }
    bool saved = true;
    Unwritten unwritten;
    for (uint32_t i = 0; i < writes && saved; ++i) saved = writeNext(slot, profile, unwritten);
    const std::string key = "slot " + std::to_string(index_);
    if (saved) {
        slot.passUnreadable = false;
        succeeded(key);
        succeeded("load");
        // Saved, but past a copy that could not be written: that copy is said once.
        for (const auto& [copy, cause] : unwritten)
            failed(
                copy,
                "profile copy " + copy + " cannot be written (" + cause + "); the save went to another copy",
                false);
    } else {
        const std::string cause =
            unwritten.empty() ? "no copy of it could be read at the start, and they are kept as they are"
                              : unwritten.back().second;
        failed(key,
               "profile slot " + std::to_string(index_) + " cannot be saved (" + cause +
                   "); its progress is kept for this run only",
               true);
    }
    return saved;
}

}  // namespace td::profile
