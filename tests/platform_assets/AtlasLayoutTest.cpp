/*
 * Checks how an XML atlas description becomes named regions: what parsing accepts, what it refuses
 * outright, and what it drops or trims with a warning. One shared layout of seven regions feeds
 * the parsing and look-up tests, so adding or removing a region there changes the counts they
 * expect. Damaged inputs sit in a table run by a single loop. The image paths name pictures the
 * tests never create, and only the folder test touches the disk, through a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../platform_storage/TempFolder.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"

using platform::AtlasLayout;
using platform::TextureAtlas;

namespace {

// The walk frames stand in the order 0010, 0002, 0001, so a sorted result cannot come from file
// order. upRightX shares their prefix except for the slash, and the die frame shares only m01/.
// One region is rotated and one has a trim frame, so each feature shows up alone.
const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="sd/common/commonUi.png" width="256" height="128">
  <SubTexture name="buttonGreen" x="0" y="0" width="120" height="40"/>
  <SubTexture name="energy/bottle" x="120" y="0" width="30" height="60" rotated="true"/>
  <SubTexture name="m01/walk/upRight/0010" x="0" y="64" width="32" height="32"/>
  <SubTexture name="m01/walk/upRight/0002" x="32" y="64" width="32" height="32"/>
  <SubTexture name="m01/walk/upRight/0001" x="64" y="64" width="32" height="32" frameX="-2" frameY="-3" frameWidth="36" frameHeight="38"/>
  <SubTexture name="m01/walk/upRightX" x="96" y="64" width="32" height="32"/>
  <SubTexture name="m01/die/upRight/0001" x="128" y="64" width="32" height="32"/>
</TextureAtlas>)";

TEST(AtlasLayout, ReadsRegionsRotationAndTrimFrames) {
    std::string error;
    std::vector<std::string> warnings;
    auto layout = AtlasLayout::parse(kLayout, &error, &warnings);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(layout->imagePath(), "sd/common/commonUi.png");
    EXPECT_EQ(layout->imageName(), "commonUi");
    EXPECT_EQ(layout->width(), 256);
    EXPECT_EQ(layout->height(), 128);
    EXPECT_EQ(layout->size(), 7u);

    const auto* plain = layout->find("buttonGreen");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->textureWidth(), 120);
    EXPECT_EQ(plain->textureHeight(), 40);

    // A rotated region holds the sub-texture turned: its own size is the region's, swapped.
    const auto* rotated = layout->find("energy/bottle");
    ASSERT_TRUE(rotated);
    EXPECT_TRUE(rotated->rotated);
    // The stored width stays the 30 written in the layout. Only textureWidth and textureHeight
    // swap, so a 30 by 60 region reads as 60 by 30.
    EXPECT_EQ(rotated->width, 30);
    EXPECT_EQ(rotated->textureWidth(), 60);
    EXPECT_EQ(rotated->textureHeight(), 30);

    const auto* trimmed = layout->find("m01/walk/upRight/0001");
    ASSERT_TRUE(trimmed);
    EXPECT_TRUE(trimmed->trimmed);
    // The frame offset keeps its minus sign. The texture size comes from the frame, 36 by 38, and
    // not from the 32 by 32 region.
    EXPECT_EQ(trimmed->frameX, -2);
    EXPECT_EQ(trimmed->textureWidth(), 36);
    EXPECT_EQ(trimmed->textureHeight(), 38);

    EXPECT_EQ(layout->find("buttongreen"), nullptr);  // names are exact
    EXPECT_EQ(layout->find("missing"), nullptr);
}

TEST(AtlasLayout, PrefixLookUpGivesNameOrderAndUnknownNamesGiveNothing) {
    auto layout = AtlasLayout::parse(kLayout);
    ASSERT_TRUE(layout);
    // Null is enough for the first argument because the test asks only for names, counts and a
    // name the layout does not have.
    TextureAtlas atlas(nullptr, *layout);
    EXPECT_EQ(atlas.getNames("m01/walk/upRight/"),
              (std::vector<std::string>{"m01/walk/upRight/0001", "m01/walk/upRight/0002",
                                        "m01/walk/upRight/0010"}));
    // The prefix is matched as plain text, not as a folder. Without the closing slash upRightX
    // joins the three numbered frames, which makes four.
    EXPECT_EQ(atlas.getNames("m01/walk/upRight").size(), 4u);
    // Four walk names and one die name.
    EXPECT_EQ(atlas.getNames("m01/").size(), 5u);
    // This prefix and the next sort after every name in the layout, so they cover a look-up that
    // runs past the last entry.
    EXPECT_TRUE(atlas.getNames("m02/").empty());
    EXPECT_TRUE(atlas.getNames("zzz").empty());
    EXPECT_EQ(atlas.getNames().size(), 7u);
    EXPECT_EQ(atlas.getTexture("unknown"), nullptr);
    EXPECT_EQ(atlas.getTextures("m01/walk/upRight/").size(), 3u);
}

// One row of the table of damaged layouts. For a row that is not usable the loop checks only that
// an error text was given, so its two counts are not compared.
struct DamagedCase {
    const char* label;
    std::string xml;
    bool usable;           // parse gives a layout
    std::size_t regions;   // regions kept when usable
    // A region cut at the picture's edge adds a warning too, although it is kept and also counted
    // in regions.
    std::size_t warnings;  // regions left out
};

TEST(AtlasLayout, DamagedLayoutsAreRefusedOrLoseOnlyTheirBadRegions) {
    // Rows are also picked by position after the loop: cases[7] is the region cut at the edge and
    // cases.back() the repeated name. A new row must not shift them unless those uses change as
    // well.
    const std::vector<DamagedCase> cases = {
        {"not well-formed", "<TextureAtlas imagePath=\"a.png\"><SubTexture", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"another root", "<Atlas imagePath=\"a.png\"/>", false, 0, 0},
        {"no imagePath", "<TextureAtlas width=\"4\" height=\"4\"/>", false, 0, 0},
        {"bad picture size", "<TextureAtlas imagePath=\"a.png\" width=\"wide\"/>", false, 0, 0},
        {"no regions", "<TextureAtlas imagePath=\"a.png\"/>", true, 0, 0},
        {"region outside the picture",
         "<TextureAtlas imagePath=\"a.png\" width=\"64\" height=\"64\">"
         "<SubTexture name=\"in\" x=\"0\" y=\"0\" width=\"64\" height=\"64\"/>"
         "<SubTexture name=\"out\" x=\"64\" y=\"0\" width=\"32\" height=\"8\"/></TextureAtlas>",
         true, 1, 1},
        {"region running past the edge is cut, not lost",
         "<TextureAtlas imagePath=\"a.png\" width=\"64\" height=\"64\">"
         "<SubTexture name=\"in\" x=\"0\" y=\"0\" width=\"64\" height=\"64\"/>"
         "<SubTexture name=\"over\" x=\"40\" y=\"60\" width=\"32\" height=\"8\"/></TextureAtlas>",
         true, 2, 1},
        {"bad numbers and missing fields",
         "<TextureAtlas imagePath=\"a.png\">"
         "<SubTexture name=\"a\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
         "<SubTexture name=\"b\" x=\"-1\" y=\"2\" width=\"3\" height=\"4\"/>"
         "<SubTexture name=\"c\" x=\"1\" y=\"two\" width=\"3\" height=\"4\"/>"
         "<SubTexture name=\"d\" x=\"1\" y=\"2\" width=\"3\"/>"
         "<SubTexture x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
         "<SubTexture name=\"e\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" frameWidth=\"0\" "
         "frameHeight=\"4\"/>"
         "</TextureAtlas>",
         true, 1, 5},
        {"a name twice keeps the later",
         "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"a\" x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>"
         "<SubTexture name=\"a\" x=\"2\" y=\"2\" width=\"2\" height=\"2\"/></TextureAtlas>",
         true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        std::vector<std::string> warnings;
        auto layout = AtlasLayout::parse(c.xml, &error, &warnings);
        EXPECT_EQ(layout.has_value(), c.usable);
        if (!c.usable) {
            // A refusal must come with a reason, since the caller gets no layout to look into.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(layout->size(), c.regions);
        // In the row of bad numbers only region a survives. The five warnings come from a negative
        // x, a y that is no number, a missing height, a missing name and a frame width of zero.
        EXPECT_EQ(warnings.size(), c.warnings);
    }
    auto twice = AtlasLayout::parse(cases.back().xml);
    EXPECT_EQ(twice->find("a")->x, 2);
    auto cut = AtlasLayout::parse(cases[7].xml);
    ASSERT_TRUE(cut && cut->find("over"));
    // The region starts at 40, 60 and would reach 72, 68 in a 64 by 64 picture. What is left is 64
    // - 40 = 24 wide and 64 - 60 = 4 high.
    EXPECT_EQ(cut->find("over")->width, 24);
    EXPECT_EQ(cut->find("over")->height, 4);
}

TEST(AtlasLayout, TellsLayoutsFromOtherDocumentsCheaply) {
    EXPECT_TRUE(AtlasLayout::looksLikeLayout(kLayout));
    // A byte order mark and a comment may stand before the root element without hiding it.
    EXPECT_TRUE(
        AtlasLayout::looksLikeLayout("\xEF\xBB\xBF<!-- made by hand --><TextureAtlas imagePath='a'/>"));
    // Only the root decides: a TextureAtlas nested in another element does not count, and neither
    // does a root whose name merely begins with that word.
    EXPECT_FALSE(AtlasLayout::looksLikeLayout("<config><TextureAtlas/></config>"));
    EXPECT_FALSE(AtlasLayout::looksLikeLayout("<TextureAtlasX/>"));
    EXPECT_FALSE(AtlasLayout::looksLikeLayout(""));
    EXPECT_EQ(platform::assetBaseName("assets/sd/common/commonUi.png"), "commonUi");
    EXPECT_EQ(platform::assetBaseName("strings/strings_zh_cn.txt"), "strings_zh_cn");
    EXPECT_EQ(platform::assetBaseName("map07a.jpg"), "map07a");
}

TEST(AtlasLayout, AFolderGivesItsUsableLayoutsInPathOrderTheFirstOfANameKept) {
    TempFolder folder;
    auto write = [&](const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((folder.path() / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before readFolder opens it.
        std::ofstream(folder.path() / relative, std::ios::binary) << text;
    };
    write("b/ui.xml", kLayout);
    write("a/pack.xml", kLayout);
    write("c/ui.xml", R"(<TextureAtlas imagePath="other.png" width="8" height="8"/>)");
    write("a/notes.xml", "<notes/>");
    write("a/broken.xml", "<TextureAtlas");
    write("a/pack.txt", kLayout);
    auto found = AtlasLayout::readFolder(folder.path());
    // The key is the layout file's own base name, pack or ui, not the commonUi of the image path.
    // The broken file and the one with another root are passed over without failing the rest.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, "pack");
    EXPECT_EQ(found[1].first, "ui");
    EXPECT_EQ(found[1].second.imagePath(), "sd/common/commonUi.png") << "b/ui.xml comes before c/ui.xml";
    EXPECT_TRUE(AtlasLayout::readFolder(folder.path() / "missing").empty());
}

}  // namespace
