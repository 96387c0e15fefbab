#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/sound/SoundRepr.h"

namespace td::sound {

class SoundRecord;

// Every copy of one registered id, in slot order. A play is refused while any copy is
// younger than MIN_TIME ms, and takes the first free copy.
class SoundItem {
public:
    static constexpr std::uint32_t MIN_TIME = 200;

    explicit SoundItem(const SoundRecord& record);
    virtual ~SoundItem() = default;

    // The copy that started, or none.
    virtual std::shared_ptr<SoundRepr> play();
    void stop();
    void pause();
    void unpause();
    void setVolume(double volume);
    bool isLoop() const { return loop_; }
    const std::vector<std::shared_ptr<SoundRepr>>& copies() const { return sounds_; }

protected:
    SoundItem() = default;
    // The 200 ms rule and the free-copy search over slots [first, first + count).
    std::shared_ptr<SoundRepr> playIn(std::size_t first, std::size_t count);

    std::vector<std::shared_ptr<SoundRepr>> sounds_;
    bool loop_ = false;
};

}  // namespace td::sound
