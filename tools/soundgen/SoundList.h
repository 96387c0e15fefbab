// The project's list of sounds (tools/soundgen/sounds.txt).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct SoundEntry {
    std::string id;
    std::string folder;  // "music" or "sound"
    std::string group;
    std::string what;
};

// Reads and checks the list: four tab-separated columns, ids of letters and digits, each id
// once, folder "music" or "sound". Throws std::runtime_error naming the line at fault.
std::vector<SoundEntry> readSoundList(const std::filesystem::path& file);

}  // namespace soundgen
