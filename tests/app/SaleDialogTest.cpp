/*
 * Drives the sale window, its two offers and the sale badge over a small shop, and checks the
 * texts they show and what a tap buys. The fixture puts its own goods into the config before the
 * parser is built from it. startSale then makes a sale active; without one, the window keeps the
 * texts it was built with.
 */
#include "ShopFixture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleGoodButton.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/SaleTimer.h"

using td::menu2::shop::SaleDialog;
using td::menu2::shop::SaleGoodButton;
using td::menu2::shop::SaleManager;

namespace {

// The small config with goods 2 and 3 of 250 and 500 rubies, as the sale rules name them.
class SaleDialogTest : public ShopFixture {
protected:
    SaleDialogTest() {
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/td_parser/fixtures/base.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        const auto from = xml.find("<shop>");
        // The range runs from the opening tag up to the closing one without it, so the new text
        // brings its own opening tag and the old closing tag still ends the element.
        xml.replace(
            from, xml.find("</shop>") - from,
            "<shop><good id=\"0\" count=\"50\"/><good id=\"1\" count=\"110\"/><good id=\"2\" count=\"250\"/>"
            "<good id=\"3\" count=\"500\"/>");
        td::parser::ConfigParser::setDocument(xml);
        // A parser built earlier would keep the old goods, so it is dropped after the document is
        // set and built again at once.
        td::parser::ConfigParser::resetInstance();
        td::parser::ConfigParser::getInstance();
    }
    // The first sale, at step b.
    SaleManager& startSale(std::int32_t b) {
        // The step and the passed level are written first, because checkSales decides from them
        // whether a sale starts.
        auto& sales = SaleManager::getInstance();
        store().setInt(SaleManager::SALE_BONUS_INDEX, b);
        td::profile::ProfileHandler::getInstance().getProfile().setPassed(0, 4, true);
        sales.checkSales();
        return sales;
    }
};

TEST_F(SaleDialogTest, TheOffersShowTitlesAmountsAndTheDiscount) {
    startSale(1);
    auto dialog = SaleDialog::getInstance();
    int hidden = 0;
    dialog->init([&] { ++hidden; });
    for (bool first : {true, false}) {
        const auto& offer = *dialog->getOffer(first);
        EXPECT_EQ(offer.getTitleField()->text(),
                  td::Resources::getText(first ? "GOOD_TITLE_1" : "GOOD_TITLE_2"));
        // The amounts fit 40% off for the same money: 250 / 0.6 = 416.7 is shown as 420, and 500 /
        // 0.6 = 833.3 as 830.
        EXPECT_EQ(offer.getAmountField()->text(), first ? "420" : "830");
        EXPECT_EQ(offer.getBadgeField()->text(), "-40%");
    }
    EXPECT_EQ(dialog->getCountdown()->text(), "12:00:00");

    screen->addChild(dialog);
    settle();
    // This window stays open on a backdrop tap; the purchase below is what closes it.
    tap(5, 5);  // the backdrop
    settle();
    EXPECT_TRUE(onStage(dialog));
    tapOn(*dialog->getOffer(false));
    settle();
    EXPECT_FALSE(onStage(dialog));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rubies(), 830u);
    EXPECT_EQ(rubyLabels(), (std::vector<std::string>{"tier3s3_40"}));
    // Buying one offer ends the sale for both.
    EXPECT_FALSE(SaleManager::getInstance().hasActiveSale());
}

// With no sale, init also leaves the callback out, so closing the window does not run it.
TEST_F(SaleDialogTest, WithoutASaleInitChangesNothing) {
    auto dialog = SaleDialog::getInstance();
    bool called = false;
    dialog->init([&] { called = true; });
    EXPECT_EQ(dialog->getOffer(true)->getBadgeField()->text(), "-20%");
    EXPECT_TRUE(dialog->getCountdown()->text().empty());
    screen->addChild(dialog);
    settle();
    dialog->close();
    settle();
    EXPECT_FALSE(called);
}

// The blank starts above 10000, not at it. Titles exist for 1 to 6, so 0 borrows the first and 7
// the last; good 3 has the text GOOD_TITLE_2, one lower than its number.
TEST_F(SaleDialogTest, AmountsAboveTenThousandHaveABlankAndTitlesStandInAtTheEnds) {
    const std::vector<std::pair<std::uint32_t, std::string>> amounts = {
        {35690, "35 690"}, {10000, "10000"}, {10001, "10 001"}, {130, "130"}};
    for (const auto& [n, text] : amounts) EXPECT_EQ(SaleGoodButton::amountText(n), text);
    EXPECT_EQ(SaleGoodButton::getTitle(0), SaleGoodButton::getTitle(1));
    EXPECT_EQ(SaleGoodButton::getTitle(7), SaleGoodButton::getTitle(6));
    EXPECT_EQ(SaleGoodButton::getTitle(3), td::Resources::getText("GOOD_TITLE_2"));
}

TEST_F(SaleDialogTest, TheBadgeOpensTheWindowAndHidesItselfWhenTheSaleEnds) {
    auto& sales = startSale(0);
    // 700 is where the right edge stands; x follows from it and the width of the badge.
    auto badge = std::make_shared<td::menu2::shop::SaleTimer>(700);
    screen->addChild(badge);
    EXPECT_EQ(badge->getTimeField()->text(), "12:00:00");
    EXPECT_FLOAT_EQ(badge->x() + badge->badgeWidth(), 700.f);  // the right edge stays
    badge->showDialog();
    settle();
    EXPECT_TRUE(onStage(SaleDialog::getInstance()));
    SaleDialog::getInstance()->close();
    settle();
    sales.completeSale();
    // The sale was ended through the manager, and refresh is where the badge takes notice.
    badge->refresh();
    EXPECT_FALSE(badge->visible());
    badge->destroy();
}

}  // namespace
