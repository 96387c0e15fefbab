#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "td/common/ui/ClickFunction.h"

namespace td::common::ui {
class Button;
}
namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui {

namespace settings {
class Settings;
}

// The map editor's column of small white buttons, shown in the tower column's place when the
// config's editor switch is on: the map id, the views of the battlefield's layers ("Busy",
// "Fact", "Mine", one "Path" a route), "Clear", "Move", "Trace", "Screen" (the grid picture)
// and "Exit", which opens a pause menu of its own over the screen root. The labels are fixed
// developer texts, never translated.
class EditorPanel : public platform::LayoutGroup {
public:
    static constexpr float GAP = 5;
    static constexpr float BUTTON_SIZE = 30;
    static constexpr std::uint32_t LABEL_SIZE = 10;

    EditorPanel();
    ~EditorPanel() override;

    // The buttons for the level's map, made on the first call only (restarts keep them).
    void init(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level);
    // The pause menu, made on first use, over the panel's grandparent (the screen root).
    void exit();
    void destroy();

    const std::vector<std::shared_ptr<common::ui::Button>>& getButtons() const { return buttons_; }
    // The button with a label; none when there is no such button.
    std::shared_ptr<common::ui::Button> getButton(const std::string& label) const;
    const std::shared_ptr<settings::Settings>& getSettings() const { return settings_; }

private:
    std::shared_ptr<common::ui::Button> createButton(const std::string& label,
                                                     common::ui::ClickFunction callback, std::any arg = {});

    std::shared_ptr<settings::Settings> settings_;
    std::vector<std::shared_ptr<common::ui::Button>> buttons_;
    std::vector<std::string> labels_;
};

}  // namespace td::game::ui
