// A battle as the game shows it, for judging the battlefield pictures at their real size:
// one screen (768 x 1024) of a level's map picture with a tower of every kind standing on its
// cells, an enemy of every kind on the road at its picture offset with its health bar, and
// shots and impacts in flight, all taken from the generated atlases of an asset tree.
#pragma once

#include <string>

namespace artgen {

// The part of the screen written: all of it, or with a zoom above 1 the rectangle (x, y, w, h)
// blown up that many times; with cells, the cells under each tower marked on the ground.
struct SceneView {
    int zoom = 1;
    bool cells = false;
    int x = 0, y = 0, w = 768, h = 1024;
};

// Draws the scene of the map source (assets/maps/mapNN.txt) from the pictures under assetDir
// and writes it as PNG to outPath; false with a message when a picture or file is missing.
bool writeBattleScene(const std::string& assetDir, const std::string& mapSource, const std::string& outPath,
                      const SceneView& view, std::string& error);

}  // namespace artgen
