// A contact sheet of an atlas: every region drawn on a checkerboard with its name below.
#pragma once

#include <string>

namespace artgen {

// Reads the layout and its picture and writes the sheet. Only regions whose names begin
// with one of the comma-separated prefixes of filter are shown (all when empty).
bool writeContactSheet(const std::string& layoutPath, const std::string& imagePath,
                       const std::string& outPath, const std::string& filter, int cell, bool crop,
                       std::string& error);

}  // namespace artgen
