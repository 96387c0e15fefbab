#pragma once

#include <string>
#include <vector>

#include "td/sound/SoundInfo.h"

namespace td::sound {

// A sound recorded in several variants; its id is the first variant's, a play picks one.
class MultiSoundInfo : public SoundInfo {
public:
    MultiSoundInfo(std::vector<std::string> ids, bool music, std::uint32_t maxCount = 1, bool loop = false)
        : SoundInfo(ids.empty() ? std::string() : ids.front(), music, maxCount, loop, 0),
          ids_(std::move(ids)) {}

    const std::vector<std::string>& getIds() const { return ids_; }

private:
    std::vector<std::string> ids_;
};

}  // namespace td::sound
