// The contrast check of the screenshot tool's pictures: it finds the lines of text in each
// picture (runs of glyph-sized strokes of one of the game's text colours standing side by
// side on a line) and measures the contrast of their colour against what lies right around
// the strokes: their outline or shadow where they have one, else the picture behind them.
// Text the check cannot tell from what lies behind it (under 1.5:1) it takes for a surface,
// and the grey soft edge of a brighter text for that text's edge; glyphs smaller than 6
// pixels are not found, so it runs on pictures of a large screen (1080 x 2340).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct TextLine {
    int x = 0, y = 0, w = 0, h = 0;  // the line's box in the picture
    uint32_t colour = 0;             // the text colour its strokes were found in
    uint32_t text = 0, back = 0;     // the text's core as drawn and the median colour around it
    double ratio = 0;                // their contrast (1 to 21)
    int glyphs = 0;
};

// The contrast ratio of two colours as the web's accessibility rules measure it.
double contrastRatio(uint32_t a, uint32_t b);

// The text lines of a picture of w x h pixels, 0xRRGGBB row by row.
std::vector<TextLine> findTextLines(const std::vector<uint32_t>& pixels, int w, int h);

// What the check finds that is no text: a screen (its picture's label, `*` for any run of
// characters), a text colour (`*`: any) and a box of the picture; a line found inside the box
// is reported with the reason and not counted.
struct Exemption {
    std::string screen;
    uint32_t colour = 0;
    bool anyColour = true;
    int x = 0, y = 0, w = 0, h = 0;
    std::string reason;
};

// Reads an exemption list: one exemption a line, `SCREEN COLOUR X,Y,WxH REASON` (COLOUR as
// #RRGGBB or `*`); `#` starts a comment line. False with a message naming the line when one
// cannot be read.
bool readExemptions(const std::string& path, std::vector<Exemption>& out, std::string& error);

// Checks every .jpg and .png picture of `dir`: writes one line per text line found to
// `reportPath`, then the faint lines by screen and colour, the worst first, and returns the
// number of lines whose contrast is under `minRatio` (those the list at `exemptPath`, when
// given, exempts are reported and not counted), or -1 with a message when the folder, a
// picture or the list cannot be read.
int checkTextContrast(const std::string& dir, double minRatio, const std::string& reportPath,
                      std::string& error, const std::string& exemptPath = "");

}  // namespace artgen
