// The English texts: every key the game and the shipped config can ask for has a text, and the
// file keeps the form every translation copies.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"

using td::parser::ConfigParser;

namespace {

// configKeys reads its ids, level counts and hidden flags through this reference, so the numbered
// keys it expects follow the shipped config and most need no edit here when a tower or an upgrade
// is added.
const ConfigParser& config() {
    return content::shippedConfig();
}

// The keys the screens of the game read by name.
const std::vector<std::string> kVocabulary = {
    "BOOST_BUY",
    "BOOST_QUIT",
    "CREDITS_A_TEAM",
    "CREDITS_B_TEAM",
    "CREDITS_ERASE",
    "CREDITS_HELPERS",
    "CREDITS_REPORT",
    "CREDITS_RESUME",
    "CREDITS_SUPPORT",
    "CREDITS_THANKS",
    "CREDITS_TITLE",
    "CREDITS_VERSION",
    "ENERGY_BUY_BT",
    "ENERGY_BUY_TEXT",
    "ENERGY_BUY_TEXT2",
    "ENERGY_BUY_TEXT3",
    "ENERGY_MAX",
    "ENERGY_TITLE",
    "ENERGY_WAIT_BT",
    "ENERGY_WAIT_TEXT",
    "ENOT_BT",
    "ENOT_TEXT",
    "ENOT_TITLE",
    "ERASE_NO",
    "ERASE_TEXT",
    "ERASE_TEXT2",
    "ERASE_YES",
    "FAIL_QUIT",
    "FAIL_RESTART",
    "FAIL_TEXT",
    "FAIL_TITLE",
    "GAME_ACHIEV_UNLOCKED",
    "GAME_HP",
    "GAME_LAST_WAVE",
    "GAME_NEXT_WAVE",
    "GAME_WAVE",
    "GOOD_BEST_PRICE",
    "GOOD_PEOPLE_CHOICE",
    "HINT_ARMOR_ROBOT",
    "HINT_ARMOR_SPIRIT",
    "HINT_ATTACK",
    "HINT_ATTACK_ENERGY",
    "HINT_ATTACK_MECH",
    "HINT_AURA_DAMAGE",
    "HINT_AURA_ENEMY_ARMOR",
    "HINT_AURA_ENEMY_DAMAGE",
    "HINT_AURA_ENEMY_REGENERATION",
    "HINT_AURA_ENEMY_SPEED",
    "HINT_AURA_RANGE",
    "HINT_AURA_RATE",
    "HINT_CRIT_CHANCE",
    "HINT_CRIT_MULTIPLIER",
    "HINT_EXTRA_RATE_CHANCE",
    "HINT_EXTRA_RATE_TIME",
    "HINT_FACTORY_INCOME",
    "HINT_FREEZE_SHOT_COUNT",
    "HINT_FREEZE_TIME",
    "HINT_GOLD_COST",
    "HINT_HP",
    "HINT_MINE_COUNT",
    "HINT_NOT_ENOUGH_GOLD",
    "HINT_NOT_ENOUGH_RUBIES",
    "HINT_NOT_ENOUGH_SILVER",
    "HINT_RANGE",
    "HINT_RATE",
    "HINT_RAY_TIME",
    "HINT_REGENERATION",
    "HINT_SILVER_COST",
    "HINT_SILVER_INCOME",
    "HINT_SPEED",
    "HINT_SPLASH",
    "HINT_SUPPLY_RANGE",
    "HINT_SYNC_LEVEL",
    "HINT_SYNC_RUBY",
    "HINT_SYNC_STAR",
    "HINT_UNDRESSING_CHANCE",
    "HINT_UNDRESSING_TIME",
    "HINT_UNLOCK_TOWER",
    "INFO_RESUME",
    "LANG_CLOSE",
    "LANG_TITLE",
    "LICENSE_BUTTON",
    "LICENSE_PRIVACY_POLICY",
    "LICENSE_TEXT",
    "LICENSE_TITLE",
    "LICENSE_USER_AGREEMENT",
    "MAGIC_HINT_BUTTON",
    "MAGIC_HINT_TEXT",
    "MAGIC_HINT_TEXT2",
    "MAGIC_HINT_TEXT3",
    "MAGIC_HINT_TEXT4",
    "MAGIC_HINT_TEXT5",
    "MAGIC_HINT_TITLE",
    "MAP_INFO_BUY_BOOSTS",
    "MAP_INFO_QUIT",
    "MAP_INFO_START",
    "MAP_INFO_SURVIVAL",
    "MENU_ACHIEVEMENTS",
    "MENU_BACK",
    "MENU_INFO",
    "MENU_MAP",
    "MENU_SETTINGS",
    "MENU_SETTINGS_CLEAR_PROGRESS",
    "MENU_SETTINGS_CLOSE",
    "MENU_SETTINGS_CREDITS",
    "MENU_SETTINGS_GAMECENTER",
    "MENU_SETTINGS_GPS",
    "MENU_SETTINGS_LANG",
    "MENU_SETTINGS_LEADERBOARDS",
    "MENU_SETTINGS_LIKE_US",
    "MENU_SETTINGS_NOTIFICATIONS",
    "MENU_SETTINGS_PRIVACY",
    "MENU_SETTINGS_QUIT",
    "MENU_SETTINGS_RATE",
    "MENU_SETTINGS_REPORT_AN_ERROR",
    "MENU_SETTINGS_USER_AGREEMENT",
    "MENU_SETTINGS_VERSION",
    "MENU_SETTINGS_ZOOM",
    "MENU_UPGRADES",
    "NEED_BUY",
    "NEED_QUIT",
    "NEED_TITLE",
    "NO_SURVIVAL_TEXT",
    "NO_SURVIVAL_TITLE",
    "RATE_CLOSE",
    "RATE_NEVER",
    "RATE_NOT_NOW",
    "RATE_NOW",
    "RATE_TEXT",
    "RATE_TEXT2",
    "RATE_TITLE",
    "REPORT_DATA",
    "REPORT_EMAIL_FAIL",
    "REPORT_ERROR",
    "REPORT_NO_EMAIL",
    "REPORT_RATE_TEXT",
    "REPORT_TEXT",
    "SALE_BUY",
    "SALE_CHOOSE_AN_OFFER",
    "SALE_CLOSE",
    "SALE_DESCR_DEFAULT",
    "SALE_FREE",
    "SALE_OR",
    "SALE_TIMER_TEXT",
    "SALE_TIME_REMAINING",
    "SALE_TITLE_DEFAULT",
    "SAVE_ME_QUIT",
    "SAVE_ME_RESTORE",
    "SAVE_ME_TEXT",
    "SAVE_ME_TITLE",
    "SETTINGS_QUIT",
    "SETTINGS_RESTART",
    "SETTINGS_RESUME",
    "SETTINGS_TITLE",
    "SHOP_DIALOG_CLOSE",
    "SHOP_DIALOG_RESUME",
    "SHOP_RESUME",
    "SHOP_SUCCESS_TEXT",
    "SHOP_SUCCESS_TITLE",
    "SHOP_TITLE",
    "STORY_RESUME",
    "SURVIVAL_BONUS",
    "SURVIVAL_HIGH_SCORE",
    "SURVIVAL_MOBS",
    "SURVIVAL_QUIT",
    "SURVIVAL_RESTART",
    "SURVIVAL_SCORE",
    "SURVIVAL_SILVER",
    "SURVIVAL_TIME",
    "SURVIVAL_TITLE",
    "SURVIVAL_TOWERS",
    "SURVIVAL_WAVES",
    "SYNC_CHOOSE",
    "SYNC_DEVICE",
    "SYNC_SERVER",
    "SYNC_TEXT",
    "SYNC_TITLE",
    "TUTORIAL_2_FACTORIES",
    "TUTORIAL_2_FACTORIES_PLACE",
    "TUTORIAL_BASE",
    "TUTORIAL_COIN",
    "TUTORIAL_FACTORY",
    "TUTORIAL_FACTORY_PLACE",
    "TUTORIAL_FREEZE",
    "TUTORIAL_GUN",
    "TUTORIAL_MAGIC",
    "TUTORIAL_MINE",
    "TUTORIAL_MINE_PLACE",
    "TUTORIAL_OBJECT",
    "TUTORIAL_ROCK",
    "TUTORIAL_ROCK_PLACE",
    "TUTORIAL_SPIRIT",
    "TUTORIAL_START",
    "TUTORIAL_TOWER_PLACE",
    "TUTORIAL_UPGRADES",
    "UNLOCK_OR",
    "UNLOCK_QUIT",
    "UNLOCK_TITLE",
    "UNLOCK_UNLOCK",
    "UPGRADES_BASE",
    "UPGRADES_BUY",
    "UPGRADES_RESET",
    "UPGRADES_TOWERS",
    "UPGRADES_UNDO",
    "UPGRADES_WEAPON",
    "WEAPON_HINT_BUTTON",
    "WEAPON_HINT_TEXT",
    "WEAPON_HINT_TEXT2",
    "WEAPON_HINT_TITLE",
    "WIKI_ADVANCED_TOWERS",
    "WIKI_BASE",
    "WIKI_BASIC_TOWERS",
    "WIKI_CELLS",
    "WIKI_CELLS_SEC",
    "WIKI_ENEMIES",
    "WIKI_MONEY_MINUTE",
    "WIKI_OBJECTS",
    "WIKI_RESIST",
    "WIKI_SEC",
    "WIKI_SHOT_SEC",
    "WIKI_TOWERS",
    "WIKI_WEAPON",
    "WIN_CONTINUE",
    "WIN_DEFENSE_BONUS",
    "WIN_ENEMY_BONUS",
    "WIN_RESTART",
    "WIN_TITLE",
    "WIN_TOTAL",
};

// Caption count of each story picture; pictures 10 and 17 show none.
const std::map<uint32_t, uint32_t> kCaptions = {
    {0, 3},  {1, 6},  {2, 4},  {3, 2},  {4, 3},  {5, 1},  {6, 1},  {7, 2},  {8, 2},  {9, 2},
    {11, 2}, {12, 3}, {13, 1}, {14, 1}, {15, 2}, {16, 2}, {18, 1}, {19, 5}, {20, 3}, {21, 1},
};

// An id with leading zeros up to the given number of digits, as numbered keys carry it.
std::string padded(uint32_t id, size_t digits) {
    std::string s = std::to_string(id);
    // The length is compared first because digits - s.size() is unsigned and would wrap to a huge
    // count for a longer id. With two digits, 3 becomes "03", 95 stays "95" and 123 stays "123": a
    // long id is not cut.
    return s.size() < digits ? std::string(digits - s.size(), '0') + s : s;
}
std::string two(uint32_t id) {
    return padded(id, 2);
}
// Upgrade keys alone carry three digits, so upgrade 7 is asked for as UP_007_TITLE, while a tower
// with the same id would be TOWER_07_TITLE.
std::string three(uint32_t id) {
    return padded(id, 3);
}

// The outcome of one read: texts by key, in key order, and faults in file order, each starting
// with its line number. A fault does not stop the read, so one run lists them all.
struct LanguageFile {
    std::map<std::string, std::string> texts;
    std::vector<std::string> faults;
};

// Reads a language file as the game does, and notes whatever a translator should not copy.
LanguageFile readLanguageFile(const std::string& text) {
    LanguageFile f;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line break still counts: end becomes the text size, start moves
        // one past it and the loop stops. A text that does end in a break yields no extra empty
        // line.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the number in a fault matches
        // the one an editor shows.
        ++lineNo;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        // Checked ahead of the blank test, because a carriage return counts as white space and a
        // line holding nothing else would be skipped unreported. The character is not removed, so
        // it also stays at the end of the stored text.
        if (!line.empty() && line.back() == '\r') f.faults.push_back(where + "carriage return");
        bool blank = true;
        // The cast matters for UTF-8 texts: where char is signed, their bytes above 0x7F are
        // negative, and isspace is undefined for such values.
        for (char c : line) blank &= std::isspace(static_cast<unsigned char>(c)) != 0;
        // An empty line leaves blank true, so line[0] is not read for it. A '#' marks a comment in
        // the first column only; after a space, the line is taken as an entry.
        if (blank || line[0] == '#') continue;
        // The first '=' splits the line, so a text may hold more of them: "KEY=a=b" gives the key
        // KEY and the text "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            f.faults.push_back(where + "no '='");
            continue;
        }
        const std::string key = line.substr(0, eq);
        for (char c : key)
            if (!(std::isupper(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c)) || c == '_')) {
                f.faults.push_back(where + "key '" + key + "' is not upper case letters, digits and '_'");
                // Leaves the character loop, so a key with several bad characters is reported
                // once; the entry itself is still read and stored.
                break;
            }
        const std::string value = line.substr(eq + 1);
        if (value.empty()) f.faults.push_back(where + key + " has no text");
        if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
            f.faults.push_back(where + key + " starts or ends with a blank");
        // emplace keeps the first text of a repeated key and reports the later one. An entry with
        // an empty text is stored as well, so the look-up tests find its key and the fault noted
        // above is what reveals it.
        if (!f.texts.emplace(key, value).second) f.faults.push_back(where + key + " appears twice");
    }
    return f;
}

const LanguageFile& english() {
    // Read on the first call and kept for the whole run, so the tests share one parsed copy and
    // can hold references into it.
    static const LanguageFile f = readLanguageFile(content::readSourceFile("assets/strings/strings_en.txt"));
    return f;
}

// Every numbered key the shipped config makes the game ask for.
std::vector<std::string> configKeys() {
    // The list may name a key twice, for instance when two levels share a map id; that does no
    // harm, since each entry is just looked up.
    std::vector<std::string> keys;
    for (const auto& t : config().getRealTowerTemplates()) {
        const uint32_t id = t->getId();
        keys.push_back("TOWER_" + two(id) + "_TITLE");
        // The supply tower describes each of its three states; every other tower each level.
        const uint32_t levels = id == 3 ? 3 : t->getMaxLevel();
        // Description numbers start at 0 and are not padded: the supply tower asks for
        // TOWER_03_DESCR_0 to TOWER_03_DESCR_2.
        for (uint32_t l = 0; l < levels; ++l)
            keys.push_back("TOWER_" + two(id) + "_DESCR_" + std::to_string(l));
    }
    // Written out by hand with a single description, apart from the loop over the tower templates.
    keys.push_back("TOWER_95_TITLE");
    keys.push_back("TOWER_95_DESCR_0");
    for (const auto& m : config().getMobs()) {
        keys.push_back("MOB_" + two(m->getId()) + "_TITLE");
        keys.push_back("MOB_" + two(m->getId()) + "_DESCR");
    }
    // These ids are a fixed list and do not come from the config, so a further spell has to be
    // added here for its texts to be checked.
    for (uint32_t s : {30u, 31u, 32u}) {
        keys.push_back("SPELL_" + two(s) + "_TITLE");
        keys.push_back("SPELL_" + two(s) + "_DESCR");
    }
    for (const auto& b : config().getBoxes()) {
        keys.push_back("OBJECT_" + two(b->getId()) + "_TITLE");
        keys.push_back("OBJECT_" + two(b->getId()) + "_DESCR");
    }
    for (const auto& b : config().getBoosts()) {
        keys.push_back("BOOST_" + two(b->getId()) + "_TITLE");
        keys.push_back("BOOST_" + two(b->getId()) + "_DESCR");
    }
    for (const auto& a : config().getAchieves()) {
        keys.push_back("ACHIEV_" + two(a->getId()) + "_TITLE");
        keys.push_back("ACHIEV_" + two(a->getId()) + "_DESCR");
    }
    for (const auto& u : config().getAllUpgrades()) {
        keys.push_back("UP_" + three(u->getId()) + "_TITLE");
        keys.push_back("UP_" + three(u->getId()) + "_DESCR");
    }
    // Also a fixed list; its order has no effect, as the keys are only looked up.
    for (uint32_t page : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 30u, 31u, 32u, 95u, 9u, 8u})
        keys.push_back("UP_PAGE_TITLE_" + two(page));
    for (const auto& loc : config().getLocations())
        for (const auto& lvl : loc->getLevels()) keys.push_back("MAP_TITLE_" + two(lvl->getMapId()));
    // Shop rows are counted among the goods that are not hidden; sale offers reuse those titles.
    uint32_t rows = 0;
    // With five goods of which two are hidden, rows is 3 and the keys run from GOOD_TITLE_0 to
    // GOOD_TITLE_2. The number is a position in that count, not the id of a good.
    for (const auto& g : config().getGoods()) rows += g->isHidden() ? 0 : 1;
    for (uint32_t v = 0; v < rows; ++v) keys.push_back("GOOD_TITLE_" + std::to_string(v));
    for (const auto& s : config().getStories()) {
        // The picture id decides how many captions there are, while the text id goes into the key:
        // picture 4 with text 7 asks for STORY_07_0 to STORY_07_2. A picture without a row in
        // kCaptions adds no keys, so a new captioned picture needs a row there.
        const auto it = kCaptions.find(s->getImgId());
        if (it == kCaptions.end()) continue;
        for (uint32_t n = 0; n < it->second; ++n)
            keys.push_back("STORY_" + two(s->getText()) + "_" + std::to_string(n));
    }
    return keys;
}

}  // namespace

TEST(EnglishTexts, FileKeepsTheLanguageFileForm) {
    // Guards the loop below: a file that yields no entries could also yield no faults and would
    // otherwise pass.
    EXPECT_FALSE(english().texts.empty());
    for (const auto& f : english().faults) ADD_FAILURE() << f;
}

TEST(EnglishTexts, HoldEveryKeyTheScreensRead) {
    // Pins the length of the list, so a key dropped or added by accident shows up; change the
    // number together with the list.
    ASSERT_EQ(kVocabulary.size(), 228u);
    for (const auto& key : kVocabulary) EXPECT_TRUE(english().texts.count(key)) << key;
}

TEST(EnglishTexts, HoldEveryKeyTheConfigImplies) {
    // The check runs one way: a text in the file that neither list asks for is not reported.
    for (const auto& key : configKeys()) EXPECT_TRUE(english().texts.count(key)) << key;
}

TEST(EnglishTexts, NameEveryUpgradeAndTowerDistinctly) {
    // English titles of towers, upgrades, boosts and achievements become analytics ids.
    // Each family makes its own ids, so a name may repeat across families.
    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const auto& [key, text] : english().texts) {
        // The part before the first '_' is compared whole, which keeps UPGRADES_BUY out of the
        // family UP.
        const std::string family = key.substr(0, key.find('_'));
        const bool titled = family == "UP" || family == "ACHIEV" || family == "BOOST" || family == "TOWER";
        // The size test comes first, since key.size() - 6 would wrap for a shorter key. Page
        // titles share the prefix UP but are left out, so a page may bear the same name as an
        // upgrade.
        if (!titled || key.size() < 6 || key.compare(key.size() - 6, 6, "_TITLE") != 0 ||
            key.rfind("UP_PAGE", 0) == 0)
            continue;
        // When the family and text are already present, emplace returns the existing entry, so the
        // message can name both keys. A tower and an upgrade with the same title differ in family
        // and do not clash.
        const auto [it, fresh] = seen.emplace(std::make_pair(family, text), key);
        EXPECT_TRUE(fresh) << key << " and " << it->second << " share the title '" << text << "'";
    }
}

TEST(EnglishTexts, LineBreaksAreWrittenAsBackslashN) {
    // A translator copies the escape, never a raw break; only \n has a meaning.
    for (const auto& [key, text] : english().texts) {
        // Stepping by two passes over the backslash and the character it escapes. A backslash at
        // the very end fails the bounds test before text[i + 1] is read, and the next find starts
        // past the end and returns npos.
        for (size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i + 2))
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == 'n') << key;
    }
}
