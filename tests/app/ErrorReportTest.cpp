/*
 * Checks the text an error report gathers about the player and the device, the subject line, and
 * the coding that carries the text in the mail. The text is turned into Latin-1 bytes, packed with
 * zlib and written as hex, which ends the body in square brackets. decode goes the other way but
 * gives back Latin-1 bytes, so only plain ASCII text returns unchanged. The device is a shared
 * instance, so the fixture resets it before a test fills in its own values.
 */
#include "ShopFixture.h"
#include "platform/services/FakeEmailComposer.h"
#include "td/menu2/settings/ErrorReport.h"

using td::menu2::settings::ErrorReport;

namespace {

class ErrorReportTest : public ShopFixture {
protected:
    ErrorReportTest() {
        platform::Device::instance().setInfo({});
        platform::Device::instance().setOsText("Linux 6.1");
    }
    // Uses EXPECT and not ASSERT because the method returns a value, and a fatal assertion can
    // only stand in a void function. A failed decode is therefore reported and the text built from
    // whatever bytes there are.
    std::string roundTrip(const std::string& text) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(ErrorReport::decode(ErrorReport::encode(text), bytes));
        return std::string(bytes.begin(), bytes.end());
    }
    td::profile::Profile& profile() { return td::profile::ProfileHandler::getInstance().getProfile(); }
};

TEST_F(ErrorReportTest, AFreshPlayerWithoutDeviceInformationGivesTheShortText) {
    // The headings stand even with nothing under them, while the device, os and screen lines are
    // left out altogether when the device information is empty.
    EXPECT_EQ(ErrorReport::diagnosticText(), "pn \nrubies 0\nlvls stars\nstars 0\ntiers");
    EXPECT_EQ(ErrorReport::subject(), "Quorvane 1.2.129 Linux 6.1");
}

TEST_F(ErrorReportTest, LevelsCountThroughTheCampaignAndGoodsByTheirIds) {
    // Level 3 of location 1 is level 9 of the campaign.
    profile().setPassed(1, 0, true);
    profile().setLevelStars(1, 0, 3);
    profile().setPassed(1, 3, true);  // passed with no stars
    setRubies(12);
    // Goods are set out of order and one of them twice: the report lists them by rising id with
    // their counts, so "0 1" comes before "2 2".
    store().setGood(2);
    store().setGood(2);
    store().setGood(0);
    const std::string text = ErrorReport::diagnosticText();
    // Location 0 holds six levels here, so level 0 of location 1 is number 6 and level 3 is number
    // 9. A passed level is listed even with 0 stars.
    EXPECT_EQ(text, "pn \nrubies 12\nlvls stars\n6 3\n9 0\nstars 3\ntiers\n0 1\n2 2");
    EXPECT_EQ(roundTrip(text), text);
}

TEST_F(ErrorReportTest, DeviceStringsStayOnOneLineAndForeignCharactersAreReplaced) {
    // Line breaks are removed and not turned into spaces, so "Model\nX" becomes "ModelX". A break
    // left inside would split the line-based report.
    platform::Device::instance().setInfo({"Acme\r\n", "dev", "Acmé", "Model\nX", "Имя", "Linux", "6.1\r"});
    platform::Device::instance().setYearClass(2014);
    const std::string text = ErrorReport::diagnosticText();
    EXPECT_EQ(text.substr(0, text.find("\nrubies")),
              "pn \ndevice Acme dev Acmé ModelX Имя 2014\nos Linux 6.1\nscreen " +
                  std::to_string(platform::Device::instance().screenWidth()) + "x" +
                  std::to_string(platform::Device::instance().screenHeight()));
    EXPECT_EQ(ErrorReport::subject(), "Quorvane 1.2.129 Linux 6.1");
    // Latin-1 survives the way there and back; Cyrillic becomes question marks.
    const std::string back = roundTrip(text);
    // The two UTF-8 bytes of é come back as the single byte E9. The three Cyrillic letters take
    // six bytes but give three question marks, one for a character and not for a byte.
    EXPECT_NE(back.find(std::string("dev Acm") + '\xE9' + " ModelX ??? 2014"), std::string::npos);
}

TEST_F(ErrorReportTest, TheEncodingIsLowerCaseHexOfAZlibStream) {
    const std::string hex = ErrorReport::encode("tiers");
    ASSERT_GE(hex.size(), 4u);
    EXPECT_EQ(hex.substr(0, 2), "78");  // the zlib header
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Bytes that are not valid UTF-8 become one question mark apiece. The literal is split because
    // "\xfea" would be read as one hex escape that swallows the letter.
    EXPECT_EQ(ErrorReport::toLatin1("\xff\xfe"
                                    "a"),
              (std::vector<std::uint8_t>{'?', '?', 'a'}));
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(ErrorReport::decode("zz", bytes));
    const std::string body = ErrorReport::body(hex);
    // The 2 covers the brackets, so this compares the very end of the body.
    EXPECT_EQ(body.substr(body.size() - hex.size() - 2), "[" + hex + "]");
}

}  // namespace
