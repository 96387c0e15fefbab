#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace td::common::ui {
class Button;
}

namespace td::menu2::settings {

// The offer to send the error report, after a low rating.
class ReportErrorDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    ReportErrorDialog();
    // Hides the offer and sends the error report through the open menu's settings window.
    void pressReport();
    void destroy() override;

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void setTexts();
    std::vector<std::shared_ptr<platform::TextField>> heading_;
};

// The rating prompt: one to five stars; a high rating or none leads to the store's rating
// page, one to three stars to the report offer. It does not pause the screen beneath.
class RateDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    RateDialog();

    // Prepares a showing: no star lit; the automatic prompt offers "not now" and "never".
    void init(bool manual);
    void tapStar(std::uint32_t i);
    void rateNow();
    void notNow();
    // "RATE_NEVER" of the automatic prompt, "RATE_CLOSE" of the manual one.
    void third();
    void destroy() override;

    std::uint32_t getStars() const { return stars_; }
    bool isManual() const { return manual_; }
    const std::shared_ptr<ReportErrorDialog>& getReportDialog() const { return reportDialog_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { notNow(); }

private:
    void setTexts();
    void lightStars();

    std::vector<std::shared_ptr<common::ui::Button>> starButtons_;
    std::vector<std::shared_ptr<platform::DisplayObject>> starOn_, starOff_;
    std::uint32_t stars_ = 0;
    bool manual_ = false;
    std::shared_ptr<ReportErrorDialog> reportDialog_;
};

}  // namespace td::menu2::settings
