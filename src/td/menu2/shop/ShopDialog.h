#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "td/game/ui/GameWindow.h"

namespace td::menu2::shop {

// The game's plain message: a title, a short text and at most one button, given as text
// keys, with a function to run when the message is dismissed.
class ShopDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    explicit ShopDialog(std::uint32_t textType);
    ~ShopDialog() override;

    // Builds the window's pieces (call once after construction).
    void build();
    void initLabel(const std::string& titleLabel, const std::string& textLabel,
                   const std::string& buttonLabel, bool hasButton = true,
                   std::function<void()> func = nullptr, bool pausable = true);
    // The same with a ready body text, which a language change leaves as it is.
    void init(const std::string& titleLabel, const std::string& text, const std::string& buttonLabel,
              bool hasButton = true, std::function<void()> func = nullptr, bool pausable = true);
    void hide() override;
    void destroy() override;
    bool hasButton() const { return hasButton_; }
    // The text keys last shown (the body's is empty while it is a ready text).
    const std::string& getTitleLabel() const { return titleLabel_; }
    std::string getTextLabel() const { return textLabel_.value_or(std::string()); }

protected:
    void onLangChanged() override;
    void onBackTriggered() override;

private:
    void fill(const std::string& body, bool hasButton, std::function<void()> func, bool pausable);
    void layOut();

    std::function<void()> func_;
    std::string titleLabel_, buttonLabel_;
    std::optional<std::string> textLabel_;
    bool hasButton_ = true;
};

}  // namespace td::menu2::shop
