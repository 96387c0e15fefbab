// The stories of the transition screen in each of the 23 languages: every caption's text stays
// inside its box and on the picture, no two captions' plates overlap, and the continue button
// the waiting screen shows stands clear of every plate.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/PreviewGame.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/gate/Story.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/StoryTemplate.h"
#include "td/utils/TextUtils.h"

namespace {

using platform::Rect;
using td::gate::Story;

class StoryLayout : public qvtest::PreviewSuite<768, 1024> {};

// A little room for the rounding of glyph boxes.
constexpr float kSlack = 1;

TEST_F(StoryLayout, CaptionsStayOnTheirPlatesAndTheContinueButtonClearsThem) {
    td::Resources::setStoryBuilder(
        [](const std::shared_ptr<td::parser::StoryTemplate>& story) { Story::getInstance()->init(story); });
    // The plates of the pictures, as their layouts give them, never overlap.
    for (std::uint32_t picture = 0; picture < 32; ++picture) {
        const auto boxes = Story::captions(picture);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& a = boxes[i];
                const auto& b = boxes[j];
                if (a.h == 0 || b.h == 0) continue;
                const Rect ra(a.x - Story::PLATE_X, a.y - Story::PLATE_Y, a.w + 2 * Story::PLATE_X,
                              a.h + 2 * Story::PLATE_Y);
                const Rect rb(b.x - Story::PLATE_X, b.y - Story::PLATE_Y, b.w + 2 * Story::PLATE_X,
                              b.h + 2 * Story::PLATE_Y);
                EXPECT_TRUE(ra.intersection(rb).isEmpty())
                    << "picture " << picture << ": the plates of captions " << i << " and " << j
                    << " overlap";
            }
        // (A caption of no height is placed by its text, which is checked below.)
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_TRUE(boxes[i].h == 0 || (boxes[i].x >= 0 && boxes[i].x + boxes[i].w <= 768))
                << "picture " << picture << ", caption " << i << " leaves the picture";
    }

    const auto languages = qvtest::languages();
    ASSERT_EQ(languages.size(), 23u);
    for (const auto& story : td::parser::ConfigParser::getInstance().getStories()) {
        if (!story) continue;
        SCOPED_TRACE("story " + std::to_string(story->getId()));
        auto stage = platform::Stage::create(768, 1024);
        platform::ManualFrameSource frames(stage, 60);
        bool loaded = false;
        td::Resources::loadStory(false, story, true, [&](auto, bool) { loaded = true; });
        for (int i = 0; i < 600 && !loaded; ++i) frames.step();
        ASSERT_TRUE(loaded);
        const auto boxes = Story::captions(story->getImgId());
        for (const auto& lang : languages) {
            td::LangManager::getInstance()->changeLang(lang.code);
            auto view = Story::getInstance();
            view->init(story);
            const auto& captions = view->getCaptions();
            ASSERT_EQ(captions.size(), boxes.size());
            for (std::size_t i = 0; i < captions.size(); ++i) {
                auto& field = *captions[i];
                const Rect t = field.textBounds();
                const float l = field.x() + t.x, r = l + t.width, top = field.y() + t.y, b = top + t.height;
                const auto& c = boxes[i];
                const std::string what =
                    lang.code + ", caption " + std::to_string(i) + " \"" + field.text() + "\"";
                EXPECT_TRUE(l >= -kSlack && r <= 768 + kSlack && b <= 1024 + kSlack)
                    << what << " runs off the picture: " << l << " to " << r << ", bottom " << b;
                // A caption of no height stands on one line, right-aligned where its layout puts it.
                if (c.h > 0 || c.align == std::string("center")) {
                    EXPECT_TRUE(l >= c.x - kSlack && r <= c.x + c.w + kSlack)
                        << what << " runs past its plate's sides";
                } else {
                    EXPECT_GE(l, c.x - kSlack) << what << " runs past its plate's left end";
                }
                if (c.h > 0) {
                    EXPECT_TRUE(top >= c.y - Story::PLATE_Y && b <= c.y + c.h + Story::PLATE_Y)
                        << what << " runs past its plate's top or bottom: " << top << " to " << b;
                }
            }
            // The waiting screen's continue button, as the transition screen places it, for the
            // pictures with captions in its band.
            bool low = false;
            for (const auto& c : boxes) low = low || c.y + std::max(c.h, 60) > 850;
            if (!low) continue;
            auto gate = std::make_shared<td::gate::Gate>();
            stage->addChild(gate);
            bool done = false;
            gate->close([&] { done = true; }, story, true);
            auto button = gate->getLoader()->getButton();
            for (int i = 0; i < 600 && !button->parent(); ++i) frames.step();
            ASSERT_TRUE(button->parent()) << lang.code;
            const Rect place = button->getBounds(stage.get());
            for (const Rect& plate : Story::getInstance()->plates()) {
                auto* s = Story::getInstance().get();
                const auto a = s->localToGlobal({plate.x, plate.y});
                const auto z = s->localToGlobal({plate.right(), plate.bottom()});
                EXPECT_TRUE(place.intersection(Rect(a.x, a.y, z.x - a.x, z.y - a.y)).isEmpty())
                    << lang.code << ": the continue button at (" << place.x << ", " << place.y
                    << ") lies on a caption's plate at y " << a.y;
            }
            button->dispatchEventWith(platform::Event::TRIGGERED);
            EXPECT_TRUE(done);
            stage->removeChildren();
            // The story's picture stays loaded for the next language.
            loaded = false;
            td::Resources::loadStory(false, story, true, [&](auto, bool) { loaded = true; });
            for (int i = 0; i < 600 && !loaded; ++i) frames.step();
        }
    }
    td::Resources::disposeMenu();
}

}  // namespace
