/*
 * Keeps effects and music in two tables from id to item and routes play, stop, pause and volume
 * calls to them. Registration turns requests into records by looking up their sounds, then
 * addSound builds the matching item; requests whose sound is not found are passed over. Register
 * before playing, since an unknown id is ignored, and refresh the volumes after adding records
 * directly, because new copies start at volume 0. The instance is built on first use and lives
 * until resetInstance.
 */
#include "td/sound/SoundManager.h"

#include "platform/assets/AssetManager.h"
#include "td/GlobalProfile.h"
#include "td/sound/MultiSoundInfo.h"
#include "td/sound/MultiSoundItem.h"
#include "td/sound/MultiSoundRecord.h"
#include "td/sound/SoundInfo.h"
#include "td/sound/SoundRecord.h"
#include "td/utils/Singletons.h"

namespace td::sound {

namespace {

std::unique_ptr<SoundManager>& holder() {
    static std::unique_ptr<SoundManager> manager;
    return manager;
}

}  // namespace

SoundManager& SoundManager::getInstance() {
    auto& manager = holder();
    // The desktop has no "ambient" audio mode to select: sound mixes with other programs.
    if (!manager) {
        manager.reset(new SoundManager());
        // Runs once for each manager built, so one made after a reset is enrolled again.
        utils::Singletons::enrol(&SoundManager::resetInstance);
    }
    return *manager;
}

void SoundManager::resetInstance() {
    holder().reset();
}

void SoundManager::addSounds(const platform::AssetManager& assets,
                             const std::vector<std::shared_ptr<SoundInfo>>& infos) {
    for (const auto& info : infos) {
        if (!info) continue;
        if (auto multi = std::dynamic_pointer_cast<const MultiSoundInfo>(info)) {
            std::vector<std::shared_ptr<platform::Sound>> found;
            for (const auto& id : multi->getIds()) {
                auto sound = assets.getSound(id);
                // The list is cut at the first id without a sound: for a, b, c with b absent, a
                // alone is registered.
                if (!sound) break;
                found.push_back(std::move(sound));
            }
            if (!found.empty()) addSound(std::make_shared<MultiSoundRecord>(multi, std::move(found)));
        } else if (auto sound = assets.getSound(info->getId())) {
            addSound(std::make_shared<SoundRecord>(info, std::move(sound)));
        }
    }
    refreshVolume();
}

void SoundManager::addSound(const std::shared_ptr<const SoundRecord>& record) {
    if (!record || !record->getInfo()) return;
    const auto& info = *record->getInfo();
    // The tables are separate, so one id may name both an effect and a track.
    Table& table = info.isMusic() ? music_ : sounds_;
    if (table.count(info.getId())) return;
    // Tested first, because a multi record also passes as a plain SoundRecord and would get the
    // wrong item.
    if (auto multi = std::dynamic_pointer_cast<const MultiSoundRecord>(record))
        table.emplace(info.getId(), std::make_shared<MultiSoundItem>(multi));
    else
        table.emplace(info.getId(), std::make_shared<SoundItem>(*record));
}

void SoundManager::addSoundsFromRecords(const std::vector<std::shared_ptr<const SoundRecord>>& records) {
    for (const auto& record : records) addSound(record);
}

std::shared_ptr<SoundItem> SoundManager::getSoundItem(std::string_view id) const {
    // The table's transparent comparator lets a string_view be looked up without building a
    // string.
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : it->second;
}

std::shared_ptr<SoundItem> SoundManager::getMusicItem(std::string_view id) const {
    auto it = music_.find(id);
    return it == music_.end() ? nullptr : it->second;
}

std::shared_ptr<SoundRepr> SoundManager::playSound(std::string_view id) {
    auto item = getSoundItem(id);
    return item ? item->play() : nullptr;
}

void SoundManager::playMusic(std::string_view id) {
    auto item = getMusicItem(id);
    if (!item) return;
    if (item->isLoop()) {
        // One looping track at a time; asking for the one that plays starts it again.
        for (auto& [name, other] : music_)
            if (other->isLoop()) other->stop();
    }
    // For a looping track, the stop above has also freed its own copies and taken them out of the
    // age rule; a single copy would otherwise refuse the restart as busy. A track that does not
    // loop leaves the looping one sounding.
    item->play();
}

void SoundManager::stopMusic() {
    for (auto& [name, item] : music_) item->stop();
}

void SoundManager::stopSound(std::string_view id) {
    if (auto item = getSoundItem(id)) item->stop();
}

void SoundManager::stopSounds() {
    for (auto& [name, item] : sounds_) item->stop();
}

void SoundManager::pause() {
    for (auto& [name, item] : music_) item->pause();
    for (auto& [name, item] : sounds_) item->pause();
}

void SoundManager::unpause() {
    for (auto& [name, item] : music_) item->unpause();
    for (auto& [name, item] : sounds_) item->unpause();
}

void SoundManager::refreshVolume() {
    const GlobalProfile& settings = GlobalProfile::getInstance();
    // Muting sends 0 and leaves the stored level alone, so a refresh after unmuting brings it
    // back.
    setSoundVolume(settings.isSoundMuted() ? 0.0 : settings.getSound());
    setMusicVolume(settings.isMusicMuted() ? 0.0 : settings.getMusic());
}

void SoundManager::setSoundVolume(double volume) {
    for (auto& [name, item] : sounds_) item->setVolume(volume);
}

void SoundManager::setMusicVolume(double volume) {
    for (auto& [name, item] : music_) item->setVolume(volume);
}

}  // namespace td::sound
