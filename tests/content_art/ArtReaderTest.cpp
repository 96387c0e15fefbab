// The game's own layout reader takes every generated layout whole: no region dropped, the
// texture name matching the atlas, and the intro's turned strips measured unturned.
#include <gtest/gtest.h>

#include "ArtLayouts.h"
#include "EmbeddedIntro.h"
#include "platform/assets/AtlasLayout.h"

// Runs each listed atlas layout through both platform::AtlasLayout and arttest::readLayout and
// compares the region counts, so a region lost by one reader shows up as a difference. The
// embedded intro layout is parsed straight from memory, and its sizes are held against fixed
// numbers.
TEST(ArtReader, GameReaderTakesEveryGeneratedLayoutWhole) {
    for (const char* atlas : {"commonUi", "commonUi2", "gameUi", "map", "pack1", "towers", "towers2", "mech",
                              "mech2", "mech3", "mech4", "boss", "spirit", "spirit2", "mixed"}) {
        SCOPED_TRACE(atlas);
        std::string xml = arttest::readFile(arttest::layoutOf(atlas));
        std::string error;
        std::vector<std::string> warnings;
        auto layout = platform::AtlasLayout::parse(xml, &error, &warnings);
        ASSERT_TRUE(layout) << error;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(layout->imageName(), atlas);
        EXPECT_EQ(layout->size(), arttest::readLayout(arttest::layoutOf(atlas)).regions.size());
    }
}

TEST(ArtReader, IntroStripsMeasureUnturned) {
    std::string error;
    auto layout = platform::AtlasLayout::parse(qvEmbeddedIntroXml(), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->imageName(), "intro");
    struct Want {
        const char* name;
        int w, h;
    };
    // The strips are stored turned, "top" as 128 x 768, so the reader has to swap the sides to
    // report 768 x 128; "center" and "titleFirst" are stored upright and keep theirs.
    for (const Want& want : {Want{"top", 768, 128}, Want{"bottom", 768, 128}, Want{"bottomLine", 768, 1},
                             Want{"center", 768, 1024}, Want{"titleFirst", 40, 252}}) {
        const auto* r = layout->find(want.name);
        ASSERT_TRUE(r) << want.name;
        EXPECT_EQ(r->textureWidth(), want.w) << want.name;
        EXPECT_EQ(r->textureHeight(), want.h) << want.name;
    }
}
