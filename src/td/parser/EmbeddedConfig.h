#pragma once

#include <string_view>

// The game config document built into the program (lib qv_embedded_config); empty when the
// build found no config document.
std::string_view qvEmbeddedConfigXml();
