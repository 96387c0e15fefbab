/*
 * Tests how text is built and shown: message keys, number padding, analytics ids, the font for
 * each language, and the fields that TextUtils creates and keeps in groups. The plain tests
 * compare results with literals, while those on the fixture create real fields and read back their
 * font, size and layout. Font choice depends on Constants::LANG and line breaking on the text
 * field's default language. Both are shared by the whole process, so a test sets what it needs
 * before it creates a field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResFixture.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "td/Messages.h"
#include "td/utils/TextUtils.h"

using td::Messages;
using td::utils::TextUtils;

namespace {

// Padding belongs to the key family: number 7 becomes 07 for achievements and 007 for upgrades,
// while number 3 stays 3 in GOOD_TITLE. In story and tower description keys only the first number
// is padded, so (4, 0) gives "STORY_04_0".
TEST(TextKeys, NumberedKeysFollowTheirFamilysRule) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Messages::format(Messages::ACHIEV_TITLE, 7), "ACHIEV_07_TITLE"},
        {Messages::format(Messages::BOOST_DESCR, 2), "BOOST_02_DESCR"},
        {Messages::story(4, 0), "STORY_04_0"},
        {Messages::story(22, 13), "STORY_22_13"},
        {Messages::format(Messages::UP_TITLE, 7), "UP_007_TITLE"},
        {Messages::format(Messages::UP_DESCR, 160), "UP_160_DESCR"},
        {Messages::numbered(Messages::UP_PAGE_TITLE, 3), "UP_PAGE_TITLE_03"},
        {Messages::numbered(Messages::GOOD_TITLE, 3), "GOOD_TITLE_3"},
        {Messages::numbered(Messages::MAP_TITLE, 7), "MAP_TITLE_07"},
        {Messages::towerDescr(5, 0), "TOWER_05_DESCR_0"},
        {Messages::format(Messages::TOWER_TITLE, 100), "TOWER_100_TITLE"},
        {Messages::format(Messages::SPELL_TITLE, 30), "SPELL_30_TITLE"},
        {Messages::format(Messages::SALE_TITLE, 3), "SALE_3_TITLE"},
        {Messages::format(Messages::MOB_DESCR, 21), "MOB_21_DESCR"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
    EXPECT_EQ(Messages::STORY_RESUME, "STORY_RESUME");
    EXPECT_EQ(Messages::MENU_SETTINGS, "MENU_SETTINGS");
}

TEST(TextUtils, LeadingZeroAndAnalyticsIds) {
    EXPECT_EQ(TextUtils::leadingZero(7), "07");
    EXPECT_EQ(TextUtils::leadingZero(42), "42");
    EXPECT_EQ(TextUtils::leadingZero(123), "123");
    EXPECT_EQ(TextUtils::leadingZero(7, 3), "007");
    EXPECT_EQ(TextUtils::leadingZero(42, 3), "042");
    EXPECT_EQ(TextUtils::leadingZero(1234, 3), "1234");
    // The width is a minimum, so longer numbers are never cut.
    EXPECT_EQ(TextUtils::leadingZero(1234), "1234");
    EXPECT_EQ(TextUtils::leadingZero(0), "00");
    EXPECT_EQ(TextUtils::leadingZero(5, 4), "05");  // any order but 3 fills to two

    // Letters become lower case, spaces become underscores and the apostrophe is dropped.
    EXPECT_EQ(TextUtils::toAnalyticsID("Rocket's Big Launcher"), "rockets_big_launcher");
    // The id is cut at 32 characters, even in the middle of a word.
    EXPECT_EQ(TextUtils::toAnalyticsID("A very long tower title that goes on and on"),
              "a_very_long_tower_title_that_goe");
    EXPECT_EQ(TextUtils::toAnalyticsID("Пушка"), "");
    // Letters outside ASCII are dropped but the space between the words still becomes an
    // underscore. One word alone therefore gives an empty id.
    EXPECT_EQ(TextUtils::toAnalyticsID("Большая пушка"), "_");
    EXPECT_EQ(TextUtils::toAnalyticsID("Éclair 2_x"), "clair_2_x");
    EXPECT_TRUE(TextUtils::isEmpty(std::optional<std::string>{}));
    EXPECT_TRUE(TextUtils::isEmpty(std::string_view("")));
    // Only the length counts; blanks are not trimmed first.
    EXPECT_FALSE(TextUtils::isEmpty(std::string_view("  ")));
    EXPECT_EQ(TextUtils::ptToPx(12), 15u);
}

struct FontCase {
    const char* code;
    // The font expected when "jura" is asked for; the next field is the same for "molot".
    const char* jura;
    const char* molot;
};

TEST(TextUtils, AdaptFontPerLanguage) {
    const std::vector<FontCase> cases = {
        {"zh-CN", "simsun", "notosanssc"}, {"zh-TW", "simsun", "notosanssc"}, {"ko", "malgun", "jua"},
        {"ja", "arial", "kosugi"},         {"vi", "jura", "alfaslab"},        {"th", "sarabun", "kanit"},
        {"de", "jura", "impact"},          {"sv", "jura", "impact"},          {"el", "jura", "impact"},
        {"pl", "juramedium", "impact"},    {"cs", "juramedium", "impact"},    {"en", "jura", "molot"},
        {"ru", "jura", "molot"},           {"nl", "jura", "molot"},           {"in", "jura", "molot"},
        {"id", "jura", "molot"},           {"hi", "jura", "molot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TextUtils::adaptFont("jura", c.code), c.jura);
        EXPECT_EQ(TextUtils::adaptFont("molot", c.code), c.molot);
        // A font outside these two families is passed through unchanged in every language listed.
        EXPECT_EQ(TextUtils::adaptFont("aldrich", c.code), "aldrich");
    }
    Constants::LANG = "th";
    // Without arguments the call adapts "jura" to the current language, hence the Thai row's first
    // font.
    EXPECT_EQ(TextUtils::adaptFont(), "sarabun");
    EXPECT_EQ(TextUtils::adaptFont("jura", "ko"), "malgun");  // an explicit code wins
    // Later tests in the same process would otherwise run with Thai fonts.
    Constants::LANG.clear();
}

class TextFields : public ResFixture {};

TEST_F(TextFields, ThaiCaptionsAreLargerAndTheFontFollowsTheLanguage) {
    Constants::LANG = "th";
    // Asked size and drawn size. All four pairs fit the asked size times 8/7, rounded: 48 gives
    // 54.86 and is drawn at 55, 72 gives 82.29 and is drawn at 82.
    const std::vector<std::pair<std::uint32_t, float>> sizes = {{48, 55}, {60, 69}, {72, 82}, {100, 114}};
    for (auto [asked, drawn] : sizes) {
        auto field = TextUtils::createTextField(TextUtils::STORY, 0, 0, TextUtils::WHITE, "ข้อความ", asked,
                                                300, "left", "molot");
        EXPECT_EQ(field->font(), "kanit");
        EXPECT_FLOAT_EQ(field->fontSize(), drawn) << asked;
    }
    auto forced =
        TextUtils::createTextField(TextUtils::STORY, 0, 0, 0, "x", 48, 300, "left", "molot", 0, true);
    // The last argument keeps the font as asked, but the size still grows, so enlargement doesn't
    // depend on the font being replaced.
    EXPECT_EQ(forced->font(), "molot");
    EXPECT_FLOAT_EQ(forced->fontSize(), 55);
    // The default font is the body font, which is replaced for Thai but not enlarged.
    auto body = TextUtils::createTextField(TextUtils::STORY, 0, 0, 0, "x", 48, 300);
    EXPECT_EQ(body->font(), "sarabun");
    EXPECT_FLOAT_EQ(body->fontSize(), 48);
    Constants::LANG = "pl";
    EXPECT_EQ(TextUtils::createTextField(TextUtils::MENU, 0, 0, 0, "x", 20, 0)->font(), "juramedium");
    // The same caption size stays at 48 in Polish, so the language decides as well as the font.
    EXPECT_FLOAT_EQ(
        TextUtils::createTextField(TextUtils::MENU, 0, 0, 0, "x", 48, 0, "left", "molot")->fontSize(), 48);
}

TEST_F(TextFields, SizingAlignmentAndPlacement) {
    auto both = TextUtils::createTextField(TextUtils::GAME, 10, 20, TextUtils::RED, "text", 20, 0);
    // Width and height decide the sizing: no width grows both ways, a width alone grows downwards,
    // and a width with a height keeps the field fixed.
    EXPECT_EQ(both->autoSize(), platform::AutoSize::BothDirections);
    EXPECT_FALSE(both->touchable());
    EXPECT_FLOAT_EQ(both->x(), 10);
    EXPECT_FLOAT_EQ(both->y(), 20);
    EXPECT_EQ(both->color(), TextUtils::RED);
    auto fixed =
        TextUtils::createTextField(TextUtils::GAME, 0, 0, 0, "a long text", 20, 200, "center", "jura", 39);
    EXPECT_EQ(fixed->autoSize(), platform::AutoSize::None);
    EXPECT_FLOAT_EQ(fixed->fieldHeight(), 39);
    EXPECT_EQ(fixed->hAlign(), platform::HAlign::Center);
    auto down = TextUtils::createTextField(TextUtils::GAME, 0, 0, 0, "words", 20, 200, "right");
    EXPECT_EQ(down->autoSize(), platform::AutoSize::Vertical);
    EXPECT_FLOAT_EQ(down->fieldWidth(), 200);
    EXPECT_EQ(down->hAlign(), platform::HAlign::Right);
    // In this mode the field is placed one unit lower, 20 becoming 21. The flag is static, so
    // setting it earlier would change the y checked above.
    StartupBase::hd = true;
    EXPECT_FLOAT_EQ(TextUtils::createTextField(TextUtils::GAME, 0, 20, 0, "x", 20, 0)->y(), 21);
}

TEST_F(TextFields, DisposingAGroupReleasesOnlyItsFields) {
    for (std::uint32_t group :
         {TextUtils::ALL, TextUtils::MENU, TextUtils::STORY, TextUtils::STORY, TextUtils::GAME})
        TextUtils::createTextField(group, 0, 0, 0, "x", 20, 0);
    EXPECT_EQ(TextUtils::count(TextUtils::STORY), 2u);
    TextUtils::dispose(TextUtils::STORY);
    EXPECT_EQ(TextUtils::count(TextUtils::STORY), 0u);
    TextUtils::dispose(TextUtils::STORY);  // a second time does nothing
    // ALL is a group of its own and not a total: it counts one field while three are still held
    // across the groups.
    EXPECT_EQ(TextUtils::count(TextUtils::ALL), 1u);
    EXPECT_EQ(TextUtils::count(TextUtils::MENU), 1u);
    EXPECT_EQ(TextUtils::count(TextUtils::GAME), 1u);
    TextUtils::createTextField(TextUtils::STORY, 0, 0, 0, "new", 20, 0);  // starts a new list
    EXPECT_EQ(TextUtils::count(TextUtils::STORY), 1u);
}

TEST_F(TextFields, LineBreakingFollowsTheGameLanguageFromTheStartAndOnEveryChange) {
    // Needs this font file on the machine. Without it the test stops here, since the line widths
    // below depend on it.
    ASSERT_TRUE(platform::FontRegistry::instance().registerFont(
        "korean", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1));
    const std::string korean =
        "우리 게임은 스물세 가지 언어를 지원하며 설정에서 언제든지 언어를 바꿀 수 있습니다";
    // Set before the field is made, so that its first layout uses English rules.
    platform::TextField::setDefaultLanguage("en");
    // Made before the language is chosen, as the preloader's texts are.
    auto field =
        TextUtils::createTextField(TextUtils::ALL, 0, 0, 0, korean, 20, 150, "left", "korean", 0, true);
    // Joins the lines with one space each. A break at a space gives the text back, while a break
    // inside a word adds a space: "ab cd" split as "a" and "b cd" becomes "a b cd".
    auto breaksAtSpacesOnly = [&] {
        std::string joined;
        for (const auto& line : field->layout().lines()) joined += (joined.empty() ? "" : " ") + line.text;
        return joined == korean;
    };
    // A text on one line would pass the space check under any rules.
    ASSERT_GT(field->lineCount(), 2);
    EXPECT_FALSE(breaksAtSpacesOnly());  // English rules break inside Korean words

    // The device language must be set before init(), which takes the game's language from it. The
    // field made earlier has to be laid out again under the new rules.
    platform::Device::instance().setLanguage("ko");
    auto lang = td::LangManager::getInstance();
    lang->init();
    EXPECT_TRUE(breaksAtSpacesOnly());

    // A screen measuring its texts on the change already sees the new rules.
    std::vector<bool> seen;
    lang->addEventListener(td::LangManager::CHANGE_LANG,
                           [&](platform::Event&) { seen.push_back(breaksAtSpacesOnly()); });
    lang->changeLang("zh-CN");
    lang->changeLang("ko");
    // The values were taken inside the listener, so the rules must change before the event is
    // sent; switching them afterwards would give the reverse order.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(breaksAtSpacesOnly());
    // The default is shared by the process, so it is put back for the tests that follow.
    platform::TextField::setDefaultLanguage("en");
}

}  // namespace
