#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.h"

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
    // Atlases.
    static constexpr std::string_view COMMON_UI = "commonUi";
    static constexpr std::string_view COMMON_UI2 = "commonUi2";
    static constexpr std::string_view GAME_UI = "gameUi";
    static constexpr std::string_view MENU_UI = "menuUi";
    static constexpr std::string_view MAP = "map";
    static constexpr std::string_view TOWERS = "towers";
    static constexpr std::string_view TOWERS2 = "towers2";
    static constexpr std::string_view PACK1 = "pack1";
    static constexpr std::string_view MECH = "mech";
    static constexpr std::string_view MECH2 = "mech2";
    static constexpr std::string_view MECH3 = "mech3";
    static constexpr std::string_view MECH4 = "mech4";
    static constexpr std::string_view SPIRIT = "spirit";
    static constexpr std::string_view SPIRIT2 = "spirit2";
    static constexpr std::string_view MIXED = "mixed";
    static constexpr std::string_view BOSS = "boss";

    // Names of sub-textures the screens use.
    static constexpr std::string_view buttonspointer = "pointer";
    static constexpr std::string_view silverBig = "silverBig";
    static constexpr std::string_view silverSmall = "silverSmall";
    static constexpr std::string_view goldBig = "goldBig";
    static constexpr std::string_view goldSmall = "goldSmall";
    static constexpr std::string_view rubyBig = "rubyBig";
    static constexpr std::string_view level = "level";
    static constexpr std::string_view levelBorder = "levelBorder";
    static constexpr std::string_view passedLevel = "passedLevel";
    static constexpr std::string_view tick = "tick";
    static constexpr std::string_view lockBig = "lockBig";
    static constexpr std::string_view window = "window";
    static constexpr std::string_view windowBack = "windowBack";
    static constexpr std::string_view topBar = "topBar";
    static constexpr std::string_view wikiBig = "wikiBig";
    static constexpr std::string_view wikiBigOn = "wikiBigOn";
    static constexpr std::string_view wikiSmall = "wikiSmall";
    static constexpr std::string_view wikiSmallOn = "wikiSmallOn";
    static constexpr std::string_view buttonGreen = "buttonGreen";
    static constexpr std::string_view buttonOrange = "buttonOrange";
    static constexpr std::string_view buttonRed = "buttonRed";
    static constexpr std::string_view titleBack = "titleBack";
    static constexpr std::string_view line = "line";
    static constexpr std::string_view cornerLine = "cornerLine";
    static constexpr std::string_view cornerLine2 = "cornerLine2";
    static constexpr std::string_view factory = "factory";
    static constexpr std::string_view factoryBW = "factoryBW";
    static constexpr std::string_view freeze = "freeze";
    static constexpr std::string_view freezeBW = "freezeBW";
    static constexpr std::string_view gun = "gun";
    static constexpr std::string_view gunBW = "gunBW";
    static constexpr std::string_view gun2 = "gun2";
    static constexpr std::string_view gun2BW = "gun2BW";
    static constexpr std::string_view rocket = "rocket";
    static constexpr std::string_view rocketBW = "rocketBW";
    static constexpr std::string_view magic = "magic";
    static constexpr std::string_view magicBW = "magicBW";
    static constexpr std::string_view magic2 = "magic2";
    static constexpr std::string_view magic2BW = "magic2BW";
    static constexpr std::string_view magic3 = "magic3";
    static constexpr std::string_view magic3BW = "magic3BW";
    static constexpr std::string_view supply = "supply";
    static constexpr std::string_view supplyBW = "supplyBW";
    static constexpr std::string_view supplyS = "supplyS";
    static constexpr std::string_view supplyR = "supplyR";
    static constexpr std::string_view pauseButton = "pauseButton";
    static constexpr std::string_view playButton = "playButton";
    static constexpr std::string_view speedUpButton = "speedUpButton";
    static constexpr std::string_view speedUpRedButton = "speedUpRedButton";
    static constexpr std::string_view updates = "updates";
    static constexpr std::string_view info = "info";
    static constexpr std::string_view achivments = "achivments";
    static constexpr std::string_view map = "map";
    static constexpr std::string_view settings = "settings";
    static constexpr std::string_view m01 = "m01";
    static constexpr std::string_view m02 = "m02";
    static constexpr std::string_view m03 = "m03";
    static constexpr std::string_view m04 = "m04";
    static constexpr std::string_view m05 = "m05";
    static constexpr std::string_view m06 = "m06";
    static constexpr std::string_view m07 = "m07";
    static constexpr std::string_view m08 = "m08";
    static constexpr std::string_view m09 = "m09";
    static constexpr std::string_view m10 = "m10";
    static constexpr std::string_view m11 = "m11";
    static constexpr std::string_view m12 = "m12";
    static constexpr std::string_view m13 = "m13";
    static constexpr std::string_view s01 = "s01";
    static constexpr std::string_view s02 = "s02";
    static constexpr std::string_view s03 = "s03";
    static constexpr std::string_view s04 = "s04";
    static constexpr std::string_view s05 = "s05";
    static constexpr std::string_view s06 = "s06";
    static constexpr std::string_view s07 = "s07";
    static constexpr std::string_view s08 = "s08";
    static constexpr std::string_view s09 = "s09";
    static constexpr std::string_view s10 = "s10";
    static constexpr std::string_view mobButtonOn = "mobButtonOn";
    static constexpr std::string_view mobButton = "mobButton";
    static constexpr std::string_view iconArmorSpirit = "iconArmorSpirit";
    static constexpr std::string_view iconArmorRobot = "iconArmorRobot";
    static constexpr std::string_view iconAttack = "iconAttack";
    static constexpr std::string_view iconAttackEnergy = "iconAttackEnergy";
    static constexpr std::string_view iconAuraArmor = "iconAuraArmor";
    static constexpr std::string_view iconAuraDamage = "iconAuraDamage";
    static constexpr std::string_view iconAuraRange = "iconAuraRange";
    static constexpr std::string_view iconAuraRate = "iconAuraRate";
    static constexpr std::string_view iconAuraSpeed = "iconAuraSpeed";
    static constexpr std::string_view iconCritChance = "iconCritChance";
    static constexpr std::string_view iconCritMultiplier = "iconCritMultiplier";
    static constexpr std::string_view iconEnemyRegeneration = "iconEnemyRegeneration";
    static constexpr std::string_view iconExtraRateChance = "iconExtraRateChance";
    static constexpr std::string_view iconExtraRateTime = "iconExtraRateTime";
    static constexpr std::string_view iconFreezeShotCount = "iconFreezeShotCount";
    static constexpr std::string_view iconFreezeTime = "iconFreezeTime";
    static constexpr std::string_view iconGold = "iconGold";
    static constexpr std::string_view iconHP = "iconHP";
    static constexpr std::string_view iconLevel = "iconLevel";
    static constexpr std::string_view iconMine = "iconMine";
    static constexpr std::string_view iconRange = "iconRange";
    static constexpr std::string_view iconRate = "iconRate";
    static constexpr std::string_view iconRayTime = "iconRayTime";
    static constexpr std::string_view iconRegeneration = "iconRegeneration";
    static constexpr std::string_view iconRuby = "iconRuby";
    static constexpr std::string_view iconSilver = "iconSilver";
    static constexpr std::string_view iconSpeed = "iconSpeed";
    static constexpr std::string_view iconSplash = "iconSplash";
    static constexpr std::string_view iconStar = "iconStar";
    static constexpr std::string_view iconUndressingChance = "iconUndressingChance";
    static constexpr std::string_view iconUndressingTime = "iconUndressingTime";
    static constexpr std::string_view iconBack = "iconBack";
    static constexpr std::string_view iconBackOn = "iconBackOn";
    static constexpr std::string_view hint = "hint";
    static constexpr std::string_view greenCell = "greenCell";
    static constexpr std::string_view redCell = "redCell";
    static constexpr std::string_view starBig = "starBig";
    static constexpr std::string_view starBigOff = "starBigOff";
    static constexpr std::string_view starSmall = "starSmall";
    static constexpr std::string_view starOff = "starOff";
    static constexpr std::string_view buy = "buy";
    static constexpr std::string_view reset = "reset";
    static constexpr std::string_view undo = "undo";
    static constexpr std::string_view upgradeBigBorder = "upgradeBigBorder";
    static constexpr std::string_view upgradeMediumBorder = "upgradeMediumBorder";
    static constexpr std::string_view upgradeMediumBorderOn = "upgradeMediumBorderOn";
    static constexpr std::string_view upgradeSmallBorder = "upgradeSmallBorder";
    static constexpr std::string_view upgradeSmallBorderOn = "upgradeSmallBorderOn";
    static constexpr std::string_view upgradePrice = "upgradePrice";
    static constexpr std::string_view upgradePriceOn = "upgradePriceOn";
    static constexpr std::string_view deathRay = "deathRay";
    static constexpr std::string_view deathRayBW = "deathRayBW";
    static constexpr std::string_view mine = "mine";
    static constexpr std::string_view mineBW = "mineBW";
    static constexpr std::string_view rock = "rock";
    static constexpr std::string_view rockBW = "rockBW";
    static constexpr std::string_view magicButton1 = "magicButton1";
    static constexpr std::string_view magicButton1On = "magicButton1On";
    static constexpr std::string_view magicButton2 = "magicButton2";
    static constexpr std::string_view magicButton2On = "magicButton2On";
    static constexpr std::string_view towerButton = "towerButton";
    static constexpr std::string_view towerButtonOn = "towerButtonOn";
    static constexpr std::string_view sellButton = "sellButton";
    static constexpr std::string_view sellConfirmButton = "sellConfirmButton";
    static constexpr std::string_view infoButton = "infoButton";
    static constexpr std::string_view upgradeButton = "upgradeButton";
    static constexpr std::string_view upgradeButtonBW = "upgradeButtonBW";
    static constexpr std::string_view buttonBorder = "buttonBorder";
    static constexpr std::string_view buttonBorderOn = "buttonBorderOn";
    static constexpr std::string_view buttonPlate = "buttonPlate";
    static constexpr std::string_view buttonPlateOn = "buttonPlateOn";
    static constexpr std::string_view buttonPlateLeft = "buttonPlateLeft";
    static constexpr std::string_view buttonPlateLeftOn = "buttonPlateLeftOn";
    static constexpr std::string_view buttonPlateCenter = "buttonPlateCenter";
    static constexpr std::string_view buttonPlateCenterOn = "buttonPlateCenterOn";
    static constexpr std::string_view tabBack = "tabBack";
    static constexpr std::string_view bottle = "energy/bottle";
    static constexpr std::string_view bottleBroken = "energy/bottleBroken";
    static constexpr std::string_view infiniteEnergy = "energy/infiniteEnergy";
    static constexpr std::string_view energyButton = "energy/energyButton";

    static constexpr std::string_view MENU_ASSETS = "menuAssets";
    static constexpr std::string_view GAME_ASSETS = "gameAssets";
    static constexpr std::string_view STORY_ASSETS = "storyAssets";

    // The root group: created with the class, never emptied.
    static std::shared_ptr<platform::AssetManager> assets;
    // The decoded intro picture and its layout (loadIntro).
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
