#include "td/profile/FileHandler.h"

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

std::shared_ptr<Profile> FileHandler::loadFile(const std::string& name) {
    std::shared_ptr<Profile> profile;
    if (auto bytes = storage_->read(name)) {
        profile = decode(*bytes);
        if (!profile->isCorrupted()) return profile;
    } else {
        profile = std::make_shared<Profile>();
    }
    // Missing or damaged: a clean record that never wins against an intact copy.
    profile->clean();
    profile->dropVersion();
    saveFile(*profile, name);
    return profile;
}

void FileHandler::loadCyclicProfile(uint32_t slot) {
    std::array<std::shared_ptr<Profile>, MAX_CYCLIC_PROFILES> copies;
    for (uint32_t copy = 0; copy < MAX_CYCLIC_PROFILES; ++copy) copies[copy] = loadFile(fileName(slot, copy));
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

bool FileHandler::save() {
    Slot& slot = slots_[index_];
    Profile& profile = *slot.record;
    profile.increaseVersion();
    // The counter wrapped: every copy gets version 1, so that no older copy outranks it.
    const uint32_t writes = profile.getVersion() == 0 ? MAX_CYCLIC_PROFILES : 1;
    if (profile.getVersion() == 0) profile.increaseVersion();
    bool saved = true;
    for (uint32_t i = 0; i < writes; ++i) {
        uint32_t next = (slot.position + 1) % MAX_CYCLIC_PROFILES;
        if (!saveFile(profile, fileName(index_, next))) {
            saved = false;
            break;
        }
        slot.position = next;
    }
    return saved;
}

}  // namespace td::profile
