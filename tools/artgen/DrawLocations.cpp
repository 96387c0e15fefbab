// The campaign map: one picture per location, a piece of land in the location's theme with
// a road that runs through the places of its level flags.
#include <algorithm>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "Draw.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Paints campaign map pictures, each chosen by a two-digit picture name. setLocationFlags reads
// flag positions from an XML file into the static table returned here, and drawLocation later
// turns the name into an id and hands it to location, which reads that table. So the flags must be
// loaded first; without them the land and scenery still appear, but no road or outpost. location
// paints back to front, since later shapes cover earlier ones: cliff, ground, patches, road,
// scenery, outpost. One generator seeded from the id supplies the scatter, so adding or removing a
// draw shifts everything drawn after it.
std::map<int, std::vector<Pt>>& flagTable() {
    static std::map<int, std::vector<Pt>> flags;
    return flags;
}

// The initialisers in themeOf are positional, so the field order here must match them. deco is
// passed to tree as its kind, and the two lists of numbers must stay in step.
struct Theme {
    Color ground, ground2, edge, road;
    int deco;  // 0 trees, 1 autumn trees, 2 pines, 3 reeds, 4 cacti, 5 dead trees, 6 peaks
};

Theme themeOf(int id) {
    switch (id) {
        case 0:
            return {hex(0x8fbf4a), hex(0x6fa03a), hex(0x7a5a3a), hex(0xd8c08a), 0};
        case 1:
            return {hex(0xc99a45), hex(0xa8742f), hex(0x7a5a3a), hex(0xe0c890), 1};
        case 2:
            return {hex(0xe4eef6), hex(0xbcd0e0), hex(0x8090a8), hex(0xa8b8c8), 2};
        case 3:
            return {hex(0x6f8f4a), hex(0x4f6f3a), hex(0x4a3a2a), hex(0xa89870), 3};
        case 4:
            return {hex(0xe8c880), hex(0xd0a860), hex(0x9a7040), hex(0xf4e0b0), 4};
        case 5:
            return {hex(0x6f6a64), hex(0x4f4a46), hex(0x3a3430), hex(0x9a8a78), 5};
        case 6:
            return {hex(0x9aa08a), hex(0x7a806a), hex(0x5a5040), hex(0xd0c8b0), 6};
        case 7:
            return {hex(0x7fb05a), hex(0xc0a060), hex(0x6a5a4a), hex(0xe0d0a0), 0};
        // Ids from 8 up share this green land with pines.
        default:
            return {hex(0x6fa04a), hex(0x4f8a3a), hex(0x6a4a2a), hex(0xd8c08a), 2};
    }
}

// (x, y) is the foot of the plant and s scales its size. Shapes grow upward from y, which is what
// lets location sort the scenery by foot position alone.
void tree(cairo_t* cr, double x, double y, double s, int kind, Rng& rng) {
    groundShadow(cr, x + s * 0.2, y, s * 0.5, s * 0.2, 0.25);
    switch (kind) {
        case 0:
        case 1: {
            cairo_rectangle(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.5);
            fillOutline(cr, pal::wood, 1.2);
            // Only kind 1 takes a number from rng here, giving each autumn tree one of two leaf
            // colours at even odds.
            Color leaf = kind == 0 ? hex(0x4f9a3a) : (rng.next() < 0.5 ? hex(0xd8702a) : hex(0xe0a030));
            ellipse(cr, x, y - s * 0.75, s * 0.42, s * 0.4);
            fillRadial(cr, x - s * 0.15, y - s * 0.9, s * 0.6, lighter(leaf, 0.25), darker(leaf, 0.2), 1.4);
            break;
        }
        case 2:
            for (int i = 0; i < 3; ++i) {
                // Tiers go from the bottom up, so each overlaps the one below. With s = 30 their
                // bases lie 6, 15 and 24 above the foot, with half widths 13.5, 10.5 and 7.5.
                double ty = y - s * (0.2 + i * 0.3), tw = s * (0.45 - i * 0.1);
                polygon(cr, {{x - tw, ty}, {x, ty - s * 0.45}, {x + tw, ty}});
                fillVertical(cr, ty - s * 0.45, ty, hex(0x3a6a5a), hex(0x24483c), 1.2);
                polygon(cr,
                        {{x - tw * 0.5, ty - s * 0.22}, {x, ty - s * 0.45}, {x + tw * 0.5, ty - s * 0.22}});
                fillOutline(cr, pal::snow, 0);
            }
            break;
        case 3:
            for (int i = 0; i < 4; ++i) {
                // The sideways offsets are fixed pixels, so s changes the height of the reeds but
                // not the spread of the clump.
                cairo_move_to(cr, x + i * 3 - 5, y);
                cairo_line_to(cr, x + i * 4 - 7, y - s * (0.5 + 0.1 * i));
            }
            setColor(cr, hex(0x5a7a3a));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            ellipse(cr, x - 2, y - s * 0.6, 2.5, 5);
            fillOutline(cr, pal::wood, 0.8);
            break;
        case 4:
            roundRect(cr, x - s * 0.1, y - s * 0.8, s * 0.2, s * 0.8, s * 0.1);
            fillOutline(cr, hex(0x5a9a4a), 1.2);
            roundRect(cr, x + s * 0.1, y - s * 0.55, s * 0.18, s * 0.1, s * 0.05);
            roundRect(cr, x + s * 0.2, y - s * 0.7, s * 0.1, s * 0.2, s * 0.05);
            fillOutline(cr, hex(0x5a9a4a), 1.2);
            break;
        case 5:
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - s * 0.7);
            cairo_move_to(cr, x, y - s * 0.45);
            cairo_line_to(cr, x + s * 0.25, y - s * 0.7);
            cairo_move_to(cr, x, y - s * 0.55);
            cairo_line_to(cr, x - s * 0.2, y - s * 0.8);
            setColor(cr, pal::outline);
            cairo_set_line_width(cr, 4);
            // Keeping the path lets the narrower brown stroke reuse it, which leaves 0.9 of
            // outline showing on each side.
            cairo_stroke_preserve(cr);
            setColor(cr, hex(0x4a3a32));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            break;
        default:
            polygon(
                cr,
                {{x - s * 0.6, y}, {x - s * 0.1, y - s * 0.9}, {x + s * 0.2, y - s * 0.6}, {x + s * 0.6, y}});
            fillVertical(cr, y - s * 0.9, y, hex(0x8a8a90), hex(0x5a5a64), 1.4);
            polygon(cr,
                    {{x - s * 0.28, y - s * 0.5}, {x - s * 0.1, y - s * 0.9}, {x + s * 0.08, y - s * 0.62}});
            fillOutline(cr, pal::snow, 0);
            break;
    }
}

void location(cairo_t* cr, int id, double w, double h) {
    Theme th = themeOf(id);
    Rng rng(1000 + uint64_t(id));
    // the land: a rounded plateau with a cliff edge, lit from the upper left
    auto island = [&](double dy) {
        cairo_move_to(cr, w * 0.08, h * 0.18 + dy);
        cairo_curve_to(cr, w * 0.2, h * 0.02 + dy, w * 0.75, h * 0.0 + dy, w * 0.92, h * 0.14 + dy);
        cairo_curve_to(cr, w * 1.0, h * 0.4 + dy, w * 0.98, h * 0.75 + dy, w * 0.9, h * 0.88 + dy);
        cairo_curve_to(cr, w * 0.7, h * 0.97 + dy, w * 0.25, h * 0.98 + dy, w * 0.08, h * 0.86 + dy);
        cairo_curve_to(cr, w * 0.0, h * 0.6 + dy, w * 0.0, h * 0.35 + dy, w * 0.08, h * 0.18 + dy);
        cairo_close_path(cr);
    };
    // The same outline is painted 14 lower first; the ground painted over it leaves only the lower
    // rim visible as the cliff.
    island(14);
    fillVertical(cr, 0, h, th.edge, darker(th.edge, 0.35), 2.5);
    island(0);
    fillRadial(cr, w * 0.35, h * 0.3, w * 0.8, lighter(th.ground, 0.1), th.ground2, 2.5);
    // patches of a second tone
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(w * 0.15, w * 0.85), y = rng.range(h * 0.15, h * 0.85);
        ellipse(cr, x, y, rng.range(20, 50), rng.range(10, 24));
        fillOutline(cr, alpha(i % 2 ? lighter(th.ground, 0.15) : darker(th.ground2, 0.05), 0.6), 0);
    }
    if (id == 3) {  // swamp pools
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, rng.range(w * 0.2, w * 0.8), rng.range(h * 0.2, h * 0.8), rng.range(18, 34),
                    rng.range(8, 14));
            fillOutline(cr, hex(0x3a6a6a), 1.5);
        }
    }
    // the road through the flags (the flag point is the top left of its flag)
    std::vector<Pt> pts;
    // find is used rather than indexing so that an unknown id adds no empty entry to the table.
    // The offset moves each point from the flag's corner to where the road passes: a flag at (100,
    // 200) gives (130, 262).
    auto it = flagTable().find(id);
    if (it != flagTable().end())
        for (const auto& p : it->second) pts.push_back({p.x + 30, p.y + 62});
    if (pts.size() >= 2) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, pts[0].x, pts[0].y);
            for (size_t i = 1; i < pts.size(); ++i) {
                Pt a = pts[i - 1], b = pts[i];
                // The control point is the segment's midpoint pushed sideways by 15% of its
                // length. From (100, 100) to (300, 100) it is (200, 70), so the road bows upward;
                // the opposite direction would bow it down to (200, 130).
                double mx = (a.x + b.x) / 2 + (b.y - a.y) * 0.15, my = (a.y + b.y) / 2 - (b.x - a.x) * 0.15;
                cairo_curve_to(cr, mx, my, mx, my, b.x, b.y);
            }
            setColor(cr, pass ? th.road : darker(th.road, 0.35));
            cairo_set_line_width(cr, pass ? 12 : 17);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
    // scenery, kept off the flags
    std::vector<std::pair<Pt, double>> deco;
    // Sixty spots are tried and rejected ones are not replaced, so the number of plants varies. A
    // size is drawn only for accepted spots, which means that moving a flag can also change the
    // scenery far from it.
    for (int i = 0; i < 60; ++i) {
        Pt p{rng.range(w * 0.1, w * 0.9), rng.range(h * 0.12, h * 0.9)};
        bool clear = true;
        // Vertical distance counts 1.3 times, so the cleared area is an ellipse reaching 60 to
        // each side but only about 46 up and down.
        for (const auto& f : pts)
            if (std::hypot(p.x - f.x, (p.y - f.y) * 1.3) < 60) clear = false;
        // This keeps plants inside an ellipse within the plateau, away from its corners. A spot at
        // 80% of both width and height gives about 0.71 for dx and dy, a sum of squares of 1.02,
        // and is dropped.
        double dx = (p.x - w / 2) / (w * 0.42), dy = (p.y - h / 2) / (h * 0.42);
        if (dx * dx + dy * dy > 1) clear = false;
        if (clear) deco.push_back({p, rng.range(22, 36)});
    }
    // Plants lower in the picture are nearer the viewer and must be painted later to overlap those
    // behind.
    std::sort(deco.begin(), deco.end(), [](auto& a, auto& b) { return a.first.y < b.first.y; });
    for (auto& [p, s] : deco) tree(cr, p.x, p.y, s, th.deco, rng);
    // a small outpost at the last flag
    if (!pts.empty()) {
        // A single flag is enough for the outpost, although the road needs two. The point already
        // carries the road offset.
        Pt e = pts.back();
        isoBox(cr, e.x + 40, e.y - 10, 16, 22, hex(0x9a8f80), 1.4);
        polygon(cr, {{e.x + 40, e.y - 48}, {e.x + 40, e.y - 60}, {e.x + 54, e.y - 54}});
        fillOutline(cr, pal::cyan, 1);
    }
}

}  // namespace

void setLocationFlags(const std::string& configPath) {
    pugi::xml_document doc;
    // A file that fails to load leaves the table as it was.
    if (!doc.load_file(configPath.c_str())) return;
    for (auto loc : doc.select_nodes("//loc")) {
        // A missing id becomes -1, and the check below then skips the entry.
        int id = loc.node().attribute("id").as_int(-1);
        std::vector<Pt> pts;
        for (auto lvl : loc.node().select_nodes(".//flagX")) {
            pugi::xml_node fx = lvl.node();
            // The pair is matched through the shared parent element. If flagY is absent, pugixml
            // yields a null node and y becomes 0.
            pugi::xml_node fy = fx.parent().child("flagY");
            pts.push_back({fx.attribute("value").as_double(), fy.attribute("value").as_double()});
        }
        // A repeated id replaces the earlier list rather than extending it. The order of the
        // points is the order in which the road visits them.
        if (id >= 0) flagTable()[id] = pts;
    }
}

// Returns false, with nothing drawn, unless the name is exactly two digits; "07" selects id 7. The
// length is tested first so that both characters exist when they are read.
bool drawLocation(cairo_t* cr, const Frame& f) {
    const std::string& n = f.pic.name;
    if (n.size() != 2 || !isdigit(n[0]) || !isdigit(n[1])) return false;
    location(cr, (n[0] - '0') * 10 + (n[1] - '0'), f.w, f.h);
    return true;
}

}  // namespace artgen
