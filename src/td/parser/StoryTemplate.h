#pragma once

#include <cstdint>
#include <string>

namespace td::parser {

// A story screen: a picture and a number of captions.
class StoryTemplate {
public:
    StoryTemplate(uint32_t id, uint32_t imgId, uint32_t text);

    uint32_t getId() const { return id_; }
    // Picture name: "story" and the picture number with at least two digits.
    const std::string& getImg() const { return img_; }
    uint32_t getImgId() const { return imgId_; }
    // Text number of the captions "STORY_{0}_{1}".
    uint32_t getText() const { return text_; }

private:
    uint32_t id_;
    uint32_t imgId_;
    std::string img_;
    uint32_t text_;
};

}  // namespace td::parser
