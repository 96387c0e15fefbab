#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace td::game::ui {

// The window that ends a won run: the stars earned, the gold in hand turned one to one into
// rubies, the level's ruby bonus and their total; continue to the menu or play again. The
// battle root works out and credits the rewards; the window only shows them.
class WinDialog : public GameWindow {
public:
    static constexpr float WIDTH = 480;
    static constexpr std::uint32_t IMAGE_COUNT = 3;

    WinDialog();
    ~WinDialog() override;

    // score: 0 to 3 stars; gold: the gold bonus (as many rubies); rubies: the level's reward.
    void init(std::uint32_t score, std::uint32_t gold, std::uint32_t rubies);
    void destroy() override;

    std::uint32_t getStarsShown() const { return score_; }
    const std::shared_ptr<platform::LayoutGroup>& getStarRow() const { return starRow_; }
    const std::shared_ptr<platform::TextField>& getGoldAmount() const { return goldAmount_; }
    const std::shared_ptr<platform::TextField>& getGoldRubies() const { return goldRubies_; }
    const std::shared_ptr<platform::TextField>& getLevelRubies() const { return levelRubies_; }
    const std::shared_ptr<platform::TextField>& getTotal() const { return total_; }
    std::vector<std::shared_ptr<platform::TextField>> getLabels() const {
        return {enemyLabel_, defenseLabel_, totalLabel_};
    }
    void pressContinue();
    void pressRestart();

protected:
    void onLangChanged() override;

private:
    void setTexts();
    void fillStars();
    void fitEnemyLabel();

    std::vector<std::shared_ptr<platform::Image>> stars_, starsOff_;
    std::shared_ptr<platform::LayoutGroup> starRow_, enemyRow_;
    std::shared_ptr<platform::TextField> enemyLabel_, goldAmount_, goldRubies_, defenseLabel_, levelRubies_,
        totalLabel_, total_;
    std::uint32_t score_ = 0;
};

}  // namespace td::game::ui
