/*
 * Asks the player for a star rating and chooses what follows from the number of stars. The owner
 * calls init before each showing, then tapStar records the choice and rateNow, notNow or third
 * closes the prompt and passes the answer to the rating service, if there is one. One to three
 * stars lead to ReportErrorDialog, which RateDialog owns and which hands over to the settings
 * window's reportError. Both windows take their wording from their own setTexts, during
 * construction and after a language change.
 */
#include "td/menu2/settings/RateDialog.h"

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/Services.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutData.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/settings/Settings.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

using utils::TextUtils;

namespace {

// Folds "no service" and "service not available" into one null result, so callers need a single
// check.
std::shared_ptr<platform::RatingPrompt> service() {
    auto rating = platform::Services::ratingPrompt();
    return rating && rating->isAvailable() ? rating : nullptr;
}

}  // namespace

// --- the report offer ------------------------------------------------------------------------

ReportErrorDialog::ReportErrorDialog() : GameWindow(TextUtils::MENU) {
    // Set in the constructor, so it already holds when the window is first shown.
    pausable_ = false;
    createMainGroup();
    mainGroup_->addChild(createTextWithBack("REPORT_RATE_TEXT", 30, WIDTH, &heading_));
    // The heading keeps off the plate's angled ends (24 each side).
    for (const auto& h : heading_) h->setWidth(WIDTH - 100 - 48);
    // The heading's width has just been set to 450 - 100 - 48 = 302.
    mainGroup_->addChild(createDescription(WIDTH));
    mainGroup_->addChild(createButtons(2, {"CREDITS_REPORT", "BOOST_QUIT"},
                                       {[this] { pressReport(); }, [this] { hide(); }}, WIDTH));
    setTexts();
}

void ReportErrorDialog::setTexts() {
    for (const auto& h : heading_) {
        h->setText(Resources::getText("REPORT_RATE_TEXT"));
        h->setFont(TextUtils::adaptFont("jura"));
    }
    setDescr(Resources::getText("REPORT_TEXT"));
    buttons_[0]->setText(Resources::getText("CREDITS_REPORT"));
    buttons_[1]->setText(Resources::getText("BOOST_QUIT"));
    adjustWindow();
}

void ReportErrorDialog::pressReport() {
    // Closes the offer first, then looks up the settings window step by step; if any link of the
    // chain is missing, nothing further happens.
    hide();
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    auto shell = menu ? menu->getMenu2() : nullptr;
    if (auto settings = shell ? shell->getSettings() : nullptr) settings->reportError();
}

void ReportErrorDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTexts();
}

void ReportErrorDialog::destroy() {
    heading_.clear();
    GameWindow::destroy();
}

// --- the prompt ------------------------------------------------------------------------------

RateDialog::RateDialog() : GameWindow(TextUtils::MENU) {
    pausable_ = false;
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    mainGroup_->addChild(createDescription(WIDTH));
    auto starGroup = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    starGroup->setWidth(WIDTH);
    starGroup->setHeight(88);
    auto plate = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    // The plate is 450 - 64 = 386 wide, and an x of 32 leaves the same margin on both sides.
    plate->setWidth(WIDTH - 64);
    plate->setHeight(88);
    plate->setX(32);
    starGroup->addChild(plate);
    // Five stars of 52 with four gaps of 13 make a row 312 wide, which fits on the plate.
    auto row = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>(13.f));
    for (std::uint32_t i = 0; i < 5; ++i) {
        auto star = std::make_shared<common::ui::Button>();
        auto on = Resources::getImage(Resources::COMMON_UI, "starBig");
        auto off = Resources::getImage(Resources::COMMON_UI, "starBigOff");
        // Both pictures get the same size, so lighting a star or putting it out does not move the
        // row.
        for (auto& image : {on, off}) {
            image->setWidth(52);
            image->setHeight(50);
        }
        star->setSize(52, 50);
        star->setUpSkin(on);
        // The index is captured by value; a reference to the loop variable would be dead by the
        // time of the tap.
        star->setClickFunction([this, i] { tapStar(i); });
        // starOn_, starOff_ and starButtons_ grow together, so that lightStars can use one index
        // for all three.
        starOn_.push_back(on);
        starOff_.push_back(off);
        starButtons_.push_back(star);
        row->addChild(star);
    }
    platform::AnchorLayoutData a;
    a.horizontalCenter = 0.f;
    a.verticalCenter = 0.f;
    platform::LayoutData::setAnchors(row, a);
    starGroup->addChild(row);
    mainGroup_->addChild(starGroup);
    mainGroup_->addChild(createDescription2(WIDTH));
    mainGroup_->addChild(createButtons(3, {"RATE_NOW", "RATE_NOT_NOW", "RATE_NEVER"},
                                       {[this] { rateNow(); }, [this] { notNow(); }, [this] { third(); }},
                                       WIDTH));
    reportDialog_ = std::make_shared<ReportErrorDialog>();
    // Matches the lit pictures set in the loop above until init clears them.
    stars_ = 5;  // built without init: every star lit
    setTexts();
}

void RateDialog::init(bool manual) {
    manual_ = manual;
    // Recorded for manual and automatic showings alike.
    if (auto rating = service()) rating->recordPromptShown();
    stars_ = 0;
    lightStars();
    buttons_[1]->setVisible(!manual);
    // Hiding alone would leave a gap between the other two buttons, so the middle one is taken out
    // of the layout too.
    platform::LayoutData::setIncludeInLayout(buttons_[1], !manual);
    // Called after manual_ and the visibility are set: the third label depends on the one, the
    // final fitting of the window on the other.
    setTexts();
}

// Stars below stars_ are lit: with stars_ at 3, indices 0 to 2 get the bright picture and 3 and 4
// the dull one.
void RateDialog::lightStars() {
    for (std::uint32_t i = 0; i < starButtons_.size(); ++i)
        starButtons_[i]->setUpSkin(i < stars_ ? starOn_[i] : starOff_[i]);
}

// Takes a zero-based index, so the fourth star arrives as 3 and gives 4 stars. Indices past the
// end are ignored, which also covers a call after destroy has emptied the lists.
void RateDialog::tapStar(std::uint32_t i) {
    if (i >= starButtons_.size()) return;
    stars_ = i + 1;
    lightStars();
}

void RateDialog::rateNow() {
    hide();
    if (auto rating = service()) {
        // The answer is stored as rated whatever the number of stars; only the rating page depends
        // on it, opening for 0, 4 or 5.
        rating->setAnswer(platform::RatingPrompt::Answer::Rated);
        if (stars_ == 0 || stars_ >= 4) rating->openRatingPage();
    }
    // This path does not need the rating service. The offer goes to the prompt's own parent, so it
    // appears only while the prompt still has one.
    if (stars_ >= 1 && stars_ <= 3)
        if (auto* owner = parent()) owner->addChild(reportDialog_);
}

void RateDialog::notNow() {
    if (auto rating = service()) rating->setAnswer(platform::RatingPrompt::Answer::Later);
    hide();
}

void RateDialog::third() {
    // Only the automatic prompt records a refusal; closing the manual one leaves the stored answer
    // alone.
    if (!manual_)
        if (auto rating = service()) rating->setAnswer(platform::RatingPrompt::Answer::Declined);
    hide();
}

void RateDialog::setTexts() {
    setTitle(Resources::getText("RATE_TITLE"));
    setDescr(Resources::getText("RATE_TEXT"));
    setDescr2(Resources::getText("RATE_TEXT2"));
    buttons_[0]->setText(Resources::getText("RATE_NOW"));
    buttons_[1]->setText(Resources::getText("RATE_NOT_NOW"));
    buttons_[2]->setText(Resources::getText(manual_ ? "RATE_CLOSE" : "RATE_NEVER"));
    adjustWindow();
}

void RateDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTexts();
}

void RateDialog::destroy() {
    for (const auto& star : starButtons_) star->destroy();
    starButtons_.clear();
    starOn_.clear();
    starOff_.clear();
    // The report offer belongs to this window and need not be on screen, so it is destroyed
    // explicitly before the reference is dropped.
    if (reportDialog_) reportDialog_->destroy();
    reportDialog_.reset();
    GameWindow::destroy();
}

}  // namespace td::menu2::settings
