#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "td/sound/SoundItem.h"
#include "td/sound/SoundRepr.h"

namespace platform {
class AssetManager;
}

namespace td::sound {

class SoundInfo;
class SoundRecord;

// Every sound effect and music track of the game by id. Each id is registered once (the first
// registration wins) and keeps its sound for the whole run, whatever happens to the asset group
// that loaded it. Volumes and mutes come from the settings store.
class SoundManager {
public:
    static SoundManager& getInstance();
    static void resetInstance();

    // Registers every listed sound that the asset group (or one nested in it) holds, then
    // applies the stored volumes.
    void addSounds(const platform::AssetManager& assets,
                   const std::vector<std::shared_ptr<SoundInfo>>& infos);
    void addSound(const std::shared_ptr<const SoundRecord>& record);
    void addSoundsFromRecords(const std::vector<std::shared_ptr<const SoundRecord>>& records);

    // The copy that started, or none (an id not registered, the 200 ms rule, every copy busy).
    std::shared_ptr<SoundRepr> playSound(std::string_view id);
    void playMusic(std::string_view id);
    void stopMusic();
    void stopSound(std::string_view id);
    void stopSounds();
    void pause();
    void unpause();
    void refreshVolume();
    void setSoundVolume(double volume);
    void setMusicVolume(double volume);

    bool hasSound(std::string_view id) const { return sounds_.count(std::string(id)) != 0; }
    bool hasMusic(std::string_view id) const { return music_.count(std::string(id)) != 0; }
    std::shared_ptr<SoundItem> getSoundItem(std::string_view id) const;
    std::shared_ptr<SoundItem> getMusicItem(std::string_view id) const;

private:
    SoundManager() = default;
    using Table = std::map<std::string, std::shared_ptr<SoundItem>, std::less<>>;
    Table sounds_;
    Table music_;
};

}  // namespace td::sound
