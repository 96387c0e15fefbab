/*
 * Holds the game's text keys as constants, with helpers that turn the numbered ones into complete
 * keys. A caller passes a constant, or a helper's result, to a lookup such as
 * Resources::getText(), which returns the key itself when no text is found. The values must
 * therefore match the keys in the language files letter for letter: a mismatch still compiles and
 * shows as a raw key on the screen. The constants are views of string literals, so they stay valid
 * for the whole run.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace td {

// Every text key of the game. Screens may use a constant or write the key itself; both look
// up the same text. Numbered keys are templates in which "{0}" stands for an id ("{1}" for a
// story caption's line) or prefixes that get the id appended; the constants of those drop the
// placeholder from their names. The helpers below fill them by the numbering rules.
class Messages {
public:
    // GAME_
    static constexpr std::string_view GAME_WAVE = "GAME_WAVE";
    // Static constexpr members are implicitly inline since C++17, so these constants need no
    // definition in a source file. The lookups in Resources upper-case the label first, so a
    // screen that writes "game_hp" by hand asks for the same key as this constant.
    static constexpr std::string_view GAME_HP = "GAME_HP";
    static constexpr std::string_view GAME_NEXT_WAVE = "GAME_NEXT_WAVE";
    static constexpr std::string_view GAME_LAST_WAVE = "GAME_LAST_WAVE";
    static constexpr std::string_view GAME_ACHIEV_UNLOCKED = "GAME_ACHIEV_UNLOCKED";
    // WIN_
    static constexpr std::string_view WIN_TITLE = "WIN_TITLE";
    static constexpr std::string_view WIN_ENEMY_BONUS = "WIN_ENEMY_BONUS";
    static constexpr std::string_view WIN_DEFENSE_BONUS = "WIN_DEFENSE_BONUS";
    static constexpr std::string_view WIN_TOTAL = "WIN_TOTAL";
    static constexpr std::string_view WIN_RESTART = "WIN_RESTART";
    static constexpr std::string_view WIN_CONTINUE = "WIN_CONTINUE";
    // SETTINGS_
    static constexpr std::string_view SETTINGS_TITLE = "SETTINGS_TITLE";
    static constexpr std::string_view SETTINGS_RESUME = "SETTINGS_RESUME";
    static constexpr std::string_view SETTINGS_QUIT = "SETTINGS_QUIT";
    static constexpr std::string_view SETTINGS_RESTART = "SETTINGS_RESTART";
    // UNLOCK_
    static constexpr std::string_view UNLOCK_TITLE = "UNLOCK_TITLE";
    static constexpr std::string_view UNLOCK_OR = "UNLOCK_OR";
    static constexpr std::string_view UNLOCK_UNLOCK = "UNLOCK_UNLOCK";
    static constexpr std::string_view UNLOCK_QUIT = "UNLOCK_QUIT";
    // MAP_INFO_
    static constexpr std::string_view MAP_INFO_BUY_BOOSTS = "MAP_INFO_BUY_BOOSTS";
    static constexpr std::string_view MAP_INFO_START = "MAP_INFO_START";
    static constexpr std::string_view MAP_INFO_SURVIVAL = "MAP_INFO_SURVIVAL";
    static constexpr std::string_view MAP_INFO_QUIT = "MAP_INFO_QUIT";
    // INFO_
    static constexpr std::string_view INFO_RESUME = "INFO_RESUME";
    // SAVE_ME_
    static constexpr std::string_view SAVE_ME_TITLE = "SAVE_ME_TITLE";
    static constexpr std::string_view SAVE_ME_TEXT = "SAVE_ME_TEXT";
    static constexpr std::string_view SAVE_ME_RESTORE = "SAVE_ME_RESTORE";
    static constexpr std::string_view SAVE_ME_QUIT = "SAVE_ME_QUIT";
    // WEAPON_HINT_
    static constexpr std::string_view WEAPON_HINT_TITLE = "WEAPON_HINT_TITLE";
    static constexpr std::string_view WEAPON_HINT_TEXT = "WEAPON_HINT_TEXT";
    // The 2 is a fixed part of the key and not an id. The helpers cannot build it:
    // numbered(WEAPON_HINT_TEXT, 2) would give "WEAPON_HINT_TEXT02", which is another key.
    static constexpr std::string_view WEAPON_HINT_TEXT2 = "WEAPON_HINT_TEXT2";
    static constexpr std::string_view WEAPON_HINT_BUTTON = "WEAPON_HINT_BUTTON";
    // MAGIC_HINT_
    static constexpr std::string_view MAGIC_HINT_TITLE = "MAGIC_HINT_TITLE";
    static constexpr std::string_view MAGIC_HINT_TEXT = "MAGIC_HINT_TEXT";
    // The run starts at MAGIC_HINT_TEXT without a digit and goes on with 2 to 5; there is no
    // TEXT1. Code that builds these keys from an index must treat the first one apart and leave
    // the others unpadded.
    static constexpr std::string_view MAGIC_HINT_TEXT2 = "MAGIC_HINT_TEXT2";
    static constexpr std::string_view MAGIC_HINT_TEXT3 = "MAGIC_HINT_TEXT3";
    static constexpr std::string_view MAGIC_HINT_TEXT4 = "MAGIC_HINT_TEXT4";
    static constexpr std::string_view MAGIC_HINT_TEXT5 = "MAGIC_HINT_TEXT5";
    static constexpr std::string_view MAGIC_HINT_BUTTON = "MAGIC_HINT_BUTTON";
    // SALE_
    static constexpr std::string_view SALE_TITLE = "SALE_{0}_TITLE";
    // There is no placeholder here, so format() would return this key unchanged and ignore the id.
    // It cannot clash with a filled SALE_TITLE, which has its digits right after "SALE_", as in
    // "SALE_7_TITLE".
    static constexpr std::string_view SALE_TITLE_DEFAULT = "SALE_TITLE_DEFAULT";
    // The id goes in without padding: 7 gives "SALE_7_DESCR" and 12 gives "SALE_12_DESCR". With
    // the two-digit rule of the other families the first would become "SALE_07_DESCR", a different
    // key.
    static constexpr std::string_view SALE_DESCR = "SALE_{0}_DESCR";
    // The choice between this key and a filled SALE_DESCR is left to the caller, because format()
    // does not look at the texts. Resources::hasText() can tell whether the filled key has one.
    static constexpr std::string_view SALE_DESCR_DEFAULT = "SALE_DESCR_DEFAULT";
    // From here to SALE_OR the keys are complete although they begin with "SALE_". The family name
    // just picks the number of digits; it takes a "{0}" in the value to make a key a template.
    static constexpr std::string_view SALE_BUY = "SALE_BUY";
    static constexpr std::string_view SALE_CLOSE = "SALE_CLOSE";
    static constexpr std::string_view SALE_TIME_REMAINING = "SALE_TIME_REMAINING";
    static constexpr std::string_view SALE_FREE = "SALE_FREE";
    static constexpr std::string_view SALE_TIMER_TEXT = "SALE_TIMER_TEXT";
    static constexpr std::string_view SALE_CHOOSE_AN_OFFER = "SALE_CHOOSE_AN_OFFER";
    static constexpr std::string_view SALE_OR = "SALE_OR";
    // NEED_
    static constexpr std::string_view NEED_TITLE = "NEED_TITLE";
    static constexpr std::string_view NEED_BUY = "NEED_BUY";
    static constexpr std::string_view NEED_QUIT = "NEED_QUIT";
    // BOOST_
    static constexpr std::string_view BOOST_TITLE = "BOOST_{0}_TITLE";
    // An id of 4 gives "BOOST_04_DESCR". Title and description are filled by separate calls, so
    // both need the same id to belong together.
    static constexpr std::string_view BOOST_DESCR = "BOOST_{0}_DESCR";
    static constexpr std::string_view BOOST_BUY = "BOOST_BUY";
    static constexpr std::string_view BOOST_QUIT = "BOOST_QUIT";
    // SPELL_
    static constexpr std::string_view SPELL_TITLE = "SPELL_{0}_TITLE";
    // "SPELL_" is not one of the beginnings format() singles out, so the two-digit rule applies: 3
    // gives "SPELL_03_DESCR".
    static constexpr std::string_view SPELL_DESCR = "SPELL_{0}_DESCR";
    // MOB_
    static constexpr std::string_view MOB_TITLE = "MOB_{0}_TITLE";
    // Pass this through format() before a lookup. Used directly, it would be looked up with the
    // "{0}" still in it, and the player would see the braces if no such text exists.
    static constexpr std::string_view MOB_DESCR = "MOB_{0}_DESCR";
    // TOWER_
    static constexpr std::string_view TOWER_TITLE = "TOWER_{0}_TITLE";
    // towerDescr() starts from this template and adds the level after it: tower 5 at level 2 gives
    // "TOWER_05_DESCR_2". The level is neither padded nor checked, so level 0 simply ends in "_0".
    // TOWER_TITLE has no level part and needs format() alone.
    static constexpr std::string_view TOWER_DESCR = "TOWER_{0}_DESCR";
    // OBJECT_
    static constexpr std::string_view OBJECT_TITLE = "OBJECT_{0}_TITLE";
    // Zero is an ordinary id and not a mark for "none": it gives "OBJECT_00_DESCR".
    static constexpr std::string_view OBJECT_DESCR = "OBJECT_{0}_DESCR";
    // MAP_TITLE_
    static constexpr std::string_view MAP_TITLE = "MAP_TITLE_";
    // ACHIEV_
    static constexpr std::string_view ACHIEV_TITLE = "ACHIEV_{0}_TITLE";
    // The short spelling ACHIEV is part of the key, while MENU_ACHIEVEMENTS has the long one.
    // Making them alike here would break the lookup unless the language files changed too.
    static constexpr std::string_view ACHIEV_DESCR = "ACHIEV_{0}_DESCR";
    // UP_
    static constexpr std::string_view UP_TITLE = "UP_{0}_TITLE";
    // Three digits here: 7 gives "UP_007_DESCR". format() looks at the first three characters
    // alone, so a new template that begins with "UP_" gets three digits as well.
    static constexpr std::string_view UP_DESCR = "UP_{0}_DESCR";
    // This is a prefix for numbered() and gets two digits, unlike the templates of its family: 1
    // gives "UP_PAGE_TITLE_01". format() would return it unchanged, without a number, because it
    // has no "{0}".
    static constexpr std::string_view UP_PAGE_TITLE = "UP_PAGE_TITLE_";
    // GOOD_
    static constexpr std::string_view GOOD_TITLE = "GOOD_TITLE_";
    // This key and the next are complete. numbered() drops the padding just for a prefix equal to
    // GOOD_TITLE as a whole, so a new numbered prefix beginning with "GOOD_" would get two digits.
    static constexpr std::string_view GOOD_BEST_PRICE = "GOOD_BEST_PRICE";
    static constexpr std::string_view GOOD_PEOPLE_CHOICE = "GOOD_PEOPLE_CHOICE";
    // HINT_ (stat hints)
    static constexpr std::string_view HINT_ARMOR_SPIRIT = "HINT_ARMOR_SPIRIT";
    static constexpr std::string_view HINT_ARMOR_ROBOT = "HINT_ARMOR_ROBOT";
    static constexpr std::string_view HINT_ATTACK = "HINT_ATTACK";
    // HINT_ATTACK is a key of its own and also the beginning of this one and the next. They do not
    // interfere, since the lookups ask for the whole key.
    static constexpr std::string_view HINT_ATTACK_MECH = "HINT_ATTACK_MECH";
    static constexpr std::string_view HINT_ATTACK_ENERGY = "HINT_ATTACK_ENERGY";
    static constexpr std::string_view HINT_AURA_ENEMY_ARMOR = "HINT_AURA_ENEMY_ARMOR";
    static constexpr std::string_view HINT_AURA_ENEMY_DAMAGE = "HINT_AURA_ENEMY_DAMAGE";
    static constexpr std::string_view HINT_AURA_ENEMY_REGENERATION = "HINT_AURA_ENEMY_REGENERATION";
    static constexpr std::string_view HINT_AURA_ENEMY_SPEED = "HINT_AURA_ENEMY_SPEED";
    static constexpr std::string_view HINT_AURA_DAMAGE = "HINT_AURA_DAMAGE";
    static constexpr std::string_view HINT_AURA_RANGE = "HINT_AURA_RANGE";
    static constexpr std::string_view HINT_AURA_RATE = "HINT_AURA_RATE";
    static constexpr std::string_view HINT_CRIT_CHANCE = "HINT_CRIT_CHANCE";
    static constexpr std::string_view HINT_CRIT_MULTIPLIER = "HINT_CRIT_MULTIPLIER";
    static constexpr std::string_view HINT_EXTRA_RATE_CHANCE = "HINT_EXTRA_RATE_CHANCE";
    static constexpr std::string_view HINT_EXTRA_RATE_TIME = "HINT_EXTRA_RATE_TIME";
    static constexpr std::string_view HINT_FREEZE_SHOT_COUNT = "HINT_FREEZE_SHOT_COUNT";
    static constexpr std::string_view HINT_FREEZE_TIME = "HINT_FREEZE_TIME";
    static constexpr std::string_view HINT_GOLD_COST = "HINT_GOLD_COST";
    static constexpr std::string_view HINT_HP = "HINT_HP";
    static constexpr std::string_view HINT_MINE_COUNT = "HINT_MINE_COUNT";
    static constexpr std::string_view HINT_RANGE = "HINT_RANGE";
    static constexpr std::string_view HINT_SUPPLY_RANGE = "HINT_SUPPLY_RANGE";
    static constexpr std::string_view HINT_RATE = "HINT_RATE";
    static constexpr std::string_view HINT_RAY_TIME = "HINT_RAY_TIME";
    static constexpr std::string_view HINT_REGENERATION = "HINT_REGENERATION";
    static constexpr std::string_view HINT_SILVER_COST = "HINT_SILVER_COST";
    static constexpr std::string_view HINT_SILVER_INCOME = "HINT_SILVER_INCOME";
    static constexpr std::string_view HINT_SPEED = "HINT_SPEED";
    static constexpr std::string_view HINT_SPLASH = "HINT_SPLASH";
    static constexpr std::string_view HINT_UNDRESSING_CHANCE = "HINT_UNDRESSING_CHANCE";
    static constexpr std::string_view HINT_UNDRESSING_TIME = "HINT_UNDRESSING_TIME";
    static constexpr std::string_view HINT_FACTORY_INCOME = "HINT_FACTORY_INCOME";
    // HINT_ (sync hints)
    static constexpr std::string_view HINT_SYNC_LEVEL = "HINT_SYNC_LEVEL";
    // The stat, sync and battle groups share the "HINT_" beginning, and the key itself does not
    // tell them apart. A new hint therefore needs a name that is unused in all three.
    static constexpr std::string_view HINT_SYNC_RUBY = "HINT_SYNC_RUBY";
    static constexpr std::string_view HINT_SYNC_STAR = "HINT_SYNC_STAR";
    // HINT_ (battle messages)
    static constexpr std::string_view HINT_NOT_ENOUGH_SILVER = "HINT_NOT_ENOUGH_SILVER";
    static constexpr std::string_view HINT_NOT_ENOUGH_GOLD = "HINT_NOT_ENOUGH_GOLD";
    static constexpr std::string_view HINT_NOT_ENOUGH_RUBIES = "HINT_NOT_ENOUGH_RUBIES";
    static constexpr std::string_view HINT_UNLOCK_TOWER = "HINT_UNLOCK_TOWER";
    // STORY_
    static constexpr std::string_view STORY = "STORY_{0}_{1}";
    // A complete key that happens to begin like a caption. story() cannot produce it, since its
    // results have digits after "STORY_".
    static constexpr std::string_view STORY_RESUME = "STORY_RESUME";
    // TUTORIAL_
    static constexpr std::string_view TUTORIAL_FACTORY = "TUTORIAL_FACTORY";
    // No helper appends "_PLACE": the longer key is a constant and a text of its own. A new
    // tutorial step with both texts needs two constants and two entries in the language files.
    static constexpr std::string_view TUTORIAL_FACTORY_PLACE = "TUTORIAL_FACTORY_PLACE";
    // As in WEAPON_HINT_TEXT2, the digit is written into the key and is not filled in from a
    // count.
    static constexpr std::string_view TUTORIAL_2_FACTORIES = "TUTORIAL_2_FACTORIES";
    static constexpr std::string_view TUTORIAL_2_FACTORIES_PLACE = "TUTORIAL_2_FACTORIES_PLACE";
    static constexpr std::string_view TUTORIAL_COIN = "TUTORIAL_COIN";
    static constexpr std::string_view TUTORIAL_GUN = "TUTORIAL_GUN";
    static constexpr std::string_view TUTORIAL_FREEZE = "TUTORIAL_FREEZE";
    static constexpr std::string_view TUTORIAL_MAGIC = "TUTORIAL_MAGIC";
    static constexpr std::string_view TUTORIAL_SPIRIT = "TUTORIAL_SPIRIT";
    static constexpr std::string_view TUTORIAL_TOWER_PLACE = "TUTORIAL_TOWER_PLACE";
    static constexpr std::string_view TUTORIAL_START = "TUTORIAL_START";
    static constexpr std::string_view TUTORIAL_BASE = "TUTORIAL_BASE";
    static constexpr std::string_view TUTORIAL_ROCK = "TUTORIAL_ROCK";
    static constexpr std::string_view TUTORIAL_ROCK_PLACE = "TUTORIAL_ROCK_PLACE";
    static constexpr std::string_view TUTORIAL_MINE = "TUTORIAL_MINE";
    static constexpr std::string_view TUTORIAL_MINE_PLACE = "TUTORIAL_MINE_PLACE";
    static constexpr std::string_view TUTORIAL_OBJECT = "TUTORIAL_OBJECT";
    static constexpr std::string_view TUTORIAL_UPGRADES = "TUTORIAL_UPGRADES";
    // WIKI_
    static constexpr std::string_view WIKI_TOWERS = "WIKI_TOWERS";
    static constexpr std::string_view WIKI_BASE = "WIKI_BASE";
    static constexpr std::string_view WIKI_WEAPON = "WIKI_WEAPON";
    static constexpr std::string_view WIKI_ENEMIES = "WIKI_ENEMIES";
    static constexpr std::string_view WIKI_OBJECTS = "WIKI_OBJECTS";
    static constexpr std::string_view WIKI_BASIC_TOWERS = "WIKI_BASIC_TOWERS";
    static constexpr std::string_view WIKI_ADVANCED_TOWERS = "WIKI_ADVANCED_TOWERS";
    static constexpr std::string_view WIKI_CELLS = "WIKI_CELLS";
    static constexpr std::string_view WIKI_RESIST = "WIKI_RESIST";
    static constexpr std::string_view WIKI_SHOT_SEC = "WIKI_SHOT_SEC";
    static constexpr std::string_view WIKI_CELLS_SEC = "WIKI_CELLS_SEC";
    static constexpr std::string_view WIKI_MONEY_MINUTE = "WIKI_MONEY_MINUTE";
    static constexpr std::string_view WIKI_SEC = "WIKI_SEC";
    // UPGRADES_
    static constexpr std::string_view UPGRADES_TOWERS = "UPGRADES_TOWERS";
    // These keys are outside the "UP_" rule although they begin with the same two letters:
    // format() compares three characters, and here they are "UPG". A template added to this family
    // would get two digits.
    static constexpr std::string_view UPGRADES_BASE = "UPGRADES_BASE";
    static constexpr std::string_view UPGRADES_WEAPON = "UPGRADES_WEAPON";
    static constexpr std::string_view UPGRADES_BUY = "UPGRADES_BUY";
    static constexpr std::string_view UPGRADES_UNDO = "UPGRADES_UNDO";
    static constexpr std::string_view UPGRADES_RESET = "UPGRADES_RESET";
    // MENU_
    static constexpr std::string_view MENU_BACK = "MENU_BACK";
    static constexpr std::string_view MENU_MAP = "MENU_MAP";
    static constexpr std::string_view MENU_UPGRADES = "MENU_UPGRADES";
    static constexpr std::string_view MENU_ACHIEVEMENTS = "MENU_ACHIEVEMENTS";
    static constexpr std::string_view MENU_INFO = "MENU_INFO";
    // This is a complete key as well as the beginning of the family below. Removing or renaming it
    // has no effect on the MENU_SETTINGS_ keys, since none of them is built from it.
    static constexpr std::string_view MENU_SETTINGS = "MENU_SETTINGS";
    // MENU_SETTINGS_
    static constexpr std::string_view MENU_SETTINGS_CLEAR_PROGRESS = "MENU_SETTINGS_CLEAR_PROGRESS";
    // These keys are separate from the SETTINGS_ family further up. SETTINGS_QUIT and
    // MENU_SETTINGS_QUIT, for example, have a text each, so a changed wording in one does not
    // reach the other.
    static constexpr std::string_view MENU_SETTINGS_CLOSE = "MENU_SETTINGS_CLOSE";
    static constexpr std::string_view MENU_SETTINGS_CREDITS = "MENU_SETTINGS_CREDITS";
    static constexpr std::string_view MENU_SETTINGS_LEADERBOARDS = "MENU_SETTINGS_LEADERBOARDS";
    static constexpr std::string_view MENU_SETTINGS_LIKE_US = "MENU_SETTINGS_LIKE_US";
    static constexpr std::string_view MENU_SETTINGS_GAMECENTER = "MENU_SETTINGS_GAMECENTER";
    static constexpr std::string_view MENU_SETTINGS_GPS = "MENU_SETTINGS_GPS";
    static constexpr std::string_view MENU_SETTINGS_LANG = "MENU_SETTINGS_LANG";
    static constexpr std::string_view MENU_SETTINGS_NOTIFICATIONS = "MENU_SETTINGS_NOTIFICATIONS";
    static constexpr std::string_view MENU_SETTINGS_PRIVACY = "MENU_SETTINGS_PRIVACY";
    static constexpr std::string_view MENU_SETTINGS_QUIT = "MENU_SETTINGS_QUIT";
    static constexpr std::string_view MENU_SETTINGS_RATE = "MENU_SETTINGS_RATE";
    static constexpr std::string_view MENU_SETTINGS_REPORT_AN_ERROR = "MENU_SETTINGS_REPORT_AN_ERROR";
    static constexpr std::string_view MENU_SETTINGS_USER_AGREEMENT = "MENU_SETTINGS_USER_AGREEMENT";
    static constexpr std::string_view MENU_SETTINGS_VERSION = "MENU_SETTINGS_VERSION";
    static constexpr std::string_view MENU_SETTINGS_ZOOM = "MENU_SETTINGS_ZOOM";
    // RATE_
    static constexpr std::string_view RATE_TITLE = "RATE_TITLE";
    static constexpr std::string_view RATE_TEXT = "RATE_TEXT";
    // RATE_TEXT and RATE_TEXT2 are looked up one by one. If a language file lacks just one of
    // them, that one shows as its key while the other reads normally.
    static constexpr std::string_view RATE_TEXT2 = "RATE_TEXT2";
    static constexpr std::string_view RATE_NOW = "RATE_NOW";
    static constexpr std::string_view RATE_NOT_NOW = "RATE_NOT_NOW";
    static constexpr std::string_view RATE_NEVER = "RATE_NEVER";
    static constexpr std::string_view RATE_CLOSE = "RATE_CLOSE";
    // SHOP_
    static constexpr std::string_view SHOP_TITLE = "SHOP_TITLE";
    static constexpr std::string_view SHOP_SUCCESS_TITLE = "SHOP_SUCCESS_TITLE";
    static constexpr std::string_view SHOP_SUCCESS_TEXT = "SHOP_SUCCESS_TEXT";
    static constexpr std::string_view SHOP_RESUME = "SHOP_RESUME";
    static constexpr std::string_view SHOP_DIALOG_RESUME = "SHOP_DIALOG_RESUME";
    static constexpr std::string_view SHOP_DIALOG_CLOSE = "SHOP_DIALOG_CLOSE";
    // ENERGY_
    static constexpr std::string_view ENERGY_TITLE = "ENERGY_TITLE";
    static constexpr std::string_view ENERGY_BUY_TEXT = "ENERGY_BUY_TEXT";
    static constexpr std::string_view ENERGY_BUY_TEXT2 = "ENERGY_BUY_TEXT2";
    static constexpr std::string_view ENERGY_BUY_TEXT3 = "ENERGY_BUY_TEXT3";
    static constexpr std::string_view ENERGY_BUY_BT = "ENERGY_BUY_BT";
    static constexpr std::string_view ENERGY_WAIT_TEXT = "ENERGY_WAIT_TEXT";
    static constexpr std::string_view ENERGY_WAIT_BT = "ENERGY_WAIT_BT";
    static constexpr std::string_view ENERGY_MAX = "ENERGY_MAX";
    // ENOT_
    static constexpr std::string_view ENOT_TITLE = "ENOT_TITLE";
    static constexpr std::string_view ENOT_TEXT = "ENOT_TEXT";
    static constexpr std::string_view ENOT_BT = "ENOT_BT";
    // FAIL_
    static constexpr std::string_view FAIL_TITLE = "FAIL_TITLE";
    static constexpr std::string_view FAIL_TEXT = "FAIL_TEXT";
    static constexpr std::string_view FAIL_RESTART = "FAIL_RESTART";
    static constexpr std::string_view FAIL_QUIT = "FAIL_QUIT";
    // CREDITS_
    static constexpr std::string_view CREDITS_TITLE = "CREDITS_TITLE";
    static constexpr std::string_view CREDITS_A_TEAM = "CREDITS_A_TEAM";
    static constexpr std::string_view CREDITS_B_TEAM = "CREDITS_B_TEAM";
    static constexpr std::string_view CREDITS_THANKS = "CREDITS_THANKS";
    static constexpr std::string_view CREDITS_HELPERS = "CREDITS_HELPERS";
    static constexpr std::string_view CREDITS_SUPPORT = "CREDITS_SUPPORT";
    static constexpr std::string_view CREDITS_VERSION = "CREDITS_VERSION";
    static constexpr std::string_view CREDITS_ERASE = "CREDITS_ERASE";
    static constexpr std::string_view CREDITS_REPORT = "CREDITS_REPORT";
    static constexpr std::string_view CREDITS_RESUME = "CREDITS_RESUME";
    // REPORT_
    static constexpr std::string_view REPORT_TEXT = "REPORT_TEXT";
    static constexpr std::string_view REPORT_RATE_TEXT = "REPORT_RATE_TEXT";
    static constexpr std::string_view REPORT_DATA = "REPORT_DATA";
    static constexpr std::string_view REPORT_NO_EMAIL = "REPORT_NO_EMAIL";
    static constexpr std::string_view REPORT_EMAIL_FAIL = "REPORT_EMAIL_FAIL";
    static constexpr std::string_view REPORT_ERROR = "REPORT_ERROR";
    // LICENSE_
    static constexpr std::string_view LICENSE_TITLE = "LICENSE_TITLE";
    static constexpr std::string_view LICENSE_TEXT = "LICENSE_TEXT";
    static constexpr std::string_view LICENSE_PRIVACY_POLICY = "LICENSE_PRIVACY_POLICY";
    static constexpr std::string_view LICENSE_USER_AGREEMENT = "LICENSE_USER_AGREEMENT";
    static constexpr std::string_view LICENSE_BUTTON = "LICENSE_BUTTON";
    // ERASE_
    static constexpr std::string_view ERASE_TEXT = "ERASE_TEXT";
    static constexpr std::string_view ERASE_TEXT2 = "ERASE_TEXT2";
    static constexpr std::string_view ERASE_YES = "ERASE_YES";
    static constexpr std::string_view ERASE_NO = "ERASE_NO";
    // SURVIVAL_
    static constexpr std::string_view SURVIVAL_TITLE = "SURVIVAL_TITLE";
    static constexpr std::string_view SURVIVAL_SCORE = "SURVIVAL_SCORE";
    static constexpr std::string_view SURVIVAL_HIGH_SCORE = "SURVIVAL_HIGH_SCORE";
    static constexpr std::string_view SURVIVAL_BONUS = "SURVIVAL_BONUS";
    static constexpr std::string_view SURVIVAL_TIME = "SURVIVAL_TIME";
    static constexpr std::string_view SURVIVAL_WAVES = "SURVIVAL_WAVES";
    static constexpr std::string_view SURVIVAL_MOBS = "SURVIVAL_MOBS";
    static constexpr std::string_view SURVIVAL_TOWERS = "SURVIVAL_TOWERS";
    static constexpr std::string_view SURVIVAL_SILVER = "SURVIVAL_SILVER";
    static constexpr std::string_view SURVIVAL_QUIT = "SURVIVAL_QUIT";
    static constexpr std::string_view SURVIVAL_RESTART = "SURVIVAL_RESTART";
    // NO_SURVIVAL_
    static constexpr std::string_view NO_SURVIVAL_TITLE = "NO_SURVIVAL_TITLE";
    static constexpr std::string_view NO_SURVIVAL_TEXT = "NO_SURVIVAL_TEXT";
    // LANG_
    static constexpr std::string_view LANG_TITLE = "LANG_TITLE";
    static constexpr std::string_view LANG_CLOSE = "LANG_CLOSE";
    // SYNC_
    static constexpr std::string_view SYNC_CHOOSE = "SYNC_CHOOSE";
    static constexpr std::string_view SYNC_DEVICE = "SYNC_DEVICE";
    static constexpr std::string_view SYNC_SERVER = "SYNC_SERVER";
    static constexpr std::string_view SYNC_TEXT = "SYNC_TEXT";
    // Adding a constant adds no text: the key must also go into the language files. The check in
    // Resources reports a file that lacks a key just when more than half of the loaded files hold
    // it. With ten files, a key added to five of them draws no warning, and with six the other
    // four are reported.
    static constexpr std::string_view SYNC_TITLE = "SYNC_TITLE";

    // A template filled with an id: three digits in the UP_ family, the plain number in the
    // SALE_ family, two digits everywhere else ("TOWER_{0}_TITLE", 5 -> "TOWER_05_TITLE").
    static std::string format(std::string_view keyTemplate, std::uint32_t id);
    // A prefix with an id appended: the plain index for GOOD_TITLE_, two digits otherwise.
    static std::string numbered(std::string_view prefix, std::uint32_t id);
    // "STORY_{0}_{1}": the text number in two digits, the caption line from 0 plainly.
    static std::string story(std::uint32_t text, std::uint32_t line);
    // A tower's description at one level: "TOWER_{0}_DESCR" + "_" + level.
    static std::string towerDescr(std::uint32_t id, std::uint32_t level);
};

}  // namespace td
