/*
 * Keeps the button's look tied to the stored mute flag: the constructor picks four skins and reads
 * the flag, and a change flips it, sets the volume from it and reads it again.
 */
#include "td/menu2/settings/SoundButton.h"

#include "platform/display/Image.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/sound/SoundManager.h"

namespace td::menu2::settings {

SoundButton::SoundButton() {
    auto up = Resources::getImage(Resources::COMMON_UI, "soundOff");
    setSize(up->width(), up->height());
    setUpSkin(up);
    setDownSkin(Resources::getImage(Resources::COMMON_UI, "soundOffOn"));
    setSelectedUpSkin(Resources::getImage(Resources::COMMON_UI, "soundOn"));
    setSelectedDownSkin(Resources::getImage(Resources::COMMON_UI, "soundOnOn"));
    check();
}

void SoundButton::check() {
    setSelectedSilently(!GlobalProfile::getInstance().isSoundMuted());
}

void SoundButton::handleChange(platform::Event& event) {
    ToggleButton::handleChange(event);
    auto& store = GlobalProfile::getInstance();
    store.muteSound(!store.isSoundMuted());
    sound::SoundManager::getInstance().setSoundVolume(store.isSoundMuted() ? 0 : store.getSound());
    // Read back from the store, so the look follows the flag whatever the base handler did to the
    // selection.
    check();
}

}  // namespace td::menu2::settings
