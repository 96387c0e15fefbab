/*
 * Shows the config's editor mode as a toggle and flips it on a change. The config holds the real
 * state, and the button copies it through check().
 */
#include "td/menu2/EditorButton.h"

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"

namespace td::menu2 {

EditorButton::EditorButton() {
    setUpSkin(Resources::getImage(Resources::COMMON_UI, "soundOff"));
    setDownSkin(Resources::getImage(Resources::COMMON_UI, "soundOffOn"));
    setSelectedUpSkin(Resources::getImage(Resources::COMMON_UI, "soundOn"));
    setSelectedDownSkin(Resources::getImage(Resources::COMMON_UI, "soundOnOn"));
    check();
}

EditorButton::~EditorButton() = default;

void EditorButton::check() {
    setSelectedSilently(parser::ConfigParser::getInstance().isEditor());
}

void EditorButton::handleChange(platform::Event& event) {
    ToggleButton::handleChange(event);
    auto& config = parser::ConfigParser::getInstance();
    // The config is flipped first and then read back, so the button ends up matching it whatever
    // the base class selected.
    config.setEditor(!config.isEditor());
    check();
}

}  // namespace td::menu2
