// The fonts copied into the asset tree: all fourteen are there, open with SDL_ttf at their face
// index, and carry a glyph for every character of the languages that draw with them, checked on
// sample texts and, where they exist, on the shipped language files.
//
// Set QV_FONT_SPECIMEN=<file.png> to also write a specimen sheet of every font and language.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextLayout.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFontDir = fs::path(QV_ASSET_DIR) / "fonts";
const fs::path kStringsDir = fs::path(QV_SOURCE_DIR) / "assets" / "strings";

struct FontEntry {
    std::string file;
    long face = 0;
};

// Reads <asset dir>/fonts/fonts.txt: "name<TAB>file name<TAB>face" per line.
std::map<std::string, FontEntry> readFontIndex(std::vector<std::string>& errors) {
    std::map<std::string, FontEntry> fonts;
    std::ifstream in(kFontDir / "fonts.txt");
    if (!in) {
        errors.push_back("cannot read " + (kFontDir / "fonts.txt").string());
        return fonts;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string name, file, face;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, file, '\t') ||
            !std::getline(fields, face) || face.empty() ||
            face.find_first_not_of("0123456789") != std::string::npos) {
            errors.push_back("fonts.txt line " + std::to_string(lineNo) + " is malformed: " + line);
            continue;
        }
        if (!fonts.emplace(name, FontEntry{file, std::stol(face)}).second)
            errors.push_back("fonts.txt names " + name + " twice");
    }
    return fonts;
}

// Code points of a UTF-8 text; a malformed sequence is reported as U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t len = b < 0x80             ? 1
                           : (b & 0xE0) == 0xC0 ? 2
                           : (b & 0xF0) == 0xE0 ? 3
                           : (b & 0xF8) == 0xF0 ? 4
                                                : 0;
        if (len == 0 || i + len > n) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : (b & (0xFFu >> (len + 1)));
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            ok = ok && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? len : 1;
    }
    return out;
}

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Characters a layout engine never asks a font to draw.
bool needsNoGlyph(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFEFF;
}

// Blanks: their glyphs have an advance but no ink.
bool isBlank(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// A font draws a character when its character map has it and, unless it is a blank, the glyph
// has ink: some faces map whole blocks onto empty glyphs.
bool draws(TTF_Font* f, char32_t cp) {
    if (!TTF_GlyphIsProvided32(f, cp)) return false;
    if (isBlank(cp)) return true;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    return maxx > minx && maxy > miny;
}

// Digits and punctuation that turn up in every language's texts.
constexpr const char* kCommon = "0123456789 .,:;!?%+-()/ ";

// Sample text per language code, stressing the letters the language adds to its script.
const std::map<std::string, std::string>& samples() {
    static const std::map<std::string, std::string> table = {
        {"en", "The quick brown fox jumps over the lazy dog. THE QUICK BROWN FOX 'x' \"y\""},
        {"in", "Muharjo seorang xenofobia universal yang takut pada warga jazirah, contohnya Qatar."},
        {"nl", "Pa's wijze lynx bezag vroom het fikse aquaduct. Één ëï"},
        {"de", "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. ÄÖÜ"},
        {"fr", "Voix ambiguë d'un cœur qui au zéphyr préfère les jattes de kiwis. ÀÂÇÉÈÊËÎÏÔÙÛÜŸŒÆ « »"},
        {"es", "¿El veloz murciélago hindú comía feliz cardillo y kiwi? ¡Sí! ÁÉÍÓÚÑÜ"},
        {"pt", "Luís argüia à Júlia que brações, fé, chá, óxido, pôr e zângão são palavras. ÃÕÇÊ"},
        {"it", "Quel vituperabile xenofobo zelante assaggia il whisky ed esclama: alleluja! àèéìòù"},
        {"sv", "Flygande bäckasiner söka hwila på mjuka tuvor. ÅÄÖ"},
        {"pl", "Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig. ĄĆĘŁŃÓŚŹŻ"},
        {"cs", "Příliš žluťoučký kůň úpěl ďábelské ódy. ŘŠČŽŤĎŇĚŮÝÁÍÉ"},
        {"hu", "Árvíztűrő tükörfúrógép. ŐŰÖÜÓÚÉÁÍ"},
        {"ro", "Înjurând pițigăiat, zoofobul comandă vexat whisky și tequila. ȘȚĂÂÎ"},
        {"tr", "Pijamalı hasta yağız şoföre çabucak güvendi. İIıĞŞÇÖÜ"},
        {"ru", "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЪЫЭЮЯ"},
        {"uk", "Чуєш їх, доцю, га? Кумедна ж ти, прощайся без ґольфів! ҐЄІЇ’"},
        {"be", "У Іўі худы жвавы чорт у зялёнай камізэльцы пабег пад’ісці да ўсіх. ЎІЁ"},
        {"el", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία. ΆΈΉΊΌΎΏ ϊϋΐΰς"},
        {"vi",
         "Tiếng Việt: Đường ở phía trước, hãy giữ vững! ẮẰẲẴẶẤẦẨẪẬĐƠƯ "
         "ạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ"},
        {"th", "เป็นมนุษย์สุดประเสริฐเลิศคุณค่า กว่าบรรดาฝูงสัตว์เดรัจฉาน ฃฅฆฌฎฏฐฑฒ ๐๑๒๓๔๕๖๗๘๙"},
        {"ja",
         "いろはにほへと ちりぬるを アイウエオ ガギグゲゴ パピプ ー 日本語 漢字 勝利 攻撃 塔 敵 「」、。"},
        {"ko", "한국어 다람쥐 헌 쳇바퀴에 타고파 승리 공격 탑 적 쀍 훟 똠 믜 봬 숖 챠 퀭"},
        {"zh-CN", "简体中文 胜利 攻击 塔 龙 门 发 这 说 们 钻石 。，！？“”"},
        {"zh-TW", "繁體中文 勝利 攻擊 塔 龍 門 發 這 說 們 鑽石 。，！？「」"},
    };
    return table;
}

// Which language draws with which font: the body and the display font of every language, as
// the game swaps the two base fonts, and the digits-only font of the price plates.
struct Usage {
    std::string font;
    std::vector<std::string> languages;
    bool digitsOnly = false;
};

const std::vector<Usage>& usages() {
    static const std::vector<Usage> table = {
        {"jura",
         {"en", "in", "nl", "ru", "de", "fr", "es", "pt", "it", "sv", "hu", "ro", "tr", "uk", "be", "el",
          "vi"}},
        {"molot", {"en", "in", "nl", "ru"}},
        {"juramedium", {"pl", "cs"}},
        {"impact", {"es", "tr", "de", "fr", "pt", "be", "uk", "it", "hu", "sv", "el", "ro", "pl", "cs"}},
        {"simsun", {"zh-CN", "zh-TW"}},
        {"notosanssc", {"zh-CN", "zh-TW"}},
        {"arial", {"ja"}},
        {"kosugi", {"ja"}},
        {"malgun", {"ko"}},
        {"jua", {"ko"}},
        {"sarabun", {"th"}},
        {"kanit", {"th"}},
        {"alfaslab", {"vi"}},
        {"aldrich", {}, true},
    };
    return table;
}

// Language code -> (body font, display font), for the shipped language files.
struct LanguageFonts {
    std::string fileCode, body, display;
};

const std::map<std::string, LanguageFonts>& languageFonts() {
    static const std::map<std::string, LanguageFonts> table = [] {
        std::map<std::string, LanguageFonts> t;
        for (const char* c : {"en", "in", "nl", "ru"}) t[c] = {c, "jura", "molot"};
        for (const char* c : {"es", "tr", "de", "fr", "pt", "be", "uk", "it", "hu", "el", "ro"})
            t[c] = {c, "jura", "impact"};
        for (const char* c : {"pl", "cs"}) t[c] = {c, "juramedium", "impact"};
        t["vi"] = {"vi", "jura", "alfaslab"};
        t["th"] = {"th", "sarabun", "kanit"};
        t["ja"] = {"ja", "arial", "kosugi"};
        t["ko"] = {"ko", "malgun", "jua"};
        t["zh-CN"] = {"zh_cn", "simsun", "notosanssc"};
        t["zh-TW"] = {"zh_tw", "simsun", "notosanssc"};
        return t;
    }();
    return table;
}

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

class FontSetTest : public ::testing::Test {
protected:
    // A failure here would only skip the tests, so it is kept and reported by each test instead.
    static void SetUpTestSuite() {
        if (TTF_Init() != 0) setupError_ = std::string("TTF_Init: ") + TTF_GetError();
        index_ = readFontIndex(indexErrors_);
    }
    void SetUp() override { ASSERT_TRUE(setupError_.empty()) << setupError_; }
    static void TearDownTestSuite() {
        fonts_.clear();
        TTF_Quit();
    }

    // The font opened at its face index, or null (with the reason recorded as a failure).
    static TTF_Font* font(const std::string& name) {
        if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
        auto entry = index_.find(name);
        if (entry == index_.end()) {
            ADD_FAILURE() << "font " << name << " is not in fonts.txt";
            return nullptr;
        }
        const fs::path file = kFontDir / entry->second.file;
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), 24, entry->second.face);
        if (f == nullptr) {
            ADD_FAILURE() << "font " << name << ": " << file << " face " << entry->second.face
                          << " does not open: " << TTF_GetError();
            return nullptr;
        }
        return fonts_.emplace(name, FontPtr(f)).first->second.get();
    }

    // Every character of `text` that `font` has no glyph for, as "X U+0058" items.
    static std::string missingGlyphs(TTF_Font* f, const std::string& text) {
        std::set<char32_t> missing;
        for (char32_t cp : codePoints(text))
            if (!needsNoGlyph(cp) && !draws(f, cp)) missing.insert(cp);
        std::string out;
        for (char32_t cp : missing) {
            if (!out.empty()) out += ", ";
            out += hex(cp);
        }
        return out;
    }

    static inline std::string setupError_;
    static inline std::map<std::string, FontEntry> index_;
    static inline std::vector<std::string> indexErrors_;
    static inline std::map<std::string, FontPtr> fonts_;
};

TEST_F(FontSetTest, IndexListsExactlyTheFourteenFontsAndTheirFilesExist) {
    for (const auto& e : indexErrors_) ADD_FAILURE() << e;
    std::set<std::string> expected;
    for (const auto& u : usages()) expected.insert(u.font);
    ASSERT_EQ(expected.size(), 14u);
    std::set<std::string> listed;
    for (const auto& [name, entry] : index_) {
        listed.insert(name);
        EXPECT_EQ(entry.file.find('/'), std::string::npos) << name << ": file name has a folder";
        const fs::path file = kFontDir / entry.file;
        EXPECT_TRUE(fs::is_regular_file(file)) << name << ": " << file << " is missing";
        const std::string ext = fs::path(entry.file).extension().string();
        EXPECT_TRUE(ext == ".ttf" || ext == ".otf" || ext == ".ttc") << name << ": " << entry.file;
        EXPECT_EQ(fs::path(entry.file).stem().string(), name) << "the file is named after its font";
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(FontSetTest, EveryFontOpensAtItsFaceAndDrawsText) {
    for (const auto& u : usages()) {
        SCOPED_TRACE(u.font);
        TTF_Font* f = font(u.font);
        if (f == nullptr) continue;
        EXPECT_GT(TTF_FontHeight(f), 0);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, "0123456789", SDL_Color{255, 255, 255, 255});
        ASSERT_NE(s, nullptr) << TTF_GetError();
        EXPECT_GT(s->w, 0);
        SDL_FreeSurface(s);
    }
}

TEST_F(FontSetTest, EveryFontCoversTheSamplesOfItsLanguages) {
    for (const auto& u : usages()) {
        TTF_Font* f = font(u.font);
        if (f == nullptr) continue;
        if (u.digitsOnly) {
            const std::string miss = missingGlyphs(f, "0123456789 +-/:.,%x");
            EXPECT_TRUE(miss.empty()) << u.font << " lacks " << miss;
        }
        for (const auto& lang : u.languages) {
            ASSERT_TRUE(samples().count(lang)) << "no sample for " << lang;
            const std::string miss = missingGlyphs(f, samples().at(lang) + kCommon);
            EXPECT_TRUE(miss.empty()) << u.font << " lacks, for " << lang << ": " << miss;
        }
    }
}

// The texts of the shipped language files: the body font must draw all of them, the display
// font the story captions it is used for. Files not written yet are skipped.
TEST_F(FontSetTest, FontsCoverTheShippedLanguageFiles) {
    int checked = 0;
    for (const auto& [code, fonts] : languageFonts()) {
        const fs::path file = kStringsDir / ("strings_" + fonts.fileCode + ".txt");
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        ++checked;
        std::string all, captions, line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t eq = line.find('=');
            const std::string text = eq == std::string::npos ? line : line.substr(eq + 1);
            all += text;
            if (line.rfind("STORY_", 0) == 0) captions += text;
        }
        TTF_Font* body = font(fonts.body);
        TTF_Font* display = font(fonts.display);
        if (body != nullptr) {
            const std::string miss = missingGlyphs(body, all);
            EXPECT_TRUE(miss.empty()) << file.filename() << ": " << fonts.body << " lacks " << miss;
        }
        if (display != nullptr) {
            const std::string miss = missingGlyphs(display, captions);
            EXPECT_TRUE(miss.empty())
                << file.filename() << " captions: " << fonts.display << " lacks " << miss;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no language file in " << kStringsDir;
}

// The check itself must see a missing glyph, or a broken table would pass everything.
TEST_F(FontSetTest, CoverageCheckReportsAGlyphAFontLacks) {
    TTF_Font* latin = font("jura");
    TTF_Font* thai = font("sarabun");
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(thai, nullptr);
    EXPECT_EQ(missingGlyphs(latin, samples().at("th")).empty(), false);
    EXPECT_EQ(missingGlyphs(thai, "\xE4\xB8\xAD"), "U+4E2D");  // a Han character
    EXPECT_EQ(missingGlyphs(latin,
                            "a b\xC2\xA0"
                            "c"),
              "");  // blanks need no ink
    // This face maps every syllable but draws only the common ones: 훟 has an empty glyph.
    const char* partial = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
    FontPtr hollow(TTF_OpenFont(partial, 24));
    ASSERT_NE(hollow, nullptr) << partial << ": " << TTF_GetError();
    EXPECT_TRUE(TTF_GlyphIsProvided32(hollow.get(), U'\uD6DF'));
    EXPECT_EQ(missingGlyphs(hollow.get(), "\xED\x95\x9C\xED\x9B\x9F"), "U+D6DF");  // 한훟
    EXPECT_EQ(codePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
    EXPECT_EQ(codePoints("\xC3"), std::vector<char32_t>{U'\uFFFD'});
}

// The texts of a shipped language file, each line of each text on its own ("\n" starts a
// line); with `captionsOnly` only the story captions.
std::vector<std::string> shippedLines(const fs::path& file, bool captionsOnly) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (captionsOnly && line.rfind("STORY_", 0) != 0) continue;
        const size_t eq = line.find('=');
        std::string text = eq == std::string::npos ? line : line.substr(eq + 1);
        for (size_t from = 0;;) {
            const size_t cut = text.find("\\n", from);
            std::string piece = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\r')) piece.pop_back();
            if (!piece.empty()) out.push_back(piece);
            if (cut == std::string::npos) break;
            from = cut + 2;
        }
    }
    return out;
}

// The game draws most lines from its own glyph cache and leaves the rest to the text library;
// a line must look the same whichever draws it. Every line of every shipped language file, in
// the language's body font at the sizes of body text on a small and on a large screen, and the
// story captions in its display font: the cache measures each as the
// library does and draws the same picture, byte for byte. Lines that need more shaping (Thai)
// are the library's alone.
TEST_F(FontSetTest, TheGlyphCacheDrawsTheShippedTextsAsTheTextLibraryDoes) {
    platform::FontRegistry::resetInstance();
    auto& registry = platform::FontRegistry::instance();
    for (const auto& [name, entry] : index_)
        ASSERT_TRUE(
            registry.registerFont(name, (kFontDir / entry.file).string(), static_cast<int>(entry.face)));
    platform::GlyphCache& glyphs = registry.glyphs();
    const SDL_Color white{255, 255, 255, 255};
    int compared = 0, left = 0, files = 0;
    for (const auto& [code, fonts] : languageFonts()) {
        const fs::path file = kStringsDir / ("strings_" + fonts.fileCode + ".txt");
        if (!fs::is_regular_file(file)) continue;
        ++files;
        struct Pass {
            std::string font;
            bool captionsOnly;
            std::vector<int> sizes;
        };
        for (const Pass& pass : {Pass{fonts.body, false, {14, 37}}, Pass{fonts.display, true, {52}}}) {
            const std::vector<std::string> lines = shippedLines(file, pass.captionsOnly);
            for (int size : pass.sizes) {
                TTF_Font* f = registry.font(pass.font, size);
                ASSERT_NE(f, nullptr) << pass.font;
                int differing = 0;
                std::string firstDiffering;
                for (const std::string& line : lines) {
                    const std::string script = platform::LineBreaker::dominantScript(line);
                    platform::LineCoverage own;
                    int ownWidth = -1;
                    const bool measured = glyphs.measure(f, line, script, ownWidth);
                    const bool drawn = glyphs.draw(f, line, script, own);
                    if (platform::GlyphCache::needsShaping(line)) {
                        EXPECT_FALSE(measured || drawn) << line;
                        EXPECT_EQ(code, "th") << line;
                        ++left;
                        continue;
                    }
                    ASSERT_TRUE(measured && drawn) << code << " " << pass.font << " " << size << ": " << line;
                    platform::TextLayout::prepareFont(f, script);
                    int width = 0, height = 0;
                    ASSERT_EQ(TTF_SizeUTF8(f, line.c_str(), &width, &height), 0);
                    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), white);
                    bool same =
                        ownWidth == width && (s ? own.width == s->w && own.height == s->h : own.width == 0);
                    for (int y = 0; same && s && y < s->h; ++y) {
                        const auto* row = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
                        for (int x = 0; same && x < s->w; ++x)
                            same = own.pixels[static_cast<size_t>(y) * own.width + x] == (row[x] >> 24);
                    }
                    if (s) SDL_FreeSurface(s);
                    ++compared;
                    if (!same && differing++ == 0) firstDiffering = line;
                }
                EXPECT_EQ(differing, 0) << code << " in " << pass.font << " at " << size
                                        << " pixels, first: \"" << firstDiffering << "\"";
            }
        }
    }
    platform::FontRegistry::resetInstance();
    if (files == 0) GTEST_SKIP() << "no language file in " << kStringsDir;
    EXPECT_GT(compared, 10000);
    EXPECT_GT(left, 0);  // the Thai texts
    std::printf("compared %d lines drawn from the glyph cache; %d left to the text library\n", compared,
                left);
}

TEST_F(FontSetTest, SpecimenSheetOnRequest) {
    const char* out = std::getenv("QV_FONT_SPECIMEN");
    if (out == nullptr || *out == '\0') GTEST_SKIP() << "QV_FONT_SPECIMEN not set";
    std::vector<std::pair<std::string, std::string>> lines;  // font, text
    for (const auto& u : usages()) {
        lines.emplace_back(u.font, u.font + ":");
        if (u.digitsOnly) lines.emplace_back(u.font, "0123456789 +250 -75 1/3");
        for (const auto& lang : u.languages) lines.emplace_back(u.font, lang + "  " + samples().at(lang));
    }
    const int lineH = 34, width = 1800;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, lineH * static_cast<int>(lines.size()) + 8,
                                                        32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
    int y = 4;
    for (const auto& [name, text] : lines) {
        if (TTF_Font* f = font(name)) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{20, 20, 40, 255});
            if (s != nullptr) {
                SDL_Rect at{8, y, 0, 0};
                SDL_BlitSurface(s, nullptr, sheet, &at);
                SDL_FreeSurface(s);
            }
        }
        y += lineH;
    }
    EXPECT_EQ(IMG_SavePNG(sheet, out), 0) << IMG_GetError();
    SDL_FreeSurface(sheet);
}

}  // namespace
