#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"

namespace battle_info {

// The single pictures of the user-interface atlases at their real sizes, all cut from one
// blank pixel: the widgets lay themselves out as in the game, and nothing has to be drawn or
// loaded. Textures need a renderer; the caller keeps the one returned while the atlases live.
inline std::unique_ptr<platform::Renderer> fakeUiAtlases() {
    auto renderer = platform::Renderer::createHeadless(8, 8);
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tools/artgen/pictures.txt");
    std::map<std::string, std::string> xml;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string atlas, name, frames, size;
        if (!(fields >> atlas >> name >> frames >> size) || frames != "-") continue;
        if (atlas != "commonUi" && atlas != "commonUi2") continue;
        const auto x = size.find('x');
        if (x == std::string::npos) continue;
        xml[atlas] += "<SubTexture name=\"" + name + "\" x=\"0\" y=\"0\" width=\"" + size.substr(0, x) +
                      "\" height=\"" + size.substr(x + 1) + "\"/>";
    }
    // One blank pixel under every picture: sizes without pixels.
    auto sheet = platform::Texture::fromBitmap(platform::Bitmap(1, 1, 0));
    for (const auto& [atlas, regions] : xml) {
        auto layout =
            platform::AtlasLayout::parse("<TextureAtlas imagePath=\"" + atlas +
                                         ".png\" width=\"0\" height=\"0\">" + regions + "</TextureAtlas>");
        td::Resources::assets->addTextureAtlas(atlas, platform::TextureAtlas::create(sheet, *layout));
    }
    return renderer;
}

}  // namespace battle_info
