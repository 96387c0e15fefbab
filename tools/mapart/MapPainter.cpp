/*
 * Draws one map as a picture on a cairo context, from the kind of ground in each cell and a colour
 * theme. paintMap clips to the field, then a Painter recolours the theme for the map's mood and
 * runs its passes over the cells: background, floors, borders, details, courtyard faces, and last
 * the standing things. The shape helpers add to cairo's current path, and the fill or stroke that
 * follows uses that path up, so each shape must be finished before the next begins. The passes
 * share one random generator seeded from the map id, so adding, removing or reordering a draw
 * changes what comes after it.
 */
#include "MapPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace mapart {

namespace {

using mapsrc::Ground;
using mapsrc::kCellCount;
using mapsrc::kHeight;
using mapsrc::kWidth;

constexpr double kHalfW = 34.0;  // half a cell's width
constexpr double kHalfH = 17.0;  // half a cell's height

// splitmix64, seeded per map so every build draws the same picture.
class Rng {
public:
    // The state starts at the seed itself. uniform() advances it before mixing, so even the first
    // value is scrambled.
    explicit Rng(uint64_t seed) : s_(seed) {}
    double uniform() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, and the factor
        // is 1 / 2^53. The result is therefore at least 0 and always below 1.
        return static_cast<double>((z ^ (z >> 31)) >> 11) * (1.0 / 9007199254740992.0);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Truncation gives 0 to n - 1 for the small positive n used here: with n = 3, a draw of 0.99
    // becomes 2.97 and then 2, which keeps it a valid index into three leaf colours.
    int below(int n) { return static_cast<int>(uniform() * n); }

private:
    uint64_t s_;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Adds the outline of a cell-shaped diamond around (cx, cy) and paints nothing; the caller fills
// or strokes it. A scale of 1 is the exact cell, above 1 laps over the neighbours, and below 1
// leaves a margin.
void diamond(cairo_t* cr, double cx, double cy, double scale = 1.0) {
    cairo_move_to(cr, cx, cy - kHalfH * scale);
    cairo_line_to(cr, cx + kHalfW * scale, cy);
    cairo_line_to(cr, cx, cy + kHalfH * scale);
    cairo_line_to(cr, cx - kHalfW * scale, cy);
    cairo_close_path(cr);
}

// Adds an ellipse to the path by scaling a unit circle. Both radii must be non-zero, because cairo
// puts the context into an error state when given a scale of 0.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo_arc would draw a straight line from the current point to the
    // start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path is not part of the saved state, so the ellipse survives the restore. Dropping the
    // scale here matters for a later stroke, whose line width would otherwise be stretched by rx
    // and ry.
    cairo_restore(cr);
}

// Fills first and strokes second, so the inner half of the line lies on top of the fill. The fill
// preserves the path for the stroke, and the stroke clears it, leaving an empty path for the next
// shape.
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The kinds of ground whose borders get an outline.
enum class Area { Open, Road, Ore, Plaza, Water, Wild };

Area areaOf(Ground g) {
    switch (g) {
        case Ground::Open:
            return Area::Open;
        case Ground::Road:
        case Ground::Lane:
            return Area::Road;
        case Ground::Mine:
            return Area::Ore;
        case Ground::Base:
            return Area::Plaza;
        case Ground::Water:
            return Area::Water;
        case Ground::Trees:
        case Ground::Rocks:
            return Area::Wild;
    }
    // Reached when g holds a value outside the listed enumerators; such ground gets no outline.
    return Area::Wild;
}

class Painter {
public:
    // The context and the map source are borrowed and must outlive the Painter, while the
    // recoloured theme is its own copy. The mood cycles through 0 to 4: ids 1 to 5 give 0 to 4, id
    // 6 starts again at 0, and id 0 also gives 0. The zero test keeps id - 1 from wrapping round
    // in unsigned arithmetic.
    Painter(cairo_t* cr, const mapsrc::MapSource& src, const Theme& theme)
        : cr_(cr),
          src_(src),
          th_(moodOf(theme, src.id)),
          rng_(0x51CE0000ull + src.id),
          mood_(src.id == 0 ? 0 : int((src.id - 1) % 5)) {}

    void paint() {
        // Must come before the standing pass, which reads landmark_. It takes nothing from rng_,
        // so the choice of landmark does not disturb the random sequence.
        landmark_ = landmarkCell();
        ground();
        // Each pass finishes the whole map before the next starts. Floors are slightly larger than
        // their cells and would cover part of a neighbour's border, and the courtyard faces hang
        // down over the cells in front, so those must already be painted.
        for (int n = 1; n <= kCellCount; ++n) cellFloor(n);
        for (int n = 1; n <= kCellCount; ++n) cellBorders(n);
        for (int n = 1; n <= kCellCount; ++n) cellDetail(n);
        for (int n = 1; n <= kCellCount; ++n) baseWall(n);
        // Standing things last, back to front, so nearer ones overlap farther ones.
        for (int n = 1; n <= kCellCount; ++n) standing(n);
    }

private:
    // The five maps of a location share its land but not its look: each has its own shade of
    // the ground, its own pattern on it, its own small things among the trees and rocks and one
    // landmark of its own, all on ground where nothing is built and no enemy walks.
    static Theme moodOf(const Theme& base, uint32_t id) {
        Theme t = base;
        const Rgb warm = hex("#C8A040"), cool = hex("#406A70");
        // The same cycle as mood_, worked out again here because this static function runs while
        // the members are still being initialised. The two formulas have to stay in step, or the
        // colours would no longer match the patterns, scattered things and landmark.
        switch (id == 0 ? 0 : (id - 1) % 5) {
            case 1:
                t.ground = mixRgb(t.ground, warm, 0.12);
                t.build = mixRgb(t.build, warm, 0.06);
                break;
            case 2:
                t.ground = shade(mixRgb(t.ground, cool, 0.1), 0.92);
                t.build = mixRgb(t.build, cool, 0.05);
                break;
            case 3:
                t.ground = shade(t.ground, 1.06);
                t.build = shade(t.build, 1.03);
                break;
            case 4:
                t.ground = shade(mixRgb(t.ground, hex("#4A6A30"), 0.12), 0.9);
                break;
            default:
                break;
        }
        // Derived after the switch so that they follow the shifted colours. The values the base
        // theme brings for these two are replaced for every mood, including the default one.
        t.groundDark = shade(t.ground, 0.92);
        t.buildEdge = shade(t.build, 1.18);
        return t;
    }

    // True for trees and rocks. Numbers outside the map count as not busy, so a neighbour off the
    // map disqualifies a landmark candidate.
    bool busy(int n) const {
        if (n < 1 || n > kCellCount) return false;
        const Ground g = groundAt(n);
        return g == Ground::Trees || g == Ground::Rocks;
    }

    // The busy cell most closed in by other busy cells (well inside the picture), where the
    // map's landmark stands; 0 when the map has none that is closed in on every side.
    int landmarkCell() {
        int best = 0, bestScore = 0;
        for (int n = 1; n <= kCellCount; ++n) {
            if (!busy(n)) continue;
            const auto [x, y] = centre(n);
            // Keeps the landmark clear of the picture's edges. It rises as much as 56 above its
            // cell centre and spreads up to 40 to each side, so a cell near the rim could have it
            // cut off by the clip.
            if (x < 70 || x > kFieldWidth - 70 || y < 160 || y > kFieldHeight - 120) continue;
            int score = 0;
            for (int d = 0; d < 4; ++d) {
                const int m = mapsrc::neighbour(n, d);
                // One open side is enough to reject the cell, since the landmark may spread past
                // its own diamond. The score of -1 stays negative after the scaling below: -16
                // plus at most 15 is -1, which cannot beat the starting best of 0.
                if (!busy(m)) {
                    score = -1;
                    break;
                }
                score += 2;
                // Looks one step further out. Four busy neighbours give 8 points and their own
                // busy neighbours up to 16 more, so a cell deep inside a wood reaches 24.
                for (int e = 0; e < 4; ++e) score += busy(mapsrc::neighbour(m, e)) ? 1 : 0;
            }
            // ties go to a place of the map's own, so that the five maps differ
            score = score * 16 + int((n * 2654435761u + src_.id * 40503u) % 16);
            if (score > bestScore) bestScore = score, best = n;
        }
        // A cell closed in on all four sides has at least 8 points before scaling, hence 128 here.
        // With no such cell the result is 0, which the rest of the class reads as no landmark.
        return bestScore >= 8 * 16 ? best : 0;
    }

    bool nextToLandmark(int n) const {
        // Without a landmark there is no cell to ask for neighbours, so the search stops before
        // passing 0 on.
        if (!landmark_) return false;
        for (int d = 0; d < 4; ++d)
            if (mapsrc::neighbour(landmark_, d) == n) return true;
        return false;
    }

    // Cells are numbered from 1 while the array starts at 0. n must lie within 1 to kCellCount;
    // there is no check here, so callers holding a neighbour's number go through busy() or
    // areaAt() instead.
    Ground groundAt(int n) const { return mapsrc::groundOf(src_.cells[static_cast<size_t>(n - 1)]); }
    // Cell 0, meaning no cell, counts as Wild. A road or courtyard that reaches the rim of the map
    // is therefore outlined there too.
    Area areaAt(int n) const { return n == 0 ? Area::Wild : areaOf(groundAt(n)); }
    mapsrc::Point centre(int n) const { return mapsrc::cellCentre(n); }

    // The busy ground under everything, with soft patches so it is not one flat sheet.
    void ground() {
        setColor(cr_, th_.ground);
        cairo_paint(cr_);
        if (mood_ == 2) {  // long bands of darker earth across the field
            for (int i = 0; i < 14; ++i) {
                const double y = rng_.range(-40, kFieldHeight + 40), x = rng_.range(-100, kFieldWidth);
                ellipse(cr_, x, y, rng_.range(160, 320), rng_.range(10, 22));
                setColor(cr_, shade(th_.ground, i % 2 ? 0.88 : 1.05), 0.6);
                cairo_fill(cr_);
            }
        }
        // Patch number and size go together: mood 3 has few large ones, 40 with radii of 60 to
        // 130, mood 4 many small ones, 130 of 25 to 50, and the others 90 of 25 to 80.
        const int patches = mood_ == 3 ? 40 : mood_ == 4 ? 130 : 90;
        const double small = mood_ == 3 ? 60 : 25, large = mood_ == 3 ? 130 : mood_ == 4 ? 50 : 80;
        for (int i = 0; i < patches; ++i) {
            // Centres may fall up to 40 outside the field, so patches also run across the edges
            // instead of thinning out there; the clip set in paintMap cuts off the rest.
            const double x = rng_.range(-40, kFieldWidth + 40), y = rng_.range(-40, kFieldHeight + 40);
            const double r = rng_.range(small, large);
            ellipse(cr_, x, y, r, r * 0.5);
            // Two patches in three are darker than the ground and every third is lighter. At 0.6
            // opacity, overlapping ones blend.
            setColor(cr_, i % 3 ? th_.groundDark : shade(th_.ground, 1.06), 0.6);
            cairo_fill(cr_);
        }
        if (mood_ == 1 || mood_ == 4) {  // dots: blossoms on the warm maps, moss on the dark ones
            const Rgb dot = mood_ == 1 ? mixRgb(th_.leaves[2], {1, 0.95, 0.7}, 0.5) : shade(th_.ground, 0.75);
            for (int i = 0; i < 700; ++i) {
                ellipse(cr_, rng_.range(0, kFieldWidth), rng_.range(0, kFieldHeight), 1.6, 1.0);
                setColor(cr_, dot, 0.8);
                cairo_fill(cr_);
            }
        }
    }

    void cellFloor(int n) {
        const auto [cx, cy] = centre(n);
        const Ground g = groundAt(n);
        switch (g) {
            case Ground::Open: {
                // A tile per building cell, each a touch lighter or darker than its neighbours,
                // laid in the map's own pattern: plain, chequered, in furrows, lit from one
                // corner, or in mossy clusters.
                double jitter = rng_.range(0.97, 1.03);
                const int row = (n - 1) / kWidth, col = (n - 1) % kWidth;
                // Chequered by the parity of row plus column. The mood factors multiply the random
                // jitter, so tiles of the same shade still differ slightly.
                if (mood_ == 1) jitter *= (row + col) % 2 ? 0.95 : 1.04;
                // Furrows two rows wide: rows 0 and 1 are lighter, rows 2 and 3 darker, and so on.
                if (mood_ == 2) jitter *= (row / 2) % 2 ? 0.95 : 1.03;
                // Falls evenly from 1.06 at the top left corner of the field, through 1.00 in the
                // middle, to 0.94 at the bottom right.
                if (mood_ == 3) jitter *= 1.06 - 0.12 * (cx / kFieldWidth + cy / kFieldHeight) / 2;
                // Two slow waves across the field are multiplied, and cells where the product
                // exceeds 0.3 turn darker. Neighbouring cells get similar values, which gives
                // clusters instead of single spots.
                if (mood_ == 4) jitter *= std::sin(cx * 0.021) * std::cos(cy * 0.017) > 0.3 ? 0.93 : 1.01;
                diamond(cr_, cx, cy, 1.02);
                setColor(cr_, shade(th_.build, jitter));
                cairo_fill(cr_);
                diamond(cr_, cx, cy, 0.9);
                setColor(cr_, th_.buildEdge, 0.75);
                cairo_set_line_width(cr_, 1.2);
                cairo_stroke(cr_);
                break;
            }
            case Ground::Road:
                diamondFill(cx, cy, th_.road);
                break;
            case Ground::Lane:
                diamondFill(cx, cy, th_.lane);
                break;
            case Ground::Mine:
                diamondFill(cx, cy, th_.ore);
                break;
            case Ground::Base:
                diamondFill(cx, cy, th_.plaza);
                break;
            case Ground::Water:
                diamondFill(cx, cy, th_.water);
                break;
            case Ground::Trees:
            case Ground::Rocks:
                break;  // the busy ground shows through
        }
    }

    void diamondFill(double cx, double cy, Rgb c) {
        // Slightly larger than the cell, so that adjoining floors overlap and the background does
        // not show through at the seams.
        diamond(cr_, cx, cy, 1.04);
        setColor(cr_, c);
        cairo_fill(cr_);
    }

    // Outlines where a road, an ore field, the courtyard or water meets other ground.
    void cellBorders(int n) {
        const Area a = areaAt(n);
        if (a == Area::Open || a == Area::Wild) return;
        const auto [cx, cy] = centre(n);
        // The order of the edges must match the directions of mapsrc::neighbour, since d indexes
        // both. baseWall relies on the same numbering for 2 and 3.
        const std::array<std::array<double, 4>, 4> edges = {{
            {cx - kHalfW, cy, cx, cy - kHalfH},  // up-left
            {cx, cy - kHalfH, cx + kHalfW, cy},  // up-right
            {cx, cy + kHalfH, cx - kHalfW, cy},  // down-left
            {cx + kHalfW, cy, cx, cy + kHalfH},  // down-right
        }};
        Rgb line = th_.roadEdge;
        double width = 2.0;
        if (a == Area::Ore) line = shade(th_.ore, 0.65);
        if (a == Area::Plaza) line = th_.plazaEdge, width = 2.5;
        if (a == Area::Water) line = th_.shore, width = 3.0;
        for (int d = 0; d < 4; ++d) {
            // Where two outlined areas meet, such as road and ore, both cells draw the shared
            // edge, and the one with the higher number ends up on top.
            if (areaAt(mapsrc::neighbour(n, d)) == a) continue;
            cairo_move_to(cr_, edges[d][0], edges[d][1]);
            cairo_line_to(cr_, edges[d][2], edges[d][3]);
            setColor(cr_, line);
            cairo_set_line_width(cr_, width);
            // Round ends let separately stroked edges meet without a notch at the corners. The
            // setting stays in the context, so strokes in later passes inherit it until paintMap
            // restores the state.
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr_);
        }
    }

    void cellDetail(int n) {
        const auto [cx, cy] = centre(n);
        switch (groundAt(n)) {
            case Ground::Road:
                // Loose pebbles: this road takes rocks and mine fields.
                for (int i = 0; i < 4; ++i) {
                    // v shrinks as u moves away from the middle, which keeps the pebble inside the
                    // diamond, where |u| + |v| must stay below 1. With u = 0.5, v is at most 0.3
                    // in size, a sum of 0.8; the extreme case reaches 0.84.
                    const double u = rng_.range(-0.6, 0.6), v = rng_.range(-0.6, 0.6) * (1.0 - std::fabs(u));
                    ellipse(cr_, cx + u * kHalfW, cy + v * kHalfH, rng_.range(1.5, 3.0),
                            rng_.range(1.0, 1.8));
                    setColor(cr_, th_.pebble);
                    cairo_fill(cr_);
                }
                break;
            case Ground::Lane:
                // Laid flagstones: nothing can be set on them.
                diamond(cr_, cx, cy, 0.62);
                setColor(cr_, shade(th_.lane, 1.12));
                cairo_fill_preserve(cr_);
                setColor(cr_, shade(th_.lane, 0.8));
                cairo_set_line_width(cr_, 1.0);
                cairo_stroke(cr_);
                break;
            case Ground::Mine:
                oreCrystals(cx, cy);
                break;
            case Ground::Base:
                diamond(cr_, cx, cy, 0.8);
                setColor(cr_, th_.plazaEdge, 0.45);
                cairo_set_line_width(cr_, 1.0);
                cairo_stroke(cr_);
                break;
            case Ground::Water:
                ripple(cx, cy);
                break;
            default:
                break;
        }
    }

    // Draws two or three crystals standing on y, each a five-cornered shape with a white glint
    // along its top edge. The offsets keep their feet inside the cell: 16/34 + 5/17 is about 0.76,
    // below the diamond's limit of 1.
    void oreCrystals(double cx, double cy) {
        const int count = 2 + rng_.below(2);
        for (int i = 0; i < count; ++i) {
            const double x = cx + rng_.range(-16, 16), y = cy + rng_.range(-5, 5);
            const double h = rng_.range(7, 12), w = rng_.range(3, 5);
            cairo_move_to(cr_, x - w, y);
            cairo_line_to(cr_, x - w * 0.6, y - h);
            cairo_line_to(cr_, x + w * 0.2, y - h - 2);
            cairo_line_to(cr_, x + w, y - h * 0.5);
            cairo_line_to(cr_, x + w * 0.8, y);
            cairo_close_path(cr_);
            fillStroke(cr_, th_.oreGlint, shade(th_.ore, 0.45), 1.0);
            cairo_move_to(cr_, x - w * 0.4, y - h * 0.8);
            cairo_line_to(cr_, x + w * 0.1, y - h - 1);
            setColor(cr_, {1, 1, 1}, 0.8);
            cairo_set_line_width(cr_, 1.0);
            cairo_stroke(cr_);
        }
    }

    // One shallow arc, 16 wide, at a random spot in the cell. Lava themes get a thicker and more
    // opaque line.
    void ripple(double cx, double cy) {
        const double x = cx + rng_.range(-12, 12), y = cy + rng_.range(-5, 5);
        cairo_move_to(cr_, x - 8, y);
        cairo_curve_to(cr_, x - 4, y - 3, x + 4, y - 3, x + 8, y);
        setColor(cr_, th_.waterLight, th_.lava ? 0.9 : 0.7);
        cairo_set_line_width(cr_, th_.lava ? 2.0 : 1.5);
        cairo_stroke(cr_);
    }

    // The courtyard stands a step above the field: its front edges show a face.
    void baseWall(int n) {
        if (groundAt(n) != Ground::Base) return;
        const auto [cx, cy] = centre(n);
        constexpr double kStep = 7.0;
        const Rgb face = shade(th_.plaza, 0.62);
        // Just the two lower edges are tested, because the upper ones face away from the viewer.
        // An edge shared with another courtyard cell gets no face, so the wall follows the outer
        // front of the whole courtyard.
        if (areaAt(mapsrc::neighbour(n, 2)) != Area::Plaza) {  // down-left edge
            cairo_move_to(cr_, cx - kHalfW, cy);
            cairo_line_to(cr_, cx, cy + kHalfH);
            cairo_line_to(cr_, cx, cy + kHalfH + kStep);
            cairo_line_to(cr_, cx - kHalfW, cy + kStep);
            cairo_close_path(cr_);
            setColor(cr_, face);
            cairo_fill(cr_);
        }
        if (areaAt(mapsrc::neighbour(n, 3)) != Area::Plaza) {  // down-right edge
            cairo_move_to(cr_, cx + kHalfW, cy);
            cairo_line_to(cr_, cx, cy + kHalfH);
            cairo_line_to(cr_, cx, cy + kHalfH + kStep);
            cairo_line_to(cr_, cx + kHalfW, cy + kStep);
            cairo_close_path(cr_);
            // Darker than the left face, in keeping with the shadows and highlights, which place
            // the light at the upper left.
            setColor(cr_, shade(face, 0.85));
            cairo_fill(cr_);
        }
    }

    void standing(int n) {
        const auto [cx, cy] = centre(n);
        // Tested before the ground kind, so the landmark replaces the tree or boulder its cell
        // would otherwise hold.
        if (n == landmark_) {
            landmark(cx, cy);
            return;
        }
        if (nextToLandmark(n) && busy(n)) {  // the landmark's yard: only small things
            scatter(cx, cy);
            return;
        }
        switch (groundAt(n)) {
            case Ground::Trees:
                // the map's own mix: some of its tree cells hold a bush or a stump instead
                if ((mood_ == 3 || mood_ == 4) && rng_.below(4) == 0) {
                    scatter(cx, cy);
                    break;
                }
                tree(cx + rng_.range(-6, 6), cy + rng_.range(-2, 4), rng_.range(0.85, 1.15));
                break;
            case Ground::Rocks:
                boulder(cx + rng_.range(-5, 5), cy + rng_.range(-1, 3), rng_.range(0.8, 1.2));
                if (mood_ == 2) boulder(cx + rng_.range(8, 14), cy + rng_.range(4, 8), 0.5);
                break;
            default:
                break;
        }
    }

    // Small things of the map's mood on a busy cell: flowers, tall grass, pebbles, a bush, a stump.
    void scatter(double cx, double cy) {
        switch (mood_) {
            case 0:
            case 1:
                // Six plants per cell. Each stem is stroked before its flower head is added, since
                // both use the same current path.
                for (int i = 0; i < 6; ++i) {
                    const double x = cx + rng_.range(-22, 22), y = cy + rng_.range(-8, 8);
                    cairo_move_to(cr_, x, y);
                    cairo_line_to(cr_, x + rng_.range(-3, 3), y - rng_.range(6, 11));
                    setColor(cr_, shade(th_.leaves[1], 0.8));
                    cairo_set_line_width(cr_, 1.5);
                    cairo_stroke(cr_);
                    ellipse(cr_, x, y - 10, 2.2, 2.0);
                    setColor(cr_, mood_ == 0 ? Rgb{0.98, 0.92, 0.5} : Rgb{0.95, 0.55, 0.6});
                    cairo_fill(cr_);
                }
                break;
            case 2:
                for (int i = 0; i < 5; ++i) boulder(cx + rng_.range(-20, 20), cy + rng_.range(-6, 6), 0.35);
                break;
            case 3: {
                shadow(cx, cy, 13);
                // The bush's centre lies 7 above the cell centre with a half height of 9, so its
                // lower rim dips 2 below the centre and meets the shadow.
                ellipse(cr_, cx, cy - 7, 14, 9);
                fillStroke(cr_, th_.leaves[rng_.below(3)], shade(th_.leaves[0], 0.6), 1.3);
                break;
            }
            default: {  // a cut stump and its log
                shadow(cx, cy, 10);
                ellipse(cr_, cx - 6, cy - 4, 7, 4);
                fillStroke(cr_, shade(th_.trunk, 1.3), shade(th_.trunk, 0.6), 1.2);
                cairo_rectangle(cr_, cx + 2, cy + 1, 18, 6);
                fillStroke(cr_, th_.trunk, shade(th_.trunk, 0.6), 1.2);
                break;
            }
        }
    }

    // The map's landmark: a marker stone, a ring of standing stones, a ruined watchtower, a
    // pond, or the rusted hulk of a machine from an older war.
    void landmark(double cx, double cy) {
        switch (mood_) {
            case 0: {
                shadow(cx, cy, 14);
                cairo_move_to(cr_, cx - 9, cy);
                cairo_line_to(cr_, cx - 7, cy - 34);
                cairo_line_to(cr_, cx, cy - 40);
                cairo_line_to(cr_, cx + 7, cy - 34);
                cairo_line_to(cr_, cx + 9, cy);
                cairo_close_path(cr_);
                fillStroke(cr_, th_.rockLight, shade(th_.rock, 0.5), 1.5);
                cairo_move_to(cr_, cx - 4, cy - 26);
                cairo_line_to(cr_, cx + 4, cy - 18);
                // A second move_to starts a separate line in the same path, so one stroke draws
                // both bars of the cross.
                cairo_move_to(cr_, cx + 4, cy - 26);
                cairo_line_to(cr_, cx - 4, cy - 18);
                setColor(cr_, shade(th_.rock, 0.5));
                cairo_set_line_width(cr_, 2);
                cairo_stroke(cr_);
                break;
            }
            case 1:
                for (int k = 0; k < 7; ++k) {
                    // Seven equal steps round the circle, the first at the right. The radii of 30
                    // and 14 flatten the ring to roughly the 2 to 1 proportion of the cells.
                    const double a = k * 2 * std::numbers::pi / 7;
                    const double x = cx + std::cos(a) * 30, y = cy + std::sin(a) * 14;
                    shadow(x, y, 5);
                    cairo_rectangle(cr_, x - 4, y - 20, 8, 20);
                    fillStroke(cr_, th_.rockLight, shade(th_.rock, 0.5), 1.2);
                }
                break;
            case 2: {
                shadow(cx, cy, 22);
                cairo_move_to(cr_, cx - 16, cy);
                cairo_line_to(cr_, cx - 14, cy - 52);
                cairo_line_to(cr_, cx - 6, cy - 46);
                cairo_line_to(cr_, cx, cy - 56);
                cairo_line_to(cr_, cx + 6, cy - 40);
                cairo_line_to(cr_, cx + 14, cy - 44);
                cairo_line_to(cr_, cx + 16, cy);
                cairo_close_path(cr_);
                fillStroke(cr_, shade(th_.rock, 1.1), shade(th_.rock, 0.5), 1.5);
                cairo_rectangle(cr_, cx - 4, cy - 30, 8, 10);
                setColor(cr_, shade(th_.rock, 0.35));
                cairo_fill(cr_);
                boulder(cx + 22, cy + 4, 0.4);
                break;
            }
            case 3: {
                // Wider than the cell, with a half width of 40 against 34, so it reaches into the
                // neighbours; landmarkCell makes sure they are trees or rocks. In lava themes the
                // basin is filled with rock colours instead of the water colour.
                ellipse(cr_, cx, cy, 40, 18);
                fillStroke(cr_, th_.lava ? shade(th_.rock, 0.8) : th_.water, th_.shore, 2.5);
                ellipse(cr_, cx - 8, cy - 3, 14, 4);
                setColor(cr_, th_.lava ? th_.rockLight : th_.waterLight, 0.8);
                cairo_fill(cr_);
                break;
            }
            default: {
                shadow(cx, cy, 24);
                cairo_move_to(cr_, cx - 24, cy);
                cairo_line_to(cr_, cx - 20, cy - 18);
                cairo_line_to(cr_, cx + 6, cy - 26);
                cairo_line_to(cr_, cx + 24, cy - 14);
                cairo_line_to(cr_, cx + 22, cy);
                cairo_close_path(cr_);
                // The hulk has fixed rust colours, so it looks the same under every theme.
                fillStroke(cr_, {0.55, 0.33, 0.2}, {0.25, 0.14, 0.08}, 1.5);
                cairo_move_to(cr_, cx - 2, cy - 24);
                cairo_line_to(cr_, cx + 20, cy - 40);
                setColor(cr_, {0.3, 0.2, 0.14});
                cairo_set_line_width(cr_, 5);
                cairo_stroke(cr_);
                // The step of 2 skips zero: k is -1 and then 1, one wheel on each side of the
                // centre.
                for (int k = -1; k <= 1; k += 2) {
                    ellipse(cr_, cx + k * 12, cy, 7, 5);
                    fillStroke(cr_, {0.25, 0.2, 0.18}, {0.1, 0.08, 0.06}, 1.2);
                }
                break;
            }
        }
    }

    // Must be called before the thing that casts it, or it would darken that thing. The offset to
    // the lower right and the flattened shape suit a light from the upper left.
    void shadow(double x, double y, double rx) {
        ellipse(cr_, x + 5, y + 2, rx, rx * 0.45);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.22);
        cairo_fill(cr_);
    }

    // (x, y) is the foot of the trunk and s scales the whole tree, which grows upwards from there.
    // The leaf colour is picked once, so all parts of one tree match.
    void tree(double x, double y, double s) {
        const Rgb leaf = th_.leaves[rng_.below(3)];
        const Rgb outline = shade(leaf, 0.62);
        shadow(x, y, 15 * s);
        switch (th_.tree) {
            case TreeKind::Round: {
                cairo_rectangle(cr_, x - 2.5 * s, y - 14 * s, 5 * s, 14 * s);
                fillStroke(cr_, th_.trunk, shade(th_.trunk, 0.6), 1.0);
                const double blobs[3][3] = {{-7, -20, 10}, {7, -22, 10}, {0, -30, 12}};
                for (const auto& b : blobs) {
                    // Keeps the three circles apart within one path; otherwise each arc would be
                    // joined to the previous one by a line.
                    cairo_new_sub_path(cr_);
                    cairo_arc(cr_, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * std::numbers::pi);
                }
                fillStroke(cr_, leaf, outline, 1.5);
                cairo_arc(cr_, x - 3 * s, y - 33 * s, 4 * s, 0, 2 * std::numbers::pi);
                setColor(cr_, shade(leaf, 1.25), 0.8);
                cairo_fill(cr_);
                break;
            }
            case TreeKind::Pine:
            case TreeKind::SnowPine: {
                cairo_rectangle(cr_, x - 2 * s, y - 8 * s, 4 * s, 8 * s);
                fillStroke(cr_, th_.trunk, shade(th_.trunk, 0.6), 1.0);
                for (int k = 0; k < 3; ++k) {
                    // Each tier starts below the tip of the one under it, so no gap shows. With s
                    // = 1 the tiers span 6 to 22, 15 to 29 and 24 to 36 above the foot, while the
                    // half width shrinks from 15 to 11.5 and 8.
                    const double base = y - (6 + 9 * k) * s, half = (15 - 3.5 * k) * s,
                                 top = base - (16 - 2 * k) * s;
                    cairo_move_to(cr_, x - half, base);
                    cairo_line_to(cr_, x, top);
                    cairo_line_to(cr_, x + half, base);
                    cairo_close_path(cr_);
                    fillStroke(cr_, leaf, outline, 1.2);
                    if (th_.tree == TreeKind::SnowPine) {
                        // Taking 0.45 of both the half width and the height puts the lower corners
                        // of the snow exactly on the sloping sides of the tier.
                        cairo_move_to(cr_, x - half * 0.45, top + (base - top) * 0.45);
                        cairo_line_to(cr_, x, top);
                        cairo_line_to(cr_, x + half * 0.45, top + (base - top) * 0.45);
                        cairo_close_path(cr_);
                        cairo_set_source_rgb(cr_, 0.97, 0.98, 1.0);
                        cairo_fill(cr_);
                    }
                }
                break;
            }
            case TreeKind::Palm: {
                cairo_move_to(cr_, x - 2 * s, y);
                cairo_curve_to(cr_, x - 1 * s, y - 14 * s, x + 4 * s, y - 24 * s, x + 6 * s, y - 32 * s);
                cairo_set_line_width(cr_, 4 * s);
                setColor(cr_, th_.trunk);
                cairo_stroke(cr_);
                const double tx = x + 6 * s, ty = y - 32 * s;
                for (int k = 0; k < 6; ++k) {
                    // The rotation below comes to (k - 2.5) * 0.55, from -1.375 to 1.375 radians,
                    // about 79 degrees to each side. Each frond extends along the turned y axis,
                    // which points down when unturned, so the six fan out and droop from the crown
                    // at the trunk's tip.
                    const double a = -std::numbers::pi / 2 + (k - 2.5) * 0.55;
                    cairo_save(cr_);
                    cairo_translate(cr_, tx, ty);
                    cairo_rotate(cr_, a + std::numbers::pi / 2);
                    ellipse(cr_, 0, 9 * s, 3.5 * s, 10 * s);
                    cairo_restore(cr_);
                    fillStroke(cr_, leaf, outline, 1.0);
                }
                break;
            }
            case TreeKind::Willow: {
                cairo_rectangle(cr_, x - 2.5 * s, y - 12 * s, 5 * s, 12 * s);
                fillStroke(cr_, th_.trunk, shade(th_.trunk, 0.6), 1.0);
                ellipse(cr_, x, y - 22 * s, 16 * s, 12 * s);
                fillStroke(cr_, leaf, outline, 1.5);
                // Seven strands, spread from 13.5 to each side at the top to 15 at the bottom when
                // s = 1. They form one path and share a single stroke after the loop.
                for (int k = -3; k <= 3; ++k) {
                    cairo_move_to(cr_, x + k * 4.5 * s, y - 16 * s);
                    cairo_line_to(cr_, x + k * 5 * s, y - 5 * s);
                }
                setColor(cr_, outline);
                cairo_set_line_width(cr_, 1.6);
                cairo_stroke(cr_);
                break;
            }
            case TreeKind::Dead: {
                setColor(cr_, th_.trunk);
                cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr_, x, y);
                cairo_line_to(cr_, x + 1 * s, y - 28 * s);
                cairo_set_line_width(cr_, 4 * s);
                cairo_stroke(cr_);
                // Each row is a branch's start and end, as offsets from the foot in units of s.
                // The starts lie on or close to the trunk, which leans by 1 and ends 28 up; two
                // branches reach higher than that.
                const double branches[4][4] = {
                    {1, -14, -9, -24}, {1, -18, 10, -28}, {1, -24, -5, -34}, {1, -22, 6, -36}};
                for (const auto& b : branches) {
                    cairo_move_to(cr_, x + b[0] * s, y + b[1] * s);
                    cairo_line_to(cr_, x + b[2] * s, y + b[3] * s);
                }
                cairo_set_line_width(cr_, 2 * s);
                cairo_stroke(cr_);
                break;
            }
        }
    }

    // Builds an irregular dome over a flat base. (x, y) is the middle of the base, 32 * s wide,
    // and s scales everything except the outline's width.
    void boulder(double x, double y, double s) {
        shadow(x, y, 16 * s);
        const int corners = 7;
        std::array<std::pair<double, double>, corners> pts{};
        for (int k = 0; k < corners; ++k) {
            // Seven corners in steps of 30 degrees from the left over the top to the right; the
            // sine is negative here, which means upwards. The random radius of 0.8 to 1.1 per
            // corner makes each stone different.
            const double a = std::numbers::pi + k * std::numbers::pi / (corners - 1);  // upper half
            const double r = rng_.range(0.8, 1.1);
            pts[k] = {x + std::cos(a) * 16 * s * r, y - 3 * s + std::sin(a) * 18 * s * r};
        }
        cairo_move_to(cr_, x - 16 * s, y);
        for (const auto& [px, py] : pts) cairo_line_to(cr_, px, py);
        cairo_line_to(cr_, x + 16 * s, y);
        // Closes the stone from right to left with a curve that sags a little below y, so it does
        // not end in a straight cut.
        cairo_curve_to(cr_, x + 8 * s, y + 5 * s, x - 8 * s, y + 5 * s, x - 16 * s, y);
        cairo_close_path(cr_);
        fillStroke(cr_, th_.rock, shade(th_.rock, 0.55), 1.5);
        // The lit face.
        cairo_move_to(cr_, pts[1].first, pts[1].second);
        cairo_line_to(cr_, pts[2].first, pts[2].second);
        cairo_line_to(cr_, pts[3].first, pts[3].second);
        cairo_line_to(cr_, x, y - 6 * s);
        cairo_close_path(cr_);
        setColor(cr_, th_.rockLight);
        cairo_fill(cr_);
    }

    cairo_t* cr_;
    const mapsrc::MapSource& src_;
    // Declared const because the moods' colours are settled once in the constructor and the passes
    // then just read them.
    const Theme th_;
    Rng rng_;
    int mood_ = 0;
    // Cell number of the landmark, or 0 for none; set by paint() before the passes run.
    int landmark_ = 0;
};

}  // namespace

// Paints in field units, so the caller's transform decides the final size and place. The current
// path should be empty on entry, as whatever it holds would become part of the clip. The source
// must hold an entry for each of the kCellCount cells.
void paintMap(cairo_t* cr, const mapsrc::MapSource& source, const Theme& theme) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kFieldWidth, kFieldHeight);
    // Needed because the background paint covers everything the clip allows, and patches, trees
    // and shadows can run past the field's edges.
    cairo_clip(cr);
    Painter(cr, source, theme).paint();
    // Lifts the clip and gives the caller back its colour, line width and line cap, all of which
    // the passes change.
    cairo_restore(cr);
}

}  // namespace mapart
