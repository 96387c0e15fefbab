// The list of every picture the game asks for: which atlas holds it, whether it is a single
// sub-texture or a numbered frame sequence fetched by prefix, its size, and the rules its
// users rely on (frame counts, sequences of equal length).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
    std::string atlas;
    std::string name;  // full name of a single picture, or the prefix of a sequence
    int frames = 0;    // 0: a single picture; otherwise the number of frames drawn
    int width = 0;
    int height = 0;
    int minFrames = 0;   // the fewest frames the game needs (0: no rule)
    int maxFrames = 0;   // the most frames the game can take (0: no rule)
    int firstUsed = 0;   // only the first N frames of the prefix query are used (0: all)
    std::string sameAs;  // sequences sharing this key must have the same length
    int line = 0;        // line in the list, for messages

    bool isSequence() const { return frames > 0; }
    // Name of frame i of a sequence: the prefix, a '/' unless it ends in one, two digits.
    std::string frameName(int i) const;
    std::vector<std::string> regionNames() const;
};

struct PictureList {
    std::vector<Picture> pictures;

    // Reads the list; returns an empty optional and fills error on a malformed line.
    static std::optional<PictureList> parse(const std::string& text, std::string& error);
    static std::optional<PictureList> load(const std::string& path, std::string& error);

    std::vector<const Picture*> ofAtlas(const std::string& atlas) const;
    std::vector<std::string> atlases() const;
};

}  // namespace artgen
