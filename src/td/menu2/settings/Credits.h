/*
 * Declares a window that keeps hold of its text fields, so that a language change can rewrite them
 * instead of building the window again. nameList fills the vectors during construction, and
 * onLangChanged hands the same vectors to writeNames.
 */
#pragma once

#include <memory>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace platform {
class TextField;
}

namespace td::menu2::settings {

// The credits: three name lists from the language files, one line per name.
class Credits : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    Credits();
    void destroy() override;

    const std::vector<std::shared_ptr<platform::TextField>>& getTeamATexts() const { return teamATexts_; }
    const std::vector<std::shared_ptr<platform::TextField>>& getTeamBTexts() const { return teamBTexts_; }
    const std::vector<std::shared_ptr<platform::TextField>>& getHelpersTexts() const { return helpersTexts_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    std::shared_ptr<platform::LayoutGroup> nameList(const char* key, std::uint32_t size, float gap,
                                                    std::vector<std::shared_ptr<platform::TextField>>& out);
    // Static because it works only on the lines passed in; their number stays as it is.
    static void writeNames(const char* key, const std::vector<std::shared_ptr<platform::TextField>>& lines);

    // Filled by createTextWithBack, which may give more than one field for the same text, so
    // updates go over the whole vector.
    std::vector<std::shared_ptr<platform::TextField>> thanks_;
    std::vector<std::shared_ptr<platform::TextField>> teamATexts_, teamBTexts_, helpersTexts_;
};

}  // namespace td::menu2::settings
