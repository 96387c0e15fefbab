/*
 * Shows one story picture at a time with captions placed from a fixed table. select finds the
 * story in the game config and loads its assets; when they are in, init creates the image and one
 * text field for each table row of that picture, with adjust making the last corrections for the
 * language. captions_ and boxes_ are filled in step, so plates can pair a field with its row by
 * index. A loaded story is only built while image_ is null, so destroy has to clear the view
 * before select can show another.
 */
#include "td/gate/Story.h"

#include <array>

#include "Constants.h"
#include "StartupBase.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/log/Log.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/StoryTemplate.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::gate {

using utils::TextUtils;

namespace {

// Colours are 0xRRGGBB; this one is black with a trace of blue.
constexpr std::uint32_t INK = 0x00000F;

// Every picture's captions: picture, caption, x, y, w, h, size, colour, font, alignment, fit.
const std::vector<Story::Caption>& table() {
    // Built on the first call and shared afterwards. Rows of one picture must stay in index order,
    // because captions keeps the table's order and later fields are added over earlier ones.
    // Pictures 10 and 17 have no rows and so show without text.
    static const std::vector<Story::Caption> rows = {
        {0, 0, 0, 37, 768, 75, 48, 0xF5EE34, "molot", "center", true},
        {0, 1, 0, 121, 768, 90, 72, 0xF5EE34, "molot", "center", true},
        {0, 2, 0, 752, 768, 150, 48, 0xF5EE34, "molot", "center", true},
        {1, 0, 179, 16, 225, 90, 30, INK, "jura", "center", false},
        {1, 1, 448, 77, 290, 70, 32, INK, "jura", "center", false},
        {1, 2, 33, 363, 320, 70, 30, INK, "jura", "center", true},
        {1, 3, 370, 391, 330, 80, 32, INK, "jura", "center", true},
        {1, 4, 36, 665, 350, 90, 32, INK, "jura", "center", false},
        {1, 5, 419, 699, 300, 70, 36, INK, "jura", "center", false},
        {2, 0, 88, 12, 360, 145, 36, INK, "jura", "center", false},
        {2, 1, 485, 59, 275, 100, 48, INK, "jura", "center", false},
        {2, 2, 67, 493, 260, 100, 24, INK, "jura", "center", true},
        {2, 3, 388, 488, 340, 140, 28, INK, "jura", "center", true},
        {3, 0, 237, -3, 530, 130, 24, INK, "jura", "center", true},
        {3, 1, 344, 412, 420, 166, 60, INK, "jura", "center", false},
        {4, 0, 5, -1, 758, 123, 60, 0xFAE450, "molot", "center", true},
        {4, 1, 276, 148, 429, 173, 36, INK, "jura", "center", true},
        {4, 2, 5, 830, 758, 102, 60, 0xFAE450, "molot", "center", true},
        {5, 0, 20, 0, 728, 217, 36, INK, "jura", "center", false},
        {6, 0, 20, 0, 728, 217, 36, INK, "jura", "center", false},
        {7, 0, 39, 475, 315, 138, 30, INK, "jura", "center", true},
        {7, 1, 396, 467, 330, 164, 30, INK, "jura", "center", false},
        {8, 0, 273, 15, 385, 114, 27, INK, "jura", "center", false},
        {8, 1, 49, 542, 445, 75, 27, INK, "jura", "center", true},
        {9, 0, 16, 613, 384, 75, 28, INK, "jura", "center", false},
        {9, 1, 580, 629, 184, 90, 28, INK, "jura", "center", false},
        {11, 0, 20, 0, 728, 187, 36, INK, "jura", "center", false},
        {11, 1, 20, 535, 728, 143, 34, INK, "jura", "center", false},
        {12, 0, 428, 40, 314, 114, 28, INK, "jura", "center", false},
        {12, 1, 10, 313, 505, 122, 28, INK, "jura", "center", false},
        {12, 2, 26, 700, 346, 113, 28, INK, "jura", "center", false},
        {13, 0, 20, 0, 728, 217, 36, INK, "jura", "center", false},
        {14, 0, 20, 0, 728, 217, 36, INK, "jura", "center", false},
        {15, 0, 5, 26, 758, 113, 64, 0xFFC500, "molot", "center", true},
        {15, 1, 5, 747, 758, 165, 124, 0xFFC500, "molot", "center", true},
        {16, 0, 5, 28, 758, 145, 104, 0xFAE450, "molot", "center", true},
        {16, 1, 5, 713, 758, 190, 60, 0xFAE450, "molot", "center", true},
        {18, 0, 209, 480, 457, 178, 28, INK, "jura", "center", true},
        {19, 0, 0, 16, 768, 200, 38, 0xFFBA00, "molot", "center", false},
        {19, 1, 17, 704, 600, 0, 26, 0x670400, "molot", "left", false},
        {19, 2, 0, 713, 768, 110, 110, INK, "molot", "center", true},
        {19, 3, 303, 831, 600, 0, 32, 0x940200, "molot", "left", false},
        {19, 4, 0, 946, 768, 78, 21, 0xFFC600, "jura", "center", false},
        {20, 0, 461, 39, 284, 108, 28, INK, "jura", "center", true},
        {20, 1, 523, 186, 224, 80, 28, INK, "jura", "center", true},
        {20, 2, 196, 135, 110, 40, 28, 0xFFFFFF, "jura", "center", false},
        {21, 0, 270, 466, 464, 167, 28, INK, "jura", "center", false},
    };
    return rows;
}

// Exact comparison with the current code on every call, so the corrections follow the language in
// force while init runs, not a later change.
bool langIs(std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (Constants::LANG == c) return true;
    return false;
}

// The language's own touches to a caption just made.
void adjust(const Story::Caption& c, platform::TextField& field) {
    // Replaces the look of a caption but leaves its position and size as the row gave them.
    const auto own = [&](const std::string& font, std::uint32_t size, std::uint32_t color) {
        field.setFont(font);
        field.setFontSize(static_cast<float>(size));
        field.setHAlign(platform::HAlign::Center);
        field.setColor(color);
    };
    // y grows downwards, so subtracting lifts the caption.
    const auto raise = [&](float by) { field.setY(field.y() - by); };
    // Cases test the picture and mostly the caption index too, so renumbering rows in the table
    // means renumbering here.
    switch (c.picture) {
        case 1:
            if (c.index == 0 && langIs({"ja"})) field.setY(field.y() + 10);
            break;
        case 4:
            if (c.index == 1 && langIs({"cs", "pl", "vi"})) own("jura", 36, INK);
            break;
        case 9:
            // No index is tested, so both captions of this picture get it.
            if (langIs({"cs", "pl", "vi"})) own("jura", 28, INK);
            break;
        case 15:
            // Japanese at the title's own size, in the title face that has its glyphs: the
            // plain "molot" has no Japanese, and the caption would show empty boxes.
            if (c.index == 0 && langIs({"ja"})) own(TextUtils::adaptFont("molot"), 93, 0xFFC500);
            if (c.index == 0 && langIs({"th"})) raise(2);
            if (c.index == 1 && langIs({"th"})) raise(4);
            break;
        case 16:
            if (c.index == 0 && langIs({"vi"})) raise(6);
            if (c.index == 0 && langIs({"th"})) raise(2);
            // Negative leading draws the lines of a wrapped caption closer together.
            if (c.index == 1 && langIs({"th"})) field.setLeading(-36);
            if (c.index == 1 && langIs({"vi"})) field.setLeading(-20);
            break;
        case 19:
            if (c.index == 3) {
                // On one line within its plate, from 303 to 751: a longer wording takes a
                // smaller font rather than running off the plate's left end.
                field.setWordWrap(false);
                // The row has height 0 and fit off, so init has not turned scaling on for it.
                field.setAutoScale(true);
                // The width becomes 751 - 303 = 448 in place of the row's 600.
                field.setWidth(751.f - static_cast<float>(c.x));
                // Must follow the wrap, scale and width settings, since the text is measured under
                // them. The text then ends at 751: one measured 200 wide starts at 551, one
                // filling all 448 starts at 303.
                field.setX(751.f - field.textBounds().width);
                if (langIs({"th"})) raise(16);
                if (langIs({"vi"})) raise(8);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Holds the shared view; resetInstance drops only this reference, so a view still held elsewhere
// lives on.
std::shared_ptr<Story> Story::instance_;

// Returns copies. Their font and align pointers aim at string literals, so they stay valid however
// long the copies are kept.
std::vector<Story::Caption> Story::captions(std::uint32_t picture) {
    std::vector<Caption> out;
    for (const Caption& c : table())
        if (c.picture == picture) out.push_back(c);
    return out;
}

// Text number 3 with caption 1 gives "STORY_03_1". The result must match a key in the language
// texts.
std::string Story::captionKey(std::uint32_t textNumber, std::uint32_t caption) {
    return "STORY_" + TextUtils::leadingZero(textNumber) + "_" + std::to_string(caption);
}

std::shared_ptr<Story> Story::getInstance() {
    if (!instance_) {
        // Each creation enrols the reset function again, including one that follows a reset.
        instance_ = std::make_shared<Story>();
        utils::Singletons::enrol(&Story::resetInstance);
    }
    return instance_;
}

void Story::resetInstance() {
    instance_.reset();
}

Story::Story() {
    setTouchable(false);
}

Story::~Story() = default;

// Clears whatever was shown first, so it can be called again for another story; a null story
// leaves the view empty.
void Story::init(const std::shared_ptr<parser::StoryTemplate>& story) {
    removeChildren();
    captions_.clear();
    boxes_.clear();
    image_.reset();
    if (!story) return;
    auto texture = Resources::assets->getTexture(story->getImg());
    if (!texture) platform::log::warn("story", "the story picture \"" + story->getImg() + "\" is not loaded");
    image_ = platform::Image::create(texture);
    addChild(image_);
    // Two numbers are at work: the picture id picks the layout, while the story's text number
    // picks the wording, so stories can share a layout and say different things.
    for (const Caption& c : captions(story->getImgId())) {
        auto field = TextUtils::createTextField(TextUtils::STORY, c.x, c.y, c.color,
                                                Resources::getText(captionKey(story->getText(), c.index)),
                                                c.size, c.w, c.align, c.font, c.h);
        field->setTouchable(false);
        // Wrapping is the default for captions; adjust turns it off for the single-line one of
        // picture 19.
        field->setWordWrap(true);
        // a dark rim under the letters keeps them readable where the picture shows through
        // their plate
        field->setOutline(0x000000, 1.5f);
        // A caption of a fixed height shrinks its font when its text would run past the plate
        // drawn behind it, whether or not the layout asks for it: a language's longer wording
        // must not spill over the picture.
        if (c.fit || c.h > 0) field->setAutoScale(true);
        // Runs after the general settings because it overrides some of them.
        adjust(c, *field);
        addChild(field);
        captions_.push_back(field);
        // Keeps the row as the table has it, without the corrections of adjust; plates relies on
        // both lists having the same length and order.
        boxes_.push_back(c);
    }
}

// Starts from the layout box and widens it where the text runs past, so a caption that was moved
// or grew is still covered.
std::vector<platform::Rect> Story::plates() const {
    std::vector<platform::Rect> out;
    for (std::size_t i = 0; i < captions_.size() && i < boxes_.size(); ++i) {
        const Caption& c = boxes_[i];
        platform::Rect box(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                           static_cast<float>(c.h));
        const platform::Rect text = captions_[i]->textBounds();
        // textBounds is relative to the field, so the field's position is added to bring it into
        // the story's space before joining the two.
        box = box.united(
            platform::Rect(captions_[i]->x() + text.x, captions_[i]->y() + text.y, text.width, text.height));
        // The margin counts once for the corner and twice for the size: a box at (179, 16) of 225
        // by 90 whose text stays inside gives a plate at (173, 12) of 237 by 98.
        out.emplace_back(box.x - PLATE_X, box.y - PLATE_Y, box.width + 2 * PLATE_X, box.height + 2 * PLATE_Y);
    }
    return out;
}

// An unknown id is logged and leaves the current view as it is.
void Story::select(std::uint32_t id) {
    auto story = parser::ConfigParser::getInstance().getStory(id);
    if (!story) {
        platform::log::warn("story", "no story " + std::to_string(id) + " in the game config");
        return;
    }
    // The load may finish after the view is gone; a weak reference neither keeps it alive nor lets
    // the callback touch a dead one.
    std::weak_ptr<Story> weak = self<Story>();
    Resources::loadStory(StartupBase::hd, story, true,
                         [weak](std::shared_ptr<parser::StoryTemplate> s, bool) {
                             // The first load to finish wins: if two stories are requested in a
                             // row, the second to arrive finds image_ set and is ignored.
                             if (auto view = weak.lock(); view && view->image_ == nullptr) view->init(s);
                         });
}

// The image is taken down and disposed before the story group it draws from is released. Leaving
// image_ null is what allows a later load to build the view again.
void Story::destroy() {
    removeChildren();
    captions_.clear();
    boxes_.clear();
    if (image_) image_->dispose();
    image_.reset();
    Resources::disposeStory();
}

}  // namespace td::gate
