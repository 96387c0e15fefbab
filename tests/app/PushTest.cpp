/*
 * Delivers gift payloads through a fake push service and checks what is given, to which slot and
 * how often. PushTest puts lambdas in place of the wallet, the slot choice and the level opening;
 * they write each change to a log, so the order of the steps can be compared as text.
 * PushLevelGiftTest looks at the real profile instead. Push is set up by the first getInstance
 * call, so gifts and the fake's answers are prepared before it and payloads are delivered after
 * it.
 */
#include <nlohmann/json.hpp>

#include "AppFixture.h"
#include "platform/log/Log.h"
#include "platform/services/FakePushService.h"
#include "td/parser/LocationTemplate.h"

namespace {

// A payload as the push service delivers it: each level a JSON text inside the one above.
std::string payload(const nlohmann::json& custom) {
    // A reader has to parse three times: the delivered text, then the rawPayload string, then the
    // custom string, which holds the id under i and the gifts under a.
    nlohmann::json raw = {{"custom", custom.dump()}};
    nlohmann::json outer = {{"rawPayload", raw.dump()}};
    return outer.dump();
}

}  // namespace

class PushTest : public AppFixture {
protected:
    // The gifts are handed over before a test first calls getInstance. The lambdas hold this, so
    // they may run only while the fixture lives.
    PushTest() {
        Push::Gifts gifts;
        gifts.currentSlot = [this] { return slot; };
        gifts.selectSlot = [this](std::uint32_t s) {
            slot = s;
            log.push_back("select " + std::to_string(s));
        };
        // Reads the slot selected at the moment of the call. The room left in the wallet comes out
        // right only when this is asked after slot 0 is selected: before that it would answer 5
        // instead of 100.
        gifts.rubyBalance = [this] { return balance[slot]; };
        gifts.addRubies = [this](std::uint32_t r) {
            balance[slot] += r;
            log.push_back("rubies " + std::to_string(r) + " to " + std::to_string(slot));
        };
        // Only the call is logged, no level is opened; the number is what remains after the limit
        // by levelCount.
        gifts.openLevels = [this](std::uint32_t n) {
            log.push_back("levels " + std::to_string(n) + " to " + std::to_string(slot));
        };
        gifts.levelCount = [] { return 40u; };
        gifts.refreshMap = [this] { log.push_back("refresh"); };
        Push::setGifts(gifts);
    }

    platform::FakePushService& service() { return *fakes.push; }
    // Starts away from slot 0, where gifts go, so that both the switch and the return show in the
    // log.
    std::uint32_t slot = 1;
    std::int64_t balance[3] = {100, 5, 0};
    std::vector<std::string> log;
};

// The permission is asked for during the set-up, but registration waits until the service reports
// that it was granted; until then the token is empty.
TEST_F(PushTest, SetUpAsksForPermissionAndRegistersOnceAuthorised) {
    Push::getInstance();
    ASSERT_EQ(service().setUps.size(), 1u);
    const auto& s = service().setUps[0];
    EXPECT_TRUE(s.showInForeground);
    EXPECT_FALSE(s.shareLocation);
    EXPECT_EQ(s.channel.id, "quorvane");
    EXPECT_EQ(s.channel.name, "Quorvane");
    EXPECT_EQ(s.channel.sound, "assets/sound/rubyDrop.mp3");
    EXPECT_EQ(service().authorisationRequests, 1);
    EXPECT_EQ(Push::getInstance().getServiceToken(), "");

    service().changeAuthorisation(platform::Authorisation::Authorised);
    EXPECT_EQ(service().registrations, 1);
    service().completeRegistration("tok-1");
    EXPECT_EQ(Push::getInstance().getServiceToken(), "tok-1");
    // Losing the permission empties the token and starts no second registration.
    service().changeAuthorisation(platform::Authorisation::Denied);
    EXPECT_EQ(service().registrations, 1);
    EXPECT_EQ(Push::getInstance().getServiceToken(), "");
}

// Two ways to stay inactive: a device without push, and a set-up that answers false.
TEST_F(PushTest, WithoutSupportOrAFailedSetUpPushStaysInert) {
    service().supported = false;
    EXPECT_FALSE(Push::getInstance().isActive());
    // Drops the instance so that the next getInstance runs the set-up again under the new
    // conditions.
    Push::resetInstance();
    service().supported = true;
    service().setUpAnswer = false;
    EXPECT_FALSE(Push::getInstance().isActive());
    // The payload itself is a valid gift of 5 rubies, so an empty log means that push did not take
    // it.
    service().receive(payload({{"i", "1"}, {"a", {{"rubies", 5}}}}));
    EXPECT_TRUE(log.empty());
}

// A service that raises while push is set up is reported and left without a listener that
// would call back into the dropped push object.
TEST_F(PushTest, AServiceThatFailsDuringSetUpIsReportedAndLetGo) {
    // Has to be set before getInstance, because the set-up runs inside that call.
    service().throwing = true;
    platform::log::Capture capture;
    EXPECT_FALSE(Push::getInstance().isActive());
    EXPECT_TRUE(capture.contains("push", "cannot set up push notifications: push service failure"));
    EXPECT_FALSE(service().hasListeners());
    // The object goes first and the payload comes after it, which is when a leftover listener
    // would be called.
    Push::resetInstance();
    service().receive(payload({{"i", "1"}, {"a", {{"rubies", 5}}}}));
    EXPECT_TRUE(log.empty());
}

// All cases run on one Push object, so each id is different: an id granted in one case would be
// ignored in the next. An empty expectation also means that no slot was selected, so unfit
// payloads are dropped before the first step of a grant.
TEST_F(PushTest, PayloadTable) {
    struct Case {
        const char* name;
        std::string payload;
        std::vector<std::string> expected;
    };
    // Amounts are cut to what fits: 12.9 gives 12, 1e12 levels become the 40 of levelCount, and
    // 1e15 rubies become MAX_BALANCE - 100, the room left above the 100 in slot 0. The map is
    // redrawn only for levels, and only once the player's slot is selected again.
    const std::vector<Case> cases = {
        {"rubies go to slot 0, then the slot is selected again",
         payload({{"i", "7"}, {"a", {{"rubies", 50}}}}),
         {"select 0", "rubies 50 to 0", "select 1"}},
        {"a fraction is dropped",
         payload({{"i", "8"}, {"a", {{"rubies", 12.9}}}}),
         {"select 0", "rubies 12 to 0", "select 1"}},
        {"levels, then the map is redrawn",
         payload({{"i", "9"}, {"a", {{"lvls", 6}}}}),
         {"select 0", "levels 6 to 0", "select 1", "refresh"}},
        {"levels beyond the campaign open the campaign",
         payload({{"i", "10"}, {"a", {{"lvls", 1e12}}}}),
         {"select 0", "levels 40 to 0", "select 1", "refresh"}},
        {"a huge amount fills the wallet to its top",
         payload({{"i", "11"}, {"a", {{"rubies", 1e15}}}}),
         {"select 0", "rubies " + std::to_string(Push::MAX_BALANCE - 100) + " to 0", "select 1"}},
        {"negative and non-numeric amounts give nothing",
         payload({{"i", "12"}, {"a", {{"rubies", -5}, {"lvls", "3"}}}}),
         {}},
        {"a numeric id counts as its text",
         payload({{"i", 13}, {"a", {{"rubies", 1}}}}),
         {"select 0", "rubies 1 to 0", "select 1"}},
        {"no id: ignored", payload({{"a", {{"rubies", 50}}}}), {}},
        {"no gifts: ignored", payload({{"i", "14"}}), {}},
        {"gifts not an object: ignored", payload({{"i", "15"}, {"a", 3}}), {}},
        {"an id unfit for a settings key: ignored", payload({{"i", "../x"}, {"a", {{"rubies", 1}}}}), {}},
        {"an overlong id: ignored", payload({{"i", std::string(65, 'a')}, {"a", {{"rubies", 1}}}}), {}},
        {"custom data that is no JSON", R"({"rawPayload":"{\"custom\":\"{oops\"}"})", {}},
        {"raw payload that is an object, not text", R"({"rawPayload":{"custom":"{}"}})", {}},
        {"not JSON at all", "garbage", {}},
        {"empty", "", {}},
    };
    Push::getInstance();
    for (const Case& c : cases) {
        log.clear();
        slot = 1;
        // Needed by the case of the huge amount: the 50 rubies of the first case would otherwise
        // still be in the slot and leave less room than expected.
        balance[0] = 100;
        service().receive(c.payload);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(PushTest, EachIdIsGrantedOnceAcrossDeliveriesAndLaunches) {
    Push::getInstance();
    const std::string p = payload({{"i", "7"}, {"a", {{"rubies", 50}}}});
    service().receive(p);
    service().open(p);
    service().chooseAction(p);
    // The same payload twice in one group, so a repeat within a single delivery is covered too.
    service().openGroup({p, p});
    // 100 + 50, granted once; a second grant would make it 200.
    EXPECT_EQ(balance[0], 150);
    EXPECT_TRUE(td::GlobalProfile::getInstance().getBoolean("pn7"));

    // The marker lives in the device's settings, so a new launch does not grant it again.
    Push::resetInstance();
    // The settings object is dropped as well, so the marker has to be read back from storage and
    // not from memory.
    td::GlobalProfile::resetInstance();
    Push::getInstance();
    service().receive(p);
    EXPECT_EQ(balance[0], 150);
}

// An empty gift object uses the id up, while a payload with no gift object leaves it free for a
// later delivery.
TEST_F(PushTest, AnIdWithoutGiftAmountsIsMarkedAndGrantsNothing) {
    Push::getInstance();
    service().receive(payload({{"i", "20"}, {"a", nlohmann::json::object()}}));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(td::GlobalProfile::getInstance().getBoolean("pn20"));
    service().receive(payload({{"i", "21"}}));  // no gift object: no marker either
    EXPECT_FALSE(td::GlobalProfile::getInstance().getBoolean("pn21"));
}

// The slot is still switched there and back, but with no room left addRubies is not called at all,
// not even with 0.
TEST_F(PushTest, AFullWalletTakesNoMoreRubies) {
    // Slot 0 is filled, not the selected slot 1, because that is where the gift goes.
    balance[0] = Push::MAX_BALANCE;
    Push::getInstance();
    service().receive(payload({{"i", "30"}, {"a", {{"rubies", 10}}}}));
    EXPECT_EQ(log, (std::vector<std::string>{"select 0", "select 1"}));
    EXPECT_EQ(balance[0], Push::MAX_BALANCE);
}

// The game's own level gift on the real profile and config.
class PushLevelGiftTest : public AppFixture {
protected:
    PushLevelGiftTest() {
        td::profile::ProfileHandler::connectConfig();
        profile().select(0);
    }
    static td::profile::ProfileHandler& profile() { return td::profile::ProfileHandler::getInstance(); }
    static const std::vector<std::shared_ptr<td::parser::LocationTemplate>>& locations() {
        return td::parser::ConfigParser::getInstance().getLocations();
    }
};

TEST_F(PushLevelGiftTest, APayloadOpensLevelsInSlotZeroWhateverSlotIsSelected) {
    // A slot other than 0, so the gift has to leave it and come back.
    profile().select(2);
    Push::getInstance();
    fakes.push->receive(payload({{"i", "lv1"}, {"a", {{"lvls", 7}, {"rubies", 25}}}}));
    EXPECT_EQ(profile().getIndex(), 2u);
    // Nothing of the 25 rubies landed in the slot the player has selected.
    EXPECT_EQ(profile().getRubies(), 0u);
    profile().select(0);
    EXPECT_EQ(profile().getRubies(), 25u);
    // Counted over all locations, because seven levels go past the end of the first one.
    std::uint32_t passed = 0;
    for (const auto& loc : locations())
        for (const auto& level : loc->getLevels())
            passed += profile().isLevelPassed(loc->getId(), level->getId()) ? 1 : 0;
    EXPECT_EQ(passed, 7u);
    EXPECT_TRUE(profile().hasLoc(locations()[1]->getId()));  // seven levels reach the second location
}
