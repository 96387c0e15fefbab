#pragma once

#include <memory>
#include <vector>

#include "td/sound/MultiSoundInfo.h"
#include "td/sound/SoundRecord.h"

namespace td::sound {

// The loaded variants of a multi-variant sound, in variant order; its own sound is the first.
class MultiSoundRecord : public SoundRecord {
public:
    MultiSoundRecord(std::shared_ptr<const MultiSoundInfo> info,
                     std::vector<std::shared_ptr<platform::Sound>> sounds)
        : SoundRecord(info, sounds.empty() ? nullptr : sounds.front()), sounds_(std::move(sounds)) {}

    const std::vector<std::shared_ptr<platform::Sound>>& getSounds() const { return sounds_; }

private:
    std::vector<std::shared_ptr<platform::Sound>> sounds_;
};

}  // namespace td::sound
