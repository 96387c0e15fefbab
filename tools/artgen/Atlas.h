// Draws every picture of one atlas, packs them into one picture and writes it with its
// layout XML.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "PictureList.h"

namespace artgen {

struct AtlasFiles {
    std::vector<std::string> images;  // the same picture at each place (.png or .atf)
    std::string layout;               // the layout XML
    std::string imagePath;            // file name written into the layout
};

// Where the asset tree keeps an atlas of this name (picture places and layout).
AtlasFiles atlasFiles(const std::string& assetDir, const std::string& atlas);

// Builds the atlas; returns false with a message on failure.
bool buildAtlas(const PictureList& list, const std::string& atlas, const AtlasFiles& files, int threads,
                std::string& error);

// Writes a cairo image surface as PNG to path (through a temporary file).
bool writePng(cairo_surface_t* s, const std::string& path, std::string& error);
// Writes an opaque picture as JPEG.
bool writeJpeg(cairo_surface_t* s, const std::string& path, std::string& error);
bool writeText(const std::string& text, const std::string& path, std::string& error);
void makeParents(const std::string& path);

std::string xmlEscape(const std::string& s);

}  // namespace artgen
