// Text layout and rendering of a paragraph per script, and reading a large atlas.
// Goals: a text field's layout and render under 1 ms; the atlas layout read under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/TweenClock.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

using namespace platform;

namespace {

// About 200 characters each.
const std::string kEnglish =
    "Build towers on the free cells of the battlefield, upgrade them and pick their branches, "
    "dig silver mines and cast spells to hold the gate against every wave of enemies that walks "
    "the roads.";
// Thai puts spaces between phrases, not words, so finding line breaks inside a phrase takes
// knowledge of the language.
const std::string kThai =
    "สร้างป้อมบนช่องว่างของสนามรบ อัปเกรดและเลือกสายของมัน ขุดเหมืองเงินและร่ายเวทมนตร์เพื่อรักษาประตู"
    "จากศัตรูทุกระลอกที่เดินมาตามถนน สร้างป้อมบนช่องว่างของสนามรบ อัปเกรดและเลือกสายของมัน "
    "ขุดเหมืองเงินและร่ายเวทมนตร์เพื่อรักษาประตู";
// Has no spaces at all, so line breaks must fall between characters, with the punctuation rules of
// Chinese.
const std::string kChinese =
    "在战场的空地上建造防御塔，升级它们并选择分支，挖掘银矿并施放法术，守住大门，抵挡沿着道路前进的每一波敌人"
    "。"
    "在战场的空地上建造防御塔，升级它们并选择分支，挖掘银矿并施放法术，守住大门，抵挡沿着道路前进的每一波敌人"
    "。"
    "在战场的空地上建造防御塔，升级它们并选择分支，挖掘银矿并施放法术，守住大门，抵挡沿着道路前进的每一波敌人"
    "。"
    "在战场的空地上建造防御塔，升级它们并选择分支。";

// The text is held by pointer, so a row refers to the strings above without copying them. The face
// is an index into the font file: 0 for the single-face .ttf files, 2 for the .ttc, which is a
// collection of several faces.
struct Script {
    const char* font;
    const char* path;
    int face;
    const char* language;
    const std::string* text;
};
// The position of a row is the benchmark argument: 0 Latin, 1 Thai, 2 Chinese. A new row also
// needs a wider DenseRange in both paragraph benchmarks.
const Script kScripts[] = {
    {"latin", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, "en", &kEnglish},
    {"thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0, "th", &kThai},
    {"sc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "zh-CN", &kChinese},
};

// The benchmark library may call a benchmark function several times while it settles the iteration
// count, and two benchmarks share the one registry, so the flag lets only the first call register.
void registerFonts() {
    static bool done = false;
    if (done) return;
    for (const auto& s : kScripts) FontRegistry::instance().registerFont(s.font, s.path, s.face);
    done = true;
}

void BM_ParagraphLayout(benchmark::State& state) {
    registerFonts();
    const Script& s = kScripts[state.range(0)];
    TextLayout::Options options;
    options.font = s.font;
    options.size = 20;
    options.width = 460;
    options.language = s.language;
    // Declared outside the loop so that the count of the last pass is still there for the label.
    std::size_t lines = 0;
    for (auto _ : state) {
        TextLayout layout = TextLayout::build(*s.text, options);
        lines = layout.lines().size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(std::string(s.language) + ", " + std::to_string(lines) + " lines");
}
// Both ends of DenseRange are included, so this runs rows 0, 1 and 2.
BENCHMARK(BM_ParagraphLayout)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ParagraphLayoutAndRender(benchmark::State& state) {
    registerFonts();
    static auto renderer = Renderer::createHeadless(16, 16);
    const Script& s = kScripts[state.range(0)];
    // The height is passed as 0 and vertical auto-sizing is set next, which leaves the width of
    // 460 as the fixed side.
    auto field = TextField::create(460, 0, *s.text, s.font, 20, 0xFFFFFF);
    field->setAutoSize(AutoSize::Vertical);
    field->setLanguage(s.language);
    bool flip = false;
    const GlyphCache& glyphs = FontRegistry::instance().glyphs();
    // The glyph cache is shared and its count runs on across benchmarks, so only the difference
    // from this value belongs to this run.
    const auto cachedBefore = glyphs.drawnLines();
    for (auto _ : state) {
        // A changed text lays out and renders again.
        field->setText(flip ? *s.text : *s.text + " ");
        // The field is created with the plain text, so the first pass sets the one with a trailing
        // space, the second the plain one, and so on: no pass sets the text already there.
        flip = !flip;
        field->redraw();
    }
    state.counters["goal_us_max"] = 1000;
    // How many of the paragraph's lines the glyph cache drew (the text library the others).
    state.counters["cached_lines"] = double(glyphs.drawnLines() - cachedBefore) /
                                     double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // To be read beside cached_lines, an average per pass: 400 cached lines over 100 passes give
    // 4, which for a paragraph of 4 lines means the cache drew them all.
    state.counters["lines"] = field->lineCount();
    state.SetLabel(s.language);
}
BENCHMARK(BM_ParagraphLayoutAndRender)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Lays 500 regions of 90 by 86 on a grid of 22 columns with steps of 92 and 88, leaving gaps of 2
// pixels. The last, i = 499, sits in column 15, row 22, at x 1380, y 1936, and ends at y 2022,
// inside the 2048 square. Numbering from 10000 keeps the names equally long, so text order is
// number order.
std::string atlasLayoutXml() {
    std::string xml = "<TextureAtlas imagePath=\"big.png\" width=\"2048\" height=\"2048\">\n";
    for (int i = 0; i < 500; ++i) {
        const int x = (i % 22) * 92, y = (i / 22) * 88;
        xml += "  <SubTexture name=\"unit/walk/frame" + std::to_string(10000 + i) + "\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"90\" height=\"86\"" +
               (i % 3 == 0 ? " rotated=\"true\"" : "") + "/>\n";
    }
    return xml + "</TextureAtlas>\n";
}

void BM_AtlasLayoutRead(benchmark::State& state) {
    const std::string xml = atlasLayoutXml();
    for (auto _ : state) {
        auto layout = AtlasLayout::parse(xml);
        benchmark::DoNotOptimize(layout->size());
    }
    state.counters["goal_us_max"] = 2000;
    state.SetLabel("500 regions");
}
BENCHMARK(BM_AtlasLayoutRead)->Unit(benchmark::kMicrosecond);

// Layout and texture are made once, outside the timing. The prefix matches all 500 names, so the
// look-up has to gather every region.
void BM_AtlasRegions(benchmark::State& state) {
    static auto renderer = Renderer::createHeadless(16, 16);
    auto layout = *AtlasLayout::parse(atlasLayoutXml());
    Bitmap picture(2048, 2048, 0xFF808080);
    auto texture = Texture::fromBitmap(picture);
    for (auto _ : state) {
        TextureAtlas atlas(texture, layout);
        benchmark::DoNotOptimize(atlas.getTextures("unit/walk/").size());
    }
}
BENCHMARK(BM_AtlasRegions)->Unit(benchmark::kMicrosecond);

// The whole load of a 2048 by 2048 atlas: file reads, PNG decoding, texture, layout, regions.
void BM_AtlasLoad(benchmark::State& state) {
    static auto renderer = Renderer::createHeadless(16, 16);
    const auto dir = std::filesystem::temp_directory_path() / "qv_bench_atlas";
    std::filesystem::create_directories(dir);
    Bitmap(2048, 2048, 0xFF406080).savePng((dir / "big.png").string());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the loop reads it.
    std::ofstream(dir / "big.xml") << atlasLayoutXml();
    for (auto _ : state) {
        auto group = AssetManager::create();
        group->enqueue({(dir / "big.png").string(), (dir / "big.xml").string()});
        bool done = false;
        // Completion arrives through the callback, so the loop below steps the clock by a sixtieth
        // of a second until the flag is set. The flag is captured by reference and must outlive
        // the load.
        group->loadQueue([&] { done = true; });
        while (!done) TweenClock::instance().advance(1.0 / 60);
        benchmark::DoNotOptimize(group->getTextureAtlas("big"));
        // Inside the timed loop, so releasing the assets counts towards the result.
        group->purge();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AtlasLoad)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
