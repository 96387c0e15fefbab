/*
 * Checks how the game picks its language at the start, how a change is stored and announced, and
 * which codes are accepted. Tests set the device language first and then call init, which compares
 * it with the two codes kept in the settings: the system language of the last launch and the
 * player's choice. The choice is kept as long as the system language, after unsupported ones are
 * turned into English, is the same as before. The result is read from Constants::LANG.
 */
#include <optional>

#include "CoreFixture.h"
#include "td/LangManager.h"
#include "td/Languages.h"

using td::GlobalProfile;
using td::LangManager;
using td::Languages;

class LangManagerTest : public CoreFixture {
protected:
    // The preferred list is replaced on each call, so leaving it out clears one set earlier.
    void setDevice(const std::string& code, std::vector<std::string> preferred = {}) {
        platform::Device::instance().setLanguage(code);
        platform::Device::instance().setPreferredLanguages(std::move(preferred));
    }
};

TEST_F(LangManagerTest, TheStartLanguageFollowsTheDeviceAndTheStoredChoice) {
    struct Row {
        const char* what;
        std::string device;
        std::vector<std::string> preferred;
        // No value means that the key is missing, which is not the same as a stored empty text;
        // one row tests the latter.
        std::optional<std::string> lastSystem, lastSelected;  // stored before the start
        std::string lang, storedSystem, storedSelected;       // after init
    };
    // Swedish and Hindi both run in English, so going from one to the other leaves the system code
    // at en and the choice fr stands. In the last row the refused choice xx makes the game run in
    // English, but it stays stored as it was.
    const std::vector<Row> rows = {
        {"first launch in German", "de", {}, {}, {}, "de", "de", "de"},
        {"the choice survives", "de", {}, "de", "fr", "fr", "de", "fr"},
        {"a new device language forgets it", "it", {}, "de", "fr", "it", "it", "it"},
        {"Swedish runs in English", "sv", {}, {}, {}, "en", "en", "en"},
        {"Swedish to Hindi keeps the choice", "hi", {}, "en", "fr", "fr", "en", "fr"},
        {"unnamed language, Brazilian first", "xu", {"pt-BR", "en"}, {}, {}, "pt", "pt", "pt"},
        {"unnamed language, Chinese first", "xu", {"zh-Hans-CN"}, {}, {}, "en", "en", "en"},
        {"unnamed language, no preferences", "xu", {}, {}, {}, "en", "en", "en"},
        {"the second Indonesian code", "id", {}, {}, {}, "id", "id", "id"},
        {"lower-case Chinese is refused", "zh-cn", {}, {}, {}, "en", "en", "en"},
        {"an empty stored system code", "ru", {}, "", "de", "ru", "ru", "ru"},
        {"a stored choice the game refuses", "de", {}, "de", "xx", "en", "de", "xx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        auto& settings = GlobalProfile::getInstance();
        // Written for every row, even when there is nothing to store: the folder outlives restart,
        // and the empty value removes what the row before left behind.
        settings.setObject(GlobalProfile::LAST_SYSTEM_LANG,
                           row.lastSystem ? GlobalProfile::Value(*row.lastSystem) : GlobalProfile::Value());
        settings.setObject(GlobalProfile::LAST_SELECTED_LANG, row.lastSelected
                                                                  ? GlobalProfile::Value(*row.lastSelected)
                                                                  : GlobalProfile::Value());
        setDevice(row.device, row.preferred);
        int events = 0;
        LangManager::getInstance()->addEventListener(LangManager::CHANGE_LANG,
                                                     [&](platform::Event&) { ++events; });

        LangManager::getInstance()->init();
        EXPECT_EQ(Constants::LANG, row.lang);
        EXPECT_EQ(settings.getString(GlobalProfile::LAST_SYSTEM_LANG), row.storedSystem);
        EXPECT_EQ(settings.getString(GlobalProfile::LAST_SELECTED_LANG), row.storedSelected);
        // The start itself announces nothing, even when it replaces the stored codes.
        EXPECT_EQ(events, 0);
    }
}

TEST_F(LangManagerTest, AChangeIsRememberedAndAnnouncedOnce) {
    setDevice("de");
    auto langs = LangManager::getInstance();
    langs->init();
    int events = 0;
    std::string during;
    langs->addEventListener(LangManager::CHANGE_LANG, [&](platform::Event&) {
        ++events;
        // Read inside the listener to prove that the new code is in place before the event goes
        // out.
        during = Constants::LANG;
    });

    langs->changeLang("de");
    EXPECT_EQ(events, 0) << "the current code changes nothing";
    langs->changeLang("fr");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(during, "fr") << "listeners see the new code";
    EXPECT_EQ(GlobalProfile::getInstance().getString(GlobalProfile::LAST_SELECTED_LANG), "fr");
    // A change leaves the system code alone. If it were set to fr, the next start on a German
    // device would see a difference and forget the choice.
    EXPECT_EQ(GlobalProfile::getInstance().getString(GlobalProfile::LAST_SYSTEM_LANG), "de");

    restart();
    setDevice("de");
    LangManager::getInstance()->init();
    EXPECT_EQ(Constants::LANG, "fr");
}

TEST_F(LangManagerTest, WithoutASettingsStoreEveryLaunchStartsInTheDeviceLanguage) {
    breakStorage();
    setDevice("de");
    auto langs = LangManager::getInstance();
    langs->init();
    EXPECT_EQ(Constants::LANG, "de");
    int events = 0;
    langs->addEventListener(LangManager::CHANGE_LANG, [&](platform::Event&) { ++events; });
    // The change works and is announced as usual, but it lasts only for this run, as there is
    // nowhere to keep it.
    langs->changeLang("ja");
    EXPECT_EQ(Constants::LANG, "ja");
    EXPECT_EQ(events, 1);

    restart();
    breakStorage();
    setDevice("de");
    LangManager::getInstance()->init();
    EXPECT_EQ(Constants::LANG, "de");
}

TEST(Languages, NamesAndAcceptedCodes) {
    EXPECT_EQ(Languages::SUPPORTED_LANGS().size(), 23u);
    EXPECT_EQ(Languages::SUPPORTED_LANGS().front(), "be");
    EXPECT_EQ(Languages::SUPPORTED_LANGS().back(), "zh-TW");
    for (const auto& code : Languages::SUPPORTED_LANGS()) {
        EXPECT_TRUE(Languages::isSupported(code)) << code;
        EXPECT_FALSE(Languages::getName(code).empty()) << code;
    }
    // Codes must match exactly, including upper and lower case, and eng is not taken for en.
    for (const char* code : {"hi", "sv", "xu", "zh-cn", "ZH-CN", "", "eng"})
        EXPECT_FALSE(Languages::isSupported(code)) << code;
    EXPECT_TRUE(Languages::isSupported("id"));
    EXPECT_EQ(Languages::getName("id"), "Bahasa Indonesia");
    // A language can have a name without being supported: sv is refused above. Unknown codes give
    // an empty name.
    EXPECT_EQ(Languages::getName("sv"), "Svenska");
    EXPECT_EQ(Languages::getName("zh-CN"), "简体中文");
    EXPECT_EQ(Languages::getName("xu"), "");
    EXPECT_EQ(Languages::getName("xx"), "");
}
