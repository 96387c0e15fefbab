// The menus' windows laid out in each of the 23 languages, as a player sees them after
// switching to it: every text shown lies inside its own box, no picture or other text is
// drawn over a text, and the credits' name lists have one count in every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/LayoutFaults.h"
#include "../support/PreviewGame.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Button.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/ui/GameWindow.h"
#include "td/menu/LicenseDialog.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/achievs/Achiev.h"
#include "td/menu2/achievs/AchievUtils.h"
#include "td/menu2/campaign/UnlockDialog.h"
#include "td/menu2/settings/Credits.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/LangDialog.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/settings/SyncDialog.h"
#include "td/menu2/shop/NeedDialog.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleTimer.h"
#include "td/menu2/shop/Shop.h"
#include "td/menu2/shop/ShopDialog.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace {

using td::Resources;
using td::utils::TextUtils;

using qvtest::Box;
using qvtest::onStage;

// Overlaps and overflows of less than this are rounding, not faults.
constexpr float kSlack = qvtest::kLayoutSlack;
// The least room between an achievement's title and its description.
constexpr float kTitleGap = 0.f;

std::vector<std::string> names(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = list.find(", "); at != std::string::npos; at = list.find(", ", start)) {
        out.push_back(list.substr(start, at - start));
        start = at + 2;
    }
    out.push_back(list.substr(start));
    return out;
}

using qvtest::layoutFaults;

// The tips of the progress sync window's six figures, each shown as a press on its icon shows
// it: the bubble stands over its own icon (across the icon's middle, its foot above the icon
// and no further than the icon's height from it), and its text lies inside the bubble.
std::vector<std::string> tipFaults(td::menu2::settings::SyncDialog& dialog) {
    std::vector<std::string> out;
    const auto& params = dialog.getParams();
    for (std::uint32_t i = 0; i < params.size(); ++i) {
        dialog.showHint(i);
        const auto& param = *params[i];
        const auto& icon = *param.getIconButton();
        const Box target = onStage(icon, icon.getBounds(&icon));
        const auto& back = *param.getHintBack();
        const Box bubble = onStage(back, back.getBounds(&back));
        const Box text = onStage(*param.getHintText(), param.getHintText()->textBounds());
        const float middle = (target.left + target.right) / 2;
        const std::string which = "the tip of figure " + std::to_string(i);
        if (!param.isHintShown()) out.push_back(which + " does not show");
        if (middle < bubble.left || middle > bubble.right)
            out.push_back(which + " spans " + std::to_string(bubble.left) + " to " +
                          std::to_string(bubble.right) + ", off its icon's middle " + std::to_string(middle));
        if (bubble.bottom > target.top + kSlack || bubble.bottom < target.top - (target.bottom - target.top))
            out.push_back(which + " ends at " + std::to_string(bubble.bottom) +
                          ", not just above its icon at " + std::to_string(target.top));
        if (text.left < bubble.left - kSlack || text.right > bubble.right + kSlack ||
            text.top < bubble.top - kSlack || text.bottom > bubble.bottom + kSlack)
            out.push_back(which + ": its text \"" + param.getHintText()->text() + "\" leaves the bubble");
    }
    dialog.showHint(static_cast<std::uint32_t>(params.size()));  // all hidden again
    return out;
}

// The menus' windows, each made as the menu makes it.
struct Window {
    std::string name;
    std::shared_ptr<platform::DisplayObject> object;
    // Faults the general rules cannot see: a text over a part of a picture.
    std::function<std::vector<std::string>()> own = {};
    // What its owner does on a language change, for a widget that does not listen itself.
    std::function<void()> changeLang = {};
};

class MenuLayout : public qvtest::PreviewSuite<768, 1024> {
protected:
    void SetUp() override {
        PreviewSuite::SetUp();
        td::LangManager::getInstance()->changeLang("en");
    }

    static std::vector<Window> windows() {
        auto& config = td::parser::ConfigParser::getInstance();
        td::profile::ProfileHandler::getInstance();
        std::vector<Window> out;
        auto shop = td::menu2::shop::Shop::getInstance();
        shop->init(true);
        out.push_back({"shop", shop});
        auto need = std::make_shared<td::menu2::shop::NeedDialog>();
        need->init(15, nullptr);
        out.push_back({"missing rubies", need});
        auto message = std::make_shared<td::menu2::shop::ShopDialog>(TextUtils::ALL);
        message->build();
        message->initLabel("SHOP_SUCCESS_TITLE", "SHOP_SUCCESS_TEXT", "SHOP_DIALOG_RESUME");
        out.push_back({"shop message", message});
        auto sale = td::menu2::shop::SaleDialog::getInstance();
        sale->initForScreen();
        out.push_back({"sale", sale});
        auto badge = std::make_shared<td::menu2::shop::SaleTimer>(700.f);
        out.push_back(
            {"sale badge", badge,
             [badge] {
                 // The clock lies at the left of the badge's picture: the title clears it.
                 const float left = badge->getTitleField()->x() + badge->getTitleField()->textBounds().x;
                 std::vector<std::string> faults;
                 if (left < td::menu2::shop::SaleTimer::ICON_RIGHT)
                     faults.push_back("the title starts at " + std::to_string(left) + ", over the clock");
                 return faults;
             },
             [badge] { badge->changeLang(); }});
        auto energy = td::menu2::EnergyDialog::getInstance();
        energy->initForScreen();
        out.push_back({"energy", energy});
        auto settings = std::make_shared<td::menu2::settings::Settings>();
        settings->init();
        out.push_back({"menu settings", settings});
        out.push_back({"languages", settings->getLang()});
        out.push_back({"credits", settings->getCredits()});
        out.push_back({"erase", settings->getEraseDialog()});
        out.push_back({"error report", std::make_shared<td::menu2::settings::ReportErrorDialog>()});
        out.push_back({"rating", std::make_shared<td::menu2::settings::RateDialog>()});
        auto sync = std::make_shared<td::menu2::settings::SyncDialog>();
        out.push_back({"progress sync", sync, [sync] { return tipFaults(*sync); }});
        auto unlock = std::make_shared<td::menu2::campaign::UnlockDialog>();
        unlock->build();
        unlock->init(config.getLastLoc(), {});
        out.push_back({"unlock", unlock});
        auto boost = td::menu2::BoostDialog::getInstance();
        boost->init(0, nullptr, config.getBoosts().front(), nullptr);
        out.push_back({"boost", boost});
        auto license = std::make_shared<td::menu::LicenseDialog>();
        license->build();
        out.push_back({"agreement", license});
        // An achievement tile with the longest title and description of the game.
        auto longest = config.getAchieves().front();
        for (const auto& a : config.getAchieves())
            if (td::menu2::achievs::AchievUtils::getDescr(a->getId()).size() >
                td::menu2::achievs::AchievUtils::getDescr(longest->getId()).size())
                longest = a;
        auto tile = std::make_shared<td::menu2::achievs::Achiev>(longest);
        out.push_back({"achievement", tile, {}, [tile] { tile->changeLang(); }});
        keep_ = settings;
        return out;
    }

    // The window over a plain screen once its fade-in has ended.
    static void show(const std::shared_ptr<platform::DisplayObject>& window,
                     const std::function<void()>& check) {
        auto stage = platform::Stage::create(768, 1024);
        stage->addChild(platform::Quad::create(768, 1024, 0x5D7B93));
        stage->addChild(window);
        platform::ManualFrameSource frames(stage, 60);
        frames.advanceSeconds(td::game::ui::GameWindow::TWEEN_TIME + 0.1);
        check();
        window->removeFromParent();
    }

    static inline std::shared_ptr<td::menu2::settings::Settings> keep_;
};

TEST_F(MenuLayout, TheCreditsListsHaveOneCountOfNamesInEveryLanguage) {
    const char* keys[] = {"CREDITS_A_TEAM", "CREDITS_B_TEAM", "CREDITS_HELPERS"};
    std::vector<std::size_t> english;
    for (const char* key : keys) english.push_back(names(Resources::getText(key)).size());
    EXPECT_EQ(english, (std::vector<std::size_t>{5, 6, 5}));
    auto credits = std::make_shared<td::menu2::settings::Credits>();
    const std::vector<std::shared_ptr<platform::TextField>>* lines[] = {
        &credits->getTeamATexts(), &credits->getTeamBTexts(), &credits->getHelpersTexts()};
    for (const auto& lang : qvtest::languages()) {
        SCOPED_TRACE(lang.code);
        td::LangManager::getInstance()->changeLang(lang.code);
        for (std::size_t k = 0; k < 3; ++k) {
            const auto list = names(Resources::getText(keys[k]));
            EXPECT_EQ(list.size(), english[k]) << keys[k];
            for (const auto& name : list) {
                EXPECT_FALSE(name.empty()) << keys[k];
                EXPECT_EQ(name.find('\n'), std::string::npos) << keys[k] << ": \"" << name << "\"";
            }
            // The window built in English shows every name after the switch.
            ASSERT_EQ(lines[k]->size(), english[k]);
            for (std::size_t i = 0; i < list.size() && i < lines[k]->size(); ++i)
                EXPECT_EQ((*lines[k])[i]->text(), list[i]) << keys[k];
        }
    }
    credits->destroy();
}

// The achievement tile with the longest texts, built in a language or switched to it from
// English and back: the title's text ends above the description's text, with a gap to see.
// One picture of all of them lands in the build folder, for looking at.
TEST_F(MenuLayout, TheAchievementTitleStandsClearOfItsDescriptionInEveryLanguage) {
    auto& config = td::parser::ConfigParser::getInstance();
    auto longest = config.getAchieves().front();
    for (const auto& a : config.getAchieves())
        if (td::menu2::achievs::AchievUtils::getDescr(a->getId()).size() >
            td::menu2::achievs::AchievUtils::getDescr(longest->getId()).size())
            longest = a;
    auto stage = platform::Stage::create(768, 1024);
    std::vector<std::shared_ptr<td::menu2::achievs::Achiev>> tiles;
    const auto check = [&](const std::string& label) {
        const auto& tile = tiles.back();
        const auto title = onStage(*tile->getTitle(), tile->getTitle()->textBounds());
        const auto descr = onStage(*tile->getDescr(), tile->getDescr()->textBounds());
        EXPECT_GE(descr.top - title.bottom, kTitleGap)
            << label << ": the title's text ends at " << title.bottom << ", the description's starts at "
            << descr.top;
    };
    const auto add = [&](const std::string& built, const std::string& shown) {
        td::LangManager::getInstance()->changeLang(built);
        tiles.push_back(std::make_shared<td::menu2::achievs::Achiev>(longest));
        if (shown != built) {
            td::LangManager::getInstance()->changeLang(shown);
            tiles.back()->changeLang();
        }
        check(built + " to " + shown);
    };
    for (const auto& lang : qvtest::languages()) add(lang.code, lang.code);
    add("en", "th");
    add("th", "en");
    // Eight in a column; the picture shows Thai, its neighbours and the switches.
    std::size_t row = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const bool shown = i + 2 >= tiles.size() || qvtest::languages()[i].code == "th" ||
                           qvtest::languages()[i].code == "en" || qvtest::languages()[i].code == "ja" ||
                           qvtest::languages()[i].code == "ko" || qvtest::languages()[i].code == "ru";
        if (!shown) continue;
        tiles[i]->setPosition(40, 20 + 125.f * static_cast<float>(row++));
        stage->addChild(tiles[i]);
    }
    platform::ManualFrameSource frames(stage, 60);
    frames.step();
    auto& renderer = game_->renderer();
    renderer.clear(0xFF1C2833);
    renderer.renderTree(*stage);
    std::filesystem::create_directories(QV_MENU_PREVIEW_DIR);
    const std::string out = (std::filesystem::path(QV_MENU_PREVIEW_DIR) / "achievement-tiles.png").string();
    std::string error;
    EXPECT_TRUE(renderer.readPixels().savePng(out, &error)) << out << ": " << error;
    stage->removeChildren();
    for (auto& tile : tiles) tile->destroy();
}

TEST_F(MenuLayout, EveryMenuWindowKeepsItsTextsInTheirBoxesAndUncoveredInEveryLanguage) {
    const auto all = windows();
    for (const auto& lang : qvtest::languages()) {
        td::LangManager::getInstance()->changeLang(lang.code);
        for (const auto& window : all) {
            if (window.changeLang) window.changeLang();
            show(window.object, [&] {
                auto faults = layoutFaults(*window.object);
                if (window.own)
                    for (auto& fault : window.own()) faults.push_back(fault);
                for (const auto& fault : faults)
                    ADD_FAILURE() << lang.code << ", " << window.name << ": " << fault;
            });
        }
    }
    keep_->destroy();
    keep_.reset();
}

}  // namespace
