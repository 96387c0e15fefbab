#include "td/menu2/settings/MusicButton.h"

namespace td::menu2::settings {

MusicButton::MusicButton() : SoundButton(true) {}

MusicButton::~MusicButton() = default;

}  // namespace td::menu2::settings
