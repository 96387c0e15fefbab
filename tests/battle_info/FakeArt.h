#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "../support/FakeAtlas.h"
#include "../support/TestWorld.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"

namespace battle_info {

// The single pictures of the user-interface atlases at their real sizes, all cut from one
// blank pixel: the widgets lay themselves out as in the game, and nothing has to be drawn or
// loaded. The textures are made on the world's renderer and go with its process-wide objects.
inline void fakeUiAtlases(qvtest::TestWorld& world) {
    world.renderer();
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tools/artgen/pictures.txt");
    std::map<std::string, qvtest::FakeAtlas> atlases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string atlas, name, frames, size;
        if (!(fields >> atlas >> name >> frames >> size) || frames != "-") continue;
        if (atlas != "commonUi" && atlas != "commonUi2") continue;
        const auto x = size.find('x');
        if (x == std::string::npos) continue;
        atlases.try_emplace(atlas, atlas, 0, 0)
            .first->second.region(name, 0, 0, std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1)));
    }
    // One blank pixel under every picture: sizes without pixels.
    auto sheet = platform::Texture::fromBitmap(platform::Bitmap(1, 1, 0));
    for (const auto& [name, atlas] : atlases) atlas.add(sheet);
}

}  // namespace battle_info
