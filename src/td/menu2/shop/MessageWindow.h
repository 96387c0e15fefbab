#pragma once

#include <cstdint>
#include <string>

#include "td/game/ui/GameWindow.h"

namespace td::menu2::shop {

// A short message over everything: a title, a text and one button, all given as text keys and
// read again when the language changes. The button and a tap on the backdrop close it.
class MessageWindow : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    explicit MessageWindow(std::uint32_t textType);
    void initLabel(std::string title, std::string text, std::string button);

    const std::string& getTitleLabel() const { return title_; }
    const std::string& getTextLabel() const { return text_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void setTexts();
    std::string title_, text_, button_;
};

}  // namespace td::menu2::shop
