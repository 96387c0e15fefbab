/*
 * Shares ownership of the request and the sound, so either can outlive the record, and checks
 * neither for null: SoundManager::addSound tests the request, while the sound goes to the copies
 * as given.
 */
#pragma once

#include <memory>

#include "td/sound/SoundInfo.h"

namespace platform {
class Sound;
}

namespace td::sound {

// A registration request with its loaded sound.
class SoundRecord {
public:
    SoundRecord(std::shared_ptr<const SoundInfo> info, std::shared_ptr<platform::Sound> sound)
        : info_(std::move(info)), sound_(std::move(sound)) {}
    virtual ~SoundRecord() = default;

    const std::shared_ptr<const SoundInfo>& getInfo() const { return info_; }
    const std::shared_ptr<platform::Sound>& getSound() const { return sound_; }

private:
    std::shared_ptr<const SoundInfo> info_;
    std::shared_ptr<platform::Sound> sound_;
};

}  // namespace td::sound
