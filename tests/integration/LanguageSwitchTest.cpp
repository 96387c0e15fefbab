// The language chosen in the settings' language dialog reaches every open window at once:
// the real game is launched headless, the shop, the sale and energy windows and the settings
// window are put up, and the dialog switches through every language and back; then the same
// with the real menu up under them. With QV_SHOTS set, the menu with the settings window and
// with the shop is saved in English, Russian, Thai and Japanese.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Constants.h"
#include "Launch.h"
#include "Script.h"
#include "platform/display/Image.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/Languages.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu/Menu.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/EnergyPanel.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/MenuButton.h"
#include "td/menu2/RubyPanel.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/settings/ButtonWithLabel.h"
#include "td/menu2/settings/Credits.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/LangDialog.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/GoodButton.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleGoodButton.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/SaleTimer.h"
#include "td/menu2/shop/Shop.h"
#include "td/profile/ProfileHandler.h"

namespace {

// Every text field under a node.
void collect(const platform::Sprite& node, std::vector<std::string>& out) {
    // The walk goes depth first and adds texts in child order. A text field's text is taken and
    // its own children are not searched, another sprite is descended into, and a child that is
    // neither is skipped. Visibility is not looked at, so a hidden field's text is collected too,
    // and the starting node itself is not tested.
    for (const auto& child : node.children()) {
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(child))
            out.push_back(field->text());
        else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child))
            collect(*sprite, out);
    }
}

// True when one field's whole text equals `text`; a field that merely contains it does not count.
// The tree is walked again on each call, so a call after a language switch sees the texts as they
// stand then.
bool shows(const platform::Sprite& window, const std::string& text) {
    std::vector<std::string> texts;
    collect(window, texts);
    for (const auto& t : texts)
        if (t == text) return true;
    return false;
}

class LanguageSwitch : public launching::RealGame {};

TEST_F(LanguageSwitch, EveryOpenWindowFollowsTheLanguageDialog) {
    // The checks run as the launch's `atEnd`, after the last frame. No frame passes between a
    // switch and the checks on it, so each window has to take the new texts within choose()
    // itself.
    launching::launch(launching::inTheGame(), "languages.png", {}, [] {
        auto main = Main::getInstance();
        ASSERT_TRUE(main);
        // A copy, because Constants::LANG changes with each switch below.
        const std::string start = Constants::LANG;
        auto settings = std::make_shared<td::menu2::settings::Settings>();
        settings->init();
        main->addChild(settings);
        auto shop = td::menu2::shop::Shop::getInstance();
        main->addChild(shop);
        auto energy = td::menu2::EnergyDialog::getInstance();
        energy->initForScreen();
        main->addChild(energy);
        auto sale = td::menu2::shop::SaleDialog::getInstance();
        sale->initForScreen();
        main->addChild(sale);
        const auto& dialog = settings->getLang();
        main->addChild(dialog);

        // The list is copied so that the starting language can be appended: 23 codes and then the
        // way back make 24 passes. A start of "id" is appended as "in", since each pass expects
        // Constants::LANG to equal the code it chose.
        std::vector<std::string> codes = td::Languages::SUPPORTED_LANGS();
        ASSERT_EQ(codes.size(), 23u);
        codes.push_back(start == "id" ? "in" : start);
        for (const std::string& code : codes) {
            SCOPED_TRACE(code);
            dialog->choose(code);
            // Fatal, so a code that does not take effect ends the lambda and the remaining codes
            // are not tried.
            ASSERT_EQ(Constants::LANG, code);
            // Looks the expected text up when called, which is after choose(), so it is in the
            // language just chosen.
            const auto text = [](const char* key) { return td::Resources::getText(key); };
            EXPECT_TRUE(shows(*settings, text("MENU_SETTINGS")));
            EXPECT_TRUE(shows(*settings, text("MENU_SETTINGS_ZOOM")));
            // Reads the field of this one button, where a search of the window would accept the
            // same text anywhere in it.
            EXPECT_EQ(settings->getButton("MENU_SETTINGS_CREDITS")->getText()->text(),
                      text("MENU_SETTINGS_CREDITS"));
            EXPECT_TRUE(shows(*settings, text("MENU_SETTINGS_CLOSE")));
            EXPECT_TRUE(shows(*shop, text("SHOP_TITLE")));
            EXPECT_TRUE(shows(*shop, text("SHOP_RESUME")));
            // The row's title was put in the field earlier, while getTitle(0) is worked out now;
            // they agree only if the row was refreshed by the switch.
            EXPECT_EQ(shop->getRows()[0]->getTitleField()->text(), td::menu2::shop::GoodButton::getTitle(0));
            EXPECT_TRUE(shows(*energy, text("ENERGY_TITLE")));
            EXPECT_TRUE(shows(*energy, text("ENERGY_BUY_TEXT2")));
            EXPECT_TRUE(shows(*energy, text("ENERGY_WAIT_BT")));
            EXPECT_TRUE(shows(*sale, text("SALE_CHOOSE_AN_OFFER")));
            EXPECT_TRUE(shows(*sale, text("SALE_OR")));
            EXPECT_EQ(sale->getOffer(false)->getTitleField()->text(),
                      td::menu2::shop::SaleGoodButton::getTitle(6));
            EXPECT_TRUE(shows(*dialog, text("LANG_TITLE")));
            EXPECT_TRUE(shows(*dialog, text("LANG_CLOSE")));
            // The test does not put these three up itself; it reaches them through the settings
            // window, and their texts have to follow the switch all the same.
            EXPECT_TRUE(shows(*settings->getCredits(), text("CREDITS_TITLE")));
            EXPECT_TRUE(shows(*settings->getRateDialog(), text("RATE_TITLE")));
            EXPECT_TRUE(shows(*settings->getEraseDialog(), text("ERASE_TEXT")));
        }
        // The settings window is the one made by this test; the others come from their
        // getInstance(), so it alone is destroyed here.
        settings->destroy();
    });
}

using launching::Script;
using launching::shell;

// Both launches share the fixture's storage folder, which is why the second one opens the menu.
// The steps are only queued at first and run during that second launch; what they capture by
// reference lives in this function and outlasts it.
TEST_F(LanguageSwitch, TheOpenMenuAndItsWindowsFollowTheLanguageDialog) {
    launching::launch(launching::inTheFirstBattle(),
                      "menu-languages-first.png");  // the first launch plays level 1 at once

    using td::Resources;
    using td::menu2::Menu2;
    std::string start;
    // Mismatches are gathered as texts and judged once at the end, so one wrong caption does not
    // hide the others.
    std::vector<std::string> problems;
    Script steps;
    // Holds once the menu is on the stage with its locations loaded. The steps after it use
    // shell() and the campaign without checking them for null, so it has to stay first.
    steps.add([] {
        auto s = shell();
        return s && s->isOnStage() && s->getCampaign() && !s->getCampaign()->getLocations().empty();
    });
    steps.add([&start, &problems] {
        start = Constants::LANG;
        // The ruby indicator laid out as the menu opened stands where any later refresh puts it.
        const auto& rubies = shell()->getRubyPanel();
        // The positions are compared exactly, so a refresh with nothing changed must arrive at the
        // very same x.
        const float iconAt = rubies->getIcon()->x();
        rubies->refresh();
        if (rubies->getIcon()->x() != iconAt) problems.push_back("the ruby indicator moved on a refresh");
        // The first location completed: the first sale starts and its window opens by itself.
        for (std::uint32_t level = 0; level < 5; ++level)
            td::profile::ProfileHandler::getInstance().setLevelStars(0, level, 3);
        // Comes after the stars are written: levels 0 to 4 of location 0 got three each straight
        // in the profile, without being played.
        shell()->getCampaign()->init();
        return true;
    });
    // Time for the sale window to come up before it is saved and checked.
    steps.wait(40);
    steps.shot("menu-sale-en.png");
    steps.add([&problems] {
        auto& sales = td::menu2::shop::SaleManager::getInstance();
        auto sale = td::menu2::shop::SaleDialog::getInstance();
        if (!sales.hasActiveSale() || !shell()->getSaleTimer()->visible() || sale->parent() != shell().get())
            problems.push_back("the first sale shows neither its badge nor its window");
        // Closed so that the next picture shows the menu without it.
        sale->close();
        return true;
    });
    steps.wait(40);
    steps.shot("menu-en.png");
    // Finds the button when the tap is carried out. The menu does not exist yet while the steps
    // are being queued, so the pointer cannot be taken here.
    const auto settingsButton = [] {
        return static_cast<platform::DisplayObject*>(
            shell()->getButtons()[Menu2::SETTINGS_BUTTON_INDEX].get());
    };
    for (const std::string lang : {"en", "ru", "th", "ja"}) {
        // The code is captured by value because the step runs long after this loop has ended. The
        // language is changed before the windows are shown, whereas the last part switches it
        // under windows already open.
        steps.add([lang] {
            td::LangManager::getInstance()->changeLang(lang);
            return true;
        });
        steps.tap(settingsButton);
        steps.wait(40);
        steps.shot("menu-settings-" + lang + ".png");
        // One window is hidden before the next is shown, so each picture holds one of them and the
        // settings button can be tapped again in the next round.
        steps.add([] {
            shell()->getSettings()->hide();
            td::menu2::shop::Shop::showShop(shell().get());
            return true;
        });
        steps.wait(40);
        steps.shot("menu-shop-" + lang + ".png");
        steps.add([] {
            td::menu2::shop::Shop::getInstance()->hide();
            return true;
        });
        steps.wait(40);
    }
    // Everything up at once: the settings window through its button, the shop, the energy and
    // sale windows and the language dialog through the settings window's language button.
    steps.tap(settingsButton);
    steps.wait(40);
    steps.add([] {
        auto s = shell();
        td::menu2::shop::Shop::showShop(s.get());
        td::menu2::EnergyHandler::getInstance().takeOne();  // the energy window is up while not full
        auto energy = td::menu2::EnergyDialog::getInstance();
        energy->initForScreen();
        s->addChild(energy);
        s->getSaleTimer()->showDialog();
        // This is the settings window's own dialog, the same object the next step calls choose()
        // on.
        Main::getInstance()->addChild(s->getSettings()->getLang());
        return true;
    });
    steps.wait(40);
    steps.add([&] {
        auto s = shell();
        const auto& settings = s->getSettings();
        auto shop = td::menu2::shop::Shop::getInstance();
        auto energy = td::menu2::EnergyDialog::getInstance();
        auto sale = td::menu2::shop::SaleDialog::getInstance();
        const auto& dialog = settings->getLang();
        const std::pair<const char*, const platform::DisplayObject*> windows[] = {
            {"settings", settings.get()},
            {"shop", shop.get()},
            {"energy", energy.get()},
            {"sale", sale.get()},
            {"language", dialog.get()}};
        // Checked before any switch, so that the texts below are known to belong to windows that
        // are really up.
        for (const auto& [name, w] : windows)
            if (!w->isOnStage()) problems.push_back(std::string("the ") + name + " window is not up");
        std::vector<std::string> codes = td::Languages::SUPPORTED_LANGS();
        EXPECT_EQ(codes.size(), 23u);
        codes.push_back(start == "id" ? "in" : start);
        // In the order of getButtons(): caption i is compared with key i, so a button added to the
        // menu needs its key here at the same position.
        const char* const buttonKeys[] = {"MENU_SETTINGS", "MENU_ACHIEVEMENTS", "MENU_INFO", "MENU_UPGRADES",
                                          "MENU_MAP"};
        for (const std::string& code : codes) {
            dialog->choose(code);
            const auto text = [](const char* key) { return Resources::getText(key); };
            // Puts the language in front of what was wrong, as in "ru: the sale badge".
            const auto expect = [&](bool ok, const std::string& what) {
                if (!ok) problems.push_back(code + ": " + what);
            };
            expect(Constants::LANG == code, "the language did not change");
            for (std::size_t i = 0; i < s->getButtons().size(); ++i)
                expect(s->getButtons()[i]->getCaption()->text() == text(buttonKeys[i]),
                       std::string("the caption of ") + buttonKeys[i]);
            // Energy was taken in the step before, so this covers the meter while it is not full;
            // the full one is checked further down.
            expect(s->getEnergyPanel()->getTimeField()->text() ==
                       td::menu2::EnergyHandler::getInstance().getTimeText(),
                   "the energy indicator's time");
            expect(s->getSaleTimer()->getTitleField()->text() == text("SALE_TIMER_TEXT"), "the sale badge");
            for (const char* key : {"MENU_SETTINGS", "MENU_SETTINGS_ZOOM", "MENU_SETTINGS_CLOSE"})
                expect(shows(*settings, text(key)), std::string("the settings window's ") + key);
            expect(settings->getButton("MENU_SETTINGS_CREDITS")->getText()->text() ==
                       text("MENU_SETTINGS_CREDITS"),
                   "the credits button");
            for (const char* key : {"SHOP_TITLE", "SHOP_RESUME"})
                expect(shows(*shop, text(key)), std::string("the shop's ") + key);
            expect(shop->getRows()[0]->getTitleField()->text() == td::menu2::shop::GoodButton::getTitle(0),
                   "the shop's first row");
            for (const char* key : {"ENERGY_TITLE", "ENERGY_BUY_TEXT2", "ENERGY_WAIT_BT"})
                expect(shows(*energy, text(key)), std::string("the energy window's ") + key);
            for (const char* key : {"SALE_CHOOSE_AN_OFFER", "SALE_OR"})
                expect(shows(*sale, text(key)), std::string("the sale window's ") + key);
            for (const char* key : {"LANG_TITLE", "LANG_CLOSE"})
                expect(shows(*dialog, text(key)), std::string("the language dialog's ") + key);
        }
        if (Constants::LANG != start) problems.push_back("the language did not come back to " + start);
        // A full meter says so in each language.
        td::menu2::EnergyHandler::getInstance().refill();
        // One refresh by hand shows the new amount; from then on choose() alone has to bring the
        // text into each language.
        s->getEnergyPanel()->refresh();
        for (const std::string& code : codes) {
            dialog->choose(code);
            if (s->getEnergyPanel()->getTimeField()->text() != Resources::getText("ENERGY_MAX"))
                problems.push_back(code + ": the full energy indicator");
        }
        return true;
    });
    steps.wait(10);
    // Runs for a fixed 1500 frames, so the whole script has to fit into them. The profile and the
    // script are reached in `atStart`, once this launch's own process-wide objects exist and
    // before its first frame.
    launching::launch(1500, "menu-languages.png", [&] {
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
        steps.attach();
    });
    // Needed beside the check on `problems`: a script that stopped early may have recorded none.
    EXPECT_TRUE(steps.finished()) << "stopped at step " << steps.reached();
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " problems, the first: " << (problems.empty() ? "" : problems.front());
}

}  // namespace
