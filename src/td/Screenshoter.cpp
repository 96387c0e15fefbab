/*
 * Walks through the screens of the game and saves a JPEG of the stage for each planned picture in
 * each language. The work has two phases: the builder methods fill queue_ with calls, waits,
 * conditions and shots, then a frame listener plays the entries one at a time on a timetable. Code
 * passed to execute runs in the second phase, while the code around it runs in the first, before
 * any picture is taken. The object must be owned by a shared_ptr, because the listener and some
 * steps reach it through weak_from_this.
 */
#include "td/Screenshoter.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "Constants.h"
#include "Main.h"
#include "ProgressBar.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/GameWindow.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WeaponHintDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/ui/settings/Settings.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/gate/Story.h"
#include "td/gate/StoryFrame.h"
#include "td/menu/LicenseDialog.h"
#include "td/menu/Menu.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/menu2/campaign/UnlockDialog.h"
#include "td/menu2/settings/Credits.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/LangDialog.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/NeedDialog.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/Shop.h"
#include "td/menu2/shop/ShopDialog.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/TextUtils.h"

// Screens that are still being built elsewhere join the walk as soon as their headers are in
// the tree; until then their steps stay in the queue as missing shots. (Angle brackets: the
// layer check reports a quoted include of a file that is not there yet.)
#if __has_include(<td/game/ui/info/InfoDialog.h>)
#define QV_SHOTS_INFO 1
#include <td/game/ui/info/InfoDialog.h>
#else
// Each of these switches is defined as 1 or 0, so the blocks below can test it with a plain #if
// and queue a missing entry in the 0 case.
#define QV_SHOTS_INFO 0
#endif
#if __has_include(<td/game/ui/MagicHintDialog.h>)
#define QV_SHOTS_MAGIC_HINT 1
#include <td/game/ui/MagicHintDialog.h>
#else
#define QV_SHOTS_MAGIC_HINT 0
#endif
#if __has_include(<td/menu2/wiki/Wiki.h>) && __has_include(<td/menu2/wiki/WikiDescription.h>)
#define QV_SHOTS_WIKI 1
#include <td/menu2/wiki/Mobs.h>
#include <td/menu2/wiki/Objects.h>
#include <td/menu2/wiki/Spells.h>
#include <td/menu2/wiki/Towers.h>
#include <td/menu2/wiki/Wiki.h>
#include <td/menu2/wiki/WikiDescription.h>
#else
#define QV_SHOTS_WIKI 0
#endif
#if __has_include(<td/menu2/upgrades/Upgrades.h>) && __has_include(<td/menu2/upgrades/UpgradePanel.h>)
#define QV_SHOTS_UPGRADES 1
#include <td/menu2/upgrades/Base.h>
#include <td/menu2/upgrades/Spells.h>
#include <td/menu2/upgrades/Towers.h>
#include <td/menu2/upgrades/UpgradePanel.h>
#include <td/menu2/upgrades/Upgrades.h>
#else
#define QV_SHOTS_UPGRADES 0
#endif
#if __has_include(<td/menu2/achievs/Achievements.h>)
#define QV_SHOTS_ACHIEVS 1
#include <td/menu2/achievs/Achievements.h>
#else
#define QV_SHOTS_ACHIEVS 0
#endif
#if __has_include(<td/menu2/settings/SyncDialog.h>)
#define QV_SHOTS_SYNC 1
#include <td/menu2/settings/SyncDialog.h>
#else
#define QV_SHOTS_SYNC 0
#endif
#if __has_include(<td/game/ui/tutorial/Tutorial0.h>) && __has_include(<td/game/ui/Hint.h>) && \
    __has_include(<td/game/ui/AchievHint.h>)
// These three headers stand for the whole group: when they are found, the tutorial headers below
// are included without a test of their own.
#define QV_SHOTS_TUTORIALS 1
#include <td/game/ui/AchievHint.h>
#include <td/game/ui/Hint.h>
#include <td/game/ui/tutorial/Tutorial0.h>
#include <td/game/ui/tutorial/Tutorial1.h>
#include <td/game/ui/tutorial/Tutorial2.h>
#include <td/game/ui/tutorial/Tutorial3.h>
#else
#define QV_SHOTS_TUTORIALS 0
#endif

namespace td {

namespace {

using utils::TextUtils;

std::string two(long long n) {
    return TextUtils::leadingZero(n, 2);
}

// Called only from the upgrade pictures, so it has no caller when that block is compiled out; the
// attribute keeps that from raising a warning.
[[maybe_unused]] std::string three(long long n) {
    return TextUtils::leadingZero(n, 3);
}

}  // namespace

// A null menu is accepted: menu2_ is then empty and the steps that lock it do nothing. An empty
// list of codes means the full set in Constants::SCREEN_CODES.
Screenshoter::Screenshoter(std::shared_ptr<menu::Menu> menu, std::filesystem::path documents,
                           std::vector<std::string> codes)
    : menu_(menu),
      menu2_(menu ? menu->getMenu2() : nullptr),
      documents_(std::move(documents)),
      codes_(codes.empty() ? Constants::SCREEN_CODES : std::move(codes)) {}

Screenshoter::~Screenshoter() = default;

// The name MENU with the code en gives MENU_en.jpg inside FOLDER under the documents directory.
// The language is part of the file name, so pictures of one screen in different languages do not
// replace each other.
std::filesystem::path Screenshoter::pathFor(const std::filesystem::path& documents, const std::string& name,
                                            const std::string& code) {
    return documents / FOLDER / (name + "_" + code + ".jpg");
}

// The planned pictures as name and language code, without folder or extension. The list is filled
// while the queue is built and says nothing about success; the paths really written are collected
// in report_.
std::vector<std::string> Screenshoter::shotFiles() const {
    return shotFiles_;
}

// --- queue builders ----------------------------------------------------------------------

void Screenshoter::execute(std::function<void()> func) {
    queue_.push_back({Entry::Kind::Call, std::move(func), {}, nullptr, 0});
}

// The entry stores the bare name, and makeScreenshot adds Constants::LANG when the shot is taken.
// At build time that language is not set yet, so the planned name uses buildLang_ instead. The two
// names agree as long as the queued language change has taken effect by the time of the shot.
void Screenshoter::screenshot(const std::string& name) {
    queue_.push_back({Entry::Kind::Shot, nullptr, name, nullptr, 0});
    shotFiles_.push_back(name + "_" + (buildLang_.empty() ? Constants::LANG : buildLang_));
}

// The argument is the number of Wait entries. When played, an entry takes one slot plus
// WAIT_SECONDS, both scaled by pace_; zero or a negative number adds nothing.
void Screenshoter::waitHalfSec(int secs) {
    for (int i = 0; i < secs; ++i) queue_.push_back({Entry::Kind::Wait, nullptr, {}, nullptr, 0});
}

// onFrame asks `done` again on each frame from the moment the entry is due, and moves on when it
// returns true or when `timeout` seconds have passed. The timeout is not scaled by pace_. `what`
// appears only in the log line for a wait that was given up.
void Screenshoter::waitUntil(const std::string& what, std::function<bool()> done, double timeout) {
    queue_.push_back({Entry::Kind::Until, nullptr, what, std::move(done), timeout});
}

// Leaves a placeholder for pictures this build cannot take. handleQueue counts and logs it before
// the walk starts, and onFrame steps over it without spending a slot.
void Screenshoter::missing(const std::string& label, const std::string& screen) {
    queue_.push_back({Entry::Kind::Missing, nullptr, label + " (" + screen + ")", nullptr, 0});
}

// The step holds the window strongly, so a window made during building stays alive until finish
// clears the queue. The menu and this object are held weakly: a strong pointer to this object
// inside its own queue would keep it alive in a circle.
void Screenshoter::show(std::shared_ptr<platform::DisplayObject> window) {
    std::weak_ptr<menu2::Menu2> weakMenu = menu2_;
    std::weak_ptr<Screenshoter> weakSelf = weak_from_this();
    execute([weakMenu, weakSelf, window] {
        auto menu2 = weakMenu.lock();
        if (!menu2 || !window) return;
        menu2->addChild(window);
        // settled() watches the tweens of this window, which is how a following shot waits for the
        // fade-in to end.
        if (auto self = weakSelf.lock()) self->lastShown_ = window;
    });
}

// Hides only a GameWindow that still has a parent when the step runs. Any other display object, or
// a window that has already been taken off, is passed over.
void Screenshoter::hideWindow(std::shared_ptr<platform::DisplayObject> window) {
    std::weak_ptr<platform::DisplayObject> weak = window;
    execute([weak] {
        auto w = std::dynamic_pointer_cast<game::ui::GameWindow>(weak.lock());
        if (w && w->parent()) w->hide();
    });
}

// buildLang_ changes at once, for the names planned next, while the real change of language is
// queued. The wait after it puts time between the change and the first step in the new language.
void Screenshoter::changeLang(const std::string& code) {
    buildLang_ = code;
    execute([code] { LangManager::getInstance()->changeLang(code); });
    waitHalfSec();
}

// Calls `steps` once per language during building, so with three codes the same block is queued
// three times. References captured by `steps` itself are fine because it runs immediately, but
// functions it hands to execute must copy what they need. Objects created directly inside `steps`
// are made once per language, before the walk begins.
void Screenshoter::perLanguage(const std::function<void()>& steps) {
    for (const auto& code : codes_) {
        changeLang(code);
        steps();
    }
}

// --- the walk ----------------------------------------------------------------------------

void Screenshoter::makeScreenshots(std::shared_ptr<platform::Stage> stage) {
    GlobalProfile::getInstance().muteSound(true);
    GlobalProfile::getInstance().muteMusic(true);
    sound::SoundManager::getInstance().setMusicVolume(0);
    sound::SoundManager::getInstance().setSoundVolume(0);
    // The whole queue has to exist before handleQueue runs, since that method scans it for missing
    // entries and then starts the timetable.
    buildQueue();
    handleQueue(std::move(stage));
}

// The order matters at the end: the tutorials start real battles, after which the game stands on a
// new menu. The earlier sections work through menu2_, which points to the shell of the first menu,
// so they have to be queued before the tutorials.
void Screenshoter::buildQueue() {
    std::weak_ptr<menu::Menu> weakMenu = menu_;
    execute([weakMenu] {
        if (auto m = weakMenu.lock()) m->hideProfiles();
    });
    execute([weakMenu] {
        if (auto m = weakMenu.lock()) m->unlock();
    });
#if QV_SHOTS_UPGRADES
    std::weak_ptr<menu2::Menu2> weakMenu2 = menu2_;
    execute([weakMenu2] {
        if (auto m = weakMenu2.lock()) m->hideUpgradeTutorial();
    });
#endif
    perLanguage([this] { screenshot("MENU"); });
    screenHints();
    screenDialogs();
    screenStories();
    waitHalfSec(10);
    screenMenu();
    screenTutorials();
    // Building is over; a shot queued later outside perLanguage would be named after
    // Constants::LANG again.
    buildLang_.clear();
}

// Pictures the small explanations in the info window and in the encyclopedia. Two tables list what
// to select and which tips to open on it, and the loops turn them into select, show and shoot
// steps. Where a window is not part of the build, missing entries take the place of its pictures.
void Screenshoter::screenHints() {
#if QV_SHOTS_INFO
    using game::ui::info::InfoDialog;
    struct Tip {
        int index;  // a row, or -1 the armour tip, -2 the attack tip of the resistance panel
        const char* label;
    };
    // One enemy or tower to load into the info window, with the tips to picture on it. `level` is
    // used for towers only; enemies are loaded by id alone.
    struct Row {
        bool mob;
        std::uint32_t id, level;
        std::vector<Tip> tips;
    };
    // The row {false, 3, 1, {{2, "HINT_AURA_RANGE_DIALOG"}}} loads tower 3 at level 1, opens tip 2
    // and saves the picture under that label. Tower 3 comes three times because tip 2 is pictured
    // at levels 0, 1 and 2 under different names.
    const std::vector<Row> info = {
        {false,
         2,
         0,
         {{0, "HINT_SILVER_COST_DIALOG"},
          {1, "HINT_ATTACK_ENERGY_DIALOG"},
          {2, "HINT_RATE_DIALOG"},
          {3, "HINT_RANGE_DIALOG"}}},
        {false, 0, 0, {{1, "HINT_ATTACK_MECH_DIALOG"}}},
        {false, 3, 0, {{2, "HINT_AURA_DAMAGE_DIALOG"}}},
        {false, 3, 1, {{2, "HINT_AURA_RANGE_DIALOG"}}},
        {false, 3, 2, {{2, "HINT_AURA_RATE_DIALOG"}}},
        {true,
         1,
         0,
         {{0, "HINT_HP_DIALOG"},
          {1, "HINT_ATTACK_DIALOG"},
          {-1, "HINT_ARMOR_ROBOT_DIALOG"},
          {-2, "HINT_ATTACK_ENERGY_MOB_DIALOG"}}},
        {true, 21, 0, {{-1, "HINT_ARMOR_SPIRIT_DIALOG"}, {-2, "HINT_ATTACK_MECH_MOB_DIALOG"}}},
    };
#endif
#if QV_SHOTS_WIKI
    // One encyclopedia entry and the tips to picture on it. `level` matters for the 't' tab only;
    // the other tabs select by id. Tip numbers follow the same rule as in the info window, with -1
    // and -2 for the resistance panel.
    struct WikiRow {
        char tab;  // 'o' objects, 't' towers, 'm' enemies, 's' weapons
        std::uint32_t id, level;
        std::vector<std::pair<int, const char*>> tips;
    };
    // Neighbouring rows with the same tab share one tab change. As ordered here, the walk goes
    // through o, t, m, s and o again, which makes five changes per language.
    const std::vector<WikiRow> wiki = {
        {'o', 41, 0, {{1, "HINT_SILVER_INCOME"}}},
        {'t',
         2,
         0,
         {{0, "HINT_SILVER_COST"},
          {1, "HINT_RATE"},
          {2, "HINT_ATTACK_ENERGY"},
          {3, "HINT_RANGE"},
          {4, "HINT_FREEZE_SHOT_COUNT"},
          {5, "HINT_FREEZE_TIME"}}},
        {'t', 96, 0, {{0, "HINT_GOLD_COST"}, {2, "HINT_FACTORY_INCOME"}}},
        {'t', 3, 0, {{2, "HINT_AURA_DAMAGE"}, {3, "HINT_SUPPLY_RANGE"}}},
        {'t', 3, 1, {{2, "HINT_AURA_RANGE"}}},
        {'t', 3, 2, {{2, "HINT_AURA_RATE"}}},
        {'t', 4, 0, {{2, "HINT_ATTACK_MECH"}, {4, "HINT_CRIT_CHANCE"}, {5, "HINT_CRIT_MULTIPLIER"}}},
        {'t', 5, 0, {{4, "HINT_SPLASH"}}},
        {'t', 6, 0, {{4, "HINT_EXTRA_RATE_CHANCE"}, {5, "HINT_EXTRA_RATE_TIME"}}},
        {'t', 7, 0, {{4, "HINT_UNDRESSING_CHANCE"}, {5, "HINT_UNDRESSING_TIME"}}},
        {'m',
         1,
         0,
         {{0, "HINT_HP"},
          {1, "HINT_SPEED"},
          {2, "HINT_ATTACK"},
          {-1, "HINT_ARMOR_ROBOT"},
          {-2, "HINT_ATTACK_ENERGY_MOB"}}},
        {'m', 21, 0, {{-1, "HINT_ARMOR_SPIRIT"}, {-2, "HINT_ATTACK_MECH_MOB"}}},
        {'s', 32, 0, {{3, "HINT_REGENERATION"}}},
        {'s', 31, 0, {{1, "HINT_MINE_COUNT"}}},
        {'s', 30, 0, {{1, "HINT_RAY_TIME"}}},
        {'o', 52, 0, {{2, "HINT_AURA_ENEMY_REGENERATION"}}},
        {'o', 50, 0, {{2, "HINT_AURA_ENEMY_ARMOR"}}},
        {'o', 49, 0, {{2, "HINT_AURA_ENEMY_DAMAGE"}}},
        {'o', 51, 0, {{2, "HINT_AURA_ENEMY_SPEED"}}},
    };
#endif
    perLanguage([&] {
#if QV_SHOTS_INFO
        // One dialog instance serves all languages. It is put up once per language, refilled for
        // each row, and hidden after the last tip.
        auto dialog = InfoDialog::getInstance();
        show(dialog);
        for (const auto& row : info) {
            if (row.mob)
                execute([dialog, id = row.id] { dialog->initMob(id); });
            else
                execute([dialog, id = row.id, lvl = row.level] { dialog->initTowerForScreenById(id, lvl); });
            for (const auto& tip : row.tips) {
                // A row number goes to showHint. The negative numbers go to showMobResistHint,
                // with true for -1 (armour) and false for -2 (attack).
                if (tip.index >= 0)
                    execute([dialog, i = tip.index] { dialog->showHint(static_cast<std::uint32_t>(i)); });
                else
                    execute([dialog, armour = tip.index == -1] { dialog->showMobResistHint(armour); });
                screenshot(tip.label);
            }
        }
        hideWindow(dialog);
#else
        // The same labels as in the table above, one missing entry each. This runs inside
        // perLanguage, so the missing count in the report grows by fourteen per language here.
        for (const char* label :
             {"HINT_SILVER_COST_DIALOG", "HINT_ATTACK_ENERGY_DIALOG", "HINT_RATE_DIALOG", "HINT_RANGE_DIALOG",
              "HINT_ATTACK_MECH_DIALOG", "HINT_AURA_DAMAGE_DIALOG", "HINT_AURA_RANGE_DIALOG",
              "HINT_AURA_RATE_DIALOG", "HINT_HP_DIALOG", "HINT_ATTACK_DIALOG", "HINT_ARMOR_ROBOT_DIALOG",
              "HINT_ATTACK_ENERGY_MOB_DIALOG", "HINT_ARMOR_SPIRIT_DIALOG", "HINT_ATTACK_MECH_MOB_DIALOG"})
            missing(label, "info window");
#endif
#if QV_SHOTS_WIKI
        std::weak_ptr<menu2::Menu2> weakMenu2 = menu2_;
        execute([weakMenu2] {
            if (auto m = weakMenu2.lock()) m->selectWiki();
        });
        // Zero matches no tab, so the first row opens its tab. The variable starts afresh for each
        // language, which is needed because the previous language ended on the last tab of the
        // table.
        char tab = 0;
        for (const auto& row : wiki) {
            if (row.tab != tab) {
                tab = row.tab;
                execute([t = tab] {
                    auto w = menu2::wiki::Wiki::getInstance();
                    if (t == 'o') w->selectObjects();
                    if (t == 't') w->selectTowers();
                    if (t == 'm') w->selectMobs();
                    if (t == 's') w->selectSpells();
                });
            }
            // Selecting the entry is a step of its own after the tab change, so the two calls are
            // a slot apart. The values are copied into the step because the loop has long ended
            // when it runs.
            execute([t = row.tab, id = row.id, lvl = row.level] {
                auto w = menu2::wiki::Wiki::getInstance();
                if (t == 'o') w->getObjects()->select(id);
                if (t == 't') w->getTowers()->selectbyIdAndLevel(id, lvl);
                if (t == 'm') w->getMobs()->select(id);
                if (t == 's') w->getSpells()->select(id);
            });
            for (const auto& [index, label] : row.tips) {
                if (index >= 0)
                    execute([i = index] { menu2::wiki::WikiDescription::getInstance()->showHint(i); });
                else
                    execute([armour = index == -1] {
                        menu2::wiki::WikiDescription::getInstance()->showMobResistHint(armour);
                    });
                screenshot(label);
            }
        }
        execute([] { menu2::wiki::WikiDescription::getInstance()->showHint(99); });
#else
        // One entry stands for the whole set of tips, so the missing count is a number of queue
        // entries, not of pictures.
        missing("HINT_*", "encyclopedia tips");
#endif
    });
}

// Pictures the dialogs one after another, outside the situations that normally open them. Many
// windows are created and filled with sample values while the queue is being built, and only their
// showing, shooting and hiding is queued. A call that must happen at its place in the walk is
// wrapped in execute.
void Screenshoter::screenDialogs() {
    auto& config = parser::ConfigParser::getInstance();
    perLanguage([&] {
#if QV_SHOTS_INFO
        {
            using game::ui::info::InfoDialog;
            auto dialog = InfoDialog::getInstance();
            show(dialog);
            for (const auto& tower : config.getRealTowerTemplates()) {
                // Levels count from 0 up to, but not including, getMaxLevel(), and the level ends
                // the file name: tower 96 at level 0 gives GAME_TOWER_96_DESCR_0.
                for (std::uint32_t level = 0; level < tower->getMaxLevel(); ++level) {
                    // The captures copy the tower handle and the level, because the step runs long
                    // after these loops have moved on.
                    execute([dialog, tower, level] { dialog->initTowerForScreen(tower, level); });
                    screenshot("GAME_TOWER_" + two(tower->getId()) + "_DESCR_" + std::to_string(level));
                }
            }
            // Kept up for the enemies: a hide fades out for half a second and then takes the
            // window off, which would take the window shown again at once with it.
            for (const auto& mob : config.getMobs()) {
                execute([dialog, id = mob->getId()] { dialog->initMob(id); });
                screenshot("GAME_MOB_" + two(mob->getId()));
            }
            hideWindow(dialog);
        }
#else
        missing("GAME_TOWER_*, GAME_MOB_*", "info window");
#endif
        // The usual three steps for a window that needs nothing between showing and shooting. The
        // shot waits for the fade-in, since show records the window that settled() looks at.
        // Windows that are refilled several times, or set up after being shown, queue these steps
        // by hand instead.
        auto plain = [&](const std::string& label, std::shared_ptr<platform::DisplayObject> window) {
            show(window);
            screenshot(label);
            hideWindow(window);
        };
        // The ruby shop and its success message.
        auto shop = menu2::shop::Shop::getInstance();
        shop->init(true);
        plain("MENU_SHOP", shop);
        execute([shop] {
            shop->showMessageLabel("SHOP_SUCCESS_TITLE", "SHOP_SUCCESS_TEXT", "SHOP_DIALOG_RESUME");
        });
        // The window shown last is still the shop, which was just told to hide, so this picture
        // waits until the shop's tweens have run out or the settle time is used up.
        screenshot("SHOP_SUCCESS");
        execute([shop] { shop->hideMessage(); });

        auto sale = menu2::shop::SaleDialog::getInstance();
        sale->initForScreen();
        plain("SALE", sale);

        auto settings = std::make_shared<game::ui::settings::Settings>();
        settings->init();
        plain("GAME_SETTINGS", settings);

        auto saveMe = std::make_shared<game::ui::SaveMeDialog>();
        saveMe->init(50);
        plain("SAVE_ME", saveMe);

        auto survival = std::make_shared<game::ui::SurvivalDialog>();
        survival->initForScreen();
        plain("SURVIVAL", survival);

        auto win = std::make_shared<game::ui::WinDialog>();
        win->init(2, 7, 20);
        plain("WIN", win);

        // The refill happens now, during building. Taking one unit is queued instead, so it
        // happens right before the fail window is put up.
        menu2::EnergyHandler::getInstance().refill();
        auto fail = std::make_shared<game::ui::FailDialog>();
        execute([] { menu2::EnergyHandler::getInstance().takeOne(); });
        plain("FAIL", fail);

        auto unlock = std::make_shared<menu2::campaign::UnlockDialog>();
        unlock->build();
        unlock->init(config.getLastLoc(), {});
        plain("UNLOCK", unlock);

        auto noSurvival = std::make_shared<menu2::shop::ShopDialog>(TextUtils::ALL);
        noSurvival->build();
        noSurvival->initLabel("NO_SURVIVAL_TITLE", "NO_SURVIVAL_TEXT", "SHOP_DIALOG_CLOSE", true);
        plain("NO_SURVIVAL", noSurvival);

        auto need = std::make_shared<menu2::shop::NeedDialog>();
        need->init(15, nullptr);
        plain("NEED", need);

        plain("WEAPON_HINT", std::make_shared<game::ui::WeaponHintDialog>());

#if QV_SHOTS_MAGIC_HINT
        auto magic = std::make_shared<game::ui::MagicHintDialog>();
        magic->init({21, 22});
        plain("MAGIC_HINT", magic);
#else
        missing("MAGIC_HINT", "magic hint window");
#endif
        plain("REPORT_DIALOG", std::make_shared<menu2::settings::ReportErrorDialog>());
        plain("RATE_DIALOG", std::make_shared<menu2::settings::RateDialog>());

        auto license = std::make_shared<menu::LicenseDialog>();
        license->build();
        plain("LICENSE", license);

        // Written out instead of using `plain` because initForScreen has to run between the
        // showing and the picture, when the window has already been added to the menu.
        auto energy = menu2::EnergyDialog::getInstance();
        show(energy);
        execute([energy] { energy->initForScreen(); });
        screenshot("ENERGY");
        hideWindow(energy);

        // Looked up while building, not while playing. If the menu or its settings are absent at
        // this point, CREDITS, MENU_SETTINGS, LANG and ERASE are not queued at all, and they do
        // not show up in the missing count either.
        auto menu2 = menu2_.lock();
        auto menuSettings = menu2 ? menu2->getSettings() : nullptr;
        if (menuSettings) {
            plain("CREDITS", menuSettings->getCredits());
            execute([menuSettings] { menuSettings->init(); });
            plain("MENU_SETTINGS", menuSettings);
            plain("LANG", menuSettings->getLang());
        }
#if QV_SHOTS_SYNC
        plain("SYNC", std::make_shared<menu2::settings::SyncDialog>());
#else
        missing("SYNC", "progress sync window");
#endif
        if (menuSettings) plain("ERASE", menuSettings->getEraseDialog());

        auto boost = menu2::BoostDialog::getInstance();
        // The window stays up while its content is replaced for each boost. Hiding and showing it
        // again between pictures would run into the fade-out described above for the info window.
        show(boost);
        for (const auto& b : config.getBoosts()) {
            execute([boost, b] { boost->init(0, nullptr, b, nullptr); });
            screenshot("BOOST_" + two(b->getId()));
        }
        hideWindow(boost);

        auto mapInfo = menu2::MapInfo::getInstance();
        show(mapInfo);
        // All levels of all locations pass through the same window. The file is named by map id
        // alone, so two levels with the same map id would share one file and the later picture
        // would remain.
        for (const auto& loc : config.getLocations())
            for (const auto& level : loc->getLevels()) {
                execute([mapInfo, locId = loc->getId(), level] { mapInfo->init(locId, level); });
                screenshot("MAP_INFO_" + two(level->getMapId()));
            }
        hideWindow(mapInfo);
    });
}

// Builds one scene for all stories and languages, adds it to the menu in a queued step, changes
// the story inside it, and takes it down at the end. The scene is held by its first and last
// steps, so it exists until finish clears the queue even though it leaves the stage earlier.
void Screenshoter::screenStories() {
    auto story = gate::Story::getInstance();
    // The story stands as the transition screen shows it: on a screen narrower or wider than
    // the design, over the start-up picture inside its frame, scaled so that its captions stay
    // inside the visible width.
    auto scene = std::make_shared<platform::Sprite>();
    std::weak_ptr<menu2::Menu2> weakMenu2 = menu2_;
    execute([weakMenu2, story, scene] {
        auto m = weakMenu2.lock();
        if (!m) return;
        auto gate = gate::Gate::getGate();
        // Without a gate, a loader or a button the height counts as 0, and the framing is computed
        // as if no button took up room.
        auto button = gate && gate->getLoader() ? gate->getLoader()->getButton() : nullptr;
        const auto framing = gate::Loader::framing(Main::SCREEN_X_OFFSET, ProgressBar::HEIGHT,
                                                   button ? button->height() : 0.f);
        // The frame goes in before the story so that it is drawn behind it; children are drawn in
        // the order they were added.
        scene->addChild(std::make_shared<gate::StoryFrame>(framing));
        story->setScale(framing.scale);
        story->setPosition(framing.x, framing.y);
        scene->addChild(story);
        m->addChild(scene);
    });
    const auto& stories = parser::ConfigParser::getInstance().getStories();
    perLanguage([&] {
        for (const auto& s : stories) {
            execute([story, id = s->getId()] { story->select(id); });
            // The scene is not put up through show, so settled() does not watch it. This fixed
            // wait gives the selected story its time before the picture.
            waitHalfSec();
            screenshot("STORY_" + two(s->getId()));
            // Ends the selected story before the next one is chosen, and before the same stories
            // start again in the next language.
            execute([story] { story->destroy(); });
        }
    });
    execute([story, scene] {
        // The story is a shared instance that lives on after this scene, so it is detached first.
        // The frame is then released while it is still among the children, because removeChildren
        // would leave nothing to find it by.
        story->removeFromParent();
        for (const auto& child : scene->children())
            if (auto frame = std::dynamic_pointer_cast<gate::StoryFrame>(child)) frame->release();
        scene->removeChildren();
        scene->removeFromParent();
    });
}

// Walks the achievements, encyclopedia and upgrades pages. Each block selects its page again for
// every language, because the previous round ended on another one.
void Screenshoter::screenMenu() {
    // Used only inside the optional blocks, so with all of them compiled out neither this nor the
    // next variable has a reader.
    [[maybe_unused]] auto& config = parser::ConfigParser::getInstance();
    [[maybe_unused]] std::weak_ptr<menu2::Menu2> weakMenu2 = menu2_;
    perLanguage([&] {
#if QV_SHOTS_ACHIEVS
        execute([weakMenu2] {
            if (auto m = weakMenu2.lock()) m->selectAchivs();
        });
        // One picture a page, labelled with the first and the last tile it shows.
        const auto count = static_cast<long long>(config.getAchieves().size());
        auto shell = weakMenu2.lock();
        // Read while the queue is built, with 6 as the fallback when the page cannot be reached.
        // The loop below needs a value above zero to end.
        const long long n = shell && shell->getAchievs() ? shell->getAchievs()->tilesPerPage() : 6;
        // Runs while the page's first tile exists, so a last, partly filled page is included. With
        // 20 tiles and 6 a page it makes four pages, labelled 0 to 5, 6 to 11, 12 to 17 and 18 to
        // 19; min keeps the last label from naming tiles that do not exist. No achievements means
        // no pictures.
        for (long long p = 0; p * n < count; ++p) {
            execute([weakMenu2, p] {
                if (auto m = weakMenu2.lock())
                    if (auto page = m->getAchievs()) page->selectPage(static_cast<int>(p));
            });
            screenshot("ACHIEV_" + two(p * n) + "_" + two(std::min((p + 1) * n, count) - 1));
        }
#else
        missing("ACHIEV_*", "achievements page");
#endif
#if QV_SHOTS_WIKI
        execute([weakMenu2] {
            if (auto m = weakMenu2.lock()) m->selectWiki();
        });
        execute([] { menu2::wiki::Wiki::getInstance()->selectTowers(); });
        for (const auto& tower : config.getRealTowerTemplates()) {
            const auto id = tower->getId();
            // These two are selected on the spells tab further down and pictured there, without a
            // level in the name.
            if (id == 8 || id == 9) continue;
            for (std::uint32_t level = 0; level < tower->getMaxLevel(); ++level) {
                execute([id, level] {
                    menu2::wiki::Wiki::getInstance()->getTowers()->selectbyIdAndLevel(id, level);
                });
                screenshot("TOWER_" + two(id) + "_DESCR_" + std::to_string(level));
            }
        }
        execute([] { menu2::wiki::Wiki::getInstance()->selectMobs(); });
        for (const auto& mob : config.getMobs()) {
            execute([id = mob->getId()] { menu2::wiki::Wiki::getInstance()->getMobs()->select(id); });
            screenshot("MOB_" + two(mob->getId()));
        }
        execute([] { menu2::wiki::Wiki::getInstance()->selectSpells(); });
        for (std::uint32_t id : {31u, 30u, 32u, 95u, 9u, 8u}) {
            execute([id] { menu2::wiki::Wiki::getInstance()->getSpells()->select(id); });
            // The list mixes two kinds of names: 30, 31 and 32 are saved as SPELL_, while 95, 9
            // and 8 are saved as TOWER_.
            screenshot((id >= 30 && id <= 32 ? "SPELL_" : "TOWER_") + two(id));
        }
        execute([] { menu2::wiki::Wiki::getInstance()->selectObjects(); });
        for (const auto& box : config.getBoxes()) {
            execute([id = box->getId()] { menu2::wiki::Wiki::getInstance()->getObjects()->select(id); });
            screenshot("OBJ_" + two(box->getId()));
        }
#else
        missing("TOWER_*, MOB_*, SPELL_*, OBJ_*", "encyclopedia");
#endif
#if QV_SHOTS_UPGRADES
        using menu2::upgrades::UpgradePanel;
        using menu2::upgrades::Upgrades;
        // Queues one picture per upgrade in the list that the config holds for this id and type,
        // and nothing when there is no such list. It captures by reference, which works because it
        // is called during building; the inner step copies its values.
        auto upgradeShots = [&](std::uint32_t id, std::uint32_t type) {
            const auto* list = config.getUpgrades(id, type);
            if (!list) return;
            for (const auto& up : *list) {
                // The caller must have queued the page and the item first: this step only fills
                // the panel.
                execute([up, id, type] { UpgradePanel::getInstance()->init(up, 0, id, type); });
                screenshot("UP_" + three(up->getId()));
            }
        };
        execute([weakMenu2] {
            if (auto m = weakMenu2.lock()) m->selectUpgrades();
        });
        execute([] { Upgrades::getInstance()->selectTowers(); });
        for (const auto& tower : config.getRealTowerTemplates()) {
            const auto id = tower->getId();
            // 8 and 9 get their upgrade pictures from the base page below, and 96 gets none.
            if (id == 8 || id == 9 || id == 96) continue;
            execute([id] {
                auto page = Upgrades::getInstance()->getTowerPage();
                page->select(id);
                if (id == 6) page->scrollToPage(1, true);
            });
            upgradeShots(id, 0);
        }
        execute([] { Upgrades::getInstance()->selectSpells(); });
        for (std::uint32_t id : {32u, 31u, 30u}) {
            execute([id] { Upgrades::getInstance()->getSpellPage()->select(id); });
            upgradeShots(id, 1);
        }
        execute([] { Upgrades::getInstance()->selectBase(); });
        for (std::uint32_t id : {95u, 9u, 8u}) {
            execute([id] { Upgrades::getInstance()->getBasePage()->select(id); });
            // The base page mixes types: 95 looks its upgrades up under type 2, while 9 and 8 use
            // type 0 like the towers of the first loop.
            upgradeShots(id, id == 95 ? 2 : 0);
        }
#else
        missing("UP_*", "upgrades page");
#endif
    });
}

namespace {

// The transition screen is still between two screens.
[[maybe_unused]] bool inTransition() {
    auto gate = gate::Gate::getGate();
    return gate && gate->getLoader() && gate->getLoader()->isBusy();
}

// The battle is built, the transition is over and the windows the battle opens at its start
// (the weapon and magic hints) are closed: the tutorial's steps are then what the screen
// shows. A story that waits for the player's tap gets it, and each window its close, as the
// player would give them.
[[maybe_unused]] bool battleIsUp() {
    // waitUntil calls this on each frame until it returns true, so the check also pushes things
    // forward: a frame may press the story's button or close a hint, and a later frame sees the
    // outcome.
    auto gate = gate::Gate::getGate();
    auto button = gate && gate->getLoader() ? gate->getLoader()->getButton() : nullptr;
    if (button && button->isOnStage() && button->visible())
        button->dispatchEventWith(platform::Event::TRIGGERED);
    auto main = Main::getInstance();
    auto battle = main ? main->getGame() : nullptr;
    // Checked after the button, because a story waiting for a tap can hold up the transition that
    // this line waits for.
    if (!battle || inTransition()) return false;
    bool open = false;
    for (const auto& child : battle->children()) {
        auto window = std::dynamic_pointer_cast<game::ui::GameWindow>(child);
        if (!window || !(std::dynamic_pointer_cast<game::ui::WeaponHintDialog>(window) ||
                         std::dynamic_pointer_cast<game::ui::MagicHintDialog>(window)))
            continue;
        // Set even when the window is told to hide in this very call. The answer turns true only
        // on a later frame, when the window has left the battle's children, so no tutorial picture
        // catches it fading out.
        open = true;
        // Closed once it has faded in; while it fades, in or out, it is left to it.
        if (!platform::TweenClock::instance().containsTweens(window)) window->hide();
    }
    return !open;
}

// All four conditions are needed: a menu object alone does not prove that it is on the stage, and
// a menu on the stage may still be behind the transition screen.
[[maybe_unused]] bool menuIsUp() {
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    return menu && main->isMenuAvailable() && menu->isOnStage() && !inTransition();
}

}  // namespace

// Plays levels 0 to 4 of the first location. For each it queues the start of the battle, a wait
// until it is up, the tutorial pictures in all languages, the end of the battle and a wait for the
// menu. One battle serves all languages, so the language changes while it is running.
void Screenshoter::screenTutorials() {
#if QV_SHOTS_TUTORIALS
    const auto& locations = parser::ConfigParser::getInstance().getLocations();
    // front() on an empty list is undefined, so without locations nothing is queued here.
    if (locations.empty()) return;
    const auto& first = locations.front();
    for (std::uint32_t i = 0; i <= 4; ++i) {
        auto level = first->getLevel(i);
        // A level number the location does not have is skipped with its pictures; no missing entry
        // is queued for it.
        if (!level) continue;
        const std::uint32_t locId = first->getId();
        execute([locId, level] {
            menu2::campaign::LevelEvent start(menu2::campaign::LevelEvent::START_GAME, locId, level);
            game::TowerDispatcher::getInstance()->dispatchEvent(start);
        });
        // The fixed waits come first, and the time limit of the condition begins only when its own
        // entry falls due.
        waitHalfSec(6);
        waitUntil("the battle of level " + std::to_string(i), battleIsUp);
        perLanguage([&] {
            using namespace game::ui::tutorial;
            // The choice is made while building, so only the pictures of level i enter the queue.
            // TUTORIAL_5 is not among these cases because it shows the menu after level 0 and is
            // queued further down.
            switch (i) {
                case 0:
                    // These steps are repeated for each language in the same battle, so every
                    // round starts from prepare and goes through the hints in the same order.
                    execute([] {
                        Tutorial0::getInstance()->prepare();
                        Tutorial0::getInstance()->showFactoryHint();
                    });
                    screenshot("TUTORIAL_0");
                    execute([] { Tutorial0::getInstance()->setFactory(); });
                    screenshot("TUTORIAL_1");
                    execute([] { Tutorial0::getInstance()->setGun(); });
                    screenshot("TUTORIAL_2");
                    execute([] { Tutorial0::getInstance()->setFreeze(); });
                    screenshot("TUTORIAL_3");
                    execute([] { Tutorial0::getInstance()->showCoinHint(384, 512); });
                    screenshot("TUTORIAL_4");
                    break;
                case 1:
                    execute([] { Tutorial1::getInstance()->showMagicHint(); });
                    screenshot("TUTORIAL_6");
                    break;
                case 2:
                    execute([] { Tutorial2::getInstance()->showFactoryHint(); });
                    screenshot("TUTORIAL_7");
                    execute([] { Tutorial2::getInstance()->showRockHint(); });
                    screenshot("TUTORIAL_8");
                    break;
                case 3:
                    execute([] { Tutorial3::getInstance()->showMineHint(); });
                    screenshot("TUTORIAL_9");
                    break;
                default:
                    execute([] { Tutorial4::getInstance()->showObjectHint(); });
                    screenshot("TUTORIAL_10");
                    execute([] { Tutorial4::getInstance()->clean(); });
                    screenshot("GAME");
                    execute([] { game::ui::Hint::getInstance(); });
                    waitHalfSec(2);
                    for (const char* key :
                         {"HINT_NOT_ENOUGH_GOLD", "HINT_NOT_ENOUGH_SILVER", "HINT_UNLOCK_TOWER"}) {
                        // The key is both the text to show and the name of the picture. Capturing
                        // the bare pointer is fine because string literals live as long as the
                        // program.
                        execute([key] { game::ui::Hint::getInstance()->setText(key); });
                        screenshot(key);
                        execute([] { game::ui::Hint::getInstance()->hide(true); });
                    }
                    execute([] { game::ui::AchievHint::getInstance()->init(0); });
                    waitHalfSec(2);
                    screenshot("GAME_ACHIEV_UNLOCKED");
                    execute([] { game::ui::AchievHint::getInstance()->hide(true); });
                    break;
            }
        });
        // The battle has to end before the next turn of the loop sends its own START_GAME, and the
        // wait for the menu keeps the two apart.
        execute([locId, level] {
            menu2::campaign::LevelEvent end(menu2::campaign::LevelEvent::END_GAME, locId, level, false);
            game::TowerDispatcher::getInstance()->dispatchEvent(end);
        });
        waitHalfSec(6);
        waitUntil("the menu after level " + std::to_string(i), menuIsUp);
        // A new menu opens on the first profile slot: the walk goes back to its own, with the
        // profile buttons out of sight, as at its start.
        execute([] {
            auto main = Main::getInstance();
            if (auto menu = main ? main->getMenu() : nullptr) {
                menu->hideProfiles();
                menu->unlock();
            }
        });
        if (i == 0) {
            // Taken before hideUpgradeTutorial runs, while the pointer is still on the menu. The
            // pointer is then hidden once, after the last language.
            perLanguage([&] { screenshot("TUTORIAL_5"); });
            // The battle has built a new menu: its shell is the one that shows the pointer.
            execute([] {
                auto main = Main::getInstance();
                auto menu = main ? main->getMenu() : nullptr;
                if (auto m = menu ? menu->getMenu2() : nullptr) m->hideUpgradeTutorial();
            });
        }
    }
#else
    missing("TUTORIAL_*, GAME, HINT_NOT_ENOUGH_*, HINT_UNLOCK_TOWER, GAME_ACHIEV_UNLOCKED",
            "tutorials and battle banners");
#endif
}

// --- running the queue -------------------------------------------------------------------

void Screenshoter::handleQueue(std::shared_ptr<platform::Stage> stage) {
    if (started_) return;
    if (!stage)
        if (auto* app = platform::Application::current()) stage = app->stagePtr();
    if (!stage) {
        platform::log::error("screenshots", "no stage to run the screenshot walk on");
        finish();
        return;
    }
    started_ = true;
    stage_ = stage;
    // Counted up front, so the log names the gaps before the first picture and onFrame can skip
    // these entries silently.
    for (const auto& e : queue_)
        if (e.kind == Entry::Kind::Missing) {
            ++report_.missing;
            platform::log::warn("screenshots", "not in this build yet: " + e.label);
        }
    // The first step runs one slot from now, not on the next frame.
    due_ = platform::TweenClock::instance().elapsed() + SLOT_SECONDS * pace_;
    // The stage holds the listener, so the listener holds this object weakly; otherwise the stage
    // would keep it alive. A frame that arrives after the object is gone does nothing.
    std::weak_ptr<Screenshoter> weak = weak_from_this();
    listener_ = stage->addEventListener(platform::Event::ENTER_FRAME, std::weak_ptr<const void>(weak),
                                        [weak](platform::Event&) {
                                            if (auto self = weak.lock()) self->onFrame();
                                        });
}

// True when there is nothing to wait for: no window shown yet, the window already destroyed, or no
// tween running on it. Only the window shown last is watched.
bool Screenshoter::settled() const {
    auto shown = lastShown_.lock();
    return !shown || !platform::TweenClock::instance().containsTweens(shown);
}

// Plays at most one entry per frame. An entry that is due but not ready leaves everything as it is
// and is tried again on the next frame; otherwise the position moves on, the entry runs, and the
// time for the next one is set.
void Screenshoter::onFrame() {
    if (finished_) return;
    // Entries that do nothing on screen are passed over at once.
    while (next_ < queue_.size() && queue_[next_].kind == Entry::Kind::Missing) ++next_;
    if (next_ >= queue_.size()) {
        finish();
        return;
    }
    const double now = platform::TweenClock::instance().elapsed();
    // The small margin allows for rounding in the summed times, which could otherwise put a step
    // off by one more frame.
    if (now + 1e-9 < due_) return;
    // A reference into queue_, so a step must not add to the queue or clear it while it runs.
    Entry& entry = queue_[next_];
    // A negative value means that no entry is being waited for. The time is taken when the entry
    // is first found due, so earlier steps do not use up its timeout.
    if (waitingSince_ < 0) waitingSince_ = now;
    const double waited = now - waitingSince_;
    if (entry.kind == Entry::Kind::Until) {
        // An entry without a condition counts as not fulfilled and runs into its timeout. After a
        // timeout the walk continues, so the following pictures are still taken, of whatever is on
        // the screen.
        if (!(entry.until && entry.until())) {
            if (waited < entry.timeout) return;
            ++report_.timedOut;
            platform::log::error("screenshots", "gave up waiting for " + entry.label + " after " +
                                                    std::to_string(static_cast<int>(waited)) +
                                                    " s; the walk goes on without it");
        }
    } else if (entry.kind == Entry::Kind::Shot && !settled()) {
        // Reached only by a shot whose window still has tweens. A fade that does not end costs at
        // most this limit; then the picture is taken anyway and counted in the normal way.
        if (waited < SETTLE_TIMEOUT_SECONDS) return;
        platform::log::warn("screenshots", entry.label + ": the window shown last is still fading after " +
                                               std::to_string(static_cast<int>(waited)) +
                                               " s; the picture is taken as it stands");
    }
    waitingSince_ = -1;
    runTimes_.push_back(now);
    ++next_;
    // The time to the next step. Take a gap of 0.4 and a step due at 10.0: run at 10.1, the next
    // is due at 10.4, on the old timetable; run at 11.0 after a long wait, it is due at 11.2, half
    // a gap from now, so late steps do not all fire on successive frames.
    double gap = SLOT_SECONDS * pace_;
    switch (entry.kind) {
        case Entry::Kind::Call:
            if (entry.call) entry.call();
            break;
        case Entry::Kind::Wait:
            // The wait itself does nothing; it only moves the due time of the following entry.
            gap += WAIT_SECONDS * pace_;
            break;
        case Entry::Kind::Shot:
            makeScreenshot(entry.label);
            break;
        case Entry::Kind::Missing:
        case Entry::Kind::Until:
            break;
    }
    // On time, the timetable stays the fixed one; behind it, the next step keeps its gap.
    due_ = std::max(due_ + gap, now + gap * 0.5);
}

// Ends the walk exactly once, whether the queue has run out or no stage was found.
void Screenshoter::finish() {
    if (finished_) return;
    finished_ = true;
    // Also drops the functions stored in the entries, and with them the windows they kept alive.
    // This is possible here because finish is not called from inside a queued step.
    queue_.clear();
    platform::log::info("screenshots", std::to_string(report_.written) + " pictures written, " +
                                           std::to_string(report_.failed) + " failed, " +
                                           std::to_string(report_.missing) +
                                           " steps of screens not built yet, " +
                                           std::to_string(report_.timedOut) + " screens that never came");
    // When the walk never started, stage_ is empty and there is no listener to remove.
    if (auto stage = stage_.lock()) stage->removeEventListener(platform::Event::ENTER_FRAME, listener_);
    // Comes last, when the queue is empty and the listener is gone, so the receiver sees the final
    // counts.
    if (onFinished_) onFinished_(report_);
}

// Draws the stage, reads the pixels back and puts the file in place; true means that the finished
// file exists under its final name. A failure is counted and logged, and onFrame ignores the
// result, so one lost picture does not stop the walk.
bool Screenshoter::makeScreenshot(const std::string& name) {
    const std::filesystem::path file = pathFor(documents_, name, Constants::LANG);
    // Returns false so that each exit can record its reason and leave in one statement.
    auto fail = [&](const std::string& why) {
        ++report_.failed;
        report_.failedFiles.push_back(file.string());
        platform::log::error("screenshots", "cannot save " + file.string() + ": " + why);
        return false;
    };
    std::shared_ptr<platform::Stage> stage = stage_.lock();
    if (!stage)
        if (auto* app = platform::Application::current()) stage = app->stagePtr();
    auto* renderer = platform::Renderer::current();
    if (!stage || !renderer) return fail("no screen to take the picture of");
    // The whole stage drawn once into the back buffer and read back at its pixel size.
    SDL_Texture* previous = renderer->setTarget(nullptr);
    renderer->clear(stage->color());
    renderer->renderTree(*stage);
    // Drawing calls may still be batched, so they are pushed out before the pixels are read.
    renderer->flush();
    // Read before present, because the content of the back buffer can no longer be relied on once
    // it has been presented.
    platform::Bitmap picture = renderer->readPixels();
    renderer->present();
    // The earlier target is restored before the first check that can return, so a failed read does
    // not leave the renderer drawing to the wrong place.
    renderer->setTarget(previous);
    if (picture.isEmpty()) return fail("the frame could not be read back");
    auto& rgba = picture.rgba();
    // Sets the alpha byte of each four-byte pixel, at positions 3, 7, 11 and so on, to fully
    // opaque. JPEG has no alpha, so leftover transparency in the frame must not count.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0xFF;

    std::error_code ec;
    // A folder that already exists is not an error here, so this can run for every picture.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    // Written next to its place and renamed over it, so a failed save never leaves half a file.
    std::filesystem::path partial = file;
    // MENU_en.jpg is first written as MENU_en.jpg.partial in the same folder, which keeps the
    // rename within one file system.
    partial += ".partial";
    std::string error;
    if (!picture.saveJpeg(partial.string(), JPEG_QUALITY, &error)) {
        std::filesystem::remove(partial, ec);
        return fail(error.empty() ? "the picture could not be encoded" : error);
    }
    // The encoder does not see every failed write (a full disk leaves an empty or cut file):
    // only a file that reads back whole is put in place.
    const platform::Bitmap written = platform::Bitmap::load(partial.string());
    // Compares the dimensions, not the pixels, since JPEG does not keep pixel values exactly.
    if (written.width() != picture.width() || written.height() != picture.height()) {
        std::filesystem::remove(partial, ec);
        return fail("the file did not read back whole (is the disk full?)");
    }
    // Replaces a picture of the same name from an earlier walk, which stays untouched until this
    // point.
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return fail("cannot put the picture in place");
    }
    ++report_.written;
    report_.writtenFiles.push_back(file.string());
    return true;
}

}  // namespace td
