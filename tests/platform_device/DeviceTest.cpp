/*
 * Checks the process-wide device object: its defaults, how a locale becomes a language code, which
 * language source wins, and how its clocks are swapped. The tests all change the one shared
 * instance, so the fixture resets it after each of them.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"

namespace platform {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::resetInstance(); }
};

TEST_F(DeviceTest, DesktopDefaultsAndResetAfterChanges) {
    Device& d = Device::instance();
    d.setScreenSize(1080, 2340);
    d.setYearClass(2012);
    // A negative inset is stored as 0.
    d.setCutoutInset(-5);
    EXPECT_EQ(d.cutoutInset(), 0);
    d.setCutoutInset(80);
    d.setLanguage("de");
    // The reset works in place: the reference taken before it is still used below and must show
    // the defaults.
    Device::resetInstance();
    EXPECT_EQ(d.screenWidth(), 576);
    EXPECT_EQ(d.screenHeight(), 768);
    EXPECT_EQ(d.yearClass(), 2015);
    EXPECT_EQ(d.cutoutInset(), 0);
    EXPECT_FALSE(d.osText().empty());
}

TEST_F(DeviceTest, LocaleToDeviceLanguageCode) {
    struct Case {
        const char* language;
        const char* country;
        const char* code;
    };
    // Case is ignored and the country matters for Chinese alone: TW and HK give zh-TW, while CN,
    // SG or no country give zh-CN. Codes that are not two letters long, such as "fil", "e" or an
    // empty one, fall back to "xu".
    const Case cases[] = {
        {"en", "US", "en"},    {"pt", "BR", "pt"},  {"DE", "", "de"},      {"zh", "CN", "zh-CN"},
        {"zh", "SG", "zh-CN"}, {"zh", "", "zh-CN"}, {"zh", "tw", "zh-TW"}, {"zh", "HK", "zh-TW"},
        {"fil", "PH", "xu"},   {"", "", "xu"},      {"e", "", "xu"},       {"in", "ID", "in"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::languageCode(c.language, c.country), c.code) << c.language << "-" << c.country;
}

TEST_F(DeviceTest, LanguageFollowsFirstPreferredTagUnlessSet) {
    Device& d = Device::instance();
    d.setPreferredLanguages({"zh-TW", "en"});
    EXPECT_EQ(d.language(), "zh-TW");
    d.setPreferredLanguages({});
    EXPECT_EQ(d.language(), "xu");
    // Setting "xu" explicitly counts as a choice, although it equals the fallback the empty list
    // gave above.
    d.setLanguage("xu");
    d.setPreferredLanguages({"pt-BR"});
    EXPECT_EQ(d.language(), "xu");  // the runtime's own code wins over the list
}

TEST_F(DeviceTest, LangSwitchOverridesCodeAndList) {
    Device& d = Device::instance();
    // The override also replaces the preferred list, which keeps the tag as written while the code
    // is shortened to "pt".
    d.overrideLanguage("pt_BR");
    EXPECT_EQ(d.language(), "pt");
    EXPECT_EQ(d.preferredLanguages(), std::vector<std::string>{"pt_BR"});
    d.overrideLanguage("zh-TW");
    EXPECT_EQ(d.language(), "zh-TW");
}

TEST_F(DeviceTest, ClocksCanBeReplacedAndRestored) {
    Device& d = Device::instance();
    const std::int64_t realWall = d.wallClockSeconds();
    EXPECT_GT(realWall, 1'600'000'000);  // 64-bit seconds, well past 2020

    std::int64_t fakeMs = 5;
    // Captured by reference, so changing fakeMs moves the clock from 5 to 905 without setting it
    // again.
    d.setMonotonicClock([&] { return fakeMs; });
    d.setWallClock([] { return std::int64_t{4'102'444'800}; });  // 2100, beyond 32 bits
    EXPECT_EQ(d.monotonicMs(), 5);
    fakeMs = 905;
    EXPECT_EQ(d.monotonicMs(), 905);
    EXPECT_EQ(d.wallClockSeconds(), 4'102'444'800);

    // An empty function brings the real clock back. The monotonic one must go before fakeMs leaves
    // scope, since its lambda refers to that local.
    d.setWallClock({});
    d.setMonotonicClock({});
    EXPECT_GE(d.wallClockSeconds(), realWall);
    const std::int64_t a = d.monotonicMs();
    EXPECT_GE(d.monotonicMs(), a);
}

}  // namespace
}  // namespace platform
