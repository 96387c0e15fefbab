/*
 * Fills a set of identical copies of one sound and decides which of them answers a play. A play
 * goes through playIn, which checks ages before it looks for a free copy. Stop, pause and unpause
 * skip idle copies, while the volume reaches idle ones too.
 */
#include "td/sound/SoundItem.h"

#include <algorithm>

#include "td/sound/SoundRecord.h"

namespace td::sound {

SoundItem::SoundItem(const SoundRecord& record) {
    const auto& info = *record.getInfo();
    loop_ = info.isLoop();
    for (std::uint32_t i = 0; i < info.getMaxCount(); ++i)
        sounds_.push_back(
            std::make_shared<SoundRepr>(record.getSound(), info.isLoop(), info.getLoopOffset()));
}

std::shared_ptr<SoundRepr> SoundItem::playIn(std::size_t first, std::size_t count) {
    const std::size_t end = std::min(sounds_.size(), first + count);
    // Age is checked across the range first: copies at 900 and 120 ms refuse the play even with a
    // third idle.
    for (std::size_t i = first; i < end; ++i)
        if (sounds_[i]->getTime() < MIN_TIME) return nullptr;
    for (std::size_t i = first; i < end; ++i) {
        if (!sounds_[i]->isBusy()) {
            sounds_[i]->play();
            return sounds_[i];
        }
    }
    return nullptr;
}

std::shared_ptr<SoundRepr> SoundItem::play() {
    return playIn(0, sounds_.size());
}

void SoundItem::stop() {
    for (auto& copy : sounds_)
        if (copy->isBusy()) copy->stop();
}

void SoundItem::pause() {
    for (auto& copy : sounds_)
        if (copy->isBusy()) copy->pause();
}

void SoundItem::unpause() {
    for (auto& copy : sounds_)
        if (copy->isBusy()) copy->unpause();
}

void SoundItem::setVolume(double volume) {
    for (auto& copy : sounds_) copy->setVolume(volume);
}

}  // namespace td::sound
