// The enemies, drawn on their foot point with the four diagonal facings of the
// isometric field: machines on wheels, tracks, legs or jets, spirits that float and glow,
// and the bosses, with walking, firing and dying frames. Each mob atlas also holds the
// bars and effect icons drawn over its mobs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

#include "Draw.h"
#include "MobPlacings.h"
#include "Names.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

enum class Move { Wheels, Tracks, Legs2, Legs4, Hover, Float };
enum class Body { Round, Box, Dome, Ghost, Beast, Blob, Imp, Golem, Wraith, Bat, Hull };
enum class Arm { Gun, Cannon, Claws, Twin, Magic, Sword, None };
// What marks a kind out beyond its body, weapon and way of moving: the medic's cross, the
// repair station's beacon, the sapper's bomb, a fire spirit's flames, a knight's plumed helm.
enum class Mark { None, Cross, Beacon, Bomb, Flames, Helm, Cargo, Antenna };

struct Look {
    Move move;
    Body body;
    Arm arm;
    Color main, accent;
    double w, h;    // body width and height above the foot
    double ox, oy;  // foot point in the picture
    bool spirit;
    bool boss = false;
    // room the frame leaves on each side of the figure's column and above its foot
    double roomX = 1e9, roomUp = 1e9;
    // how far the figure is raised off its foot point to keep a hanging tail in the frame
    double lift = 0;
    Mark mark = Mark::None;
};

// Geometry from the mob table: the picture offset and the health bar height give each
// kind's foot point and size.
std::map<std::string, Look> looks() {
    auto mk = [](Move m, Body b, Arm a, Color c, Color acc, double ox, double oy, double hp, double barY,
                 bool spirit) {
        double h = -barY - 8;
        return Look{m, b, a, c, acc, std::max(22.0, hp), h, -ox, -oy, spirit};
    };
    std::map<std::string, Look> l;
    l["m01"] = mk(Move::Wheels, Body::Round, Arm::Gun, hex(0x9aa4ad), pal::red, -84, -44, 25, -27, false);
    l["m02"] = mk(Move::Legs4, Body::Dome, Arm::Claws, hex(0xd4b03a), pal::iron, -56, -45, 30, -29, false);
    l["m03"] = mk(Move::Legs2, Body::Box, Arm::Gun, hex(0x7f9bb3), pal::orange, -112, -140, 25, -43, false);
    l["m04"] = mk(Move::Tracks, Body::Box, Arm::Cannon, hex(0x7d8a5a), pal::red, -112, -88, 34, -36, false);
    l["m05"] = mk(Move::Tracks, Body::Dome, Arm::Twin, hex(0x8a6f5a), pal::orange, -101, -96, 60, -64, false);
    l["m06"] = mk(Move::Hover, Body::Round, Arm::Gun, hex(0x6fa6c9), pal::cyan, -112, -88, 35, -74, false);
    l["m07"] = mk(Move::Legs2, Body::Dome, Arm::Twin, hex(0x7a7f8c), pal::red, -162, -125, 90, -122, false);
    l["m08"] = mk(Move::Legs4, Body::Box, Arm::None, hex(0x5f6b7a), pal::gold, -97, -85, 48, -74, false);
    l["m09"] = mk(Move::Legs4, Body::Round, Arm::None, hex(0x4a4a58), pal::flash, -40, -20, 25, -20, false);
    l["m10"] = mk(Move::Wheels, Body::Box, Arm::Gun, hex(0xa08c5a), pal::red, -111, -82, 46, -66, false);
    l["m11"] = mk(Move::Hover, Body::Dome, Arm::Magic, hex(0x9b8ac4), pal::violet, -89, -87, 40, -53, false);
    l["m12"] = mk(Move::Tracks, Body::Box, Arm::Twin, hex(0x8c3a3a), pal::gold, -132, -80, 70, -77, false);
    l["m13"] = mk(Move::Legs4, Body::Dome, Arm::Cannon, hex(0x5a7a8c), pal::red, -94, -80, 50, -32, false);
    l["m14"] =
        mk(Move::Hover, Body::Hull, Arm::Cannon, hex(0x6a7f9a), pal::orange, -111, -82, 46, -66, false);
    l["m15"] = mk(Move::Legs2, Body::Box, Arm::Twin, hex(0x6b6b5a), pal::red, -124, -168, 92, -117, false);
    l["s01"] = mk(Move::Float, Body::Ghost, Arm::None, hex(0x7fd6ff), pal::cyan, -81, -86, 35, -40, true);
    l["s02"] = mk(Move::Float, Body::Wraith, Arm::Magic, hex(0x9d6fe0), pal::violet, -84, -97, 35, -47, true);
    l["s03"] = mk(Move::Float, Body::Blob, Arm::Magic, hex(0xff9f43), pal::fire, -104, -79, 40, -39, true);
    l["s04"] = mk(Move::Legs2, Body::Golem, Arm::Claws, hex(0x7fb0a0), pal::teal, -79, -53, 40, -33, true);
    l["s05"] = mk(Move::Legs4, Body::Beast, Arm::Claws, hex(0x6fe0c0), pal::teal, -79, -51, 40, -39, true);
    l["s06"] = mk(Move::Legs2, Body::Golem, Arm::Sword, hex(0x8ee06f), pal::green, -81, -64, 40, -39, true);
    l["s07"] = mk(Move::Legs2, Body::Imp, Arm::Magic, hex(0xe06f9d), pal::magenta, -45, -31, 20, -26, true);
    l["s08"] =
        mk(Move::Float, Body::Wraith, Arm::Magic, hex(0x5a3a8c), pal::magenta, -157, -164, 90, -126, true);
    l["s09"] = mk(Move::Float, Body::Bat, Arm::None, hex(0x6f6fe0), pal::violet, -60, -70, 42, -69, true);
    l["s10"] = mk(Move::Legs4, Body::Imp, Arm::Magic, hex(0xff8a3a), pal::fire, -45, -31, 20, -26, true);
    for (const char* k : {"m07", "m12", "m13", "m15", "s08"}) l[k].boss = true;
    l["m06"].mark = Mark::Cross;
    l["m08"].mark = Mark::Beacon;
    l["m09"].mark = Mark::Bomb;
    l["m10"].mark = Mark::Cargo;
    l["m03"].mark = Mark::Antenna;
    l["s03"].mark = Mark::Flames;
    l["s10"].mark = Mark::Flames;
    l["s06"].mark = Mark::Helm;
    return l;
}

const Look& lookOf(const std::string& kind) {
    static const std::map<std::string, Look> all = looks();
    auto it = all.find(kind);
    return it == all.end() ? all.at("m01") : it->second;
}

// The kind's figure as the battlefield shows it: grown from the size of its health bar (the
// small kinds the most, so that they read beside the towers) within the room its frame leaves
// around the column of its target point, where the bar and the shots are. The figure reaches up
// to about its bar; only the bosses' crests rise above it.
Look fieldLook(const Look& base, const MobPlacing& place, double frameW) {
    Look L = base;
    double centre = -place.ox + place.tx;
    double halfRoom = std::min(centre, frameW - centre) - 3;
    double roomUp = -place.oy - 3;
    double grow = std::clamp(1.5 - (place.barW - 25) / 100, 1.1, 1.5);
    // how far the widest part reaches out on each side, in body widths: a firing barrel with
    // its flash, claws at full stretch, wings
    double reach = base.arm == Arm::Cannon                            ? 1.05
                   : base.arm == Arm::Gun || base.arm == Arm::Twin    ? 0.8
                   : base.arm == Arm::Claws || base.arm == Arm::Sword ? 0.75
                                                                      : 0.7;
    if (base.body == Body::Bat) reach = 0.95;
    // what rises above the body: a boss's crest, a drone's rotor
    double over = base.boss ? 1.25 : 1.05;
    double mast = base.move == Move::Hover && base.body == Body::Round ? 12 : 0;
    L.w = std::min(std::max(base.w, place.barW * grow), halfRoom / reach);
    L.h = std::min(std::max(base.h, -place.barY * grow), (roomUp - mast) / over);
    L.roomX = halfRoom;
    L.roomUp = roomUp;
    return L;
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Color c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeOutlined(cr, w, c);
}

// Draws the mob facing right; `up` turns it away from the viewer. Coordinates are around
// the foot point (0, 0). phase: walk cycle; fire: -1 or the fire frame.
void mobFigure(cairo_t* cr, const Look& L, bool up, double phase, int fire, int fireCount) {
    double w = L.w, h = L.h;
    double step = std::sin(phase * 2 * M_PI);
    // the body rises on every stride (twice a cycle) and a floating spirit heaves once a cycle
    bool legged = L.move == Move::Legs2 || L.move == Move::Legs4;
    double bob = L.move == Move::Float ? step * h * 0.1
                 : legged              ? (1 - std::fabs(std::cos(phase * 2 * M_PI))) * h * 0.09
                                       : std::fabs(std::sin(phase * 4 * M_PI)) * h * 0.035;
    Color main = L.main, dark = darker(L.main, 0.35), light = lighter(L.main, 0.3);
    double recoil = (fire >= 0 && fire < fireCount / 2) ? -2.0 : 0.0;
    bool flash = fire >= 0 && fire >= fireCount / 3 && fire < fireCount / 3 + 2;
    groundShadow(cr, 0, 0, w * 0.55, w * 0.22, L.spirit ? 0.18 : 0.3);
    // the body rocks over its feet as it goes: wheels and tracks over bumps, legs from side to side
    cairo_save(cr);
    double rock = L.move == Move::Float ? 0.08 * std::cos(phase * 2 * M_PI)
                  : legged              ? 0.07 * step
                                        : 0.04 * std::sin(phase * 4 * M_PI);
    cairo_rotate(cr, rock);
    if (L.boss) glow(cr, 0, -h * 0.5, std::max(w, h) * 0.75, alpha(hex(0xff2030), 0.28));
    double bodyY = (L.move == Move::Legs2 && !L.spirit ? -h * 0.62 : -h * 0.45) - bob;  // body centre
    double fy = up ? -0.5 : 0.5;  // facing vector on screen: right and up or down
    double fx = 1.0;

    // locomotion behind the body
    switch (L.move) {
        case Move::Wheels: {
            for (int s = -1; s <= 1; s += 2) {
                double wx = s * w * 0.32, wy = -h * 0.12 + s * w * 0.08 * (up ? -1 : 1);
                ellipse(cr, wx, wy, w * 0.17, w * 0.2);
                fillOutline(cr, pal::iron, 1.5);
                double sp = phase * 2 * M_PI * 2;
                cairo_move_to(cr, wx + std::cos(sp) * w * 0.12, wy + std::sin(sp) * w * 0.14);
                cairo_line_to(cr, wx - std::cos(sp) * w * 0.12, wy - std::sin(sp) * w * 0.14);
                setColor(cr, pal::steel);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            break;
        }
        case Move::Tracks: {
            double tw = w * 0.55, th = h * 0.22;
            for (int s = -1; s <= 1; s += 2) {
                double ty = -th * 0.5 + s * tw * 0.25 * (up ? -1 : 1);
                roundRect(cr, -tw, ty - th / 2, tw * 2, th, th / 2);
                fillOutline(cr, pal::iron, 1.6);
                for (int i = 0; i < 5; ++i) {
                    double x = -tw + th / 2 + std::fmod(i * (tw * 2 - th) / 4 + phase * 10, tw * 2 - th);
                    ellipse(cr, x, ty, th * 0.28, th * 0.28);
                    fillOutline(cr, pal::steelDark, 0.8);
                }
            }
            break;
        }
        case Move::Legs2: {
            for (int s = -1; s <= 1; s += 2) {
                double lift = std::max(0.0, s * step) * h * 0.2;
                double hipX = s * w * 0.16, hipY = -h * 0.42 - bob;
                double footX = s * w * 0.14 + s * step * w * 0.32 + fx * 2, footY = -lift;
                double kneeX = (hipX + footX) / 2 + w * 0.1, kneeY = (hipY + footY) / 2;
                Color legC = L.spirit ? darker(main, 0.2) : pal::steelDark;
                strokeLine(cr, hipX, hipY, kneeX, kneeY, std::max(3.0, w * 0.12), legC);
                strokeLine(cr, kneeX, kneeY, footX, footY, std::max(3.0, w * 0.1), legC);
                ellipse(cr, footX + 2, footY, w * 0.13, w * 0.06);
                fillOutline(cr, darker(legC, 0.2), 1.2);
            }
            break;
        }
        case Move::Legs4: {
            for (int i = 0; i < 4; ++i) {
                double s = (i % 2) ? 1 : -1, back = i < 2 ? -1 : 1;
                double ph = step * (i % 2 ? 1 : -1);
                double hipX = back * w * 0.2, hipY = -h * 0.35 + s * 3 - bob;
                double footX = back * w * 0.45 + ph * w * 0.2,
                       footY = s * w * 0.1 * (up ? -1 : 1) - std::max(0.0, ph) * h * 0.14;
                double kneeX = (hipX + footX) / 2 + back * w * 0.08, kneeY = hipY - h * 0.2;
                Color legC = L.spirit ? darker(main, 0.25) : pal::steelDark;
                double thick = L.body == Body::Beast ? 1.8 : 1.0;
                strokeLine(cr, hipX, hipY, kneeX, kneeY, std::max(2.5, w * 0.07 * thick), legC);
                strokeLine(cr, kneeX, kneeY, footX, footY, std::max(2.0, w * 0.06 * thick), legC);
                if (L.body == Body::Beast) {  // a clawed paw
                    ellipse(cr, footX + 1.5, footY, w * 0.07, w * 0.04);
                    fillOutline(cr, darker(legC, 0.25), 1);
                }
            }
            break;
        }
        case Move::Hover: {
            glow(cr, 0, -h * 0.12, w * 0.45, alpha(L.accent, 0.45 + 0.2 * step));
            break;
        }
        case Move::Float:
            break;
    }

    // the body
    double bw = w * 0.5, bh = h * (L.move == Move::Legs2 && !L.spirit ? 0.36 : 0.5);
    switch (L.body) {
        case Body::Round: {
            double ry = std::min(bh * 0.9, bw * 0.85);
            double y = L.move == Move::Hover ? -h + ry + 2 - bob : bodyY;
            if (L.move == Move::Hover) {  // a flying drone: rotor mast over a round hull
                cairo_move_to(cr, 0, y - ry);
                cairo_line_to(cr, 0, y - ry - 6);
                strokeOutlined(cr, 2, pal::steelDark, 1);
                ellipse(cr, 0, y - ry - 7, bw * 1.1 * std::fabs(std::cos(phase * 6 * M_PI)) + 3, 2.5);
                fillOutline(cr, alpha(pal::white, 0.5), 1, alpha(pal::outline, 0.6));
            }
            ellipse(cr, 0, y, bw, ry);
            fillRadial(cr, -bw * 0.3, y - ry * 0.5, bw * 1.6, light, dark, 1.8);
            ellipse(cr, 0, y + ry * 0.25, bw * 0.98, ry * 0.35);
            setColor(cr, alpha(L.accent, 0.9));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            bodyY = y;
            bh = ry / 0.9;
            break;
        }
        case Body::Box: {
            // an armoured hull seen from above the diagonal
            double half = bw * 0.95, tall = bh * 1.1;
            double base = bodyY + tall * 0.5;
            isoBox(cr, 0, base, half, tall, main, 1.8);
            isoDiamond(cr, 0, base - tall, half * 0.55);
            fillOutline(cr, darker(main, 0.15), 1.2);
            // a stripe of the kind's colour along the front
            polygon(cr, {{0, base + half * 0.5 - tall * 0.55},
                         {half, base - tall * 0.55},
                         {half, base - tall * 0.4},
                         {0, base + half * 0.5 - tall * 0.4}});
            fillOutline(cr, L.accent, 0);
            break;
        }
        case Body::Hull: {
            // a hovercraft: a wide, low hull on a dark skirt that rides just over the road, a
            // small cockpit on its deck
            double half = bw * 1.25, tall = bh * 0.7, base = -h * 0.12 - bob;
            ellipse(cr, 0, base + tall * 0.1, half * 1.05, half * 0.42);
            fillOutline(cr, pal::iron, 1.6);
            isoBox(cr, 0, base, half, tall, main, 1.8);
            polygon(cr, {{0, base + half * 0.5 - tall * 0.7},
                         {half, base - tall * 0.7},
                         {half, base - tall * 0.45},
                         {0, base + half * 0.5 - tall * 0.45}});
            fillOutline(cr, L.accent, 0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -half * 0.1, base - tall, half * 0.42, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillRadial(cr, -half * 0.2, base - tall - half * 0.2, half * 0.5, lighter(pal::cyan, 0.4),
                       darker(main, 0.3), 1.4);
            bodyY = base - tall * 0.6;
            bh = tall * 1.2;
            break;
        }
        case Body::Dome: {
            double base = bodyY + bh * 0.55;
            isoBox(cr, 0, base, bw, bh * 0.35, darker(main, 0.15), 1.6);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, base - bh * 0.35, bw * 0.85, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillRadial(cr, -bw * 0.3, base - bh * 1.0, bw * 1.7, light, dark, 1.8);
            ellipse(cr, 0, base - bh * 0.35, bw * 0.85, bw * 0.3);
            setColor(cr, L.accent);
            cairo_set_line_width(cr, std::max(1.5, h * 0.04));
            cairo_stroke(cr);
            break;
        }
        case Body::Ghost:
        case Body::Wraith: {
            double top = bodyY - bh * 1.1, bot = bodyY + bh * 0.9;
            double sway = std::sin(phase * 2 * M_PI) * bw * 0.25;
            glow(cr, 0, bodyY, bw * 2.0, alpha(L.accent, 0.35));
            // a rounded head and a ragged tail that trails behind and waves
            cairo_move_to(cr, -bw, bodyY);
            cairo_curve_to(cr, -bw, top - bh * 0.2, bw, top - bh * 0.2, bw, bodyY);
            cairo_curve_to(cr, bw, bodyY + bh * 0.5, bw * 0.8, bot - bh * 0.2, bw * 0.55, bot);
            for (int k = 0; k < 4; ++k) {
                double x0 = bw * 0.55 - (k + 0.5) * bw * 0.45, x1 = bw * 0.55 - (k + 1) * bw * 0.45;
                double wave = std::sin(phase * 2 * M_PI + k) * bh * 0.12;
                cairo_curve_to(cr, x0 + sway * 0.3, bot - bh * 0.35 + wave, x0 - sway * 0.3,
                               bot - bh * 0.35 + wave, x1 - sway * (0.3 + 0.2 * k),
                               bot + bh * (0.05 + 0.08 * k) + wave);
            }
            cairo_curve_to(cr, -bw * 1.2 - sway, bot - bh * 0.1, -bw * 0.95, bodyY + bh * 0.4, -bw, bodyY);
            cairo_close_path(cr);
            fillVertical(cr, top, bot, alpha(light, 0.95), alpha(main, 0.78), 1.6,
                         alpha(darker(main, 0.5), 0.9));
            if (L.body == Body::Wraith) {  // hood
                cairo_move_to(cr, -bw * 0.85, bodyY - bh * 0.1);
                cairo_curve_to(cr, -bw * 0.9, top - bh * 0.4, bw * 0.9, top - bh * 0.5, bw * 0.85,
                               bodyY - bh * 0.2);
                cairo_curve_to(cr, bw * 0.4, bodyY - bh * 0.7, -bw * 0.4, bodyY - bh * 0.7, -bw * 0.85,
                               bodyY - bh * 0.1);
                fillOutline(cr, darker(main, 0.45), 1.6);
            }
            break;
        }
        case Body::Blob: {
            // a round, squashing lump, wider than it is tall, with drips hanging under it
            double squash = 1 + 0.12 * step;
            glow(cr, 0, bodyY + bh * 0.3, bw * 1.8, alpha(L.accent, 0.3));
            for (int d = -1; d <= 1; ++d) {
                ellipse(cr, d * bw * 0.55, bodyY + bh * (1.05 + 0.1 * std::sin(phase * 2 * M_PI + d)),
                        bw * 0.16, bh * 0.22);
                fillOutline(cr, alpha(main, 0.9), 1.2);
            }
            ellipse(cr, 0, bodyY + bh * 0.3, bw * 1.2 * squash, bh * 0.8 / squash);
            fillRadial(cr, -bw * 0.3, bodyY - bh * 0.3, bw * 1.5, alpha(light, 0.95), alpha(main, 0.8), 1.6);
            ellipse(cr, -bw * 0.35, bodyY - bh * 0.1, bw * 0.2, bh * 0.15);
            fillOutline(cr, alpha(pal::white, 0.6), 0);
            break;
        }
        case Body::Imp:
        case Body::Golem:
        case Body::Beast:
        case Body::Bat: {
            if (L.body == Body::Bat) {
                double flap = std::sin(phase * 2 * M_PI * 2);
                for (int s = -1; s <= 1; s += 2) {
                    polygon(cr, {{s * bw * 0.3, bodyY - bh * 0.2},
                                 {s * bw * 1.8, bodyY - bh * (0.9 + flap * 0.6)},
                                 {s * bw * 1.4, bodyY + bh * 0.1},
                                 {s * bw * 1.1, bodyY - bh * 0.1},
                                 {s * bw * 0.8, bodyY + bh * 0.3}});
                    fillOutline(cr, alpha(darker(main, 0.2), 0.9), 1.5);
                }
            }
            if (L.body == Body::Beast) {
                // a lashing tail behind, then a deep chest and a lean haunch
                cairo_move_to(cr, -bw * 0.9, bodyY + bh * 0.1);
                cairo_curve_to(cr, -bw * 1.4, bodyY - bh * 0.2, -bw * 1.5, bodyY - bh * (0.7 + 0.3 * step),
                               -bw * 1.2, bodyY - bh * (1.0 + 0.3 * step));
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                strokeOutlined(cr, std::max(2.0, w * 0.06), darker(main, 0.15));
                cairo_move_to(cr, -bw * 1.1, bodyY + bh * 0.1);
                cairo_curve_to(cr, -bw * 1.1, bodyY - bh * 0.5, bw * 0.2, bodyY - bh * 0.7, bw * 0.9,
                               bodyY - bh * 0.3);
                cairo_curve_to(cr, bw * 1.1, bodyY + bh * 0.3, bw * 0.6, bodyY + bh * 0.8, bw * 0.2,
                               bodyY + bh * 0.6);
                cairo_curve_to(cr, -bw * 0.3, bodyY + bh * 0.5, -bw * 1.1, bodyY + bh * 0.7, -bw * 1.1,
                               bodyY + bh * 0.1);
                cairo_close_path(cr);
            } else if (L.body == Body::Golem) {
                polygon(cr, {{-bw * 0.9, bodyY + bh * 0.7},
                             {-bw, bodyY - bh * 0.2},
                             {-bw * 0.5, bodyY - bh * 0.9},
                             {bw * 0.3, bodyY - bh},
                             {bw * 0.95, bodyY - bh * 0.4},
                             {bw * 0.85, bodyY + bh * 0.7}});
            } else {
                ellipse(cr, 0, bodyY, bw * 0.8, bh * 0.9);
            }
            fillRadial(cr, -bw * 0.3, bodyY - bh * 0.4, bw * 1.6, light, alpha(main, 0.9), 1.6);
            if (L.body == Body::Golem) {
                for (int i = 0; i < 3; ++i) {
                    ellipse(cr, -bw * 0.4 + i * bw * 0.4, bodyY + bh * 0.1 - i * 2, bw * 0.18, bh * 0.12);
                    fillOutline(cr, alpha(L.accent, 0.8), 0);
                }
            }
            if (L.body == Body::Imp) {  // horns
                for (int s = -1; s <= 1; s += 2) {
                    polygon(cr, {{s * bw * 0.3, bodyY - bh * 0.7},
                                 {s * bw * 0.75, bodyY - bh * 1.35},
                                 {s * bw * 0.6, bodyY - bh * 0.55}});
                    fillOutline(cr, darker(main, 0.4), 1.2);
                }
            }
            break;
        }
    }

    if (L.boss) {  // a crest of spikes marks every boss
        for (int i = -2; i <= 2; ++i) {
            double x = i * bw * 0.28,
                   y = bodyY - bh * (L.body == Body::Box ? 1.25 : 0.95) + std::abs(i) * bh * 0.12;
            polygon(
                cr,
                {{x - bw * 0.09, y + 2}, {x, y - bh * (0.45 - std::abs(i) * 0.08)}, {x + bw * 0.09, y + 2}});
            fillOutline(cr, i == 0 ? pal::gold : hex(0xe8e0d0), 1.4);
        }
    }

    // the kind's own mark on top of the body
    double topY = bodyY - bh * (L.body == Body::Box ? 1.05 : 0.85);
    switch (L.mark) {
        case Mark::Cross: {  // the medic's red cross on a white disc
            ellipse(cr, 0, bodyY - bh * 0.1, bw * 0.42, bw * 0.42);
            fillOutline(cr, pal::white, 1.2);
            symbolCross(cr, 0, bodyY - bh * 0.1, bw * 0.6, pal::red);
            break;
        }
        case Mark::Beacon: {  // a mast with a turning light
            cairo_move_to(cr, 0, topY);
            cairo_line_to(cr, 0, topY - bh * 0.45);
            strokeOutlined(cr, std::max(2.0, w * 0.05), pal::steelDark, 1);
            double on = 0.5 + 0.5 * std::sin(phase * 4 * M_PI);
            glow(cr, 0, topY - bh * 0.5, bw * (0.35 + 0.3 * on), alpha(pal::gold, 0.8));
            ellipse(cr, 0, topY - bh * 0.5, bw * 0.14, bw * 0.14);
            fillOutline(cr, pal::flash, 1.2);
            break;
        }
        case Mark::Bomb: {  // the bug's body is its bomb: a short fuse on top, sparking
            double by = bodyY - bh * 0.55;
            cairo_move_to(cr, -bw * 0.1, by);
            cairo_curve_to(cr, bw * 0.05, by - bh * 0.35, bw * 0.25, by - bh * 0.2, bw * 0.3, by - bh * 0.45);
            strokeOutlined(cr, 1.4, pal::wood, 0.7);
            double sp = 0.6 + 0.4 * std::fabs(std::sin(phase * 6 * M_PI));
            glow(cr, bw * 0.3, by - bh * 0.45, bw * 0.45 * sp, alpha(pal::flash, 0.95));
            break;
        }
        case Mark::Cargo: {  // crates stacked on the carrier's bed
            for (int i = 0; i < 2; ++i) {
                isoBox(cr, (i ? 0.3 : -0.25) * bw, topY + bh * 0.15 - i * bh * 0.05, bw * 0.32, bh * 0.35,
                       pal::wood, 1.2);
            }
            break;
        }
        case Mark::Antenna: {  // a whip antenna that sways with the stride
            cairo_move_to(cr, -bw * 0.4, topY + bh * 0.1);
            cairo_curve_to(cr, -bw * 0.45, topY - bh * 0.4, -bw * (0.5 + 0.25 * step), topY - bh * 0.7,
                           -bw * (0.55 + 0.4 * step), topY - bh * 1.0);
            strokeOutlined(cr, 1.6, pal::steelDark, 0.8);
            ellipse(cr, -bw * (0.55 + 0.4 * step), topY - bh * 1.0, 2.2, 2.2);
            fillOutline(cr, L.accent, 1);
            break;
        }
        case Mark::Flames: {  // tongues of fire rising from the head, flickering
            // the imp's flames stand taller than the tufts of the others: a head of fire
            const double grow = L.body == Body::Imp ? 1.3 : 1.0;
            const double head = L.body == Body::Imp ? 0.75 : L.body == Body::Blob ? 0.4 : 1.05;
            for (int i = -2; i <= 2; ++i) {
                double fx0 = i * bw * 0.3, tall = grow * bh * (0.7 - std::abs(i) * 0.15) *
                                                  (0.8 + 0.3 * std::sin(phase * 6 * M_PI + i * 1.7));
                double fy0 = bodyY - bh * head + std::abs(i) * bh * 0.12;
                cairo_move_to(cr, fx0 - bw * 0.16, fy0);
                cairo_curve_to(cr, fx0 - bw * 0.2, fy0 - tall * 0.5, fx0 + bw * 0.1, fy0 - tall * 0.6, fx0,
                               fy0 - tall);
                cairo_curve_to(cr, fx0 + bw * 0.2, fy0 - tall * 0.5, fx0 + bw * 0.2, fy0 - tall * 0.2,
                               fx0 + bw * 0.16, fy0);
                cairo_close_path(cr);
                fillVertical(cr, fy0 - tall, fy0, hex(0xfff0a0), hex(0xff5a1a), 1, alpha(hex(0x7a1a00), 0.8));
            }
            break;
        }
        case Mark::Helm: {  // a knight's helm with a visor slit and a plume
            double hy = bodyY - bh * 1.05, hr = bw * 0.48;
            cairo_move_to(cr, -hr * 0.2, hy - hr * 0.9);
            cairo_curve_to(cr, -hr * 1.2, hy - hr * 2.2, -hr * 2.2, hy - hr * 1.2, -hr * (2.3 + 0.3 * step),
                           hy - hr * 0.2);
            cairo_curve_to(cr, -hr * 1.5, hy - hr * 0.9, -hr * 0.8, hy - hr * 0.8, -hr * 0.2, hy - hr * 0.6);
            cairo_close_path(cr);
            fillOutline(cr, pal::red, 1.2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, hy, hr, M_PI, 2 * M_PI);
            cairo_line_to(cr, hr, hy + hr * 0.7);
            cairo_line_to(cr, -hr, hy + hr * 0.7);
            cairo_close_path(cr);
            fillRadial(cr, -hr * 0.3, hy - hr * 0.5, hr * 1.8, pal::silver, pal::steelDark, 1.4);
            if (!up) {
                roundRect(cr, hr * 0.05, hy - hr * 0.05, hr * 0.85, hr * 0.22, 1);
                fillOutline(cr, alpha(L.accent, 0.95), 0.8);
            }
            break;
        }
        case Mark::None:
            break;
    }

    // face or sensor on the facing side; none seen from behind
    double faceX = fx * bw * (L.body == Body::Beast ? 0.95 : 0.55), faceY = bodyY - bh * (up ? 0.35 : 0.2);
    if (L.body == Body::Beast) {  // head
        ellipse(cr, faceX, faceY - bh * 0.2, bw * 0.45, bh * 0.4);
        fillRadial(cr, faceX - 2, faceY - bh * 0.4, bw * 0.6, light, main, 1.5);
        polygon(cr, {{faceX - bw * 0.2, faceY - bh * 0.5},
                     {faceX - bw * 0.05, faceY - bh * 0.95},
                     {faceX + bw * 0.05, faceY - bh * 0.45}});
        fillOutline(cr, main, 1.2);
    }
    if (!up && L.mark != Mark::Helm) {
        Color eye = L.spirit ? pal::white : L.accent;
        double er = std::max(1.6, w * 0.055);
        for (int e = 0; e < (L.spirit ? 2 : 1); ++e) {
            double ex = faceX + (e ? -er * 2.6 : 0), ey = faceY + (e ? -er * 0.6 : 0);
            ellipse(cr, ex, ey, er * 1.2, er);
            fillOutline(cr, eye, 1);
            if (!L.spirit)
                glow(cr, ex, ey, er * 3, alpha(eye, 0.5));
            else {
                ellipse(cr, ex + er * 0.3, ey, er * 0.5, er * 0.6);
                fillOutline(cr, darker(main, 0.7), 0);
            }
        }
    } else if (!L.spirit) {  // exhaust on the back
        roundRect(cr, -bw * 0.7, bodyY - bh * 0.5, bw * 0.35, bh * 0.35, 2);
        fillOutline(cr, pal::iron, 1.2);
    }

    // weapon along the facing
    double gx = bw * 0.25, gy = bodyY + bh * (up ? -0.1 : 0.3);
    double dirX = fx, dirY = fy;
    switch (L.arm) {
        case Arm::Gun:
        case Arm::Cannon:
        case Arm::Twin: {
            double len = L.arm == Arm::Cannon ? w * 0.55 : w * 0.42;
            double gw = L.arm == Arm::Cannon ? std::max(4.0, w * 0.14) : std::max(3.0, w * 0.08);
            int n = L.arm == Arm::Twin ? 2 : 1;
            for (int i = 0; i < n; ++i) {
                double oy = (i - (n - 1) / 2.0) * gw * 1.8;
                double x0 = gx + recoil, y0 = gy + oy;
                strokeLine(cr, x0, y0, x0 + dirX * len, y0 + dirY * len * 0.6, gw, pal::iron);
                if (flash)
                    muzzleFlash(cr, x0 + dirX * (len + 2), y0 + dirY * (len + 2) * 0.6, dirX, dirY * 0.6,
                                gw * 2.5, fire % 2);
            }
            break;
        }
        case Arm::Claws: {
            double reach =
                (fire >= 0 ? 0.25 * std::sin(double(fire) / std::max(1, fireCount) * M_PI) : 0) * w;
            for (int s = -1; s <= 1; s += 2) {
                double x0 = gx, y0 = gy + s * 3, x1 = gx + dirX * (w * 0.3 + reach),
                       y1 = gy + dirY * w * 0.18 + s * 5;
                strokeLine(cr, x0, y0, x1, y1, std::max(2.5, w * 0.07),
                           L.spirit ? darker(main, 0.2) : pal::steelDark);
                polygon(cr, {{x1, y1 - 3}, {x1 + dirX * 8, y1 + s * 2}, {x1, y1 + 3}});
                fillOutline(cr, pal::cream, 1);
            }
            break;
        }
        case Arm::Sword: {  // a long blade held forward, swung when it strikes
            double swing = fire >= 0 ? std::sin(double(fire) / std::max(1, fireCount) * M_PI) : 0;
            double ang = -1.0 + swing * 1.4 + 0.1 * step;
            double len = w * 0.6, x0 = gx + dirX * w * 0.1, y0 = gy;
            double x1 = x0 + dirX * std::cos(ang) * len, y1 = y0 + std::sin(ang) * len;
            strokeLine(cr, x0, y0, x1, y1, std::max(2.5, w * 0.07), pal::silver);
            strokeLine(cr, x0 - dirX * 3, y0 + 3, x0 + dirX * 3, y0 - 3, std::max(2.0, w * 0.05), pal::gold);
            break;
        }
        case Arm::Magic: {
            double px = gx + dirX * w * 0.2, py = gy + dirY * w * 0.1;
            double power = fire >= 0 ? std::sin(double(fire + 1) / (fireCount + 1) * M_PI) : 0.3 + 0.2 * step;
            glow(cr, px, py, w * (0.15 + 0.35 * power), alpha(L.accent, 0.9));
            ellipse(cr, px, py, 2 + 3 * power, 2 + 3 * power);
            fillOutline(cr, pal::white, 0);
            break;
        }
        case Arm::None:
            break;
    }
    if (L.move == Move::Hover) {  // jets under the body
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, s * bw * 0.6, bodyY + bh * 0.8, bw * 0.18, bh * 0.12);
            fillOutline(cr, pal::iron, 1.2);
            glow(cr, s * bw * 0.6, bodyY + bh * 1.0, bw * 0.3, alpha(L.accent, 0.7));
        }
    }
    cairo_restore(cr);
}

// The kind's own figure drawn through a tint: burnt black for a machine's hull, the spirit's
// colour gone dull for what a spirit leaves.
void tintedFigure(cairo_t* cr, const Look& L, bool up, double phase, Color tint, double strength) {
    cairo_push_group(cr);
    mobFigure(cr, L, up, phase, -1, 1);
    cairo_pattern_t* figure = cairo_pop_group(cr);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    setColor(cr, alpha(tint, strength));
    cairo_mask(cr, figure);
    cairo_pattern_destroy(figure);
}

// A burning wreck or a fading spirit: the state after death. What is left is the kind's own
// shape: the hull tipped over and burnt with a wheel, a track or a leg torn off beside it, or
// the spirit's own outline melted flat into a puddle of its colour.
void mobDeath(cairo_t* cr, const Look& L, bool up, double p, uint64_t seed) {
    double w = L.w, h = L.h;
    // the blast, its smoke and debris (about 1.4 radii out) kept inside the frame
    double blast = std::min({std::max(w, h) * 0.5, L.roomX / 1.4, (L.roomUp - h * 0.5) / 1.5});
    Rng rng(seed);
    if (L.spirit) {
        // the spirit sinks and spreads, and its outline stays on the ground as a dull puddle
        ellipse(cr, 0, 0, w * 0.5 * (0.4 + p * 0.6), w * 0.18 * (0.4 + p * 0.6));
        fillOutline(cr, alpha(darker(L.main, 0.3), 0.3 * p + 0.1), 0);
        cairo_save(cr);
        cairo_scale(cr, 1 + p * 0.35, 1 - p * 0.72);
        cairo_push_group(cr);
        tintedFigure(cr, L, up, 0.1, darker(L.main, 0.5), 0.45 * p);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1 - p * 0.35);
        cairo_restore(cr);
        sparkles(cr, 0, -h * 0.5 * (1 - p), w * 0.6, p, 9, L.accent, seed);
        return;
    }
    if (p < 0.35) {
        // the machine shudders, its body tilting, then blows up
        cairo_save(cr);
        cairo_rotate(cr, p * 0.6);
        mobFigure(cr, L, up, 0.2, -1, 1);
        cairo_restore(cr);
        explosion(cr, 0, -h * 0.5, blast * 0.9, p / 0.35 * 0.4, seed, pal::fire);
        return;
    }
    double q = (p - 0.35) / 0.65;
    // scorched ground
    ellipse(cr, 0, 0, w * 0.75, w * 0.3);
    fillOutline(cr, alpha({0.12, 0.1, 0.08, 1}, 0.55), 0);
    // what was torn off lies beside the hull
    double side = rng.range(0, 1) < 0.5 ? -1 : 1;
    double px = side * w * 0.55, py = w * 0.08;
    switch (L.move) {
        case Move::Wheels:
            ellipse(cr, px, py, w * 0.17, w * 0.09);
            fillOutline(cr, darker(pal::iron, 0.3), 1.4);
            break;
        case Move::Tracks:
            roundRect(cr, px - w * 0.3, py - h * 0.05, w * 0.6, h * 0.1, h * 0.05);
            fillOutline(cr, darker(pal::iron, 0.3), 1.4);
            break;
        case Move::Legs2:
        case Move::Legs4:
            strokeLine(cr, px - side * w * 0.25, py - 2, px + side * w * 0.1, py + 3, std::max(3.0, w * 0.1),
                       darker(pal::steelDark, 0.2));
            break;
        case Move::Hover:
            ellipse(cr, px, py, w * 0.12, w * 0.07);
            fillOutline(cr, darker(pal::iron, 0.3), 1.2);
            break;
        case Move::Float:
            break;
    }
    // the hull itself, keeled over on its side and sunk into the ground, burnt dark
    cairo_save(cr);
    cairo_translate(cr, 0, h * (L.move == Move::Hover ? 0.35 : 0.08));
    cairo_rotate(cr, -side * 0.45);
    cairo_scale(cr, 1, 0.78);
    Look hull = L;
    hull.boss = false;
    tintedFigure(cr, hull, up, 0.3, hex(0x1a1410), 0.62);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {  // loose plates in the kind's colour
        double x = rng.range(-w * 0.6, w * 0.6), y = rng.range(-w * 0.15, w * 0.18);
        roundRect(cr, x - 3, y - 2, rng.range(4, 8), rng.range(3, 5), 1.5);
        fillOutline(cr, i % 2 ? darker(L.main, 0.35) : pal::steelDark, 1);
    }
    if (q < 0.8) explosion(cr, 0, -h * 0.4, blast, 0.4 + q * 0.6, seed, pal::fire);
    // embers and a smoke line
    for (int i = 0; i < 3; ++i) {
        glow(cr, rng.range(-w * 0.3, w * 0.3), -h * rng.range(0.05, 0.25), 4,
             alpha(pal::orange, 0.7 * (1 - q * 0.4)));
        double y = -h * 0.35 - i * 8 - q * 10;
        ellipse(cr, i * 2, y, 4 + i * 2, 3 + i);
        fillOutline(cr, alpha({0.4, 0.4, 0.4, 1}, 0.5 * (1 - q * 0.5)), 0);
    }
}

// One pose of a walk or a fire sequence, around the foot point, facing right.
void mobPose(cairo_t* cr, const Look& L, bool up, bool fire, int index, int count) {
    cairo_translate(cr, 0, -L.lift);
    if (fire) {
        // every attacker leans into its blow, those without a weapon the most
        double lunge =
            std::sin(M_PI * index / std::max(1, count - 1)) * L.w * (L.arm == Arm::None ? 0.18 : 0.06);
        cairo_translate(cr, lunge, (up ? -0.5 : 0.5) * lunge);
        mobFigure(cr, L, up, 0.0, index, count);
    } else {
        mobFigure(cr, L, up, double(index) / count, -1, 1);
    }
}

// How far the solid part of the figure (what is at least half opaque; glows and shadows
// may fade out at the frame's edge) reaches from its foot point, over its walk and fire poses
// in both facings: left, right, up and down.
std::array<double, 4> solidReach(const Look& L, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    std::array<double, 4> reach{0, 0, 0, 0};
    for (int up = 0; up < 2; ++up)
        for (int pose = 0; pose < 14; ++pose) {
            cairo_t* cr = cairo_create(s);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_translate(cr, size / 2.0, size / 2.0);
            if (pose < 8)
                mobPose(cr, L, up, false, pose, 8);
            else
                mobPose(cr, L, up, true, pose - 8, 6);
            cairo_destroy(cr);
            cairo_surface_flush(s);
            const unsigned char* d = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            for (int y = 0; y < size; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride));
                for (int x = 0; x < size; ++x) {
                    if ((row[x] >> 24) < 128) continue;
                    double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                    reach[0] = std::max(reach[0], -dx);
                    reach[1] = std::max(reach[1], dx);
                    reach[2] = std::max(reach[2], -dy);
                    reach[3] = std::max(reach[3], dy);
                }
            }
        }
    cairo_surface_destroy(s);
    return reach;
}

// The field look of a kind shrunk where a pose would leave its frame: the frame cuts nothing
// solid off, whichever way the mob faces.
Look fittedLook(const std::string& kind, const MobPlacing& place, double frameW, double frameH) {
    static std::mutex guard;
    static std::map<std::string, Look> fitted;
    std::lock_guard<std::mutex> lock(guard);
    auto it = fitted.find(kind);
    if (it != fitted.end()) return it->second;
    Look L = fieldLook(lookOf(kind), place, frameW);
    double centre = -place.ox + place.tx, foot = -place.oy;
    // mirrored facings swap the sides, so each side has the narrower room
    double side = std::min(centre, frameW - centre) - 1, above = foot - 1, below = frameH - foot - 1;
    int size = int(2 * std::max(frameW, frameH)) + 64;
    for (int pass = 0; pass < 6; ++pass) {
        auto r = solidReach(L, size);
        if (r[3] > below + 0.5) {  // what hangs below the frame is raised, not shrunk
            L.lift += r[3] - below;
            continue;
        }
        double k = std::min({1.0, side / std::max({r[0], r[1], 1.0}), above / std::max(r[2], 1.0)});
        if (k >= 1.0) break;
        L.w *= k * 0.98;
        L.h *= k * 0.98;
    }
    return fitted[kind] = L;
}

void mobFrame(cairo_t* cr, const std::string& kind, const std::string& action, const std::string& dir,
              const Frame& f) {
    const MobPlacing* place = mobPlacing(kind);
    const Look L = place ? fittedLook(kind, *place, f.w, f.h) : lookOf(kind);
    bool left = dir == "upLeft" || dir == "downLeft";
    bool up = dir == "upLeft" || dir == "upRight";
    // the figure stands on the ground line of the mob's position, under its bar, and turns
    // about that column so that both facings stay under the bar
    cairo_translate(cr, L.ox + (place ? place->tx : 0), L.oy);
    if (left) cairo_scale(cr, -1, 1);
    if (action == "die") {
        mobDeath(cr, L, up, f.progress(), hashName(kind.c_str()) + (up ? 1 : 0) + (left ? 2 : 0));
    } else if (action == "fire" || action == "fire2") {
        int idx = action == "fire2" ? (f.index + f.count / 2) % f.count : f.index;
        mobPose(cr, L, up, true, idx, f.count);
    } else {
        mobPose(cr, L, up, false, f.index, f.count);
    }
}

// Overlays of the two special machines.
void walkerExplosion(cairo_t* cr, const Frame& f) {
    // shown at (-136, -155) from the walker: centre on its body
    double cx = 136, cy = 155 - 60;
    explosion(cr, cx, cy, 95, f.progress(), 7077, pal::fire);
}

void heavyOverlay(cairo_t* cr, const std::string& n, const Frame& f) {
    if (n == "smoke/") {
        double t = f.t();
        for (int i = 0; i < 5; ++i) {
            double p = std::fmod(t + i / 5.0, 1.0);
            ellipse(cr, 150 + p * 20 + i * 3, 80 - p * 60, 8 + p * 14, 7 + p * 10);
            fillOutline(cr, alpha({0.45, 0.44, 0.42, 1}, 0.7 * (1 - p)), 0);
        }
        return;
    }
    bool front = n == "exp/front/";
    explosion(cr, front ? 140 : 120, front ? 140 : 120, 90, f.progress(), front ? 1515 : 1516, pal::fire);
}

void mobBar(cairo_t* cr, const std::string& n, double w, double h) {
    if (n == "hpBar/green") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, 0, h, hex(0x8fe04a), hex(0x3f9a1f), 0);
    } else if (n == "hpBar/red") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillOutline(cr, hex(0xb8321f), 0);
    } else if (n == "hpBar/border") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillOutline(cr, pal::outline, 0);
    }
}

void effectIcon(cairo_t* cr, const std::string& kind, double w, double h) {
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    Color back = kind == "freeze"   ? pal::cyan
                 : kind == "hp"     ? pal::green
                 : kind == "poison" ? hex(0x9ad03a)
                 : kind == "fire"   ? pal::orange
                 : kind == "blood"  ? pal::red
                                    : pal::steel;
    ellipse(cr, cx, cy, s * 0.46, s * 0.46);
    fillOutline(cr, darker(back, 0.45), 1, pal::outline);
    double k = s * 0.72;
    if (kind == "freeze")
        symbolSnow(cr, cx, cy, k, pal::ice);
    else if (kind == "hp")
        symbolCross(cr, cx, cy, k * 0.9, pal::green);
    else if (kind == "poison")
        symbolSkull(cr, cx, cy, k, hex(0xc8f06a));
    else if (kind == "fire")
        symbolFlame(cr, cx, cy, k, pal::fire);
    else if (kind == "blood")
        symbolDrop(cr, cx, cy, k, pal::red);
    else
        symbolShield(cr, cx, cy, k, pal::silver);
}

void auraBack(cairo_t* cr, const std::string& kind, double w, double h) {
    Color c = kind == "armor" ? pal::silver : kind == "damage" ? pal::red : pal::green;
    ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.42);
    fillRadial(cr, w / 2, h / 2, w * 0.46, alpha(c, 0.05), alpha(c, 0.55), 0);
    ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.42);
    setColor(cr, alpha(lighter(c, 0.3), 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

void drawMobPortrait(cairo_t* cr, const std::string& kind, double w, double h) {
    const Look& L = lookOf(kind);
    double extentW = L.w * 1.45, extentH = L.h * 1.15 + 6;
    double s = std::min(w / extentW, h / extentH);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + L.h * 0.55 * s);
    cairo_scale(cr, s, s);
    mobFigure(cr, L, false, 0.15, -1, 1);
    cairo_restore(cr);
}

void drawMobStanding(cairo_t* cr, const std::string& kind, double x, double foot, double height,
                     bool faceLeft, bool wreck) {
    Look L = lookOf(kind);
    L.roomX = L.roomUp = 1e9;
    double s = height / (L.h * (L.boss ? 1.3 : 1.1));
    cairo_save(cr);
    cairo_translate(cr, x, foot);
    cairo_scale(cr, faceLeft ? -s : s, s);
    if (wreck)
        mobDeath(cr, L, false, 1.0, hashName(kind.c_str()));
    else
        mobFigure(cr, L, false, 0.15, -1, 1);
    cairo_restore(cr);
}

bool drawMobs(cairo_t* cr, const Frame& f) {
    const std::string& n = f.pic.name;
    if (startsWith(n, "hpBar/")) {
        mobBar(cr, n, f.w, f.h);
        return true;
    }
    if (startsWith(n, "aura/bar/")) {
        effectIcon(cr, n.substr(9), f.w, f.h);
        return true;
    }
    if (startsWith(n, "aura/back/")) {
        auraBack(cr, n.substr(10), f.w, f.h);
        return true;
    }
    std::string kind, rest = n;
    if (n.size() > 4 && (n[0] == 'm' || n[0] == 's') && n[3] == '/' && isdigit(n[1])) {
        kind = n.substr(0, 3);
        rest = n.substr(4);
    } else if (f.pic.atlas == "mech3") {
        kind = "m07";
    } else if (f.pic.atlas == "mech4") {
        kind = "m15";
    }
    if (kind == "m07" && startsWith(rest, "exp/")) {
        walkerExplosion(cr, f);
        return true;
    }
    if (kind == "m15" && (startsWith(rest, "exp/") || rest == "smoke/")) {
        heavyOverlay(cr, rest, f);
        return true;
    }
    auto slash = rest.find('/');
    if (kind.empty() || slash == std::string::npos) return false;
    std::string action = rest.substr(0, slash);
    std::string dir = rest.substr(slash + 1);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    mobFrame(cr, kind, action, dir, f);
    return true;
}

}  // namespace artgen
