/*
 * Loads pictures, sounds, texts and the config, and hands them out by name. Manifest functions
 * list the files for a stage, load functions queue them on the shared asset manager, and getters
 * read from it once the queue is done. Screen files go into named groups that the dispose
 * functions remove; common files and map pictures stay in the root manager. loadPreloaderAssets()
 * fetches the language files and loadTexts() then turns them into the table getText() reads, so
 * they must run in that order. The state is static, and clearAll() resets it except for the asset
 * folder.
 */
#include "td/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <pugixml.hpp>
#include <set>

#include "Constants.h"
#include "EmbeddedIntro.h"
#include "StartupBase.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/log/Log.h"
#include "td/Fonts.h"
#include "td/LangManager.h"
#include "td/Languages.h"
#include "td/PictureNames.h"
#include "td/ResourseBundle.h"
#include "td/SoundIds.h"
#include "td/game/mobs/MobUtils.h"
#include "td/menu2/campaign/LocationUtils.h"
#include "td/parser/EmbeddedConfig.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/sound/MultiSoundInfo.h"
#include "td/sound/SoundInfo.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td {

using game::mobs::MobUtils;
using menu2::campaign::LocationUtils;
using sound::MultiSoundInfo;
using sound::SoundInfo;
using sound::SoundManager;
using utils::TextUtils;

// These members repeat picture names under Resources, so that callers need not include
// PictureNames. They hold views and not copies of the characters. A new picture name needs its
// line here as well as its declaration in the class.
const std::string_view Resources::buttonspointer = PictureNames::pointer;
const std::string_view Resources::silverBig = PictureNames::silverBig;
const std::string_view Resources::silverSmall = PictureNames::silverSmall;
const std::string_view Resources::goldBig = PictureNames::goldBig;
const std::string_view Resources::goldSmall = PictureNames::goldSmall;
const std::string_view Resources::rubyBig = PictureNames::rubyBig;
const std::string_view Resources::level = PictureNames::level;
const std::string_view Resources::levelBorder = PictureNames::levelBorder;
const std::string_view Resources::passedLevel = PictureNames::passedLevel;
const std::string_view Resources::tick = PictureNames::tick;
const std::string_view Resources::lockBig = PictureNames::lockBig;
const std::string_view Resources::window = PictureNames::window;
const std::string_view Resources::windowBack = PictureNames::windowBack;
const std::string_view Resources::topBar = PictureNames::topBar;
const std::string_view Resources::wikiBig = PictureNames::wikiBig;
const std::string_view Resources::wikiBigOn = PictureNames::wikiBigOn;
const std::string_view Resources::wikiSmall = PictureNames::wikiSmall;
const std::string_view Resources::wikiSmallOn = PictureNames::wikiSmallOn;
const std::string_view Resources::buttonGreen = PictureNames::buttonGreen;
const std::string_view Resources::buttonOrange = PictureNames::buttonOrange;
const std::string_view Resources::buttonRed = PictureNames::buttonRed;
const std::string_view Resources::titleBack = PictureNames::titleBack;
const std::string_view Resources::line = PictureNames::line;
const std::string_view Resources::cornerLine = PictureNames::cornerLine;
const std::string_view Resources::cornerLine2 = PictureNames::cornerLine2;
const std::string_view Resources::factory = PictureNames::factory;
const std::string_view Resources::factoryBW = PictureNames::factoryBW;
const std::string_view Resources::freeze = PictureNames::freeze;
const std::string_view Resources::freezeBW = PictureNames::freezeBW;
const std::string_view Resources::gun = PictureNames::gun;
const std::string_view Resources::gunBW = PictureNames::gunBW;
const std::string_view Resources::gun2 = PictureNames::gun2;
const std::string_view Resources::gun2BW = PictureNames::gun2BW;
const std::string_view Resources::rocket = PictureNames::rocket;
const std::string_view Resources::rocketBW = PictureNames::rocketBW;
const std::string_view Resources::magic = PictureNames::magic;
const std::string_view Resources::magicBW = PictureNames::magicBW;
const std::string_view Resources::magic2 = PictureNames::magic2;
const std::string_view Resources::magic2BW = PictureNames::magic2BW;
const std::string_view Resources::magic3 = PictureNames::magic3;
const std::string_view Resources::magic3BW = PictureNames::magic3BW;
const std::string_view Resources::supply = PictureNames::supply;
const std::string_view Resources::supplyBW = PictureNames::supplyBW;
const std::string_view Resources::supplyS = PictureNames::supplyS;
const std::string_view Resources::supplyR = PictureNames::supplyR;
const std::string_view Resources::pauseButton = PictureNames::pauseButton;
const std::string_view Resources::playButton = PictureNames::playButton;
const std::string_view Resources::speedUpButton = PictureNames::speedUpButton;
const std::string_view Resources::speedUpRedButton = PictureNames::speedUpRedButton;
const std::string_view Resources::updates = PictureNames::updates;
const std::string_view Resources::info = PictureNames::info;
const std::string_view Resources::achivments = PictureNames::achivments;
const std::string_view Resources::map = PictureNames::map;
const std::string_view Resources::settings = PictureNames::settings;
const std::string_view Resources::m01 = PictureNames::m01;
const std::string_view Resources::m02 = PictureNames::m02;
const std::string_view Resources::m03 = PictureNames::m03;
const std::string_view Resources::m04 = PictureNames::m04;
const std::string_view Resources::m05 = PictureNames::m05;
const std::string_view Resources::m06 = PictureNames::m06;
const std::string_view Resources::m07 = PictureNames::m07;
const std::string_view Resources::m08 = PictureNames::m08;
const std::string_view Resources::m09 = PictureNames::m09;
const std::string_view Resources::m10 = PictureNames::m10;
const std::string_view Resources::m11 = PictureNames::m11;
const std::string_view Resources::m12 = PictureNames::m12;
const std::string_view Resources::m13 = PictureNames::m13;
const std::string_view Resources::s01 = PictureNames::s01;
const std::string_view Resources::s02 = PictureNames::s02;
const std::string_view Resources::s03 = PictureNames::s03;
const std::string_view Resources::s04 = PictureNames::s04;
const std::string_view Resources::s05 = PictureNames::s05;
const std::string_view Resources::s06 = PictureNames::s06;
const std::string_view Resources::s07 = PictureNames::s07;
const std::string_view Resources::s08 = PictureNames::s08;
const std::string_view Resources::s09 = PictureNames::s09;
const std::string_view Resources::s10 = PictureNames::s10;
const std::string_view Resources::mobButtonOn = PictureNames::mobButtonOn;
const std::string_view Resources::mobButton = PictureNames::mobButton;
const std::string_view Resources::iconArmorSpirit = PictureNames::iconArmorSpirit;
const std::string_view Resources::iconArmorRobot = PictureNames::iconArmorRobot;
const std::string_view Resources::iconAttack = PictureNames::iconAttack;
const std::string_view Resources::iconAttackEnergy = PictureNames::iconAttackEnergy;
const std::string_view Resources::iconAuraArmor = PictureNames::iconAuraArmor;
const std::string_view Resources::iconAuraDamage = PictureNames::iconAuraDamage;
const std::string_view Resources::iconAuraRange = PictureNames::iconAuraRange;
const std::string_view Resources::iconAuraRate = PictureNames::iconAuraRate;
const std::string_view Resources::iconAuraSpeed = PictureNames::iconAuraSpeed;
const std::string_view Resources::iconCritChance = PictureNames::iconCritChance;
const std::string_view Resources::iconCritMultiplier = PictureNames::iconCritMultiplier;
const std::string_view Resources::iconEnemyRegeneration = PictureNames::iconEnemyRegeneration;
const std::string_view Resources::iconExtraRateChance = PictureNames::iconExtraRateChance;
const std::string_view Resources::iconExtraRateTime = PictureNames::iconExtraRateTime;
const std::string_view Resources::iconFreezeShotCount = PictureNames::iconFreezeShotCount;
const std::string_view Resources::iconFreezeTime = PictureNames::iconFreezeTime;
const std::string_view Resources::iconGold = PictureNames::iconGold;
const std::string_view Resources::iconHP = PictureNames::iconHP;
const std::string_view Resources::iconLevel = PictureNames::iconLevel;
const std::string_view Resources::iconMine = PictureNames::iconMine;
const std::string_view Resources::iconRange = PictureNames::iconRange;
const std::string_view Resources::iconRate = PictureNames::iconRate;
const std::string_view Resources::iconRayTime = PictureNames::iconRayTime;
const std::string_view Resources::iconRegeneration = PictureNames::iconRegeneration;
const std::string_view Resources::iconRuby = PictureNames::iconRuby;
const std::string_view Resources::iconSilver = PictureNames::iconSilver;
const std::string_view Resources::iconSpeed = PictureNames::iconSpeed;
const std::string_view Resources::iconSplash = PictureNames::iconSplash;
const std::string_view Resources::iconStar = PictureNames::iconStar;
const std::string_view Resources::iconUndressingChance = PictureNames::iconUndressingChance;
const std::string_view Resources::iconUndressingTime = PictureNames::iconUndressingTime;
const std::string_view Resources::iconBack = PictureNames::iconBack;
const std::string_view Resources::iconBackOn = PictureNames::iconBackOn;
const std::string_view Resources::hint = PictureNames::hint;
const std::string_view Resources::greenCell = PictureNames::greenCell;
const std::string_view Resources::redCell = PictureNames::redCell;
const std::string_view Resources::starBig = PictureNames::starBig;
const std::string_view Resources::starBigOff = PictureNames::starBigOff;
const std::string_view Resources::starSmall = PictureNames::starSmall;
const std::string_view Resources::starOff = PictureNames::starOff;
const std::string_view Resources::buy = PictureNames::buy;
const std::string_view Resources::reset = PictureNames::reset;
const std::string_view Resources::undo = PictureNames::undo;
const std::string_view Resources::upgradeBigBorder = PictureNames::upgradeBigBorder;
const std::string_view Resources::upgradeMediumBorder = PictureNames::upgradeMediumBorder;
const std::string_view Resources::upgradeMediumBorderOn = PictureNames::upgradeMediumBorderOn;
const std::string_view Resources::upgradeSmallBorder = PictureNames::upgradeSmallBorder;
const std::string_view Resources::upgradeSmallBorderOn = PictureNames::upgradeSmallBorderOn;
const std::string_view Resources::upgradePrice = PictureNames::upgradePrice;
const std::string_view Resources::upgradePriceOn = PictureNames::upgradePriceOn;
const std::string_view Resources::deathRay = PictureNames::deathRay;
const std::string_view Resources::deathRayBW = PictureNames::deathRayBW;
const std::string_view Resources::mine = PictureNames::mine;
const std::string_view Resources::mineBW = PictureNames::mineBW;
const std::string_view Resources::rock = PictureNames::rock;
const std::string_view Resources::rockBW = PictureNames::rockBW;
const std::string_view Resources::magicButton1 = PictureNames::magicButton1;
const std::string_view Resources::magicButton1On = PictureNames::magicButton1On;
const std::string_view Resources::magicButton2 = PictureNames::magicButton2;
const std::string_view Resources::magicButton2On = PictureNames::magicButton2On;
const std::string_view Resources::towerButton = PictureNames::towerButton;
const std::string_view Resources::towerButtonOn = PictureNames::towerButtonOn;
const std::string_view Resources::sellButton = PictureNames::sellButton;
const std::string_view Resources::sellConfirmButton = PictureNames::sellConfirmButton;
const std::string_view Resources::infoButton = PictureNames::infoButton;
const std::string_view Resources::upgradeButton = PictureNames::upgradeButton;
const std::string_view Resources::upgradeButtonBW = PictureNames::upgradeButtonBW;
const std::string_view Resources::buttonBorder = PictureNames::buttonBorder;
const std::string_view Resources::buttonBorderOn = PictureNames::buttonBorderOn;
const std::string_view Resources::buttonPlate = PictureNames::buttonPlate;
const std::string_view Resources::buttonPlateOn = PictureNames::buttonPlateOn;
const std::string_view Resources::buttonPlateLeft = PictureNames::buttonPlateLeft;
const std::string_view Resources::buttonPlateLeftOn = PictureNames::buttonPlateLeftOn;
const std::string_view Resources::buttonPlateCenter = PictureNames::buttonPlateCenter;
const std::string_view Resources::buttonPlateCenterOn = PictureNames::buttonPlateCenterOn;
const std::string_view Resources::tabBack = PictureNames::tabBack;
// For the energy pictures the two sides differ: PictureNames puts "energy_" before the name and
// Resources leaves it out.
const std::string_view Resources::bottle = PictureNames::energy_bottle;
const std::string_view Resources::bottleBroken = PictureNames::energy_bottleBroken;
const std::string_view Resources::infiniteEnergy = PictureNames::energy_infiniteEnergy;
const std::string_view Resources::energyButton = PictureNames::energy_energyButton;

// The manager is created during static initialization. The order of that between source files is
// not fixed, so a static object elsewhere must not use it in its constructor. clearAll() puts a
// new manager here, so code that keeps a copy of the pointer goes on using the old one.
std::shared_ptr<platform::AssetManager> Resources::assets = platform::AssetManager::create();
platform::Bitmap Resources::intro;
std::shared_ptr<pugi::xml_document> Resources::introxml;

namespace {

// The string is a function-local static, so it is built at the first call and can be used even
// while other static objects are being set up.
std::string& rootFolder() {
    static std::string folder = QV_ASSET_DIR;
    return folder;
}

// Empty until setStoryBuilder() is called and again after clearAll(), so it must be tested before
// it is called.
std::function<void(const std::shared_ptr<td::parser::StoryTemplate>&)>& storyBuilder() {
    static std::function<void(const std::shared_ptr<td::parser::StoryTemplate>&)> builder;
    return builder;
}

std::set<std::string>& reportedLookups() {
    static std::set<std::string> reported;
    return reported;
}

// insert() returns true in its second part just for a text not yet in the set. A getter that asks
// for the same absent picture in every frame thus logs one warning. The full message is the key,
// so two names absent from the same atlas are reported separately. clearAll() empties the set,
// after which a message can appear again.
void reportOnce(const std::string& what) {
    if (reportedLookups().insert(what).second) platform::log::warn("resources", what);
}

// Changes the letters a to z alone and does not depend on the locale. The bytes of multi-byte
// UTF-8 characters lie above that range and pass through untouched. "win_title" becomes
// "WIN_TITLE".
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The result is relative, such as "music/menu.mp3" for "menu"; resolvePath() puts the asset folder
// before it when the file is queued.
std::string musicPath(std::string_view id) {
    return "music/" + std::string(id) + ".mp3";
}
std::string soundPath(std::string_view id) {
    return "sound/" + std::string(id) + ".mp3";
}

// The false marks a sound effect, where music() passes true. The number of copies is handed on to
// SoundInfo and is 1 unless the caller gives another.
std::shared_ptr<SoundInfo> effect(std::string_view id, std::uint32_t copies = 1) {
    return std::make_shared<SoundInfo>(std::string(id), false, copies);
}

// 1 gives "1 line", while 0 and 2 give "0 lines" and "2 lines". It just adds an "s", so it suits
// words with a regular plural.
std::string counted(std::size_t n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Reports language files that are empty, damaged or short of texts, as a missing one is
// reported; one that holds nothing usable is dropped, so its languages read English.
void checkLanguageFiles(std::map<std::string_view, std::shared_ptr<ResourseBundle>>& byFile) {
    // The keys most language files share are the ones every file should hold; a key of one
    // file alone (garbage, a stray line) says nothing about the others.
    std::map<std::string, std::size_t> holders;
    // The pointers in byFile must be set on entry, since they are used here without a test. The
    // counting is finished before any bundle is dropped below, so a dropped file still counts in
    // the comparison.
    for (const auto& [file, bundle] : byFile)
        for (const auto& key : bundle->keys()) ++holders[key];
    std::vector<std::string> shared;
    // A key is shared when more than half of the files hold it: with 5 files it takes 3 (6 > 5),
    // and with 4 files also 3, since 2 gives 4 > 4. With a single file all its own keys are
    // shared, so it can lack none. The map is sorted, so the shared keys come out in sorted order
    // too.
    for (const auto& [key, count] : holders)
        if (count * 2 > byFile.size()) shared.push_back(key);

    for (auto& [file, bundle] : byFile) {
        // This path is for the messages alone. It is put together just as getPre() does it, so the
        // log names the file that was queued.
        const std::string path = Resources::resolvePath("strings/" + std::string(Languages::FILE_PREFIX) +
                                                        std::string(file) + ".txt");
        // The English file has nothing to stand in for it. If it is dropped, its texts show as
        // keys, so the note is left out.
        const std::string insteadNote = file == "en" ? "" : "; the English texts stand in";
        auto report = [&](const std::string& why) { platform::log::warn("assets", path + ": " + why); };
        // Dropping means a null pointer under a file name that stays in the map; loadTexts() skips
        // such entries. The loop must go on to the next file at once, because the checks below use
        // the bundle.
        if (bundle->size() == 0) {
            report("holds no texts" + insteadNote);
            bundle.reset();
            continue;
        }
        std::size_t missing = 0;
        std::string firstMissing;
        for (const auto& key : shared)
            if (!bundle->getString(key)) {
                // The count is tested before it is raised, so the name is kept for the first gap
                // alone. As the keys are sorted, that is the first in key order and not in the
                // order of the file.
                if (missing++ == 0) firstMissing = key;
            }
        // The test for an empty list is needed: with no shared keys, 0 missing of 0 would count as
        // "all missing" and drop a file that may be sound. Two files without a common key are such
        // a case.
        if (!shared.empty() && missing == shared.size()) {
            report("holds none of the texts of the other language files" + insteadNote);
            bundle.reset();
            continue;
        }
        // Damage is reported, but the bundle stays in use with the texts that could be read. Both
        // kinds go into one message, such as: is damaged: 1 line without "=" and 2 byte sequences
        // not in UTF-8.
        std::string damage;
        if (bundle->linesWithoutKey() > 0)
            damage = counted(bundle->linesWithoutKey(), "line") + " without \"=\"";
        if (bundle->badSequences() > 0)
            damage += (damage.empty() ? "" : " and ") + counted(bundle->badSequences(), "byte sequence") +
                      " not in UTF-8";
        if (!damage.empty()) report("is damaged: " + damage);
        // A file with gaps is kept. Its missing texts do not fall back to English, because
        // lookUp() searches one bundle and then returns the key.
        if (missing > 0)
            report("lacks " + std::to_string(missing) + " of the " + std::to_string(shared.size()) +
                   " texts the other language files hold (the first missing: \"" + firstMissing +
                   "\"); their keys show in their place");
    }
}

// Music gets one copy. The caller decides on looping: the end theme is played once, the others
// registered here loop.
std::shared_ptr<SoundInfo> music(std::string_view id, bool loop) {
    return std::make_shared<SoundInfo>(std::string(id), true, 1, loop);
}

// A sound id written out here: one the sound list lacks does not build.
using Id = SoundIds::Name;

}  // namespace

// --- the asset tree --------------------------------------------------------------------------

void Resources::setAssetRoot(std::string folder) {
    // The new folder counts for later calls of resolvePath(). Files already queued were given
    // their full path at that time and keep it, so set the folder before loading starts.
    rootFolder() = std::move(folder);
    // The enrolled function puts the built-in folder back; clearAll() does not do so. The plus
    // sign turns the lambda, which captures nothing, into a plain function pointer.
    utils::Singletons::enrol(+[] { rootFolder() = QV_ASSET_DIR; });
}

// The reference is to the live string, so its content changes with the next setAssetRoot(). Copy
// it to keep the old value.
const std::string& Resources::assetRoot() {
    return rootFolder();
}

// With the folder "/game", "sound/click.mp3" becomes "/game/sound/click.mp3". The path is joined
// without a test, so it must be relative, and the file need not exist. File loads in this class
// get their paths here, which is why clearAll() is enrolled at this point.
std::string Resources::resolvePath(std::string_view path) {
    utils::Singletons::enrol(&Resources::clearAll);
    return rootFolder() + "/" + std::string(path);
}

// Purges the old manager before a new one takes its place, so that what others still hold of the
// old one is emptied too. The call to bundles() enrols this function again while it runs, so
// enrol() has to cope with a call from inside an enrolled function.
void Resources::clearAll() {
    if (assets) assets->purge();
    assets = platform::AssetManager::create();
    intro = platform::Bitmap();
    introxml.reset();
    bundles().clear();
    storyBuilder() = nullptr;
    reportedLookups().clear();
}

// The table goes from language code to bundle, and several codes may point to the same one.
// std::less<> lets find() take a string_view without building a string first. It stays empty until
// loadTexts() has run, and till then lookups return the keys.
std::map<std::string, std::shared_ptr<ResourseBundle>, std::less<>>& Resources::bundles() {
    static std::map<std::string, std::shared_ptr<ResourseBundle>, std::less<>> table;
    utils::Singletons::enrol(&Resources::clearAll);
    return table;
}

// The group starts out on its own and is not part of the shared manager until loadScreenGroup()
// adds it. The scale of 2 for HD matches what the root manager is given, so pictures from both
// have the same size in the layout.
std::shared_ptr<platform::AssetManager> Resources::newGroup(bool hd) {
    auto group = platform::AssetManager::create(hd ? 2.0f : 1.0f);
    group->setVerbose(false);
    return group;
}

// --- manifests -------------------------------------------------------------------------------

const std::vector<std::pair<std::string_view, std::string_view>>& Resources::languageFiles() {
    // The lambda runs once, at the first call, and the result is kept for the rest of the run. The
    // entries are views, so the characters behind the language list must stay in place.
    static const std::vector<std::pair<std::string_view, std::string_view>> table = [] {
        std::vector<std::pair<std::string_view, std::string_view>> out;
        // A language without a file gets no entry here and so no bundle; its texts are then taken
        // from the English one.
        for (const auto& language : Languages::all())
            if (!language.file.empty()) out.emplace_back(language.code, language.file);
        return out;
    }();
    return table;
}

// The flag has no name because the language files are the same for both resolutions. The order of
// the language list is kept.
std::vector<std::string> Resources::getPre(bool) {
    // Each file once, though two codes may share one.
    std::vector<std::string> out;
    for (const auto& language : Languages::all()) {
        if (language.file.empty()) continue;
        std::string path =
            "strings/" + std::string(Languages::FILE_PREFIX) + std::string(language.file) + ".txt";
        // Without this search, a file named by two language codes would be queued twice.
        // loadTexts() gives both codes their bundle again.
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
    }
    return out;
}

// The ATF picture lies in the folder of the given system, while its layout comes from the common
// folder. Plain PNG pictures are common as well.
std::vector<std::string> Resources::getCommonAssets(std::string_view os, bool hd) {
    const std::string r = res(hd), o(os);
    return {r + "/common/commonUi.png", r + "/common/commonUi.xml", r + "/" + o + "/commonUi2.atf",
            r + "/common/commonUi2.xml"};
}

// The sounds listed here are the ones getMenuSounds() registers. A sound added to one list has to
// be added to the other.
std::vector<std::string> Resources::getMenuAssets(std::string_view os, bool hd) {
    const std::string r = res(hd), o(os);
    return {r + "/" + o + "/map.atf", r + "/common/map.xml", soundPath(SoundIds::click),
            soundPath(SoundIds::noclick), musicPath(SoundIds::campaign)};
}

// Map 3 gives "map03a.jpg" and "map03a.xml". loadGame() builds the same "map03a" to see whether
// the atlas is already loaded, so the naming must be changed in both places.
std::vector<std::string> Resources::getMapAssets(bool hd, std::uint32_t mapId) {
    const std::string base = res(hd) + "/common/map" + TextUtils::leadingZero(mapId) + "a";
    return {base + ".jpg", base + ".xml"};
}

// The list grows in steps: first what a level needs in any case, then the files of the towers its
// mode allows, then those of its enemies. The paths are relative. getGameSounds() registers the
// sounds without looking at the level, so a sound added here needs an entry there too.
std::vector<std::string> Resources::getLevelAssets(std::string_view os, bool hd, std::uint32_t locId,
                                                   const td::parser::LevelTemplate& level) {
    const std::string r = res(hd), o(os);
    std::vector<std::string> out;
    // The map and location together decide the two themes, one for action and one for idle.
    const std::uint32_t mapId = level.getMapId();
    out.push_back(musicPath(LocationUtils::getAction(locId, mapId)));
    out.push_back(musicPath(LocationUtils::getIdle(locId, mapId)));
    out.push_back(musicPath(SoundIds::endAction));
    for (Id id : std::initializer_list<Id>{
             "click",       "noclick",   "achiev",      "t97s",       "t98s",        "building",
             "upgrade",     "mineSet",   "exp",         "animalDied", "towerOpen",   "towerClose",
             "towerSell",   "factCoin",  "factCollect", "rubyDrop",   "rubyCollect", "goldDrop",
             "goldCollect", "ray",       "win",         "fail",       "speedUp",     "speedDown",
             "gateHit",     "gateCrash", "rockHit",     "rockCrash",  "wave"})
        out.push_back(soundPath(id.value));
    for (const std::string& path : {r + "/common/gameUi.png", r + "/common/gameUi.xml",
                                    r + "/" + o + "/pack1.atf", r + "/common/pack1.xml"})
        out.push_back(path);

    auto mode = level.getMode();
    // A level without a mode ends here with the files common to all levels. The helpers below use
    // the mode without a test.
    if (!mode) return out;
    auto sounds = [&](std::initializer_list<Id> ids) {
        for (Id id : ids) out.push_back(soundPath(id.value));
    };
    auto atlas = [&](const std::string& picture, const std::string& layout) {
        out.push_back(picture);
        out.push_back(layout);
    };
    // The usual pair for a packed atlas: the picture from the system's folder and the layout from
    // the common one.
    auto packed = [&](const std::string& name) {
        atlas(r + "/" + o + "/" + name + ".atf", r + "/common/" + name + ".xml");
    };
    auto has = [&](std::uint32_t kind) { return mode->hasMob(kind); };

    // Towers.
    if (mode->hasTower(0) || mode->hasTower(1)) {
        // Towers 0 and 1 draw from the same atlas, so it is listed once if either is allowed.
        // Their sounds are listed separately below.
        atlas(r + "/common/towers.png", r + "/common/towers.xml");
        if (mode->hasTower(1)) sounds({"t01s", "t06s", "t07s"});
        if (mode->hasTower(0)) sounds({"t00s", "t04s", "t05s", "t05h"});
    }
    // The drone towers draw from the second tower atlas and fire with the gun's sound, whatever
    // else the mode allows.
    const bool drones = mode->hasTower(10) || mode->hasTower(11) || mode->hasTower(12);
    // One condition for both users of this atlas keeps it from being listed twice when tower 2 and
    // a drone tower are allowed together.
    if (mode->hasTower(2) || drones) atlas(r + "/common/towers2.png", r + "/common/towers2.xml");
    if (mode->hasTower(2)) sounds({"t02s"});
    // If tower 0 is allowed, its sounds already include "t00s". Without it, the drones bring in
    // just this one and not the other three.
    if (drones && !mode->hasTower(0)) sounds({"t00s"});
    // Tower 3 adds a sound but no atlas at this point.
    if (mode->hasTower(3)) sounds({"towerAura"});

    // Enemies: each atlas of the kinds present once, then the sounds of those of its kinds that
    // are present (kinds may share sounds).
    std::vector<std::string_view> enemyAtlases;
    // The atlases are kept in the order of the kinds table. Present kinds with atlases A, A and B
    // give A and B, so two kinds sharing an atlas do not load it twice.
    for (const auto& kind : MobUtils::kinds())
        if (has(kind.id) &&
            std::find(enemyAtlases.begin(), enemyAtlases.end(), kind.atlas) == enemyAtlases.end())
            enemyAtlases.push_back(kind.atlas);
    for (std::string_view name : enemyAtlases) {
        const std::string n(name);
        // This atlas has folders of its own for both halves: the picture in "addon_" plus the
        // system name and the layout in "addon_common".
        if (name == MECH4)
            atlas(r + "/addon_" + o + "/" + n + ".atf", r + "/addon_common/" + n + ".xml");
        else
            packed(n);
        for (const auto& kind : MobUtils::kinds()) {
            if (kind.atlas != name || !has(kind.id)) continue;
            for (std::string_view id : kind.sounds) {
                // An empty entry in a kind's sound list means no sound. Without the test it would
                // become the path "sound/.mp3".
                if (id.empty()) continue;
                std::string path = soundPath(id);
                // The search covers the whole list and not just the enemies' part, so a sound
                // named above for all levels is not added again.
                if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
            }
        }
    }
    return out;
}

// loadPreSounds() queues the matching file by the written-out id "menu", so the two must name the
// same sound.
std::vector<std::shared_ptr<SoundInfo>> Resources::getPreSounds() {
    return {music(SoundIds::menu, true)};
}

// Registered by prepareMenuSounds(); the files come with getMenuAssets().
std::vector<std::shared_ptr<SoundInfo>> Resources::getMenuSounds() {
    return {music(SoundIds::campaign, true), effect(SoundIds::noclick), effect(SoundIds::click)};
}

// Builds the list for a battle without regard to the level: all location themes, all tower sounds
// and the sounds of all enemy kinds. The numbers given to each() are the copies handed to
// SoundInfo for every id in the braces.
std::vector<std::shared_ptr<SoundInfo>> Resources::getGameSounds() {
    std::vector<std::shared_ptr<SoundInfo>> out;
    auto each = [&](std::initializer_list<Id> ids, std::uint32_t copies) {
        for (Id id : ids) out.push_back(effect(id.value, copies));
    };
    for (Id id : std::initializer_list<Id>{"greenAction", "greenIdle", "iceAction", "iceIdle", "desertAction",
                                           "desertIdle"})
        out.push_back(music(id.value, true));
    // The end theme does not loop, unlike the six location themes before it.
    out.push_back(music(SoundIds::endAction, false));
    each({"noclick", "click", "achiev"}, 1);
    // The enemies' sounds by kind id, each once though kinds may share them: the death cries, the
    // single death sounds, then the attacks and break-downs.
    std::vector<std::string_view> registered;
    // This both tests and records: the first call for an id returns true and stores it, later
    // calls return false. In the conditions below it must stand last, so that an id is not
    // recorded by a kind that then fails another test. Otherwise a later kind with the same sound
    // would be turned away and the sound never registered.
    auto once = [&](std::string_view id) {
        if (std::find(registered.begin(), registered.end(), id) != registered.end()) return false;
        registered.push_back(id);
        return true;
    };
    // A sound counts for a kind when it is named and also appears in the kind's own sound list.
    // That list is what getLevelAssets() loads from, so a sound missing there would be registered
    // without a file queued for that kind.
    auto owns = [](const MobUtils::Kind& kind, std::string_view id) {
        return !id.empty() && std::find(kind.sounds.begin(), kind.sounds.end(), id) != kind.sounds.end();
    };
    // The table is not copied: the pointers refer to the kinds themselves, which have to stay in
    // place while this function runs. Sorting pointers leaves the table's own order alone.
    std::vector<const MobUtils::Kind*> byId;
    for (const auto& kind : MobUtils::kinds()) byId.push_back(&kind);
    std::sort(byId.begin(), byId.end(), [](auto a, auto b) { return a->id < b->id; });
    for (std::uint32_t variants : {3u, 1u})
        for (const MobUtils::Kind* kind : byId) {
            // Kinds with three variants are taken before those with one, so a death cry shared by
            // both sorts is registered with three. A kind with another number of variants gets no
            // death sound here.
            if (kind->deathVariants != variants || !owns(*kind, kind->death) || !once(kind->death)) continue;
            // A cry "x" with three variants stands for the ids "x", "x2" and "x3". The kind's
            // sound list has to name all three for their files to be loaded.
            const std::string base(kind->death);
            if (variants == 1)
                out.push_back(effect(base));
            else
                out.push_back(std::make_shared<MultiSoundInfo>(
                    std::vector<std::string>{base, base + "2", base + "3"}, false));
        }
    // Two channels come before one, so a sound shared by kinds with different settings gets the
    // larger number. In each round the attacks precede the break-downs. A value other than 1 or 2
    // leaves the sound unregistered.
    for (std::uint32_t channels : {2u, 1u}) {
        for (const MobUtils::Kind* kind : byId)
            if (kind->shotChannels == channels && owns(*kind, kind->shot) && once(kind->shot))
                out.push_back(effect(kind->shot, channels));
        // A break-down sound equal to the kind's death sound is skipped outright, since the death
        // pass above deals with it.
        for (const MobUtils::Kind* kind : byId)
            if (kind->breakDown != kind->death && kind->breakChannels == channels &&
                owns(*kind, kind->breakDown) && once(kind->breakDown))
                out.push_back(effect(kind->breakDown, channels));
    }
    // The tower sounds get two copies each, whether or not the level has the tower; "t04s" gets
    // three.
    each({"t00s", "t01s", "t02s", "t05s", "t06s", "t07s", "t97s", "t98s", "t05h"}, 2);
    each({"t04s"}, 3);
    each({"building", "upgrade", "mineSet"}, 2);
    each({"exp"}, 3);
    each({"animalDied", "towerAura", "towerClose", "towerOpen", "towerSell"}, 1);
    each({"factCoin", "factCollect", "rubyDrop", "rubyCollect", "goldDrop", "goldCollect"}, 2);
    // Built directly because effect() has no way to ask for looping or to pass the last argument.
    out.push_back(std::make_shared<SoundInfo>(std::string(SoundIds::ray), false, 1, true, 8));
    each({"win", "fail", "speedUp", "speedDown", "gateHit", "gateCrash"}, 1);
    each({"rockHit", "rockCrash"}, 2);
    each({"wave"}, 1);
    return out;
}

// --- loading ---------------------------------------------------------------------------------

void Resources::loadIntro(bool) {
    // One intro picture is built into the program; it serves both resolutions.
    intro = platform::Bitmap();
    // The document is created before the data is looked at, so introxml is not null after this
    // function, even if the layout is empty or damaged.
    introxml = std::make_shared<pugi::xml_document>();
    std::string_view png = qvEmbeddedIntroPng();
    std::string_view xml = qvEmbeddedIntroXml();
    // pugixml parses a copy of the buffer, so the built-in text is not changed. An empty layout is
    // skipped silently; one that cannot be parsed is logged, and the function still goes on to the
    // picture.
    if (!xml.empty() && !introxml->load_buffer(xml.data(), xml.size()))
        platform::log::error("resources", "the built-in intro layout is damaged");
    // Without a built-in picture the intro stays a blank bitmap, and this is not treated as an
    // error.
    if (png.empty()) return;
    // SDL does not copy the memory, so it must stay valid while the stream is read.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 tells SDL_image to close the stream, also when decoding fails, so there is nothing to
    // close here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which gives
    // the four bytes per pixel used below.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // The decoded surface is no longer needed once the conversion has been tried, and is freed
    // before the test so that a failed conversion does not leak it.
    if (loaded) SDL_FreeSurface(loaded);
    // One test covers a failed stream, a failed decode and a failed conversion, since each passes
    // null on. The intro is then still the blank bitmap set at the start.
    if (!rgba) {
        platform::log::error("resources", std::string("the built-in intro picture cannot be decoded (") +
                                              IMG_GetError() + ")");
        return;
    }
    // The cast makes the product a size_t from the first factor on, so a large picture does not
    // overflow an int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // SDL may pad its rows, so the pitch can be larger than the width times 4. A picture 3 pixels
    // wide uses 12 bytes per row, while the pitch may be 16. One copy of the whole block would
    // then shift the rows against each other.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<std::size_t>(row) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    intro = platform::Bitmap(rgba->w, rgba->h, std::move(pixels));
    // The surface can go now because the bitmap has its own copy of the pixels.
    SDL_FreeSurface(rgba);
}

// Queues the menu music and leaves the rest to the callback of the load: the sound is registered
// first, then the volume is refreshed, then the caller is told. The callback reads the shared
// manager when it runs, so that manager must still be the one that loaded the file.
void Resources::loadPreSounds(Callback callBack) {
    assets->enqueue(resolvePath(musicPath("menu")));
    assets->loadQueue([callBack = std::move(callBack)] {
        SoundManager::getInstance().addSounds(*assets, getPreSounds());
        SoundManager::getInstance().refreshVolume();
        if (callBack) callBack();
    });
}

// Fetches the language files as raw data and parses nothing. Call loadTexts() after onComplete,
// not before, because it reads the bytes from the manager.
void Resources::loadPreloaderAssets(bool hd, Callback onComplete) {
    assets->setVerbose(false);
    assets->setTextureScale(hd ? 2.0f : 1.0f);
    for (const auto& path : getPre(hd)) assets->enqueue(resolvePath(path));
    assets->loadQueue(std::move(onComplete));
}

void Resources::loadTexts() {
    Fonts::registerAll(resolvePath("fonts"));
    auto& table = bundles();
    // Clearing first keeps a bundle from an earlier load from surviving when its file is now
    // missing or dropped.
    table.clear();
    // Bundles are first collected by file, so that a file shared by two codes is parsed and
    // checked once. The keys are views into the table of languageFiles(), which lasts for the
    // whole run.
    std::map<std::string_view, std::shared_ptr<ResourseBundle>> byFile;
    for (const auto& [language, file] : languageFiles()) {
        if (byFile.count(file)) continue;
        // The manager is asked by the bare file name, without the "strings/" folder and the ".txt"
        // ending that getPre() puts around it.
        auto bytes = assets->getBytes(std::string(Languages::FILE_PREFIX) + std::string(file));
        if (!bytes) continue;  // the loader has reported the missing file
        byFile[file] = ResourseBundle::getBundle(*bytes);
    }
    checkLanguageFiles(byFile);
    // The second pass gives each code its bundle. A file that was missing, or dropped by the
    // check, leaves its codes without an entry, and this is what makes bundleFor() choose English.
    for (const auto& [language, file] : languageFiles()) {
        auto it = byFile.find(file);
        if (it != byFile.end() && it->second) table[std::string(language)] = it->second;
    }
    // This comes last, when the table is complete.
    LangManager::getInstance()->init();
}

// The config comes from memory built into the program, so it has no path and is not affected by
// setAssetRoot(). It still goes through the queue, and getConfig() finds it under the name given
// here.
void Resources::loadCommonAssets(bool hd, Callback onComplete, Progress onProgress) {
    assets->setTextureScale(hd ? 2.0f : 1.0f);
    assets->enqueueXml("config", std::string(qvEmbeddedConfigXml()));
    for (const auto& path : getCommonAssets(StartupBase::os, hd)) assets->enqueue(resolvePath(path));
    assets->loadQueue(std::move(onComplete), std::move(onProgress));
}

// The files are queued on a fresh group, the group is then queued on the shared manager under its
// name, and one loadQueue() starts everything. That run also takes along what was queued on the
// root manager before, which loadGame() uses for the map picture. The dispose function for a
// screen must use the same name.
void Resources::loadScreenGroup(bool hd, std::string_view name, const std::vector<std::string>& manifest,
                                Callback onComplete, Progress onProgress) {
    auto group = newGroup(hd);
    for (const auto& path : manifest) group->enqueue(resolvePath(path));
    assets->enqueueGroup(std::string(name), group);
    assets->loadQueue(std::move(onComplete), std::move(onProgress));
}

// Loads the files but does not register the sounds; prepareMenuSounds() does that in a separate
// call after loading.
void Resources::loadMenuAssets(bool hd, Callback onComplete, Progress onProgress) {
    loadScreenGroup(hd, MENU_ASSETS, getMenuAssets(StartupBase::os, hd), std::move(onComplete),
                    std::move(onProgress));
}

void Resources::loadGame(bool hd, std::uint32_t locId, std::shared_ptr<td::parser::LevelTemplate> level,
                         Callback onComplete, Progress onProgress) {
    // Without a level the load still runs with an empty list, so the caller is not left waiting
    // for onComplete and the group exists when disposeGame() is called.
    if (!level) {
        platform::log::error("resources", "a level load without a level");
        loadScreenGroup(hd, GAME_ASSETS, {}, std::move(onComplete), std::move(onProgress));
        return;
    }
    // The map picture joins the root group, where it stays for the rest of the run; a map
    // played before is already there.
    const std::string mapName = "map" + TextUtils::leadingZero(level->getMapId()) + "a";
    // Level map 3 is looked for as "map03a". The files must be queued before loadScreenGroup() is
    // called, since that starts the queue.
    if (!assets->getTextureAtlas(mapName))
        for (const auto& path : getMapAssets(hd, level->getMapId())) assets->enqueue(resolvePath(path));
    loadScreenGroup(
        hd, GAME_ASSETS, getLevelAssets(StartupBase::os, hd, locId, *level),
        [level, onComplete = std::move(onComplete)] {
            // The texture pack is set up after the atlases are loaded and before the caller hears
            // of it. The callback holds its own share of the level, so the level lives until then
            // even if the caller lets go of it.
            MobUtils::initTexturePack(*level);
            if (onComplete) onComplete();
        },
        std::move(onProgress));
}

// A null story is allowed: the group is loaded empty, the builder is skipped and onComplete gets
// the null pointer. The flag for waiting is passed through without being used here.
void Resources::loadStory(bool hd, std::shared_ptr<td::parser::StoryTemplate> story, bool waiting,
                          StoryCallback onComplete) {
    std::vector<std::string> manifest;
    if (story) manifest.push_back(res(hd) + "/common/" + story->getImg() + ".jpg");
    loadScreenGroup(hd, STORY_ASSETS, manifest,
                    [story, waiting, onComplete = std::move(onComplete)] {
                        // The builder is looked up when the load has finished, so one set in the
                        // meantime is used. It runs before onComplete, which can count on its work
                        // being done.
                        if (story && storyBuilder()) storyBuilder()(story);
                        if (onComplete) onComplete(story, waiting);
                    },
                    {});
}

// A new builder replaces the one before, and an empty function switches the step off.
void Resources::setStoryBuilder(
    std::function<void(const std::shared_ptr<td::parser::StoryTemplate>&)> builder) {
    storyBuilder() = std::move(builder);
}

// Drops the group by the name it was loaded under. The common pictures, which other screens share,
// are in the root manager and stay.
void Resources::disposeMenu() {
    assets->removeGroup(std::string(MENU_ASSETS));
}
// The level's own files go, but the map picture was queued outside the group and remains for the
// next visit.
void Resources::disposeGame() {
    assets->removeGroup(std::string(GAME_ASSETS));
}
void Resources::disposeStory() {
    assets->removeGroup(std::string(STORY_ASSETS));
}

// Call this after loadMenuAssets() has finished, as the sounds are taken from the manager at this
// moment. loadPreSounds() shows the same order in its callback.
void Resources::prepareMenuSounds() {
    SoundManager::getInstance().addSounds(*assets, getMenuSounds());
}
// Registers the full battle list, although getLevelAssets() has queued just the files the level
// calls for.
void Resources::prepareGameSounds() {
    SoundManager::getInstance().addSounds(*assets, getGameSounds());
}

// --- getters ---------------------------------------------------------------------------------

std::shared_ptr<platform::Texture> Resources::getTexture(std::string_view atlas, std::string_view name) {
    auto found = assets->getTextureAtlas(std::string(atlas));
    // A missing atlas gives a null texture and one warning, so a forgotten load shows up in the
    // log without stopping the game.
    if (!found) {
        reportOnce("the atlas \"" + std::string(atlas) + "\" is not loaded");
        return nullptr;
    }
    auto texture = found->getTexture(std::string(name));
    // A region the layout names is there; an atlas read without its picture (the battle
    // simulator's) just has nothing to draw it with.
    if (!texture && !found->has(std::string(name)))
        reportOnce("the atlas \"" + std::string(atlas) + "\" has no \"" + std::string(name) + "\"");
    return texture;
}

// A texture that was not found arrives here as null and is passed on as it is. The two functions
// below use the image without a test, so they rely on Image::create() returning one in that case
// too.
std::shared_ptr<platform::Image> Resources::getImage(std::string_view atlas, std::string_view name) {
    return platform::Image::create(getTexture(atlas, name));
}

std::shared_ptr<platform::Image> Resources::getCenterImage(std::string_view atlas, std::string_view name) {
    auto image = getImage(atlas, name);
    // Moves the image by half its size to the left and up, so its middle lies on the origin: 40 by
    // 30 gives the position -20, -15. The size is read once, so a later change of size needs a new
    // position.
    image->setPosition(-image->width() / 2, -image->height() / 2);
    return image;
}

std::shared_ptr<platform::Image> Resources::getPlacedImage(std::string_view atlas, std::string_view name,
                                                           float x, float y) {
    auto image = getImage(atlas, name);
    image->setPosition(x, y);
    return image;
}

// Makes a new texture at each call; keep the image if it is needed again.
std::shared_ptr<platform::Image> Resources::getImageFromBD(const platform::Bitmap& bd, float scale) {
    return platform::Image::create(platform::Texture::fromBitmap(bd, scale));
}

std::shared_ptr<platform::Image> Resources::getScaledImageFromBD(const platform::Bitmap& bd) {
    return getImageFromBD(bd, static_cast<float>(StartupBase::scale));
}

// The name must be the one loadCommonAssets() queues, and the document is there after that load
// has finished.
std::shared_ptr<pugi::xml_document> Resources::getConfig() {
    return assets->getXml("config");
}

// --- texts -----------------------------------------------------------------------------------

namespace {

// The step to English is taken for a language without any bundle, not for a single missing text.
// The result is null when the English one is absent too, so callers have to test it.
std::shared_ptr<ResourseBundle> bundleFor(
    const std::map<std::string, std::shared_ptr<ResourseBundle>, std::less<>>& table,
    std::string_view language) {
    auto it = table.find(language);
    if (it != table.end()) return it->second;
    it = table.find(std::string_view("en"));
    return it == table.end() ? nullptr : it->second;
}

// With no bundle or no text the upper-cased key is returned, so a gap is visible on the screen: a
// missing "win_title" shows as "WIN_TITLE". Callers cannot tell this from a real text; hasText()
// is for that.
std::string lookUp(const std::shared_ptr<ResourseBundle>& bundle, std::string_view label) {
    const std::string key = upper(label);
    if (!bundle) return key;
    auto text = bundle->getString(key);
    return text ? *text : key;
}

}  // namespace

// The language is read at each call, so a change takes effect with the next text. Strings fetched
// earlier keep the old language until they are asked for again.
std::string Resources::getText(std::string_view label) {
    return lookUp(bundleFor(bundles(), Constants::LANG), label);
}

std::string Resources::getEnText(std::string_view label) {
    return lookUp(bundleFor(bundles(), "en"), label);
}

// Uses the same bundle as getText(), so it is also true when an English text stands in for a
// language that has no bundle. False means getText() would return the key.
bool Resources::hasText(std::string_view label) {
    auto bundle = bundleFor(bundles(), Constants::LANG);
    return bundle && bundle->getString(upper(label)).has_value();
}

}  // namespace td
