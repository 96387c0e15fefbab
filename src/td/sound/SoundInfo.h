#pragma once

#include <cstdint>
#include <string>

namespace td::sound {

// One registration request: an id, effect or music, how many copies may sound at once, and
// whether (and from where, in ms) every play loops.
class SoundInfo {
public:
    SoundInfo(std::string id, bool music, std::uint32_t maxCount = 1, bool loop = false,
              std::uint32_t loopOffset = 0)
        : id_(std::move(id)), music_(music), maxCount_(maxCount), loop_(loop), loopOffset_(loopOffset) {}
    virtual ~SoundInfo() = default;

    const std::string& getId() const { return id_; }
    bool isMusic() const { return music_; }
    std::uint32_t getMaxCount() const { return maxCount_; }
    bool isLoop() const { return loop_; }
    std::uint32_t getLoopOffset() const { return loopOffset_; }

private:
    std::string id_;
    bool music_;
    std::uint32_t maxCount_;
    bool loop_;
    std::uint32_t loopOffset_;
};

}  // namespace td::sound
