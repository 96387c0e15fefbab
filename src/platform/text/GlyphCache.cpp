#include "platform/text/GlyphCache.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SIZES_H

#include "platform/file/ReadFile.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// The text library loads glyphs with FreeType's normal hinting and renders them in 256 greys;
// for its blended pictures it asks for colour as well (which changes nothing in a font
// without colour, the only kind this store takes).
constexpr FT_Int32 kMetricsLoad = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
constexpr FT_Int32 kPictureLoad = kMetricsLoad | FT_LOAD_COLOR;

// What a kept glyph costs besides its bitmap: the entry and its node in the table.
constexpr std::size_t kEntryBytes = 96;

// The largest line picture drawn here; a larger one is the text library's to refuse.
constexpr long long kMaxLinePixels = 1ll << 28;

// 26.6 fixed point to whole pixels, rounding down.
int floor26(int v) {
    return (v & -64) / 64;
}
int ceil26(int v) {
    return floor26(v + 63);
}

bool isConjoiningJamo(UChar32 c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// Scripts whose letters stand one after another, each in its own glyph (substitutions and
// kerning aside): the lines this store lays out.
bool isSimpleScript(UScriptCode script) {
    switch (script) {
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED:
        case USCRIPT_LATIN:
        case USCRIPT_GREEK:
        case USCRIPT_CYRILLIC:
        case USCRIPT_ARMENIAN:
        case USCRIPT_GEORGIAN:
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_HANGUL:
        case USCRIPT_BOPOMOFO:
            return true;
        default:
            return false;
    }
}

// The text as the text library reads it: up to its first NUL.
std::string_view untilNul(std::string_view text) {
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

struct GlyphCache::State {
    using FileBytes = std::shared_ptr<const file::MappedFile>;

    // One face of a font file, shared by every size opened of it.
    struct Face {
        FileBytes bytes;
        FT_Face face = nullptr;
        hb_face_t* shaping = nullptr;
        int sizes = 0;
        bool usable = false;
    };

    struct Glyph {
        std::uint64_t used = 0;
        bool hasAdvance = false;
        bool hasMetrics = false;
        bool hasBitmap = false;
        int advance = 0;  // 26.6, as shaping reads it
        // The box the line's size is built from, as loading gives it.
        int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
        // The rendered coverage, `width` by `rows`.
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<std::uint8_t> bitmap;
    };

    // One font the registry opened: a face at a pixel size.
    struct Size {
        State* state = nullptr;
        TTF_Font* font = nullptr;
        FileBytes bytes;
        int faceIndex = 0;
        int pixelSize = 0;
        bool tried = false;
        bool ready = false;
        Face* face = nullptr;
        FT_Size size = nullptr;
        hb_font_t* base = nullptr;
        hb_font_t* shaping = nullptr;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };

    // Where one shaped glyph lands on its line, in 26.6 from the line's origin.
    struct Placed {
        const Glyph* glyph;
        int x, y;
    };
    // The line's picture as the text library sizes it.
    struct Box {
        int width = 0, height = 0, xStart = 0, yStart = 0;
    };

    explicit State(std::size_t budgetBytes);
    ~State();

    // The font's size when the line is this store's to lay out (`line` then cut at a NUL).
    Size* taking(TTF_Font* font, std::string_view& line);
    bool ready(Size& size);
    Face* face(const FileBytes& bytes, int faceIndex);
    void release(Size& size);
    Glyph& touch(Size& size, std::uint32_t id);
    // The glyph's slot loaded at the size with `flags`, or null unless it loads as an outline.
    static FT_GlyphSlot loadOutline(const Size& size, std::uint32_t id, FT_Int32 flags);
    bool loadMetrics(Size& size, std::uint32_t id, Glyph& glyph);
    bool loadBitmap(Size& size, std::uint32_t id, Glyph& glyph);
    bool layOut(Size& size, std::string_view text, const std::string& script, bool pictures, Box& box);
    void trim();

    static hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph,
                                  void*);
    static unsigned nominalGlyphs(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* unicode,
                                  unsigned unicodeStride, hb_codepoint_t* glyph, unsigned glyphStride, void*);
    static void advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyph,
                         unsigned glyphStride, hb_position_t* advance, unsigned advanceStride, void*);
    static hb_position_t kerning(hb_font_t*, void* data, hb_codepoint_t left, hb_codepoint_t right, void*);

    std::size_t budget;
    std::size_t bytes = 0;
    std::size_t glyphCount = 0;
    std::uint64_t clock = 0;  // one tick a line measured or drawn
    std::uint64_t drawnLines = 0;
    FT_Library library = nullptr;
    bool libraryTried = false;
    hb_font_funcs_t* funcs = nullptr;
    hb_buffer_t* buffer = nullptr;
    std::map<std::pair<const void*, int>, Face> faces;
    std::unordered_map<TTF_Font*, std::unique_ptr<Size>> sizes;
    std::vector<Placed> placed;  // the line being laid out
};

GlyphCache::State::State(std::size_t budgetBytes) : budget(budgetBytes) {
    // Glyph indices come from the font's character map and advances from this store, as the
    // text library's shaping takes them from FreeType; all else from HarfBuzz's own reading
    // of the font.
    funcs = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(funcs, &State::nominalGlyph, nullptr, nullptr);
    hb_font_funcs_set_nominal_glyphs_func(funcs, &State::nominalGlyphs, nullptr, nullptr);
    hb_font_funcs_set_glyph_h_advances_func(funcs, &State::advances, nullptr, nullptr);
    hb_font_funcs_set_glyph_h_kerning_func(funcs, &State::kerning, nullptr, nullptr);
    hb_font_funcs_make_immutable(funcs);
    buffer = hb_buffer_create();
}

GlyphCache::State::~State() {
    for (auto& [font, size] : sizes) release(*size);
    sizes.clear();
    hb_buffer_destroy(buffer);
    hb_font_funcs_destroy(funcs);
    if (library) FT_Done_FreeType(library);
}

GlyphCache::State::Face* GlyphCache::State::face(const FileBytes& fileBytes, int faceIndex) {
    auto [it, added] = faces.try_emplace({fileBytes.get(), faceIndex});
    Face& entry = it->second;
    ++entry.sizes;
    if (!added) return &entry;
    entry.bytes = fileBytes;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(fileBytes->data()),
                           static_cast<FT_Long>(fileBytes->size()), faceIndex, &entry.face) != 0) {
        entry.face = nullptr;
        return &entry;
    }
    FT_Face ft = entry.face;
    // The character map the text library picks: full Unicode first, then the usual ones.
    FT_CharMap chosen = nullptr;
    for (int i = 0; i < ft->num_charmaps && !chosen; ++i)
        if (ft->charmaps[i]->platform_id == 3 && ft->charmaps[i]->encoding_id == 10) chosen = ft->charmaps[i];
    for (int i = 0; i < ft->num_charmaps && !chosen; ++i) {
        const FT_CharMap map = ft->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0)
            chosen = map;
    }
    if (chosen) FT_Set_Charmap(ft, chosen);
    // Colour, bitmap-only and symbol fonts are drawn by the text library alone.
    entry.usable = FT_IS_SCALABLE(ft) && !FT_HAS_COLOR(ft) && ft->charmap &&
                   ft->charmap->encoding != FT_ENCODING_MS_SYMBOL;
    if (!entry.usable) return &entry;
    hb_blob_t* blob = hb_blob_create(fileBytes->data(), static_cast<unsigned>(fileBytes->size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    entry.shaping = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    hb_face_set_upem(entry.shaping, ft->units_per_EM);
    return &entry;
}

bool GlyphCache::State::ready(Size& size) {
    if (size.tried) return size.ready;
    size.tried = true;
    if (!size.bytes || size.bytes->empty() || size.bytes->size() > 0x7FFFFFFFu) return false;
    if (!library && !libraryTried) {
        libraryTried = true;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log::warn("text", "cannot start FreeType for the glyph cache; the text library draws every line");
        }
    }
    if (!library) return false;
    size.face = face(size.bytes, size.faceIndex);
    if (!size.face->face || !size.face->usable) return false;
    FT_Face ft = size.face->face;
    if (FT_New_Size(ft, &size.size) != 0) {
        size.size = nullptr;
        return false;
    }
    FT_Activate_Size(size.size);
    // As the text library sizes its fonts: the pixel size in points at 72 dots an inch.
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(size.pixelSize) * 64, 0, 0) != 0) return false;
    // HarfBuzz's scale as its FreeType binding sets it for the text library.
    const auto scale = [&](FT_Fixed s) {
        return static_cast<int>(
            (static_cast<std::uint64_t>(s) * static_cast<std::uint64_t>(ft->units_per_EM) + (1u << 15)) >>
            16);
    };
    size.base = hb_font_create(size.face->shaping);
    hb_font_set_scale(size.base, scale(ft->size->metrics.x_scale), scale(ft->size->metrics.y_scale));
    size.shaping = hb_font_create_sub_font(size.base);
    hb_font_set_funcs(size.shaping, funcs, &size, nullptr);
    size.ready = true;
    return true;
}

void GlyphCache::State::release(Size& size) {
    for (const auto& [id, glyph] : size.glyphs) bytes -= kEntryBytes + glyph.bitmap.size();
    glyphCount -= size.glyphs.size();
    size.glyphs.clear();
    if (size.shaping) hb_font_destroy(size.shaping);
    if (size.base) hb_font_destroy(size.base);
    size.shaping = size.base = nullptr;
    if (size.size) FT_Done_Size(size.size);
    size.size = nullptr;
    if (Face* f = size.face) {
        size.face = nullptr;
        if (--f->sizes == 0) {
            if (f->shaping) hb_face_destroy(f->shaping);
            if (f->face) FT_Done_Face(f->face);
            faces.erase({f->bytes.get(), size.faceIndex});
        }
    }
}

GlyphCache::State::Glyph& GlyphCache::State::touch(Size& size, std::uint32_t id) {
    auto [it, added] = size.glyphs.try_emplace(id);
    if (added) {
        bytes += kEntryBytes;
        ++glyphCount;
    }
    it->second.used = clock;
    return it->second;
}

hb_bool_t GlyphCache::State::nominalGlyph(hb_font_t*, void* data, hb_codepoint_t unicode,
                                          hb_codepoint_t* glyph, void*) {
    const Size& size = *static_cast<const Size*>(data);
    const FT_UInt id = FT_Get_Char_Index(size.face->face, unicode);
    if (!id) return false;
    *glyph = id;
    return true;
}

unsigned GlyphCache::State::nominalGlyphs(hb_font_t*, void* data, unsigned count,
                                          const hb_codepoint_t* unicode, unsigned unicodeStride,
                                          hb_codepoint_t* glyph, unsigned glyphStride, void*) {
    const Size& size = *static_cast<const Size*>(data);
    unsigned done = 0;
    for (; done < count; ++done) {
        const FT_UInt id = FT_Get_Char_Index(size.face->face, *unicode);
        if (!id) break;
        *glyph = id;
        unicode =
            reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(unicode) + unicodeStride);
        glyph = reinterpret_cast<hb_codepoint_t*>(reinterpret_cast<char*>(glyph) + glyphStride);
    }
    return done;
}

void GlyphCache::State::advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyph,
                                 unsigned glyphStride, hb_position_t* advance, unsigned advanceStride,
                                 void*) {
    Size& size = *static_cast<Size*>(data);
    State& state = *size.state;
    for (unsigned i = 0; i < count; ++i) {
        Glyph& entry = state.touch(size, *glyph);
        if (!entry.hasAdvance) {
            // As HarfBuzz's FreeType binding reads an advance: 16.16 from FreeType, rounded
            // to 26.6.
            FT_Activate_Size(size.size);
            FT_Fixed v = 0;
            if (FT_Get_Advance(size.face->face, *glyph, kMetricsLoad, &v) != 0) v = 0;
            entry.advance = static_cast<int>((v + (1 << 9)) >> 10);
            entry.hasAdvance = true;
        }
        *advance = entry.advance;
        glyph = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(glyph) + glyphStride);
        advance = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advance) + advanceStride);
    }
}

hb_position_t GlyphCache::State::kerning(hb_font_t*, void* data, hb_codepoint_t left, hb_codepoint_t right,
                                         void*) {
    // Asked only of a font whose kerning HarfBuzz cannot read itself; the binding then asks
    // FreeType, unfitted (the font has no pixels per em set for shaping).
    const Size& size = *static_cast<const Size*>(data);
    FT_Activate_Size(size.size);
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(size.face->face, left, right, FT_KERNING_UNFITTED, &k) != 0) return 0;
    return static_cast<hb_position_t>(k.x);
}

FT_GlyphSlot GlyphCache::State::loadOutline(const Size& size, std::uint32_t id, FT_Int32 flags) {
    FT_Activate_Size(size.size);
    FT_Face ft = size.face->face;
    if (FT_Load_Glyph(ft, id, flags) != 0 || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
    return ft->glyph;
}

bool GlyphCache::State::loadMetrics(Size& size, std::uint32_t id, Glyph& glyph) {
    if (glyph.hasMetrics) return true;
    const FT_GlyphSlot slot = loadOutline(size, id, kMetricsLoad);
    if (!slot) return false;
    glyph.boxLeft = slot->bitmap_left;
    glyph.boxTop = slot->bitmap_top;
    glyph.boxRows = static_cast<int>(slot->bitmap.rows);
    glyph.boxWidth = static_cast<int>(slot->bitmap.width);
    if (glyph.boxLeft == 0 && glyph.boxTop == 0 && glyph.boxRows == 0 && glyph.boxWidth == 0) {
        // Older FreeType leaves the box unset: the text library then builds it from the metrics.
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minX = floor26(static_cast<int>(m.horiBearingX));
        const int maxX = ceil26(static_cast<int>(m.horiBearingX + m.width));
        const int maxY = floor26(static_cast<int>(m.horiBearingY));
        const int minY = maxY - ceil26(static_cast<int>(m.height));
        glyph.boxLeft = minX;
        glyph.boxTop = maxY;
        glyph.boxRows = maxY - minY;
        glyph.boxWidth = maxX - minX;
    }
    glyph.hasMetrics = true;
    return true;
}

bool GlyphCache::State::loadBitmap(Size& size, std::uint32_t id, Glyph& glyph) {
    if (glyph.hasBitmap) return true;
    const FT_GlyphSlot slot = loadOutline(size, id, kPictureLoad);
    if (!slot) return false;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& source = slot->bitmap;
    int width = static_cast<int>(source.width), rows = static_cast<int>(source.rows);
    if (width == 0) rows = 0;
    if (rows > 0 &&
        (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.num_grays != 256 || source.pitch < width))
        return false;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = width;
    glyph.rows = rows;
    glyph.bitmap.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        std::memcpy(glyph.bitmap.data() + static_cast<std::size_t>(r) * width,
                    source.buffer + r * source.pitch, static_cast<std::size_t>(width));
    bytes += glyph.bitmap.size();
    glyph.hasBitmap = true;
    return true;
}

// Shapes the line and places its glyphs, sizing its picture as the text library does.
bool GlyphCache::State::layOut(Size& size, std::string_view text, const std::string& script, bool pictures,
                               Box& box) {
    ++clock;
    placed.clear();
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // The script the text library's font was set to (TextLayout::prepareFont).
    const char* tag = script.size() == 4 ? script.c_str() : "Zyyy";
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(HB_TAG(tag[0], tag[1], tag[2], tag[3])));
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_shape(size.shaping, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    const int ascent = TTF_FontAscent(size.font);
    int x = 0, y = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = TTF_FontHeight(size.font);
    for (unsigned i = 0; i < count; ++i) {
        Glyph& glyph = touch(size, infos[i].codepoint);
        if (!loadMetrics(size, infos[i].codepoint, glyph)) return false;
        if (pictures && !loadBitmap(size, infos[i].codepoint, glyph)) return false;
        const int px = x + positions[i].x_offset;
        const int py = y + ascent * 64 - positions[i].y_offset;
        x += positions[i].x_advance;
        y += positions[i].y_advance;
        placed.push_back({&glyph, px, py});
        const int left = floor26(px) + glyph.boxLeft;
        const int top = floor26(py) - glyph.boxTop;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + glyph.boxWidth);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + glyph.boxRows);
    }
    maxX = std::max(maxX, floor26(x));
    box.xStart = minX < 0 ? -minX : 0;
    box.yStart = minY < 0 ? -minY : 0;
    box.width = maxX - minX;
    box.height = maxY - minY;
    return true;
}

void GlyphCache::State::trim() {
    if (bytes <= budget) return;
    // The glyphs used longest ago go until a quarter of the budget is free again; those of
    // the line just laid out stay, however many.
    struct Old {
        std::uint64_t used;
        Size* size;
        std::uint32_t id;
    };
    std::vector<Old> old;
    for (auto& [font, size] : sizes)
        for (const auto& [id, glyph] : size->glyphs)
            if (glyph.used < clock) old.push_back({glyph.used, size.get(), id});
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.used < b.used; });
    const std::size_t target = budget - budget / 4;
    for (const Old& o : old) {
        if (bytes <= target) break;
        auto it = o.size->glyphs.find(o.id);
        bytes -= kEntryBytes + it->second.bitmap.size();
        --glyphCount;
        o.size->glyphs.erase(it);
    }
}

GlyphCache::GlyphCache(std::size_t budget) : state_(std::make_unique<State>(budget)) {}

GlyphCache::~GlyphCache() = default;

void GlyphCache::attach(TTF_Font* font, std::shared_ptr<const file::MappedFile> bytes, int faceIndex,
                        int pixelSize) {
    if (!font) return;
    detach(font);
    auto size = std::make_unique<State::Size>();
    size->state = state_.get();
    size->font = font;
    size->bytes = std::move(bytes);
    size->faceIndex = faceIndex;
    size->pixelSize = pixelSize;
    state_->sizes.emplace(font, std::move(size));
}

void GlyphCache::detach(TTF_Font* font) {
    auto it = state_->sizes.find(font);
    if (it == state_->sizes.end()) return;
    state_->release(*it->second);
    state_->sizes.erase(it);
}

bool GlyphCache::needsShaping(std::string_view line) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
    const auto length = static_cast<int32_t>(line.size());
    int32_t i = 0;
    while (i < length) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return true;
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
            type == U_FORMAT_CHAR || isConjoiningJamo(c))
            return true;
        UErrorCode error = U_ZERO_ERROR;
        if (!isSimpleScript(uscript_getScript(c, &error)) || U_FAILURE(error)) return true;
    }
    return false;
}

GlyphCache::State::Size* GlyphCache::State::taking(TTF_Font* font, std::string_view& line) {
    auto it = sizes.find(font);
    if (it == sizes.end()) return nullptr;
    line = untilNul(line);
    if (needsShaping(line) || !ready(*it->second)) return nullptr;
    return it->second.get();
}

bool GlyphCache::measure(TTF_Font* font, std::string_view line, const std::string& script, int& width) {
    State::Size* size = enabled_ ? state_->taking(font, line) : nullptr;
    if (!size) return false;
    State::Box box;
    const bool laidOut = state_->layOut(*size, line, script, false, box);
    state_->trim();
    if (!laidOut) return false;
    width = box.width;
    return true;
}

bool GlyphCache::draw(TTF_Font* font, std::string_view line, const std::string& script, LineCoverage& out) {
    State::Size* size = enabled_ ? state_->taking(font, line) : nullptr;
    if (!size) return false;
    State::Box box;
    if (!state_->layOut(*size, line, script, true, box) ||
        static_cast<long long>(box.width) * box.height > kMaxLinePixels) {
        state_->trim();
        return false;
    }
    out.width = box.width;
    out.height = box.width > 0 ? box.height : 0;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (const State::Placed& p : state_->placed) {
        const State::Glyph& g = *p.glyph;
        if (out.width == 0 || g.rows == 0) continue;
        // Where the text library puts the glyph's picture; what falls outside the line's is
        // cut off. Glyphs that overlap keep the bits of both.
        const int gx = box.xStart + floor26(p.x) + g.left;
        const int gy = box.yStart + floor26(p.y) - g.top;
        const int fromX = std::max(0, -gx), toX = std::min(g.width, out.width - gx);
        const int fromY = std::max(0, -gy), toY = std::min(g.rows, out.height - gy);
        for (int r = fromY; r < toY; ++r) {
            const std::uint8_t* src = g.bitmap.data() + static_cast<std::size_t>(r) * g.width;
            std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(gy + r) * out.width + gx;
            for (int c = fromX; c < toX; ++c) dst[c] |= src[c];
        }
    }
    ++state_->drawnLines;
    state_->trim();
    return true;
}

std::size_t GlyphCache::bytes() const {
    return state_->bytes;
}

std::size_t GlyphCache::glyphCount() const {
    return state_->glyphCount;
}

std::size_t GlyphCache::budget() const {
    return state_->budget;
}

void GlyphCache::setBudget(std::size_t bytes) {
    state_->budget = bytes;
    ++state_->clock;  // nothing is being drawn: every glyph may go
    state_->trim();
}

std::uint64_t GlyphCache::drawnLines() const {
    return state_->drawnLines;
}

}  // namespace platform
