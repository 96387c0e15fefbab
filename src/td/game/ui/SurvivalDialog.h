#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace td::game::ui {

// The window that ends a survival run: its score under the level's high score, the run's time
// and counts, the ruby bonus paid for it, and the way to try again (through the level dialog)
// or to leave.
class SurvivalDialog : public GameWindow {
public:
    static constexpr float WIDTH = 550;

    SurvivalDialog();
    ~SurvivalDialog() override;

    // Fills the rows from the battle's statistics (already stopped) and the stored high score.
    void init(std::uint32_t loc, std::uint32_t level, std::uint32_t bonus);
    // Fixed sample values for the screenshot tool.
    void initForScreen();
    void destroy() override;

    // Whole seconds as hours:minutes:seconds, each at least two digits.
    static std::string formatTime(std::int64_t seconds);

    // The values shown, top to bottom: score, high score, time, waves, mobs, towers, silver.
    std::vector<std::string> getValues() const;
    const std::vector<std::shared_ptr<platform::TextField>>& getLabels() const { return labels_; }
    const std::vector<std::shared_ptr<platform::TextField>>& getValueFields() const { return values_; }
    std::string getBonus() const;
    void pressRestart();
    void pressQuit();

protected:
    void onLangChanged() override;
    void show() override;

private:
    void setTexts();
    void fill(std::uint32_t bonus, const std::vector<std::string>& values);

    std::vector<std::shared_ptr<platform::TextField>> labels_, values_;
    std::vector<std::shared_ptr<platform::LayoutGroup>> labelPieces_;
    std::vector<std::shared_ptr<platform::TextField>> bonusLabel_;
    std::shared_ptr<platform::LayoutGroup> rows_;
};

}  // namespace td::game::ui
