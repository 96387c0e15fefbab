/*
 * Drives Analytics through its track calls and checks what arrives at a fake service. The fake
 * gathers events in a list that the tests share with the fixture; expectEvents turns that list and
 * the wanted one into text, compares the two and empties the list, so a test can check one batch
 * after another. Other tests read the list directly, to look at cut error texts or to see that
 * nothing was sent. Changes to the service's flags are followed by a restart before Analytics is
 * asked again.
 */
#include <regex>

#include "Analytics.h"
#include "CoreFixture.h"
#include "platform/log/Log.h"
#include "platform/services/FakeAnalyticsService.h"

using platform::AnalyticsParams;

namespace {

// An event as the test tables write it, without the user id, which expectEvents adds from the
// running Analytics.
struct Expected {
    std::string name;
    AnalyticsParams params;
};

// Flattens events into one line, so that a mismatch prints both lists readably. Order counts, for
// events and for the parameters within them. An event without parameters comes out as
// "level_start_1() ".
std::string describe(const std::vector<platform::FakeAnalyticsService::Event>& events) {
    std::string out;
    for (const auto& e : events) {
        out += e.name + "(";
        for (const auto& [key, value] : e.params) {
            out += key + "=";
            std::visit(
                [&](const auto& v) {
                    // std::to_string takes no string, so the branch must be settled at compile
                    // time. The quotes keep the text "3" apart from the number 3.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                        out += "\"" + v + "\"";
                    } else {
                        out += std::to_string(v);
                    }
                },
                value);
            out += " ";
        }
        out += ") ";
    }
    return out;
}

// Gives a literal its exact type before it enters the parameter variant, so that the stored
// alternative does not hang on a conversion from int; s does the same for character literals.
std::int64_t n(std::int64_t v) {
    return v;
}
std::string s(const char* v) {
    return v;
}

}  // namespace

class AnalyticsTest : public CoreFixture {
protected:
    // The text lookup is static and would outlive the test that set it, so it is dropped after
    // each one.
    void TearDown() override { Analytics::setEnglishText({}); }
    Analytics& analytics() { return Analytics::getInstance(); }
    void expectEvents(const std::vector<Expected>& expected) {
        std::vector<platform::FakeAnalyticsService::Event> want;
        for (const auto& e : expected) want.push_back({analytics().getUserId(), e.name, e.params});
        EXPECT_EQ(describe(fakes.analytics->events), describe(want));
        // Runs after a mismatch too, since EXPECT_EQ does not return; the next call then sees only
        // events sent after this one.
        fakes.analytics->events.clear();
    }
};

TEST_F(AnalyticsTest, LevelEventsAreNamedByActionModeAndLevel) {
    struct Row {
        std::uint32_t loc, lvl, mode, action, stars, wave;
        std::vector<Expected> events;
    };
    // The numbered events count levels from 1 across locations of five: location 1, level 2 gives
    // 1 * 5 + 2 + 1 = 8, and location 3, level 4 gives 20. They come after the general event, and
    // only in mode 0 for start, win, fail and save-me; restart and quit have none. A win adds its
    // stars, as in level_win_8_3. The quit row passes 2 stars to show that they are left out.
    const std::vector<Row> rows = {
        {0,
         0,
         0,
         Analytics::LEVEL_START,
         0,
         0,
         {{"level_start", {{"loc", n(0)}, {"lvl", n(0)}, {"mode", s("easy")}}}, {"level_start_1", {}}}},
        {1,
         2,
         0,
         Analytics::LEVEL_WIN,
         3,
         7,
         {{"level_win", {{"loc", n(1)}, {"lvl", n(2)}, {"mode", s("easy")}, {"stars", n(3)}}},
          {"level_win_8_3", {}},
          {"level_win_8", {}}}},
        {0,
         4,
         1,
         Analytics::LEVEL_FAIL,
         0,
         12,
         {{"level_fail", {{"loc", n(0)}, {"lvl", n(4)}, {"mode", s("survival")}, {"wave", n(12)}}}}},
        {2,
         1,
         0,
         Analytics::LEVEL_FAIL,
         0,
         3,
         {{"level_fail", {{"loc", n(2)}, {"lvl", n(1)}, {"mode", s("easy")}, {"wave", n(3)}}},
          {"level_fail_12", {}}}},
        {1,
         0,
         0,
         Analytics::LEVEL_RESTART,
         0,
         4,
         {{"level_restart", {{"loc", n(1)}, {"lvl", n(0)}, {"mode", s("easy")}, {"wave", n(4)}}}}},
        {1,
         0,
         0,
         Analytics::LEVEL_QUIT,
         2,
         9,
         {{"level_quit", {{"loc", n(1)}, {"lvl", n(0)}, {"mode", s("easy")}, {"wave", n(9)}}}}},
        {3,
         4,
         0,
         Analytics::LEVEL_SAVE_ME,
         0,
         5,
         {{"level_save_me", {{"loc", n(3)}, {"lvl", n(4)}, {"mode", s("easy")}, {"wave", n(5)}}},
          {"level_save_me_20", {}}}},
        {3,
         4,
         1,
         Analytics::LEVEL_SAVE_ME,
         0,
         5,
         {{"level_save_me", {{"loc", n(3)}, {"lvl", n(4)}, {"mode", s("survival")}, {"wave", n(5)}}}}},
        {0, 0, 0, 9, 0, 0, {}},  // no such action
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "action " << row.action << " mode " << row.mode);
        analytics().trackLevelEvent(row.loc, row.lvl, row.mode, row.action, row.stars, row.wave);
        expectEvents(row.events);
    }
}

TEST_F(AnalyticsTest, EveryOtherActionSendsItsEvent) {
    // Covers three answers of a lookup: a real title, an empty one and, for unknown keys, the key
    // itself. "Iron Gate +50%!" becomes iron_gate_50: lower case, each run of other characters one
    // underscore, none at the end. The empty title of boost 6 falls back to boost_name_6, and sale
    // 9 is sent under its key.
    Analytics::setEnglishText([](const std::string& key) -> std::string {
        if (key == "SALE_3_TITLE") return "Winter Sale";
        if (key == "BOOST_05_TITLE") return "Iron Gate +50%!";
        if (key == "BOOST_06_TITLE") return "";
        return key;
    });
    analytics().trackUnlockLocationEvent(2);
    analytics().trackResetUpgradeEvent(4);
    // The upgrade comes first and the tower second, while the event lists the tower first.
    analytics().trackUpgradeEvent(31, 4);
    analytics().trackBoostEvent(1, 3, 5);
    analytics().trackBoostEvent(0, 0, 6);
    analytics().trackAchievEvent(17);
    analytics().trackEnergy(3);
    analytics().trackSpendRubies("buy_upgrade_4", 20);
    analytics().trackEarnRubies("win", 7);
    analytics().trackPresentOffer(3);
    analytics().trackPresentOffer(9);
    analytics().trackScreen("map");
    // These last four calls send nothing: the expected list ends with the screen_view before them.
    analytics().trackTowerEvent(1, 0, 0, 2);
    analytics().trackSpellEvent(0, 0, 30);
    analytics().trackObjectEvent(41);
    analytics().trackResourceEvent(true, "game", "win", 5);
    expectEvents({
        {"location_unlock", {{"loc", n(2)}}},
        {"reset_upgrade", {{"tower", n(4)}}},
        {"buy_upgrade", {{"tower", n(4)}, {"upgrade", n(31)}}},
        {"buy_boost", {{"boost", n(5)}, {"loc", n(1)}, {"lvl", n(3)}}},
        {"buy_boost_iron_gate_50", {}},
        {"buy_boost", {{"boost", n(6)}, {"loc", n(0)}, {"lvl", n(0)}}},
        {"buy_boost_boost_name_6", {}},
        {"unlock_achievement", {{"achievement_id", n(17)}}},
        {"buy_energy", {{"count", n(3)}}},
        {"spend_virtual_currency",
         {{"item_name", s("buy_upgrade_4")}, {"virtual_currency_name", s("rubies")}, {"value", n(20)}}},
        {"earn_virtual_currency",
         {{"item_name", s("win")}, {"virtual_currency_name", s("rubies")}, {"value", n(7)}}},
        {"present_offer", {{"item_id", n(3)}, {"item_name", s("Winter Sale")}, {"item_category", s("sale")}}},
        {"present_offer",
         {{"item_id", n(9)}, {"item_name", s("SALE_9_TITLE")}, {"item_category", s("sale")}}},
        {"screen_view", {{"screen_name", s("map")}}},
    });
    // Sends the remembered screen again, here the "map" tracked above.
    analytics().trackLastScreen();
    expectEvents({{"screen_view", {{"screen_name", s("map")}}}});
    // The lookup hands BOOST_07_TITLE back unchanged, so the id is that key in lower case, with
    // the number padded to two digits.
    EXPECT_EQ(Analytics::boostAnalyticsId(7), "boost_07_title") << "no text lookup gives the key";
}

TEST_F(AnalyticsTest, ErrorsAreCutTo100Characters) {
    std::string stack(250, 'x');
    stack.replace(0, 5, "Error");
    analytics().trackException(std::runtime_error(stack));
    // Must stop the test here, as the next lines index the first event.
    ASSERT_EQ(fakes.analytics->events.size(), 1u);
    EXPECT_EQ(fakes.analytics->events[0].name, "error");
    EXPECT_EQ(std::get<std::string>(fakes.analytics->events[0].params[0].second), stack.substr(0, 100));

    // Characters of several bytes count once each and are never cut in two.
    struct Case {
        std::string text, sent;
    };
    auto times = [](int n, const std::string& piece) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    // The limit counts characters, not bytes: 99 x and one three-byte character make 102 bytes and
    // stay whole. The row of exactly 100 two-byte letters is 200 bytes long, so a limit in bytes
    // would halve it.
    const Case cases[] = {
        {times(150, "ж"), times(100, "ж")},                            // two bytes each
        {std::string(99, 'x') + "界界", std::string(99, 'x') + "界"},  // three bytes, the 100th kept whole
        {std::string(98, 'x') + "😀😀😀", std::string(98, 'x') + "😀😀"},   // four bytes
        {times(100, "ж"), times(100, "ж")},                            // exactly 100: whole
        {"короткий", "короткий"},
    };
    for (const Case& c : cases) {
        fakes.analytics->events.clear();
        analytics().trackError(c.text);
        ASSERT_EQ(fakes.analytics->events.size(), 1u);
        EXPECT_EQ(std::get<std::string>(fakes.analytics->events[0].params[0].second), c.sent) << c.text;
    }
}

TEST_F(AnalyticsTest, TheUserIdIsMadeOnceAndKept) {
    // A copy, so that it can still be compared after the restart. The pattern is an upper-case
    // version 4 UUID: the third group starts with 4, the fourth with 8, 9, A or B.
    std::string id = analytics().getUserId();
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id;
    EXPECT_EQ(fakes.analytics->userId, id);
    EXPECT_EQ(fakes.analytics->initializeCalls, 1);
    EXPECT_EQ(td::GlobalProfile::getInstance().getString("uuid"), id);
    restart();
    EXPECT_EQ(Analytics::getInstance().getUserId(), id);
}

TEST_F(AnalyticsTest, AMissingOrFailingServiceStaysSilent) {
    fakes.analytics->available = false;
    restart();
    EXPECT_FALSE(analytics().isSupported());
    analytics().trackScreen("wiki");
    analytics().trackLevelEvent(0, 0, 0, Analytics::LEVEL_START);
    EXPECT_TRUE(fakes.analytics->events.empty());
    EXPECT_EQ(analytics().getLastScreen(), "wiki") << "the screen is remembered all the same";

    fakes.analytics->available = true;
    // The service is there this time but refuses to initialize, which must count as unsupported
    // too.
    fakes.analytics->initializeAnswer = false;
    restart();
    EXPECT_FALSE(analytics().isSupported());
    analytics().trackEnergy(1);
    EXPECT_TRUE(fakes.analytics->events.empty());

    fakes.analytics->initializeAnswer = true;
    fakes.analytics->throwing = true;
    // Set up before the restart, so that failures logged while starting are captured as well.
    platform::log::Capture capture;
    restart();
    EXPECT_NO_THROW(analytics().trackEnergy(1));
    EXPECT_TRUE(capture.contains("analytics", "analytics service failure"));
    EXPECT_NO_THROW(analytics().trackBoostEvent(0, 0, 1));
    EXPECT_TRUE(fakes.analytics->events.empty());
    // The restart has forgotten "wiki", and with no screen tracked since, the starting value
    // shows.
    EXPECT_EQ(analytics().getLastScreen(), "main");
}
