/*
 * Checks the window that sets two saved states side by side: its six values, its two captions, the
 * choice its buttons report and the hints on its values. The fixture makes one unfilled dialog off
 * the stage; init() fills it, before or after open() shows it. A button press closes the window,
 * so a second choice needs open() again.
 */
#include <string>
#include <utility>
#include <vector>

#include "ShopFixture.h"
#include "platform/services/FakeGameService.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/settings/SyncDialog.h"
#include "td/menu2/upgrades/ControlButton.h"
#include "td/menu2/wiki/WikiParam.h"

using td::menu2::settings::SyncDialog;

namespace {

class SyncDialogTest : public ShopFixture {
protected:
    SyncDialogTest() { dialog = std::make_shared<SyncDialog>(); }
    // Runs ahead of the base destructor, so the dialog is destroyed before the fixture lets go of
    // main.
    ~SyncDialogTest() override { dialog->destroy(); }
    void open() {
        screen->addChild(dialog);
        settle();
    }
    // The left state's three values come first, then the right one's, in the order init() takes
    // them.
    std::vector<std::string> values() const {
        std::vector<std::string> out;
        for (const auto& p : dialog->getParams()) out.push_back(p->getValue()->text());
        return out;
    }
    std::pair<std::string, std::string> captions() const {
        return {dialog->getDeviceText()->text(), dialog->getServerText()->text()};
    }
    void changeLang(const std::string& code) {
        td::LangManager::getInstance()->changeLang(code);
        frames();
    }
    // Looked up at each call, so captions expected after changeLang() are fetched anew.
    std::string text(const char* key) const { return td::Resources::getText(key); }

    std::shared_ptr<SyncDialog> dialog;
    // One (manual, device) pair per button press, in order.
    std::vector<std::pair<bool, bool>> choices;
};

TEST_F(SyncDialogTest, AnUnfilledWindowShowsThePlaceholdersUnderTheDeviceAndServerCaptions) {
    open();
    const std::vector<std::string> placeholders{"4.2", "120", "999999", "4.2", "120", "999999"};
    EXPECT_EQ(values(), placeholders);
    EXPECT_EQ(captions(), std::make_pair(text("SYNC_DEVICE"), text("SYNC_SERVER")));
    changeLang("de");
    EXPECT_EQ(captions(), std::make_pair(text("SYNC_DEVICE"), text("SYNC_SERVER")));
    EXPECT_EQ(values(), placeholders);
    // Never filled: a button only closes the window.
    tapOn(*dialog->getServerButton());
    settle();
    EXPECT_FALSE(onStage(dialog));
}

TEST_F(SyncDialogTest, TwoServerStatesAreNumberedAndKeepThatFormAcrossALanguageChange) {
    // The false flag makes both sides server states. The last value of each is a string, so
    // 1234567890123, too big for 32 bits, must show digit for digit.
    dialog->init(false, "3.5", 40, "12", "5.1", 77, "1234567890123", nullptr);
    open();
    EXPECT_EQ(values(), (std::vector<std::string>{"3.5", "40", "12", "5.1", "77", "1234567890123"}));
    EXPECT_EQ(captions(), std::make_pair(text("SYNC_SERVER") + " 1", text("SYNC_SERVER") + " 2"));
    changeLang("fr");
    EXPECT_EQ(captions(), std::make_pair(text("SYNC_SERVER") + " 1", text("SYNC_SERVER") + " 2"));
    // Filled again as device against server: the last fill wins.
    dialog->init(true, "1", 2, "3", "4", 5, "6", nullptr);
    // No frame passes after init(), so it must set the captions of an open window at once.
    EXPECT_EQ(captions(), std::make_pair(text("SYNC_DEVICE"), text("SYNC_SERVER")));
}

TEST_F(SyncDialogTest, AChoicePassesTheLastFillsManualFlagAndTrueOnlyForTheLeftButton) {
    auto record = [this](bool manual, bool device) { choices.emplace_back(manual, device); };
    dialog->init(false, "1", 1, "1", "2", 2, "2", record);
    dialog->init(true, "1", 1, "1", "2", 2, "2", record);
    open();
    tapOn(*dialog->getDeviceButton());
    settle();
    EXPECT_FALSE(onStage(dialog));
    // Opened again without a new init(), so the fill and its callback must outlast the first
    // choice.
    open();
    tapOn(*dialog->getServerButton());
    settle();
    EXPECT_EQ(choices, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}}));
    // The window only reports the choice: nothing goes to the game services by itself.
    EXPECT_TRUE(fakes.gameService->calls.empty());
}

TEST_F(SyncDialogTest, ABackdropTapLeavesItOpenAndATipIndexBeyondTheWidgetsShowsNone) {
    open();
    const auto& backdrop = dialog->getBackGroup();
    ASSERT_TRUE(backdrop);
    tap(5, 5);
    settle();
    EXPECT_TRUE(onStage(dialog));
    for (std::uint32_t i = 0; i < 6; ++i) {
        // Nothing hides the previous hint in between, so showing one must also hide the one before
        // it.
        dialog->showHint(i);
        for (std::uint32_t j = 0; j < 6; ++j)
            EXPECT_EQ(dialog->getParams()[j]->isHintShown(), i == j) << i << j;
    }
    // The loop above leaves hint 5 shown, so index 6, the first out of range, must hide it and not
    // just be ignored.
    for (std::uint32_t i : {6u, 7u, 99u}) {
        dialog->showHint(i);
        for (const auto& p : dialog->getParams()) EXPECT_FALSE(p->isHintShown()) << i;
    }
}

}  // namespace
