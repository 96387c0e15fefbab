// soundgen: synthesises the game's sound effects and music and writes them as MP3 files.
//
//   soundgen --list tools/soundgen/sounds.txt --out <asset dir> --group <group>
//
// Writes <asset dir>/<folder>/<id>.mp3 for every sound of the group. Every listed sound must
// have a recipe and every recipe a line in the list, so the two cannot drift apart.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "Effects.h"
#include "Mp3Writer.h"
#include "SoundList.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

int usage() {
    std::fprintf(stderr, "usage: soundgen --list FILE --out DIR --group NAME\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listFile, outDir, group;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--list")
            listFile = argv[++i];
        else if (arg == "--out")
            outDir = argv[++i];
        else if (arg == "--group")
            group = argv[++i];
        else
            return usage();
    }
    if (listFile.empty() || outDir.empty() || group.empty()) return usage();

    try {
        const auto list = readSoundList(listFile);
        std::set<std::string> listed;
        for (const auto& e : list) listed.insert(e.id);
        for (const auto* recipes : {&effectRecipes(), &musicRecipes()})
            for (const auto& [id, recipe] : *recipes)
                if (!listed.count(id))
                    throw std::runtime_error("the recipe \"" + id + "\" has no line in " + listFile);

        int made = 0;
        for (const auto& e : list) {
            if (e.group != group) continue;
            const bool music = e.folder == "music";
            const auto& recipes = music ? musicRecipes() : effectRecipes();
            const auto it = recipes.find(e.id);
            if (it == recipes.end())
                throw std::runtime_error("no " + std::string(music ? "music" : "effect") + " recipe for \"" +
                                         e.id + "\"");
            const Signal pcm = it->second();
            if (pcm.empty()) throw std::runtime_error("the recipe for \"" + e.id + "\" made no sound");
            const fs::path dir = fs::path(outDir) / e.folder;
            fs::create_directories(dir);
            writeFileAtomically(dir / (e.id + ".mp3"), encodeMp3(pcm, Mp3Options{music ? 96 : 80}));
            ++made;
        }
        if (made == 0) throw std::runtime_error("the group \"" + group + "\" has no sounds in " + listFile);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "soundgen: %s\n", ex.what());
        return 1;
    }
    return 0;
}
