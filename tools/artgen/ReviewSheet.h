// The review sheets: the pictures a player judges the game's look by, put together as the
// game shows them. Four pages: the story pictures with the scene each one shows, every enemy
// kind walking and its wreck on battle ground at the scale of a 576 x 768 window, the HUD's
// tower and spell column with prices, the upgrade trees with their titles, and the battle maps
// of every location side by side.
#pragma once

#include <string>

namespace artgen {

// Reads the pictures under assetDir (and the upgrade titles of the English texts) and writes
// stories.png, enemies1.png to enemies4.png, hud.png, upgrades.png and maps.png into outDir.
bool writeReviewSheets(const std::string& assetDir, const std::string& stringsPath, const std::string& outDir,
                       std::string& error);

}  // namespace artgen
