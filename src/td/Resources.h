#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.h"
#include "td/AtlasNames.h"
#include "td/PictureNames.h"

namespace pugi {
class xml_document;
}
namespace platform {
class AssetManager;
class Image;
class Texture;
}  // namespace platform
namespace td::parser {
class LevelTemplate;
class StoryTemplate;
}  // namespace td::parser

namespace td {
namespace sound {
class SoundInfo;
}

class ResourseBundle;

// The one access point to what the game reads from its asset tree: the root asset group for
// the whole run with the screen groups "menuAssets", "gameAssets" and "storyAssets" nested in
// it, the manifests of what each screen loads, the language bundles and the game config.
// Static only. Every callback runs once, on the main thread, after its load has finished; a
// missing or damaged file is reported once and the load completes without it.
class Resources {
public:
    // Atlases, from the art generator's list.
    static constexpr std::string_view COMMON_UI = AtlasNames::commonUi;
    static constexpr std::string_view COMMON_UI2 = AtlasNames::commonUi2;
    static constexpr std::string_view GAME_UI = AtlasNames::gameUi;
    static constexpr std::string_view MAP = AtlasNames::map;
    static constexpr std::string_view TOWERS = AtlasNames::towers;
    static constexpr std::string_view TOWERS2 = AtlasNames::towers2;
    static constexpr std::string_view PACK1 = AtlasNames::pack1;
    static constexpr std::string_view MECH = AtlasNames::mech;
    static constexpr std::string_view MECH2 = AtlasNames::mech2;
    static constexpr std::string_view MECH3 = AtlasNames::mech3;
    static constexpr std::string_view MECH4 = AtlasNames::mech4;
    static constexpr std::string_view SPIRIT = AtlasNames::spirit;
    static constexpr std::string_view SPIRIT2 = AtlasNames::spirit2;
    static constexpr std::string_view MIXED = AtlasNames::mixed;
    static constexpr std::string_view BOSS = AtlasNames::boss;

    // Names of sub-textures the screens use, from the art generator's list.
    static constexpr std::string_view buttonspointer = PictureNames::pointer;
    static constexpr std::string_view silverBig = PictureNames::silverBig;
    static constexpr std::string_view silverSmall = PictureNames::silverSmall;
    static constexpr std::string_view goldBig = PictureNames::goldBig;
    static constexpr std::string_view goldSmall = PictureNames::goldSmall;
    static constexpr std::string_view rubyBig = PictureNames::rubyBig;
    static constexpr std::string_view level = PictureNames::level;
    static constexpr std::string_view levelBorder = PictureNames::levelBorder;
    static constexpr std::string_view passedLevel = PictureNames::passedLevel;
    static constexpr std::string_view tick = PictureNames::tick;
    static constexpr std::string_view lockBig = PictureNames::lockBig;
    static constexpr std::string_view window = PictureNames::window;
    static constexpr std::string_view windowBack = PictureNames::windowBack;
    static constexpr std::string_view topBar = PictureNames::topBar;
    static constexpr std::string_view wikiBig = PictureNames::wikiBig;
    static constexpr std::string_view wikiBigOn = PictureNames::wikiBigOn;
    static constexpr std::string_view wikiSmall = PictureNames::wikiSmall;
    static constexpr std::string_view wikiSmallOn = PictureNames::wikiSmallOn;
    static constexpr std::string_view buttonGreen = PictureNames::buttonGreen;
    static constexpr std::string_view buttonOrange = PictureNames::buttonOrange;
    static constexpr std::string_view buttonRed = PictureNames::buttonRed;
    static constexpr std::string_view titleBack = PictureNames::titleBack;
    static constexpr std::string_view line = PictureNames::line;
    static constexpr std::string_view cornerLine = PictureNames::cornerLine;
    static constexpr std::string_view cornerLine2 = PictureNames::cornerLine2;
    static constexpr std::string_view factory = PictureNames::factory;
    static constexpr std::string_view factoryBW = PictureNames::factoryBW;
    static constexpr std::string_view freeze = PictureNames::freeze;
    static constexpr std::string_view freezeBW = PictureNames::freezeBW;
    static constexpr std::string_view gun = PictureNames::gun;
    static constexpr std::string_view gunBW = PictureNames::gunBW;
    static constexpr std::string_view gun2 = PictureNames::gun2;
    static constexpr std::string_view gun2BW = PictureNames::gun2BW;
    static constexpr std::string_view rocket = PictureNames::rocket;
    static constexpr std::string_view rocketBW = PictureNames::rocketBW;
    static constexpr std::string_view magic = PictureNames::magic;
    static constexpr std::string_view magicBW = PictureNames::magicBW;
    static constexpr std::string_view magic2 = PictureNames::magic2;
    static constexpr std::string_view magic2BW = PictureNames::magic2BW;
    static constexpr std::string_view magic3 = PictureNames::magic3;
    static constexpr std::string_view magic3BW = PictureNames::magic3BW;
    static constexpr std::string_view supply = PictureNames::supply;
    static constexpr std::string_view supplyBW = PictureNames::supplyBW;
    static constexpr std::string_view supplyS = PictureNames::supplyS;
    static constexpr std::string_view supplyR = PictureNames::supplyR;
    static constexpr std::string_view pauseButton = PictureNames::pauseButton;
    static constexpr std::string_view playButton = PictureNames::playButton;
    static constexpr std::string_view speedUpButton = PictureNames::speedUpButton;
    static constexpr std::string_view speedUpRedButton = PictureNames::speedUpRedButton;
    static constexpr std::string_view updates = PictureNames::updates;
    static constexpr std::string_view info = PictureNames::info;
    static constexpr std::string_view achivments = PictureNames::achivments;
    static constexpr std::string_view map = PictureNames::map;
    static constexpr std::string_view settings = PictureNames::settings;
    static constexpr std::string_view m01 = PictureNames::m01;
    static constexpr std::string_view m02 = PictureNames::m02;
    static constexpr std::string_view m03 = PictureNames::m03;
    static constexpr std::string_view m04 = PictureNames::m04;
    static constexpr std::string_view m05 = PictureNames::m05;
    static constexpr std::string_view m06 = PictureNames::m06;
    static constexpr std::string_view m07 = PictureNames::m07;
    static constexpr std::string_view m08 = PictureNames::m08;
    static constexpr std::string_view m09 = PictureNames::m09;
    static constexpr std::string_view m10 = PictureNames::m10;
    static constexpr std::string_view m11 = PictureNames::m11;
    static constexpr std::string_view m12 = PictureNames::m12;
    static constexpr std::string_view m13 = PictureNames::m13;
    static constexpr std::string_view s01 = PictureNames::s01;
    static constexpr std::string_view s02 = PictureNames::s02;
    static constexpr std::string_view s03 = PictureNames::s03;
    static constexpr std::string_view s04 = PictureNames::s04;
    static constexpr std::string_view s05 = PictureNames::s05;
    static constexpr std::string_view s06 = PictureNames::s06;
    static constexpr std::string_view s07 = PictureNames::s07;
    static constexpr std::string_view s08 = PictureNames::s08;
    static constexpr std::string_view s09 = PictureNames::s09;
    static constexpr std::string_view s10 = PictureNames::s10;
    static constexpr std::string_view mobButtonOn = PictureNames::mobButtonOn;
    static constexpr std::string_view mobButton = PictureNames::mobButton;
    static constexpr std::string_view iconArmorSpirit = PictureNames::iconArmorSpirit;
    static constexpr std::string_view iconArmorRobot = PictureNames::iconArmorRobot;
    static constexpr std::string_view iconAttack = PictureNames::iconAttack;
    static constexpr std::string_view iconAttackEnergy = PictureNames::iconAttackEnergy;
    static constexpr std::string_view iconAuraArmor = PictureNames::iconAuraArmor;
    static constexpr std::string_view iconAuraDamage = PictureNames::iconAuraDamage;
    static constexpr std::string_view iconAuraRange = PictureNames::iconAuraRange;
    static constexpr std::string_view iconAuraRate = PictureNames::iconAuraRate;
    static constexpr std::string_view iconAuraSpeed = PictureNames::iconAuraSpeed;
    static constexpr std::string_view iconCritChance = PictureNames::iconCritChance;
    static constexpr std::string_view iconCritMultiplier = PictureNames::iconCritMultiplier;
    static constexpr std::string_view iconEnemyRegeneration = PictureNames::iconEnemyRegeneration;
    static constexpr std::string_view iconExtraRateChance = PictureNames::iconExtraRateChance;
    static constexpr std::string_view iconExtraRateTime = PictureNames::iconExtraRateTime;
    static constexpr std::string_view iconFreezeShotCount = PictureNames::iconFreezeShotCount;
    static constexpr std::string_view iconFreezeTime = PictureNames::iconFreezeTime;
    static constexpr std::string_view iconGold = PictureNames::iconGold;
    static constexpr std::string_view iconHP = PictureNames::iconHP;
    static constexpr std::string_view iconLevel = PictureNames::iconLevel;
    static constexpr std::string_view iconMine = PictureNames::iconMine;
    static constexpr std::string_view iconRange = PictureNames::iconRange;
    static constexpr std::string_view iconRate = PictureNames::iconRate;
    static constexpr std::string_view iconRayTime = PictureNames::iconRayTime;
    static constexpr std::string_view iconRegeneration = PictureNames::iconRegeneration;
    static constexpr std::string_view iconRuby = PictureNames::iconRuby;
    static constexpr std::string_view iconSilver = PictureNames::iconSilver;
    static constexpr std::string_view iconSpeed = PictureNames::iconSpeed;
    static constexpr std::string_view iconSplash = PictureNames::iconSplash;
    static constexpr std::string_view iconStar = PictureNames::iconStar;
    static constexpr std::string_view iconUndressingChance = PictureNames::iconUndressingChance;
    static constexpr std::string_view iconUndressingTime = PictureNames::iconUndressingTime;
    static constexpr std::string_view iconBack = PictureNames::iconBack;
    static constexpr std::string_view iconBackOn = PictureNames::iconBackOn;
    static constexpr std::string_view hint = PictureNames::hint;
    static constexpr std::string_view greenCell = PictureNames::greenCell;
    static constexpr std::string_view redCell = PictureNames::redCell;
    static constexpr std::string_view starBig = PictureNames::starBig;
    static constexpr std::string_view starBigOff = PictureNames::starBigOff;
    static constexpr std::string_view starSmall = PictureNames::starSmall;
    static constexpr std::string_view starOff = PictureNames::starOff;
    static constexpr std::string_view buy = PictureNames::buy;
    static constexpr std::string_view reset = PictureNames::reset;
    static constexpr std::string_view undo = PictureNames::undo;
    static constexpr std::string_view upgradeBigBorder = PictureNames::upgradeBigBorder;
    static constexpr std::string_view upgradeMediumBorder = PictureNames::upgradeMediumBorder;
    static constexpr std::string_view upgradeMediumBorderOn = PictureNames::upgradeMediumBorderOn;
    static constexpr std::string_view upgradeSmallBorder = PictureNames::upgradeSmallBorder;
    static constexpr std::string_view upgradeSmallBorderOn = PictureNames::upgradeSmallBorderOn;
    static constexpr std::string_view upgradePrice = PictureNames::upgradePrice;
    static constexpr std::string_view upgradePriceOn = PictureNames::upgradePriceOn;
    static constexpr std::string_view deathRay = PictureNames::deathRay;
    static constexpr std::string_view deathRayBW = PictureNames::deathRayBW;
    static constexpr std::string_view mine = PictureNames::mine;
    static constexpr std::string_view mineBW = PictureNames::mineBW;
    static constexpr std::string_view rock = PictureNames::rock;
    static constexpr std::string_view rockBW = PictureNames::rockBW;
    static constexpr std::string_view magicButton1 = PictureNames::magicButton1;
    static constexpr std::string_view magicButton1On = PictureNames::magicButton1On;
    static constexpr std::string_view magicButton2 = PictureNames::magicButton2;
    static constexpr std::string_view magicButton2On = PictureNames::magicButton2On;
    static constexpr std::string_view towerButton = PictureNames::towerButton;
    static constexpr std::string_view towerButtonOn = PictureNames::towerButtonOn;
    static constexpr std::string_view sellButton = PictureNames::sellButton;
    static constexpr std::string_view sellConfirmButton = PictureNames::sellConfirmButton;
    static constexpr std::string_view infoButton = PictureNames::infoButton;
    static constexpr std::string_view upgradeButton = PictureNames::upgradeButton;
    static constexpr std::string_view upgradeButtonBW = PictureNames::upgradeButtonBW;
    static constexpr std::string_view buttonBorder = PictureNames::buttonBorder;
    static constexpr std::string_view buttonBorderOn = PictureNames::buttonBorderOn;
    static constexpr std::string_view buttonPlate = PictureNames::buttonPlate;
    static constexpr std::string_view buttonPlateOn = PictureNames::buttonPlateOn;
    static constexpr std::string_view buttonPlateLeft = PictureNames::buttonPlateLeft;
    static constexpr std::string_view buttonPlateLeftOn = PictureNames::buttonPlateLeftOn;
    static constexpr std::string_view buttonPlateCenter = PictureNames::buttonPlateCenter;
    static constexpr std::string_view buttonPlateCenterOn = PictureNames::buttonPlateCenterOn;
    static constexpr std::string_view tabBack = PictureNames::tabBack;
    static constexpr std::string_view bottle = PictureNames::energy_bottle;
    static constexpr std::string_view bottleBroken = PictureNames::energy_bottleBroken;
    static constexpr std::string_view infiniteEnergy = PictureNames::energy_infiniteEnergy;
    static constexpr std::string_view energyButton = PictureNames::energy_energyButton;

    static constexpr std::string_view MENU_ASSETS = "menuAssets";
    static constexpr std::string_view GAME_ASSETS = "gameAssets";
    static constexpr std::string_view STORY_ASSETS = "storyAssets";

    // The root group: created with the class, never emptied.
    static std::shared_ptr<platform::AssetManager> assets;
    // The decoded intro picture and its layout (loadIntro); the picture is emptied once the
    // intro atlas holds its pixels.
    static platform::Bitmap intro;
    static std::shared_ptr<pugi::xml_document> introxml;

    using Callback = std::function<void()>;
    using Progress = std::function<void(double)>;
    using StoryCallback = std::function<void(std::shared_ptr<td::parser::StoryTemplate>, bool)>;

    // --- loading and releasing --------------------------------------------------------------
    static void loadIntro(bool hd);
    static void loadPreSounds(Callback callBack);
    static void loadPreloaderAssets(bool hd, Callback onComplete);
    static void loadTexts();
    static void loadCommonAssets(bool hd, Callback onComplete, Progress onProgress = {});
    static void loadMenuAssets(bool hd, Callback onComplete, Progress onProgress = {});
    static void loadGame(bool hd, std::uint32_t locId, std::shared_ptr<td::parser::LevelTemplate> level,
                         Callback onComplete, Progress onProgress = {});
    static void loadStory(bool hd, std::shared_ptr<td::parser::StoryTemplate> story, bool waiting,
                          StoryCallback onComplete);
    static void disposeMenu();
    static void disposeGame();
    static void disposeStory();
    static void prepareMenuSounds();
    static void prepareGameSounds();

    // The story screen builds itself from a loaded story through this hook (before the
    // caller's callback runs).
    static void setStoryBuilder(
        std::function<void(const std::shared_ptr<td::parser::StoryTemplate>&)> builder);

    // --- getters -----------------------------------------------------------------------------
    // A new image of the sub-texture; one that draws nothing (and a report) when it is not loaded.
    static std::shared_ptr<platform::Image> getImage(std::string_view atlas, std::string_view name);
    static std::shared_ptr<platform::Image> getCenterImage(std::string_view atlas, std::string_view name);
    static std::shared_ptr<platform::Image> getPlacedImage(std::string_view atlas, std::string_view name,
                                                           float x, float y);
    // Null (and a report) when not loaded.
    static std::shared_ptr<platform::Texture> getTexture(std::string_view atlas, std::string_view name);
    static std::shared_ptr<platform::Image> getImageFromBD(const platform::Bitmap& bd, float scale = 1);
    static std::shared_ptr<platform::Image> getScaledImageFromBD(const platform::Bitmap& bd);
    // The game config document; null before loadCommonAssets has completed.
    static std::shared_ptr<pugi::xml_document> getConfig();

    // --- texts -------------------------------------------------------------------------------
    // The text of the upper-cased key in the current language (English when the language has
    // no bundle); the upper-cased key itself when the bundle lacks it.
    static std::string getText(std::string_view label);
    static std::string getEnText(std::string_view label);
    static bool hasText(std::string_view label);
    // Language code -> file code, in the order the bundles are built.
    static const std::vector<std::pair<std::string_view, std::string_view>>& languageFiles();

    // --- manifests: paths relative to the asset tree ------------------------------------------
    static std::vector<std::string> getPre(bool hd);
    static std::vector<std::string> getCommonAssets(std::string_view os, bool hd);
    static std::vector<std::string> getMenuAssets(std::string_view os, bool hd);
    // The level's group; the map picture and its layout are getMapAssets and go to the root.
    static std::vector<std::string> getLevelAssets(std::string_view os, bool hd, std::uint32_t locId,
                                                   const td::parser::LevelTemplate& level);
    static std::vector<std::string> getMapAssets(bool hd, std::uint32_t mapId);
    // The sound registrations of each batch.
    static std::vector<std::shared_ptr<sound::SoundInfo>> getPreSounds();
    static std::vector<std::shared_ptr<sound::SoundInfo>> getMenuSounds();
    static std::vector<std::shared_ptr<sound::SoundInfo>> getGameSounds();

    // --- the asset tree ----------------------------------------------------------------------
    // The folder that holds the tree (the build's asset folder unless set).
    static void setAssetRoot(std::string folder);
    static const std::string& assetRoot();
    // A manifest path as a file of the tree.
    static std::string resolvePath(std::string_view path);
    // Back to the start: a new empty root group, no bundles, no hooks (tests).
    static void clearAll();

private:
    static std::string res(bool hd) { return hd ? "hd" : "sd"; }
    static std::shared_ptr<platform::AssetManager> newGroup(bool hd);
    static void loadScreenGroup(bool hd, std::string_view name, const std::vector<std::string>& manifest,
                                Callback onComplete, Progress onProgress);
    static std::map<std::string, std::shared_ptr<ResourseBundle>, std::less<>>& bundles();
};

}  // namespace td
