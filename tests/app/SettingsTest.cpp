/*
 * Works the settings window against fake mail, rating, push and game services and checks what is
 * stored, sent and shown. The window takes its state from the settings store in init, so a test
 * that changes the store directly calls init again to see it. Reports and the rating prompt are
 * started by methods of the window and work without it being on the stage.
 */
#include "ShopFixture.h"
#include "platform/services/FakeEmailComposer.h"
#include "platform/services/FakeGameService.h"
#include "platform/services/FakePushService.h"
#include "platform/services/FakeRatingPrompt.h"
#include "platform/services/FakeWebLinks.h"
#include "platform/text/TextField.h"
#include "td/common/ui/CheckBox.h"
#include "td/menu2/settings/ButtonWithLabel.h"
#include "td/menu2/settings/Credits.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/ErrorReport.h"
#include "td/menu2/settings/LangDialog.h"
#include "td/menu2/settings/MusicButton.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/ShopDialog.h"

using td::menu2::settings::ErrorReport;
using td::menu2::settings::Settings;
using Answer = platform::RatingPrompt::Answer;

namespace {

class SettingsTest : public ShopFixture {
protected:
    SettingsTest() { settings = std::make_shared<Settings>(); }
    // Runs before the base fixture is taken down, so the window lets go while the stage and the
    // fakes still exist.
    ~SettingsTest() override { settings->destroy(); }
    void open() {
        settings->init();
        screen->addChild(settings);
        settle();
    }
    // The stored key has the opposite sense of the box: true means zoom is off, so a selected box
    // goes with false.
    bool zoomDisabled() { return store().getBoolean(td::GlobalProfile::DISABLE_DOUBLE_TAP_ZOOM); }
    std::shared_ptr<Settings> settings;
};

TEST_F(SettingsTest, TheZoomBoxStoresItsOwnStateAndThePlateFlipsItSilently) {
    open();
    const auto& box = settings->getZoomCheckBox();
    EXPECT_TRUE(box->isSelected());  // zoom on by default
    EXPECT_FALSE(zoomDisabled());
    tapOn(*box);
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(zoomDisabled());
    // The one click comes from tapping the box; the count is still 1 after three flips through the
    // plate.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));
    settings->touchZoomPlate();
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(zoomDisabled());
    // Two flips have to end where they began, with zoom on, so box and key cannot drift apart.
    settings->touchZoomPlate();
    settings->touchZoomPlate();
    EXPECT_FALSE(zoomDisabled());
    EXPECT_EQ(sounds.size(), 1u);
    // A key already stored true shows the box off, and a change keeps the two in step.
    store().setObject(td::GlobalProfile::DISABLE_DOUBLE_TAP_ZOOM, true);
    // The key was written past the box, and init is what brings the box in line with it.
    settings->init();
    EXPECT_FALSE(box->isSelected());
    settings->touchZoomPlate();
    EXPECT_FALSE(zoomDisabled());
}

TEST_F(SettingsTest, TheMusicToggleShowsAMuteSetElsewhereAndFlipsIt) {
    // Muted before the window opens, so the button has to take its state from the store. Selected
    // means that music plays.
    store().muteMusic(true);
    open();
    EXPECT_FALSE(settings->getMusicButton()->isSelected());
    tapOn(*settings->getMusicButton());
    EXPECT_FALSE(store().isMusicMuted());
    EXPECT_TRUE(settings->getMusicButton()->isSelected());
}

TEST_F(SettingsTest, TheReportMailDecodesBackToTheDiagnosticText) {
    setRubies(5);
    settings->reportError();
    ASSERT_EQ(fakes.email->mails.size(), 1u);
    const auto& mail = fakes.email->mails[0];
    EXPECT_EQ(mail.recipient, Constants::SUPPORT);
    EXPECT_EQ(mail.subject, ErrorReport::subject());
    const auto from = mail.body.find('[');
    ASSERT_NE(from, std::string::npos);
    ASSERT_EQ(mail.body.back(), ']');
    std::vector<std::uint8_t> bytes;
    // Takes what lies between the brackets: the length is the size less from and less 2, one for
    // each bracket. For "x[ab]" from is 1, so substr(2, 2) gives "ab".
    ASSERT_TRUE(ErrorReport::decode(mail.body.substr(from + 1, mail.body.size() - from - 2), bytes));
    const std::string text(bytes.begin(), bytes.end());
    // The text is made anew here, so the two agree only while nothing it reports has changed since
    // the mail was sent.
    EXPECT_EQ(text, ErrorReport::diagnosticText());
    EXPECT_NE(text.find("rubies 5"), std::string::npos);
}

TEST_F(SettingsTest, MailFailuresShowTheirMessageAndLeaveNoListener) {
    fakes.email->failing = true;
    settings->reportError();
    // Called again before the failure is handled, when a second listener could pile up on the
    // first.
    settings->reportError();  // one subscription at most
    settle();
    EXPECT_EQ(settings->getErrorDialog()->getTextLabel(), "REPORT_EMAIL_FAIL");
    EXPECT_TRUE(onStage(settings->getErrorDialog()));
    // The listener goes once the failure has been shown, so a later failure of some other mail
    // does not open this dialog.
    EXPECT_FALSE(fakes.email->hasFailureListeners());

    fakes.email->canSend = false;
    settings->reportError();
    EXPECT_EQ(settings->getErrorDialog()->getTextLabel(), "REPORT_NO_EMAIL");
    // Still the two mails of the failing attempts: when the device cannot send, the message
    // appears without a mail being handed over.
    EXPECT_EQ(fakes.email->mails.size(), 2u);
}

TEST_F(SettingsTest, ThreeStarsLeadToTheReportOfferAndFourToTheStore) {
    struct Case {
        std::uint32_t stars;  // 0: none chosen
        bool offer;
        int pages;
    };
    // One to three stars lead to the offer and open no store page. Four stars open the page, and
    // so does choosing none, so 0 is not treated as a low rating.
    for (const Case& c : std::vector<Case>{{3, true, 0}, {1, true, 0}, {4, false, 1}, {0, false, 1}}) {
        SCOPED_TRACE(c.stars);
        // All cases share one fixture, so the fake's records are emptied before each.
        fakes.ratingPrompt->answers.clear();
        fakes.ratingPrompt->ratingPageOpens = 0;
        settings->rate(false);
        settle();
        const auto& prompt = settings->getRateDialog();
        // The prompt is used again from case to case and has to forget the stars chosen before.
        EXPECT_EQ(prompt->getStars(), 0u);
        // tapStar counts from 0: three stars are tapStar(2). For 0 nothing is tapped, as 0 - 1
        // would wrap around in an unsigned number.
        if (c.stars) prompt->tapStar(c.stars - 1);
        prompt->rateNow();
        settle();
        // The answer is Rated in every case, also when the stars lead to the report offer.
        EXPECT_EQ(fakes.ratingPrompt->answers, (std::vector<Answer>{Answer::Rated}));
        EXPECT_EQ(fakes.ratingPrompt->ratingPageOpens, c.pages);
        EXPECT_EQ(onStage(prompt->getReportDialog()), c.offer);
        if (c.offer) {
            // Without a menu there is no settings window to send the report through.
            prompt->getReportDialog()->pressReport();
            settle();
            EXPECT_FALSE(onStage(prompt->getReportDialog()));
        }
    }
    EXPECT_TRUE(fakes.email->mails.empty());
}

TEST_F(SettingsTest, TheManualPromptClosesWithoutAnAnswerButTheBackdropSaysLater) {
    settings->rate(true);
    settle();
    const auto& prompt = settings->getRateDialog();
    // In the prompt opened with true this button only closes it; no answer is recorded, unlike
    // with the backdrop tap below.
    prompt->third();
    settle();
    EXPECT_TRUE(fakes.ratingPrompt->answers.empty());
    settings->rate(true);
    settle();
    tap(5, 5);
    settle();
    EXPECT_EQ(fakes.ratingPrompt->answers, (std::vector<Answer>{Answer::Later}));
    EXPECT_FALSE(onStage(prompt));
}

TEST_F(SettingsTest, TheNotificationIndicatorFollowsTheRegistration) {
    // Permission alone does not switch the indicator on: without a token the window keeps
    // listening for the registration.
    fakes.push->status = platform::Authorisation::Authorised;
    open();
    EXPECT_FALSE(settings->isNotificationOn());
    EXPECT_TRUE(settings->holdsPushListener());
    fakes.push->completeRegistration("token");
    EXPECT_TRUE(settings->isNotificationOn());
    EXPECT_FALSE(settings->holdsPushListener());

    // Without a token init has to wait again. This time the registration fails, which ends the
    // listening just as success does but leaves the indicator off.
    fakes.push->token.clear();
    settings->init();
    fakes.push->failRegistration("none");
    EXPECT_FALSE(settings->isNotificationOn());
    EXPECT_FALSE(settings->holdsPushListener());
    settings->init();
    // Hiding the window is the third way out of the wait: the listener goes although no result
    // came.
    settings->hide();
    EXPECT_FALSE(settings->holdsPushListener());
}

TEST_F(SettingsTest, WithoutTheGameServiceItsButtonsDoNothing) {
    fakes.gameService->supported = false;
    open();
    tapOn(*settings->getButton("MENU_SETTINGS_GPS"));
    tapOn(*settings->getButton("MENU_SETTINGS_LEADERBOARDS"));
    // Both taps made their sound, so the buttons were really pressed and the empty call list is
    // not due to a missed tap.
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(fakes.gameService->calls.empty());
}

TEST_F(SettingsTest, TheLanguageDialogSelectsTheCurrentLanguageAndChangesNothingWhenBuilt) {
    struct Case {
        std::string current, button;
    };
    // Indonesian has two codes: the game runs with id while its button carries in, so the dialog
    // has to match the two. The other languages use one code for both.
    for (const Case& c : std::vector<Case>{{"de", "de"}, {"id", "in"}, {"zh-TW", "zh-TW"}}) {
        Constants::LANG = c.current;
        td::menu2::settings::LangDialog dialog;
        EXPECT_EQ(dialog.selectedCode(), c.button);
        EXPECT_EQ(Constants::LANG, c.current);
        // Marking the current button while building must not count as a choice, or merely opening
        // the dialog would store a language.
        EXPECT_FALSE(store().getString(td::GlobalProfile::LAST_SELECTED_LANG).has_value());
        dialog.destroy();
    }
}

TEST_F(SettingsTest, ChoosingALanguageSwitchesTheOpenWindowsAndStoresIt) {
    // Starts from a known other language, so that choosing ru is a real change.
    td::LangManager::getInstance()->changeLang("en");
    open();
    const auto& lang = settings->getLang();
    lang->choose("ru");
    EXPECT_EQ(Constants::LANG, "ru");
    EXPECT_EQ(store().getString(td::GlobalProfile::LAST_SELECTED_LANG), std::optional<std::string>("ru"));
    EXPECT_EQ(lang->selectedCode(), "ru");
    // Choosing the language already in use leaves it as it is.
    lang->choose("ru");
    EXPECT_EQ(Constants::LANG, "ru");
}

TEST_F(SettingsTest, ErasingKeepsTheRubiesAndResetsTheProgress) {
    auto& profile = td::profile::ProfileHandler::getInstance().getProfile();
    profile.setPassed(1, 0, true);
    setRubies(100);
    settings->getEraseDialog()->erase();
    // The profile is asked for again after the erase, instead of through the reference taken
    // before it.
    EXPECT_FALSE(td::profile::ProfileHandler::getInstance().getProfile().isLevelPassed(1, 0));
    EXPECT_EQ(rubies(), 100u);
}

}  // namespace
