/*
 * Switches the music on and off, with the mute flag in GlobalProfile deciding what the button
 * shows. handleChange flips that flag, sets the volume to match and calls check, which copies the
 * flag back to the button.
 */
#include "td/menu2/settings/MusicButton.h"

#include "platform/display/Image.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/sound/SoundManager.h"

namespace td::menu2::settings {

MusicButton::MusicButton() {
    auto up = Resources::getImage(Resources::COMMON_UI, "musicOff");
    setSize(up->width(), up->height());
    setUpSkin(up);
    setDownSkin(Resources::getImage(Resources::COMMON_UI, "musicOffOn"));
    setSelectedUpSkin(Resources::getImage(Resources::COMMON_UI, "musicOn"));
    setSelectedDownSkin(Resources::getImage(Resources::COMMON_UI, "musicOnOn"));
    check();
}

// Uses the silent setter so that showing the state is not taken for a tap, which would flip the
// mute flag again.
void MusicButton::check() {
    setSelectedSilently(!GlobalProfile::getInstance().isMusicMuted());
}

void MusicButton::handleChange(platform::Event& event) {
    ToggleButton::handleChange(event);
    auto& store = GlobalProfile::getInstance();
    store.muteMusic(!store.isMusicMuted());
    sound::SoundManager::getInstance().setMusicVolume(store.isMusicMuted() ? 0 : store.getMusic());
    check();
}

}  // namespace td::menu2::settings
