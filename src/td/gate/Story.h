#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform
namespace td::parser {
class StoryTemplate;
}

namespace td::gate {

// The story picture of the transition screen with its captions in the current language. The
// story's picture is loaded into the "storyAssets" group first; init builds the view from it.
class Story : public platform::Sprite {
public:
    // One caption of a picture layout, in design units; height 0 lets the field grow downwards.
    struct Caption {
        std::uint32_t picture, index;
        int x, y, w, h;
        std::uint32_t size, color;
        const char* font;
        const char* align;
        bool fit;
    };
    // The captions of a picture id in drawing order; none for a picture without captions.
    static std::vector<Caption> captions(std::uint32_t picture);
    // How far a caption's plate in the picture reaches past its box at the sides and at the
    // top and bottom.
    static constexpr float PLATE_X = 6, PLATE_Y = 4;
    // "STORY_{text number, two digits at least}_{caption}".
    static std::string captionKey(std::uint32_t textNumber, std::uint32_t caption);

    static std::shared_ptr<Story> getInstance();
    static void resetInstance();

    Story();
    ~Story() override;

    // The picture of the story from the loaded story group at (0, 0), then its captions.
    void init(const std::shared_ptr<parser::StoryTemplate>& story);
    // Loads the story of that id and builds the view once the picture is in.
    void select(std::uint32_t id);
    // Empties the view, frees the picture and releases the story group. The captions go with
    // the story text group, which the loader disposes.
    void destroy();

    const std::vector<std::shared_ptr<platform::TextField>>& getCaptions() const { return captions_; }
    // Where the plates of the captions shown stand, in the story's own space: each caption's box
    // (or its text, where that runs further) with the plate's margins.
    std::vector<platform::Rect> plates() const;
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }

private:
    std::shared_ptr<platform::Image> image_;
    std::vector<std::shared_ptr<platform::TextField>> captions_;
    std::vector<Caption> boxes_;
    static std::shared_ptr<Story> instance_;
};

}  // namespace td::gate
