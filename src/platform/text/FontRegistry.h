#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/GlyphCache.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Fonts by family name, from TTF, OTF and TTC files (a face index picks one face of a
// collection). A font's file is read into memory on its first use, once for all the families
// and sizes that share it (glyph loads then never touch the disk); opened sizes are kept for
// the whole run.
class FontRegistry {
public:
    static FontRegistry& instance();
    static void resetInstance();  // closes every font
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Registers (or replaces) `family`. False, with one error line, when the file cannot be
    // opened as a font.
    bool registerFont(const std::string& family, const std::string& path, int faceIndex = 0);
    bool isRegistered(const std::string& family) const;
    std::vector<std::string> families() const;

    // The family at a pixel size, or null when the family is not registered. An unknown
    // family is reported once.
    TTF_Font* font(const std::string& family, int pixelSize);
    // The advance in pixels of a character in a font this registry opened, 0 for one the font
    // cannot give. Kept per font once asked: the font engine's own glyph store holds few glyphs
    // of a large script, and text layout asks for every character again and again.
    int advance(TTF_Font* font, char32_t character);
    // The glyphs kept of the fonts this registry opened; a font's go when it is closed.
    GlyphCache& glyphs() { return glyphs_; }

private:
    FontRegistry();
    using FileBytes = std::shared_ptr<const file::MappedFile>;
    struct Family {
        std::string path;
        FileBytes bytes;  // read on first use
        int faceIndex = 0;
        std::map<int, TTF_Font*> sizes;
    };
    void closeFamily(Family& family);
    FileBytes readFile(const std::string& path);
    static TTF_Font* open(const FileBytes& bytes, int size, int faceIndex);

    bool ttfUp_ = false;
    GlyphCache glyphs_;
    std::map<std::string, Family> families_;
    std::unordered_map<TTF_Font*, std::unordered_map<char32_t, int>> advances_;
    TTF_Font* lastFont_ = nullptr;                               // the font asked about last
    std::unordered_map<char32_t, int>* lastAdvances_ = nullptr;  // and its advances
    std::map<std::string, bool> reported_;
    std::map<std::string, std::weak_ptr<const file::MappedFile>> files_;
};

}  // namespace platform
