// The language chosen in the settings' language dialog reaches every open window at once:
// the real game is launched headless, the shop, the sale and energy windows and the settings
// window are put up, and the dialog switches through every language and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Constants.h"
#include "Launch.h"
#include "platform/text/TextField.h"
#include "td/LangManager.h"
#include "td/Languages.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/settings/ButtonWithLabel.h"
#include "td/menu2/settings/Credits.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/LangDialog.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/GoodButton.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleGoodButton.h"
#include "td/menu2/shop/Shop.h"

namespace {

// Every text field under a node.
void collect(const platform::Sprite& node, std::vector<std::string>& out) {
    for (const auto& child : node.children()) {
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(child))
            out.push_back(field->text());
        else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child))
            collect(*sprite, out);
    }
}

bool shows(const platform::Sprite& window, const std::string& text) {
    std::vector<std::string> texts;
    collect(window, texts);
    for (const auto& t : texts)
        if (t == text) return true;
    return false;
}

TEST(LanguageSwitch, EveryOpenWindowFollowsTheLanguageDialog) {
    launching::launch(240, "languages.png", {}, [] {
        auto main = Main::getInstance();
        ASSERT_TRUE(main);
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

        std::vector<std::string> codes = td::Languages::SUPPORTED_LANGS();
        ASSERT_EQ(codes.size(), 23u);
        codes.push_back(start == "id" ? "in" : start);
        for (const std::string& code : codes) {
            SCOPED_TRACE(code);
            dialog->choose(code);
            ASSERT_EQ(Constants::LANG, code);
            const auto text = [](const char* key) { return td::Resources::getText(key); };
            EXPECT_TRUE(shows(*settings, text("MENU_SETTINGS")));
            EXPECT_TRUE(shows(*settings, text("MENU_SETTINGS_ZOOM")));
            EXPECT_EQ(settings->getButton("MENU_SETTINGS_CREDITS")->getText()->text(),
                      text("MENU_SETTINGS_CREDITS"));
            EXPECT_TRUE(shows(*settings, text("MENU_SETTINGS_CLOSE")));
            EXPECT_TRUE(shows(*shop, text("SHOP_TITLE")));
            EXPECT_TRUE(shows(*shop, text("SHOP_RESUME")));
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
            EXPECT_TRUE(shows(*settings->getCredits(), text("CREDITS_TITLE")));
            EXPECT_TRUE(shows(*settings->getRateDialog(), text("RATE_TITLE")));
            EXPECT_TRUE(shows(*settings->getEraseDialog(), text("ERASE_TEXT")));
        }
        settings->destroy();
    });
}

}  // namespace
