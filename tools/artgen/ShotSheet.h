// A contact sheet of the screenshot tool's pictures of one language, side by side with their
// labels.
#pragma once

#include <string>

namespace artgen {

// Reads every "<label>_<code>.jpg" of `dir` (labels in name order) and writes one sheet of
// them, `cell` pixels wide each, `columns` to a row. From the `first` picture on, at most
// `count` of them (all when count is 0).
bool writeShotSheet(const std::string& dir, const std::string& code, const std::string& outPath, int cell,
                    int columns, int first, int count, std::string& error);

}  // namespace artgen
