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

    // Names of sub-textures the screens use, from the art generator's list. They are set in
    // Resources.cpp, so that a picture added to the list rebuilds that file and not every
    // screen that includes this header.
    static const std::string_view buttonspointer;
    static const std::string_view silverBig;
    static const std::string_view silverSmall;
    static const std::string_view goldBig;
    static const std::string_view goldSmall;
    static const std::string_view rubyBig;
    static const std::string_view level;
    static const std::string_view levelBorder;
    static const std::string_view passedLevel;
    static const std::string_view tick;
    static const std::string_view lockBig;
    static const std::string_view window;
    static const std::string_view windowBack;
    static const std::string_view topBar;
    static const std::string_view wikiBig;
    static const std::string_view wikiBigOn;
    static const std::string_view wikiSmall;
    static const std::string_view wikiSmallOn;
    static const std::string_view buttonGreen;
    static const std::string_view buttonOrange;
    static const std::string_view buttonRed;
    static const std::string_view titleBack;
    static const std::string_view line;
    static const std::string_view cornerLine;
    static const std::string_view cornerLine2;
    static const std::string_view factory;
    static const std::string_view factoryBW;
    static const std::string_view freeze;
    static const std::string_view freezeBW;
    static const std::string_view gun;
    static const std::string_view gunBW;
    static const std::string_view gun2;
    static const std::string_view gun2BW;
    static const std::string_view rocket;
    static const std::string_view rocketBW;
    static const std::string_view magic;
    static const std::string_view magicBW;
    static const std::string_view magic2;
    static const std::string_view magic2BW;
    static const std::string_view magic3;
    static const std::string_view magic3BW;
    static const std::string_view supply;
    static const std::string_view supplyBW;
    static const std::string_view supplyS;
    static const std::string_view supplyR;
    static const std::string_view pauseButton;
    static const std::string_view playButton;
    static const std::string_view speedUpButton;
    static const std::string_view speedUpRedButton;
    static const std::string_view updates;
    static const std::string_view info;
    static const std::string_view achivments;
    static const std::string_view map;
    static const std::string_view settings;
    static const std::string_view m01;
    static const std::string_view m02;
    static const std::string_view m03;
    static const std::string_view m04;
    static const std::string_view m05;
    static const std::string_view m06;
    static const std::string_view m07;
    static const std::string_view m08;
    static const std::string_view m09;
    static const std::string_view m10;
    static const std::string_view m11;
    static const std::string_view m12;
    static const std::string_view m13;
    static const std::string_view s01;
    static const std::string_view s02;
    static const std::string_view s03;
    static const std::string_view s04;
    static const std::string_view s05;
    static const std::string_view s06;
    static const std::string_view s07;
    static const std::string_view s08;
    static const std::string_view s09;
    static const std::string_view s10;
    static const std::string_view mobButtonOn;
    static const std::string_view mobButton;
    static const std::string_view iconArmorSpirit;
    static const std::string_view iconArmorRobot;
    static const std::string_view iconAttack;
    static const std::string_view iconAttackEnergy;
    static const std::string_view iconAuraArmor;
    static const std::string_view iconAuraDamage;
    static const std::string_view iconAuraRange;
    static const std::string_view iconAuraRate;
    static const std::string_view iconAuraSpeed;
    static const std::string_view iconCritChance;
    static const std::string_view iconCritMultiplier;
    static const std::string_view iconEnemyRegeneration;
    static const std::string_view iconExtraRateChance;
    static const std::string_view iconExtraRateTime;
    static const std::string_view iconFreezeShotCount;
    static const std::string_view iconFreezeTime;
    static const std::string_view iconGold;
    static const std::string_view iconHP;
    static const std::string_view iconLevel;
    static const std::string_view iconMine;
    static const std::string_view iconRange;
    static const std::string_view iconRate;
    static const std::string_view iconRayTime;
    static const std::string_view iconRegeneration;
    static const std::string_view iconRuby;
    static const std::string_view iconSilver;
    static const std::string_view iconSpeed;
    static const std::string_view iconSplash;
    static const std::string_view iconStar;
    static const std::string_view iconUndressingChance;
    static const std::string_view iconUndressingTime;
    static const std::string_view iconBack;
    static const std::string_view iconBackOn;
    static const std::string_view hint;
    static const std::string_view greenCell;
    static const std::string_view redCell;
    static const std::string_view starBig;
    static const std::string_view starBigOff;
    static const std::string_view starSmall;
    static const std::string_view starOff;
    static const std::string_view buy;
    static const std::string_view reset;
    static const std::string_view undo;
    static const std::string_view upgradeBigBorder;
    static const std::string_view upgradeMediumBorder;
    static const std::string_view upgradeMediumBorderOn;
    static const std::string_view upgradeSmallBorder;
    static const std::string_view upgradeSmallBorderOn;
    static const std::string_view upgradePrice;
    static const std::string_view upgradePriceOn;
    static const std::string_view deathRay;
    static const std::string_view deathRayBW;
    static const std::string_view mine;
    static const std::string_view mineBW;
    static const std::string_view rock;
    static const std::string_view rockBW;
    static const std::string_view magicButton1;
    static const std::string_view magicButton1On;
    static const std::string_view magicButton2;
    static const std::string_view magicButton2On;
    static const std::string_view towerButton;
    static const std::string_view towerButtonOn;
    static const std::string_view sellButton;
    static const std::string_view sellConfirmButton;
    static const std::string_view infoButton;
    static const std::string_view upgradeButton;
    static const std::string_view upgradeButtonBW;
    static const std::string_view buttonBorder;
    static const std::string_view buttonBorderOn;
    static const std::string_view buttonPlate;
    static const std::string_view buttonPlateOn;
    static const std::string_view buttonPlateLeft;
    static const std::string_view buttonPlateLeftOn;
    static const std::string_view buttonPlateCenter;
    static const std::string_view buttonPlateCenterOn;
    static const std::string_view tabBack;
    static const std::string_view bottle;
    static const std::string_view bottleBroken;
    static const std::string_view infiniteEnergy;
    static const std::string_view energyButton;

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
