// The game's glyph cache against the text library: text fields drawn from the cache look the
// same, pixel for pixel, as drawn by the library; the cache takes only the lines it can draw
// so, stays within its budget and lets a font's glyphs go with the font.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFonts.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

using namespace platform;

namespace {

using testfonts::kLatin;
using testfonts::kThai;

// The registry, the default language and the render scale are shared by the whole process, so
// SetUp sets them afresh for each test instead of trusting what the test before left.
class GlyphCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfonts::registerAll();
        TextField::setDefaultLanguage("en");
        TextField::setRenderScale(1);
        // The box drawn at scale 2 is 200 wide and starts at 7, so on screen it runs from x 14 to
        // 414 and stays inside the 480 pixels.
        renderer_ = Renderer::createHeadless(480, 360);
    }
    void TearDown() override {
        // The comparing tests leave their loops with the cache switched off, so it is switched on
        // again here.
        FontRegistry::instance().glyphs().setEnabled(true);
        TextField::setRenderScale(1);
        renderer_.reset();
        FontRegistry::resetInstance();
    }
    // Asked for on each call rather than kept: the cache is reached through the registry, and
    // resetInstance() would leave a stored reference behind.
    static GlyphCache& glyphs() { return FontRegistry::instance().glyphs(); }

    std::unique_ptr<Renderer> renderer_;
};

// One text field, and how it is set up.
struct FieldCase {
    const char* label;
    std::string text;
    const char* font;
    const char* language;
    float size;
    float width, height;  // the box (0: grows with the text)
    HAlign align = HAlign::Left;
    AutoSize autoSize = AutoSize::Vertical;
    float leading = 0;
    float outline = 0;
    float scale = 1;
    bool shrink = false;
    bool underline = false;
    bool cached = true;  // drawn from the cache (else by the library either way)
};

// The screen with the field on it, drawn from a field made afresh.
Bitmap shot(Renderer& r, const FieldCase& c) {
    // The render scale outlives this function, so each shot sets its own. The stage takes the same
    // factor, so a 15-point text at scale 2 is rendered for the size it has on screen.
    TextField::setRenderScale(c.scale);
    auto stage = Sprite::create();
    stage->setScale(c.scale);
    // A field keeps its picture until its text or style changes. Used again after the cache is
    // switched, it could show the picture made the other way and the comparison would mean
    // nothing.
    auto field = TextField::create(c.width, c.height, c.text, c.font, c.size, 0xFFFFFF);
    field->setLanguage(c.language);
    field->setHAlign(c.align);
    field->setAutoSize(c.autoSize);
    field->setLeading(c.leading);
    field->setAutoScale(c.shrink);
    field->setUnderline(c.underline);
    // An outline of 0 leaves the field as created, without any call to setOutline().
    if (c.outline > 0) field->setOutline(0x3060FF, c.outline);
    field->setPosition(7, 9);
    stage->addChild(field);
    r.clear(0x102030);
    r.renderTree(*stage);
    return r.readPixels();
}

// Each case is drawn twice through the same shot(), first with the cache and then without, and the
// two whole screens are compared. Equal pictures alone would not show that the cache was used, so
// its count of drawn lines is checked too.
TEST_F(GlyphCacheTest, FieldsLookTheSameDrawnFromTheCacheAsByTheTextLibrary) {
    const std::string chinese =
        "在战场的空地上建造防御塔，升级它们并选择分支，挖掘银矿并施放法术，守住大门，"
        "抵挡沿着道路前进的每一波敌人。第3波：敌人+250%！";
    const std::vector<FieldCase> cases = {
        {"English, kerning pairs", "AVATAR Wave To Yard: \"Tower\" fi fl 1,250 (x2)", "latin", "en", 20, 300,
         0},
        {"English in Jura, centred", "WAVE 12 of 30 - Victory! Take your reward.", "jura", "en", 17, 180, 0,
         HAlign::Center},
        {"German, condensed, right", "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.",
         "condensed", "de", 23, 210, 0, HAlign::Right},
        {"Russian", "Съешь же ещё этих мягких французских булок, да выпей чаю.", "latin", "ru", 16, 250, 0},
        {"Greek", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία. ΆΈΉΊΌΎΏ", "latin", "el", 19, 260, 0},
        {"Vietnamese, precomposed", "Tiếng Việt: Đường ở phía trước, hãy giữ vững!", "jura", "vi", 21, 240,
         0},
        {"Chinese, wrapped", chinese, "sc", "zh-CN", 20, 300, 0},
        {"Chinese, outlined and centred", chinese, "scbold", "zh-CN", 24, 260, 0, HAlign::Center,
         AutoSize::Vertical, 0, 2},
        {"Japanese, lines overlapping", "これは日本語の文章です。行の先頭に句読点が来ないように改行します。",
         "jp", "ja", 18, 200, 0, HAlign::Right, AutoSize::Vertical, -7},
        {"Korean, both directions", "우리 게임은 스물세 가지 언어를 지원합니다\n설정에서 바꿀 수 있습니다",
         "nanum", "ko", 26, 0, 0, HAlign::Left, AutoSize::BothDirections},
        {"Chinese at twice the scale, clipped box", chinese, "sc", "zh-CN", 15, 200, 50, HAlign::Left,
         AutoSize::None, 3, 1.5f, 2},
        {"English shrunk to fit", "Upgrade every tower to its last branch", "latin", "en", 30, 150, 40,
         HAlign::Center, AutoSize::None, 0, 0, 1, true},
        {"Underlined (the library)", "Privacy policy", "latin", "en", 20, 200, 0, HAlign::Left,
         AutoSize::Vertical, 0, 0, 1, false, true, false},
        {"Thai (the library)", "ภาษาไทยเป็นภาษาที่ไม่มีการเว้นวรรคระหว่างคำในประโยค", "thai", "th", 22, 200, 0,
         HAlign::Left, AutoSize::Vertical, 0, 0, 1, false, false, false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.label);
        glyphs().setEnabled(true);
        // The count runs on from case to case, so only its growth during this shot tells whether
        // the cache drew a line.
        const auto drawnBefore = glyphs().drawnLines();
        const Bitmap own = shot(*renderer_, c);
        const bool tookLines = glyphs().drawnLines() > drawnBefore;
        // This works both ways: the underlined and the Thai case must leave the count alone, and
        // the others must raise it.
        EXPECT_EQ(tookLines, c.cached);
        glyphs().setEnabled(false);
        const Bitmap library = shot(*renderer_, c);
        ASSERT_EQ(own.width(), library.width());
        // Differences are added up and checked once, so a mismatch gives one failure with its size
        // instead of one for each pixel.
        int differing = 0, lit = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                differing += own.pixel(x, y) != library.pixel(x, y);
                // The clear colour 0x102030 reads back with full alpha on top, as 0xFF102030;
                // anything else was touched by the text.
                lit += own.pixel(x, y) != 0xFF102030u;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(lit, 100);  // the text is there at all
    }
}

// Lines are measured the same as well: the layout (where lines break, how wide they are)
// does not change with the cache.
TEST_F(GlyphCacheTest, LayoutIsTheSameMeasuredByTheCache) {
    struct Case {
        std::string text;
        const char* font;
        const char* language;
        float width;
    };
    const std::vector<Case> cases = {
        {"The quick brown fox jumps over the lazy dog again and again, AVAVAV", "latin", "en", 120},
        {"我们的游戏支持二十三种语言并且可以随时切换语言设置，敌人来了！", "sc", "zh-CN", 97},
        {"これは日本語の文章です。行の先頭に句読点が来ないように改行します。", "jp", "ja", 133},
        {"우리 게임은 스물세 가지 언어를 지원하며 설정에서 언제든지 언어를 바꿀 수 있습니다", "nanum", "ko",
         150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout::Options options;
        options.font = c.font;
        options.size = 19;
        options.width = c.width;
        options.language = c.language;
        glyphs().setEnabled(true);
        const TextLayout own = TextLayout::build(c.text, options);
        glyphs().setEnabled(false);
        const TextLayout library = TextLayout::build(c.text, options);
        // Stops here if the counts differ, since the loop below uses one index for both layouts.
        ASSERT_EQ(own.lines().size(), library.lines().size());
        for (std::size_t i = 0; i < own.lines().size(); ++i) {
            EXPECT_EQ(own.lines()[i].text, library.lines()[i].text);
            // Widths must be equal exactly, with no tolerance: even a small difference could move
            // a break in a text that just fits its line.
            EXPECT_EQ(own.lines()[i].width, library.lines()[i].width);
        }
    }
}

// The first half judges the text alone through needsShaping(); the second asks the cache itself,
// which must also refuse by font.
TEST_F(GlyphCacheTest, TakesOnlyLinesThatNeedNoMoreThanAdvancesKerningAndSubstitutions) {
    struct Case {
        const char* label;
        std::string text;
        bool shaped;
    };
    // Precomposed letters and whole Korean syllables pass, while the same kind of text spelled
    // with separate marks or letters does not. The joiner's literal is split in two because "b" is
    // a hex digit and would be read as part of the escape before it.
    const std::vector<Case> cases = {
        {"English", "Wave 3: +250 gold!", false},
        {"Chinese", "第3波：敌人来了，守住大门。", false},
        {"Japanese", "カタカナとひらがな、漢字。", false},
        {"Korean syllables", "한국어 승리", false},
        {"Greek and Cyrillic", "Ελληνικά Русский", false},
        {"Vietnamese, precomposed", "Tiếng Việt", false},
        {"Thai", "ภาษาไทย", true},
        {"Arabic", "مرحبا", true},
        {"Devanagari", "हिन्दी", true},
        {"a combining accent", "e\xCC\x81", true},
        {"a zero-width joiner",
         "a\xE2\x80\x8D"
         "b",
         true},
        {"conjoining Korean letters", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", true},
        {"broken UTF-8", "ab\xC3", true},
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphCache::needsShaping(c.text), c.shaped) << c.label;

    TTF_Font* thai = FontRegistry::instance().font("thai", 20);
    TTF_Font* sc = FontRegistry::instance().font("sc", 20);
    LineCoverage line;
    int width = 0;
    // A refusal is a plain false from both draw() and measure(), which leaves the line to the text
    // library.
    EXPECT_FALSE(glyphs().draw(thai, "ภาษาไทย", "Thai", line));
    EXPECT_FALSE(glyphs().measure(thai, "ภาษาไทย", "Thai", width));
    EXPECT_TRUE(glyphs().draw(sc, "敌人", "Hani", line));
    EXPECT_GT(line.width, 0);
    EXPECT_FALSE(glyphs().draw(nullptr, "abc", "Latn", line));
    // A font the registry did not open is not the cache's to draw.
    TTF_Font* stranger = TTF_OpenFont(kLatin, 20);
    ASSERT_NE(stranger, nullptr);
    // The stranger is opened from the same file as "latin", so the refusal goes by the font handle
    // and not by the file.
    EXPECT_FALSE(glyphs().draw(stranger, "abc", "Latn", line));
    // Opened by the test and not by the registry, so the test closes it; the registry's own fonts
    // are left alone.
    TTF_CloseFont(stranger);
}

// With a small budget the oldest glyphs go while the pictures stay right; a family registered
// anew lets the glyphs of its old fonts go.
TEST_F(GlyphCacheTest, StaysWithinItsBudgetAndLetsAFontsGlyphsGo) {
    auto& fonts = FontRegistry::instance();
    // At the 96 + 64 * 64 = 4192 bytes a glyph allowed for below, 65536 bytes hold 15 glyphs. A
    // round draws 32 characters, so glyphs have to go.
    constexpr std::size_t kBudget = 64 * 1024;
    glyphs().setBudget(kBudget);
    TTF_Font* font = fonts.font("sc", 60);
    ASSERT_NE(font, nullptr);
    const std::string line = "在战场的空地上建造防御塔升级它们并选择分支挖掘银矿并施放法术守住大门";
    std::size_t most = 0;
    // Later rounds ask again for characters whose glyphs may have gone meanwhile, so glyphs made a
    // second time are compared as well.
    for (int round = 0; round < 3; ++round) {
        // Each character takes three bytes, so steps of 12 never cut one in two. The text has 102
        // bytes: eight pieces are drawn and the last two characters are left over.
        for (std::size_t at = 0; at + 12 <= line.size(); at += 12) {  // four characters at a time
            const std::string piece = line.substr(at, 12);
            LineCoverage own;
            ASSERT_TRUE(glyphs().draw(font, piece, "Hani", own));
            // The library draws from the same font handle, prepared for the same script, so both
            // pictures start from the same settings.
            TextLayout::prepareFont(font, "Hani");
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
            ASSERT_NE(s, nullptr);
            // The sizes must agree before the loop, which finds its place in the cache's pixels by
            // the cache's width but runs over the surface's.
            ASSERT_EQ(own.width, s->w);
            ASSERT_EQ(own.height, s->h);
            int differing = 0;
            for (int y = 0; y < s->h; ++y) {
                // Surface rows are stepped by the pitch in bytes, which may be more than the width
                // needs; the cache's rows follow each other without a gap.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
                // With white opaque text the coverage of a pixel is its alpha, the top byte, and
                // the cache keeps just that one value.
                for (int x = 0; x < s->w; ++x)
                    differing += own.pixels[static_cast<std::size_t>(y) * own.width + x] != (row[x] >> 24);
            }
            SDL_FreeSurface(s);
            EXPECT_EQ(differing, 0) << piece;
            // Taken after each piece, so a peak in the middle of a round counts too.
            most = std::max(most, glyphs().bytes());
        }
    }
    // Past the budget by at most the glyphs of the line being drawn (four of 60 pixels).
    EXPECT_LE(most, kBudget + 4 * (96 + 64 * 64));
    // The upper limit is 65536 + 4 * 4192 = 82304 bytes. A cache that kept next to nothing would
    // meet it as well, so the peak must also pass half the budget.
    EXPECT_GT(most, kBudget / 2);
    glyphs().setBudget(GlyphCache::kDefaultBudget);
    // There must be glyphs before the family changes, or the zeros below would prove nothing.
    EXPECT_GT(glyphs().glyphCount(), 0u);
    ASSERT_TRUE(fonts.registerFont("sc", kThai));
    EXPECT_EQ(glyphs().glyphCount(), 0u);
    EXPECT_EQ(glyphs().bytes(), 0u);
}

}  // namespace
