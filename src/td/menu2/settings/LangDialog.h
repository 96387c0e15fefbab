#pragma once

#include <memory>
#include <string>

#include "td/game/ui/GameWindow.h"

namespace platform {
class ToggleGroup;
}

namespace td::menu2::settings {

// The language chooser: one button per language, each named in its own language and script.
// Choosing one switches every open screen at once; the dialog stays open.
class LangDialog : public game::ui::GameWindow {
public:
    LangDialog();

    void destroy() override;

    // The code of the selected button ("" when none is).
    std::string selectedCode() const;
    // Selects a language's button as a tap would (tests).
    void choose(const std::string& code);
    const std::shared_ptr<platform::ToggleGroup>& getGroup() const { return langGroup_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    static constexpr float WIDTH = 450;
    void onSelect();

    std::shared_ptr<platform::ToggleGroup> langGroup_;
    std::vector<std::string> codes_;
    char changeKey_ = 0;
};

}  // namespace td::menu2::settings
