#include "td/profile/FileHandler.h"

#include "Analytics.h"
#include "platform/log/Log.h"
#include "platform/storage/Amf3ClassRegistry.h"
#include "platform/storage/Amf3Error.h"
#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"

namespace td::profile {

FileHandler::FileHandler(std::shared_ptr<platform::Storage> storage) : storage_(std::move(storage)) {
    registerAliases();
    for (uint32_t slot = 0; slot < PROFILE_NUMBER; ++slot) loadCyclicProfile(slot);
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

std::shared_ptr<Profile> FileHandler::loadFile(const std::string& name, bool& unreadable) {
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
    if (!unreadable) saveFile(*profile, name);
    return profile;
}

void FileHandler::loadCyclicProfile(uint32_t slot) {
    std::array<std::shared_ptr<Profile>, MAX_CYCLIC_PROFILES> copies;
    for (uint32_t copy = 0; copy < MAX_CYCLIC_PROFILES; ++copy)
        copies[copy] = loadFile(fileName(slot, copy), slots_[slot].unreadable[copy]);
    uint32_t picked = pickLatest(copies);
    slots_[slot].record = copies[picked];
    slots_[slot].position = picked;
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

bool FileHandler::writeNext(Slot& slot, const Profile& profile) {
    // The copy after the last one written, else the one after that; the last one written
    // comes last, as it holds the newest record (the write replaces it whole or not at all).
    for (uint32_t step = 1; step <= MAX_CYCLIC_PROFILES; ++step) {
        const uint32_t copy = (slot.position + step) % MAX_CYCLIC_PROFILES;
        if (slot.unreadable[copy]) continue;
        const std::string name = fileName(index_, copy);
        if (saveFile(profile, name)) {
            slot.position = copy;
            return true;
        }
        platform::log::warn("profile",
                            "profile copy " + name + " cannot be written: " + storage_->lastError());
    }
    return false;
}

bool FileHandler::save() {
    Slot& slot = slots_[index_];
    Profile& profile = *slot.record;
    profile.increaseVersion();
    // The counter wrapped: every copy gets version 1, so that no older copy outranks it.
    const uint32_t writes = profile.getVersion() == 0 ? MAX_CYCLIC_PROFILES : 1;
    if (profile.getVersion() == 0) profile.increaseVersion();
    bool saved = true;
    for (uint32_t i = 0; i < writes && saved; ++i) saved = writeNext(slot, profile);
    if (saved) {
        slot.failureReported = false;
    } else if (!slot.failureReported) {
        slot.failureReported = true;
        const std::string message =
            "profile slot " + std::to_string(index_) + " cannot be saved: no copy of it can be written";
        platform::log::error("profile", message);
        Analytics::getInstance().trackError(message);
    }
    return saved;
}

}  // namespace td::profile
