#include "td/menu2/settings/SoundButton.h"

#include "platform/display/Image.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/sound/SoundManager.h"

namespace td::menu2::settings {

SoundButton::SoundButton() : SoundButton(false) {}

SoundButton::SoundButton(bool music) : music_(music) {
    const std::string base = music ? "music" : "sound";
    setUpSkin(Resources::getImage(Resources::COMMON_UI, base + "Off"));
    setDownSkin(Resources::getImage(Resources::COMMON_UI, base + "OffOn"));
    setSelectedUpSkin(Resources::getImage(Resources::COMMON_UI, base + "On"));
    setSelectedDownSkin(Resources::getImage(Resources::COMMON_UI, base + "OnOn"));
    check();
}

SoundButton::~SoundButton() = default;

void SoundButton::check() {
    auto& settings = GlobalProfile::getInstance();
    setSelectedSilently(!(music_ ? settings.isMusicMuted() : settings.isSoundMuted()));
}

void SoundButton::handleChange(platform::Event& event) {
    ToggleButton::handleChange(event);
    auto& settings = GlobalProfile::getInstance();
    auto& sounds = sound::SoundManager::getInstance();
    const bool mute = !isSelected();
    if (music_) {
        settings.muteMusic(mute);
        sounds.setMusicVolume(mute ? 0.0 : settings.getMusic());
    } else {
        settings.muteSound(mute);
        sounds.setSoundVolume(mute ? 0.0 : settings.getSound());
    }
}

void SoundButton::destroy() {
    ToggleButton::destroy();
    removeChildren();
}

}  // namespace td::menu2::settings
