/*
 * Follows text from the registered fonts through line breaking and layout to the pixels on screen.
 * The layout tests build a TextLayout from options or ask a field for its measures and need no
 * renderer; the picture tests put a field on a stage, clear, render the tree and read the screen
 * back. The fixture sets the shared registry, default language and render scale before each test
 * and makes the headless renderer only when first asked, so a test can lay out text while there is
 * none. Expectations are mostly rules and relations, since exact breaks and shapes depend on the
 * fonts.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFonts.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

using namespace platform;

namespace {

using testfonts::kCjk;
using testfonts::kLatin;
using testfonts::kThai;

// The words are one space apart, so lines joined with a space give the text back only if each
// break fell on a space and took just that space away.
const std::string kEnglish = "The quick brown fox jumps over the lazy dog again and again";
const std::string kThaiText = "ภาษาไทยเป็นภาษาที่ไม่มีการเว้นวรรคระหว่างคำในประโยค";
const std::string kChinese = "我们的游戏支持二十三种语言并且可以随时切换语言设置";
// The full stop in the middle gives a careless breaker the chance to start a line with it.
const std::string kJapanese = "これは日本語の文章です。行の先頭に句読点が来ないように改行します。";
const std::string kKorean =
    "우리 게임은 스물세 가지 언어를 지원하며 설정에서 언제든지 언어를 바꿀 수 있습니다";

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfonts::registerAll();
        TextField::setDefaultLanguage("en");
        TextField::setRenderScale(1);
    }
    void TearDown() override {
        renderer_.reset();
        FontRegistry::resetInstance();
    }
    // The size counts only on the first call in a test; later calls return the same renderer
    // whatever they ask for.
    Renderer& renderer(int w = 400, int h = 300) {
        if (!renderer_) renderer_ = Renderer::createHeadless(w, h);
        return *renderer_;
    }
    // The glue goes between lines, not before the first: the lines "ab" and "cd" with "|" give
    // "ab|cd".
    static std::string joined(const TextLayout& layout, const std::string& glue = "") {
        std::string out;
        for (std::size_t i = 0; i < layout.lines().size(); ++i)
            out += (i ? glue : "") + layout.lines()[i].text;
        return out;
    }

    // Null until renderer() is called.
    std::unique_ptr<Renderer> renderer_;
};

// Thai vowels and tone marks that sit on the letter before them: a line never starts there.
bool startsWithThaiMark(const std::string& s) {
    // A Thai character takes three bytes in UTF-8, so a shorter string cannot start with one; this
    // also keeps the reads below inside the string.
    if (s.size() < 3) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    // Only a lead byte of the form 1110xxxx opens a three-byte character.
    if ((b[0] & 0xF0) != 0xE0) return false;
    // Puts the payload bits together: the bytes E0 B8 B1 give 0, 0x38 << 6 = 0xE00 and 0x31, which
    // is 0x0E31.
    const unsigned cp = ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
    // The gaps are meant: 0x0E32 stands on its own after a letter, and the vowels from 0x0E40 to
    // 0x0E44 are written before theirs, so they may start a line.
    return cp == 0x0E31 || (cp >= 0x0E33 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
}

struct WrapCase {
    const char* label;
    std::string text;
    const char* font;
    const char* language;
    float width;
    const char* glue;  // what joins the lines back into the text
};

// Checks what must hold of the breaks for each script instead of listing the expected lines.
TEST_F(TextTest, WrapsEachScriptWithinTheWidthWithoutLosingText) {
    const std::vector<WrapCase> cases = {
        {"english at spaces", kEnglish, "latin", "en", 180, " "},
        {"thai between words", kThaiText, "thai", "th", 150, ""},
        {"chinese between characters", kChinese, "sc", "zh-CN", 130, ""},
        {"japanese", kJapanese, "jp", "ja", 150, ""},
        // Korean breaks between words only, never between the syllables of one.
        {"korean at spaces", kKorean, "kr", "ko", 150, " "},
        {"korean with a region", kKorean, "kr", "ko-KR", 150, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TextLayout::Options o;
        o.font = c.font;
        o.size = 20;
        o.width = c.width;
        o.language = c.language;
        TextLayout layout = TextLayout::build(c.text, o);
        // With three lines or more there is at least one with a break on both sides.
        ASSERT_GT(layout.lines().size(), 2u);
        // With a space as glue this also catches a break inside a word, which would put a space
        // where the text has none. With no glue it shows only that nothing was lost or added.
        EXPECT_EQ(joined(layout, c.glue), c.text);
        for (const auto& line : layout.lines()) {
            EXPECT_LE(line.width, c.width) << line.text;
            EXPECT_GT(line.width, 0) << "empty line";
            EXPECT_FALSE(startsWithThaiMark(line.text)) << line.text;
            // rfind() from position 0 can match only at the very start, so 0 would mean that the
            // line begins with the mark.
            EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
            EXPECT_NE(line.text.rfind("、", 0), 0u) << line.text;
        }
        // A greedy fill: each line but the last would overflow with the next line's first
        // piece, so no line is needlessly short.
        EXPECT_GT(layout.lines().front().width, c.width * 0.6f);
    }
}

// The field is never told about the new default; it has to notice by itself that its finished
// layout is out of date.
TEST_F(TextTest, AFieldLaidOutAlreadyFollowsAChangeOfTheDefaultLanguage) {
    auto field = TextField::create(150, 0, kKorean, "kr", 20);
    field->setAutoSize(AutoSize::Vertical);
    // Asks the field for its layout on each call, so it sees the breaks as they are after each
    // change.
    auto breaksAtSpacesOnly = [&] { return joined(field->layout(), " ") == kKorean; };
    // A text on one line would count as broken at spaces under any rules.
    ASSERT_GT(field->lineCount(), 2);
    EXPECT_FALSE(breaksAtSpacesOnly());  // English rules break inside Korean words
    TextField::setDefaultLanguage("ko");
    EXPECT_TRUE(breaksAtSpacesOnly());
    // Under these rules Korean may break inside a word again, although the default is still "ko".
    field->setLanguage("zh-CN");  // a field's own language wins
    EXPECT_FALSE(breaksAtSpacesOnly());
    field->setLanguage("");
    EXPECT_TRUE(breaksAtSpacesOnly());
}

TEST_F(TextTest, EnglishBreaksOnlyAtSpacesAndThaiNotOnlyAtSpaces) {
    TextLayout::Options o;
    o.font = "latin";
    o.size = 20;
    o.width = 180;
    const TextLayout english = TextLayout::build(kEnglish, o);
    for (const auto& line : english.lines()) {
        SCOPED_TRACE(line.text);
        // A line cut inside a word is not followed by a space in the text. The last line has no
        // space after it there either, so it passes only where the same words stand earlier, as
        // "again" does. Keep that in mind when changing the text, font or width.
        EXPECT_NE(kEnglish.find(line.text + " "), std::string::npos);
    }
    // The Thai text has no space at all and still wraps (checked above); with the root rules
    // for another language it wraps the same way, by dictionary.
    o.font = "thai";
    // The options are used again with the width of 180 from above; only font and language differ.
    o.language = "th";
    auto thai = TextLayout::build(kThaiText, o);
    o.language = "en";
    auto thaiUnderEnglishRules = TextLayout::build(kThaiText, o);
    // The bar does not occur in the text, so equal strings mean equal breaks and not just equal
    // text.
    EXPECT_EQ(joined(thai, "|"), joined(thaiUnderEnglishRules, "|"));
}

// One set of options serves all parts, and each part changes only what it tests, so their order
// matters.
TEST_F(TextTest, LineBreaksHardBreaksLongWordsAndNoWrap) {
    TextLayout::Options o;
    o.font = "latin";
    o.size = 20;
    o.width = 300;
    // At 300 none of these words needs wrapping, so the four lines come from the line breaks
    // alone; two in a row leave an empty line.
    auto hard = TextLayout::build("one\ntwo\n\nfour", o);
    ASSERT_EQ(hard.lines().size(), 4u);
    EXPECT_EQ(hard.lines()[2].text, "");
    EXPECT_EQ(hard.lines()[3].text, "four");
    // The empty line takes a full line height, or the sum would come to three.
    EXPECT_FLOAT_EQ(hard.height(), hard.lineHeight() * 4);

    o.width = 70;
    // The long word does not fit into 70 and is cut between characters instead of running over.
    auto longWord = TextLayout::build("Supercalifragilistic word", o);
    ASSERT_GE(longWord.lines().size(), 3u);
    // Joined without glue, the space is gone: it was dropped at the break before "word", while the
    // cuts inside the long word dropped nothing.
    EXPECT_EQ(joined(longWord), "Supercalifragilisticword");
    for (const auto& line : longWord.lines()) EXPECT_LE(line.width, 70);

    o.wordWrap = false;
    auto single = TextLayout::build(kEnglish, o);
    ASSERT_EQ(single.lines().size(), 1u);
    // The width is still set to 70 here; without wrapping it is no limit, and the line runs past
    // even 300.
    EXPECT_GT(single.width(), 300);

    o.wordWrap = true;
    o.width = 1;  // narrower than any letter: one character a line, nothing lost
    auto narrow = TextLayout::build("abc", o);
    // A line takes at least one character even if that is too wide, so the text always moves on to
    // its end.
    EXPECT_EQ(narrow.lines().size(), 3u);
    EXPECT_EQ(joined(narrow), "abc");
}

TEST_F(TextTest, LeadingSpacesLinesApart) {
    TextLayout::Options o;
    o.font = "latin";
    o.size = 20;
    auto plain = TextLayout::build("a\nb\nc", o);
    o.leading = 6;
    auto spaced = TextLayout::build("a\nb\nc", o);
    o.leading = -8;
    auto tight = TextLayout::build("a\nb\nc", o);
    // Three lines have two gaps, and leading counts only there: 2 * 6 = 12 more, and below 2 * -8
    // = 16 less.
    EXPECT_FLOAT_EQ(spaced.height(), plain.height() + 12);
    EXPECT_FLOAT_EQ(tight.height(), plain.height() - 16);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float expectX;  // as a share of the free space
    float expectY;
};

// The free space is the box less the text. A text 60 wide in the box of 300 leaves 240, so centred
// it starts at 120 and right-aligned at 240.
TEST_F(TextTest, AlignmentPlacesTheTextInsideTheBox) {
    const std::vector<AlignCase> cases = {
        {HAlign::Left, VAlign::Top, 0, 0},        {HAlign::Center, VAlign::Center, 0.5f, 0.5f},
        {HAlign::Right, VAlign::Bottom, 1, 1},    {HAlign::Center, VAlign::Top, 0.5f, 0},
        {HAlign::Right, VAlign::Center, 1, 0.5f}, {HAlign::Left, VAlign::Bottom, 0, 1},
    };
    for (const auto& c : cases) {
        auto field = TextField::create(300, 120, "Hello", "latin", 24);
        field->setHAlign(c.h);
        field->setVAlign(c.v);
        Rect b = field->textBounds();
        // One unit of slack leaves room for rounding the position.
        EXPECT_NEAR(b.x, (300 - b.width) * c.expectX, 1.0f);
        EXPECT_NEAR(b.y, (120 - b.height) * c.expectY, 1.0f);
        // The text must have some width and leave some space, or the horizontal alignments could
        // not be told apart.
        EXPECT_GT(b.width, 20);
        EXPECT_LT(b.width, 300);
    }
}

TEST_F(TextTest, AutoSizeAndMeasuredBounds) {
    auto both = TextField::create(0, 0, "Wide enough text", "latin", 20);
    both->setAutoSize(AutoSize::BothDirections);
    // Holds the measures of the first text, so the growth after setText() below is checked against
    // the old width.
    Rect text = both->textBounds();
    EXPECT_FLOAT_EQ(both->fieldWidth(), text.width);
    EXPECT_FLOAT_EQ(both->fieldHeight(), text.height);
    EXPECT_FLOAT_EQ(both->width(), text.width);
    both->setText("Wide enough text, and longer");
    EXPECT_GT(both->fieldWidth(), text.width);

    auto vertical = TextField::create(120, 0, kEnglish, "latin", 20);
    vertical->setAutoSize(AutoSize::Vertical);
    // Growing downwards leaves the width alone, as it is what the lines wrap to.
    EXPECT_FLOAT_EQ(vertical->fieldWidth(), 120);
    EXPECT_GT(vertical->lineCount(), 2);
    EXPECT_FLOAT_EQ(vertical->fieldHeight(), vertical->layout().height());

    auto parent = Sprite::create();
    auto fixed = TextField::create(120, 39, kEnglish, "latin", 20);
    parent->addChild(fixed);
    EXPECT_FLOAT_EQ(fixed->fieldHeight(), 39);
    EXPECT_GT(fixed->textBounds().height, 39);  // the text runs past the box; it is cut when drawn
    // Moving the field must not change its width; the scale must, to 120 * 2 = 240.
    fixed->setX(10);
    fixed->setScale(2);
    EXPECT_FLOAT_EQ(fixed->width(), 240);  // box times scale
}

struct ShrinkCase {
    const char* label;
    std::string text;
    // A height of 0 sets no limit, so then only the width can make the text shrink.
    float width, height;
    bool wrap;
    float size;
    bool shrinks;
};

TEST_F(TextTest, ShrinkToFitLowersTheSizeUntilTheTextFits) {
    const std::vector<ShrinkCase> cases = {
        {"short text keeps its size", "Play", 300, 40, true, 24, false},
        {"one line into a narrow width", "A rather long button caption", 150, 40, false, 24, true},
        {"paragraph into a box", kEnglish, 200, 60, true, 24, true},
        {"fits exactly at its size", "Hi", 200, 0, false, 30, false},
        {"only the width binds when the height is free", kEnglish, 100, 0, false, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto field = TextField::create(c.width, c.height, c.text, "latin", c.size);
        field->setWordWrap(c.wrap);
        field->setAutoScale(true);
        // Asks for the size really used after shrinking, which may be below the one the field was
        // created with.
        const float used = field->renderedFontSize();
        if (c.shrinks) {
            EXPECT_LT(used, c.size);
        } else {
            EXPECT_FLOAT_EQ(used, c.size);
        }
        const Rect b = field->textBounds();
        // The small slack is for float rounding only.
        EXPECT_LE(b.width, c.width + 0.01f);
        if (c.height > 0) {
            EXPECT_LE(b.height, c.height + 0.01f);
        }
        if (!c.wrap) {
            // Without wrapping the text must get smaller to fit, not go on to a second line.
            EXPECT_EQ(field->lineCount(), 1);
        }
        if (c.shrinks) {
            // One point larger would not fit: the size is the largest that does.
            auto larger = TextField::create(c.width, c.height, c.text, "latin", used + 1);
            // This field does not shrink, so it keeps the larger size and its bounds may run past
            // the box.
            larger->setWordWrap(c.wrap);
            Rect lb = larger->textBounds();
            // Too large in one direction is enough. If 18 was chosen, 19 must be too wide or,
            // where the height is limited, too high.
            EXPECT_TRUE(lb.width > c.width + 0.01f || (c.height > 0 && lb.height > c.height + 0.01f));
        }
    }
}

TEST_F(TextTest, RendersOnlyWhenTextOrStyleChanges) {
    Renderer& r = renderer();
    auto stage = Sprite::create();
    auto field = TextField::create(200, 40, "Score 10", "latin", 20, 0xFFFFFF);
    stage->addChild(field);
    auto frame = [&] {
        r.clear(0);
        r.renderTree(*stage);
    };
    // The count is shared by all fields and runs on through the tests, so only differences from
    // this start are compared.
    const auto start = TextField::renderCount();
    frame();
    frame();
    EXPECT_EQ(TextField::renderCount(), start + 1);
    field->setColor(0xFF0000);  // colour is applied when drawing
    // Setting the text it already has must not cost a new rendering, nor must moving the field.
    field->setText("Score 10");
    field->setX(30);
    frame();
    EXPECT_EQ(TextField::renderCount(), start + 1);
    field->setText("Score 11");
    frame();
    field->setFontSize(22);
    frame();
    field->setUnderline(true);
    frame();
    frame();
    // One rendering for the first frame and one each for the new text, the new size and the
    // underline make four; the last frame adds none.
    EXPECT_EQ(TextField::renderCount(), start + 4);
}

// Rows of the rendered picture in which more than `share` of the text's width is lit.
int solidRows(const Bitmap& shot, const Rect& area, float share) {
    int rows = 0;
    // Looks four rows below the area as well, since an underline may lie under the text, but not
    // past the end of the picture.
    for (int y = int(area.y); y < int(area.bottom()) + 4 && y < shot.height(); ++y) {
        // Lit is judged by the lowest byte, which is blue, so this works for blue or white text on
        // a dark ground. The area must lie within the picture's width.
        int lit = 0;
        for (int x = int(area.x); x < int(area.right()); ++x)
            if ((shot.pixel(x, y) & 0xFF) > 100) ++lit;
        if (lit > area.width * share) ++rows;
    }
    return rows;
}

TEST_F(TextTest, UnderlineAndColourShowInThePicture) {
    Renderer& r = renderer();
    auto stage = Sprite::create();
    auto field = TextField::create(300, 50, "ab cd ef", "latin", 24, 0x0000FF);
    // The field then becomes as wide as its text, so the share of lit pixels is measured against
    // the text and not against the 300 of the box.
    field->setAutoSize(AutoSize::BothDirections);
    field->setPosition(10, 10);
    stage->addChild(field);
    r.clear(0);
    r.renderTree(*stage);
    Bitmap plain = r.readPixels();
    Rect area(10, 10, field->fieldWidth(), field->fieldHeight());
    // The gaps between the letters and words keep any row of plain text below nine tenths, so a
    // row above that can only be a line.
    EXPECT_EQ(solidRows(plain, area, 0.9f), 0);
    bool blue = false;
    // One pixel in exactly the field's colour is enough: edge pixels are blended, but the inside
    // of a stem is fully covered.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 60; ++x)
            if (plain.pixel(x, y) == 0xFF0000FF) blue = true;
    EXPECT_TRUE(blue);

    field->setUnderline(true);
    r.clear(0);
    r.renderTree(*stage);
    EXPECT_GE(solidRows(r.readPixels(), area, 0.9f), 1);
}

// An outline rims every glyph in its own colour, under the text, at the width asked for (in
// points, so twice the pixels at twice the scale); the letters keep their colour on top.
TEST_F(TextTest, OutlineRimsTheGlyphsUnderTheText) {
    Renderer& r = renderer();
    for (float scale : {1.f, 2.f}) {
        SCOPED_TRACE(scale);
        // Set together with the stage's scale below, so the outline is rendered at the size it has
        // on screen.
        TextField::setRenderScale(scale);
        auto stage = Sprite::create();
        stage->setScale(scale);
        auto field = TextField::create(200, 40, "I", "latin", 24, 0xFFFFFF);
        field->setPosition(20, 20);
        field->setOutline(0x0000FF, 2.f);
        stage->addChild(field);
        r.clear(0);
        r.renderTree(*stage);
        const Bitmap shot = r.readPixels();
        // a row through the middle of the "I": how far the blue reaches left of its stem
        const int row = int((20 + 16) * scale);
        // Red tells the parts apart: the white letter has it in full, the blue outline and the
        // black ground have none. The first strongly red pixel from the left is thus the stem, not
        // its rim.
        int stem = 0;
        while (stem < shot.width() && ((shot.pixel(stem, row) >> 16) & 0xFF) < 0xF0) ++stem;
        // If the row missed the letter, the search has run to the edge and the counts below would
        // mean nothing.
        ASSERT_LT(stem, shot.width());
        int rim = 0;
        // Counts leftwards from the stem. Blended pixels at either edge of the rim may fail both
        // limits, which the tolerance of 1 below makes up for.
        for (int x = stem - 1; x >= 0; --x) {
            const std::uint32_t p = shot.pixel(x, row);
            if ((p & 0xFF) > 0x80 && ((p >> 16) & 0xFF) < 0x40) ++rim;
        }
        // Two pixels are expected at scale 1 and four at scale 2.
        EXPECT_NEAR(rim, 2 * scale, 1.0);
        // Five points out, 5 or 10 pixels, lies beyond the rim, so the ground must be plain black
        // there.
        EXPECT_EQ(shot.pixel(stem - int(5 * scale), row), 0xFF000000u);
    }
    TextField::setRenderScale(1);
}

TEST_F(TextTest, TextIsDrawnOnWholePixelsWhereverTheFieldLies) {
    Renderer& r = renderer();
    // The offset is split between a parent and the field, to show that the place on screen counts
    // and not the field's own position.
    auto shot = [&](float parentX, float x, float y) {
        auto stage = Sprite::create();
        auto holder = Sprite::create();
        holder->setX(parentX);
        stage->addChild(holder);
        auto field = TextField::create(300, 50, "Quorvane", "latin", 24, 0xFFFFFF);
        field->setPosition(x, y);
        holder->addChild(field);
        r.clear(0);
        r.renderTree(*stage);
        return r.readPixels().rgba();
    };
    struct Case {
        float parentX, x, y;
        int wholeX, wholeY;
    };
    // The sum is rounded, not its parts: 0.25 + 10.25 = 10.5 goes to 11, while rounding each alone
    // would give 10. Likewise -0.3 + 10 = 9.7 goes to 10.
    for (const Case& c : {Case{0, 10.5f, 10, 11, 10}, Case{0, 10.4f, 9.6f, 10, 10},
                          Case{0.25f, 10.25f, 10, 11, 10}, Case{-0.3f, 10, 20.7f, 10, 21}}) {
        SCOPED_TRACE(testing::Message() << c.parentX << " + " << c.x << ", " << c.y);
        // Whole pictures are compared inside EXPECT_TRUE, so a failure does not print every byte
        // of both.
        EXPECT_TRUE(shot(c.parentX, c.x, c.y) == shot(0, float(c.wholeX), float(c.wholeY)));
    }
}

TEST_F(TextTest, ShowsEachScriptInItsFont) {
    // First call in this test, so this size is the one used; the fields of 400 start at 10 and end
    // at 410.
    Renderer& r = renderer(420, 260);
    auto stage = Sprite::create();
    struct Sample {
        const char* font;
        const char* language;
        std::string text;
    };
    const std::vector<Sample> samples = {
        {"latin", "en", "English: the quick brown fox"},
        {"thai", "th", "ภาษาไทย สวัสดีครับ ยินดีต้อนรับ"},
        {"jp", "ja", "日本語：こんにちは、ようこそ"},
        {"sc", "zh-CN", "简体中文：你好，欢迎光临"},
    };
    float y = 10;
    std::vector<std::shared_ptr<TextField>> fields;
    for (const auto& s : samples) {
        auto field = TextField::create(400, 0, s.text, s.font, 28, 0xFFFFFF);
        field->setAutoSize(AutoSize::Vertical);
        field->setLanguage(s.language);
        field->setPosition(10, y);
        // Read after the font and language are set, since both can change the number of lines; the
        // next field starts 14 below.
        y += field->fieldHeight() + 14;
        stage->addChild(field);
        fields.push_back(field);
    }
    r.clear(0x202830);
    r.renderTree(*stage);
    Bitmap shot = r.readPixels();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(samples[i].text);
        // The stage is neither moved nor scaled, so these bounds can be used as pixel positions.
        const Rect b = fields[i]->getBounds(nullptr);
        // The ground's blue is only 0x30 = 48, so pixels above 200 belong to the white text.
        int ink = 0;
        for (int py = int(b.y); py < int(b.bottom()); ++py)
            for (int px = int(b.x); px < int(b.right()); ++px)
                if ((shot.pixel(px, py) & 0xFF) > 200) ++ink;
        EXPECT_GT(ink, 200);
    }
    // Kept in the build tree (text-previews/scripts.png) for a person to look at.
    std::filesystem::create_directories(QV_TEXT_PREVIEW_DIR);
    EXPECT_TRUE(shot.savePng(std::string(QV_TEXT_PREVIEW_DIR) + "/scripts.png"));
}

TEST_F(TextTest, AFieldLaidOutBeforeThereIsARendererShowsOnceThereIsOne) {
    auto field = TextField::create(200, 40, "Early", "latin", 24, 0xFFFFFF);
    // Holds because nothing has called renderer() yet and TearDown lets go of the one from the
    // test before.
    ASSERT_EQ(Renderer::current(), nullptr);
    // Without a renderer there can be no picture yet. The field must not take itself for finished
    // here, or the first frame below would stay empty.
    field->redraw();
    Renderer& r = renderer();
    auto stage = Sprite::create();
    stage->addChild(field);
    r.clear(0);
    r.renderTree(*stage);
    Bitmap shot = r.readPixels();
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) ink += (shot.pixel(x, y) & 0xFF) > 100;
    EXPECT_GT(ink, 50);
}

// The advances the registry keeps are those of the font asked about, also after its family is
// registered anew with another face (whose fonts may take the old ones' addresses).
TEST_F(TextTest, KeptAdvancesFollowTheFontOfTheirFamily) {
    auto& fonts = FontRegistry::instance();
    // Characters of several scripts, so the faces tried below differ in which they have and how
    // wide they are.
    const char32_t characters[] = {U'W', U'i', U'\u6218', U'\u0E2A', U'\uFFFD'};
    for (const char* path : {kLatin, kCjk, kThai, kLatin}) {
        SCOPED_TRACE(path);
        // The CJK file is a collection and needs a face number; the other files hold a single
        // face, number 0.
        ASSERT_TRUE(fonts.registerFont("changing", path, path == kCjk ? 2 : 0));
        TTF_Font* font = fonts.font("changing", 20);
        ASSERT_NE(font, nullptr);
        // The second round asks for the same advances again, when the registry can answer from
        // what it kept.
        for (int round = 0; round < 2; ++round) {
            for (char32_t c : characters) {
                int advance = 0;
                // A failure of the library counts as an advance of 0, and the registry has to
                // answer the same.
                if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
                    advance = 0;
                EXPECT_EQ(fonts.advance(font, c), advance) << static_cast<uint32_t>(c);
            }
        }
    }
    // No font gives 0 as well, so a caller measuring with an unknown family gets no width.
    EXPECT_EQ(fonts.advance(nullptr, U'W'), 0);
}

TEST_F(TextTest, UnknownFontDrawsNothingAndDoesNotCrash) {
    Renderer& r = renderer();
    auto stage = Sprite::create();
    auto field = TextField::create(100, 30, "text", "no-such-font", 20, 0xFFFFFF);
    stage->addChild(field);
    r.clear(0);
    r.renderTree(*stage);
    // The text is not empty, yet without a font it has no lines, while the field below keeps the
    // width of its box.
    EXPECT_EQ(field->lineCount(), 0);
    EXPECT_FLOAT_EQ(field->fieldWidth(), 100);
    // A file that cannot be opened is reported by the return value at once, not at the first
    // drawing.
    EXPECT_FALSE(FontRegistry::instance().registerFont("broken", "/nonexistent/font.ttf"));
}

}  // namespace
