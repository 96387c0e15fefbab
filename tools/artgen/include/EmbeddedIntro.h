// The intro picture compiled into the program: a 1024 x 1024 PNG and its TextureAtlas
// layout (image path "intro.png"; regions top, center, bottom, bottomLine, titleFirst,
// titleSecond, titleThird).
#pragma once

#include <string_view>

std::string_view qvEmbeddedIntroPng();
std::string_view qvEmbeddedIntroXml();
