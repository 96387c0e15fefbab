// Everything else on the battlefield: build and sale clouds, the supply tower and the
// silver mine, the player's base (gate, domes, crystals), the spells, the pickups and the
// destructible map objects.
#include <cmath>

#include "Draw.h"
#include "Names.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Shared by the rock barrier, the wreck's rubble, the stone hands and the pillar, so that they
// look cut from the same stone.
const Color kStone = hex(0x8d8a84);

// state picks the origin and the colour from three-entry tables, so it must be 0, 1 or 2. The
// origin is the foot of the tower, and all that follows is drawn upwards from it.
void supplyCube(cairo_t* cr, int state, const Frame& f) {
    const double ox[3] = {55, 53, 43}, oy[3] = {162, 78, 146};
    const Color glowC[3] = {pal::red, pal::cyan, pal::gold};
    cairo_translate(cr, ox[state], oy[state]);
    double t = f.t();
    Color body = hex(0x5b6a52);
    groundShadow(cr, 3, 8, 44, 20, 0.3);
    isoBox(cr, 0, 12, 44, 10, darker(body, 0.3), 1.5);
    // The pillar takes its height from the room above the origin: 92, 8 and 76 for the three
    // states, which leaves space for 4, 0 and 3 lights.
    double pillar = oy[state] - 70;
    isoBox(cr, 0, 2, 16, pillar, body, 1.5);
    // a ring of lights up the pillar
    for (int i = 0; i < int(pillar / 22); ++i) {
        double y = -10 - i * 22;
        // Every third light is lit. As the frame number grows the lit one moves down the pillar:
        // light 0 on frame 0, light 2 on frame 1, light 1 on frame 2.
        bool on = (i + f.index) % 3 == 0;
        ellipse(cr, -8, y + 4, 2.5, 2);
        fillOutline(cr, on ? glowC[state] : darker(glowC[state], 0.5), 0.8);
    }
    // The cube floats 28 above the pillar's top and bobs by 3 once per sequence, so the last frame
    // leads back into the first.
    double cy = 2 - pillar - 28 + std::sin(t * 2 * M_PI) * 3;
    glow(cr, 0, cy, 42, alpha(glowC[state], 0.45));
    // the cube, turning about its vertical axis
    double a = t * M_PI / 2;
    double r = 22;
    std::vector<Pt> topPts, botPts;
    // The angle covers only a quarter turn per sequence. A square looks the same after that, so
    // the loop closes without a jump. The halved sine flattens the square for the view from above.
    for (int i = 0; i < 4; ++i) {
        double ang = a + i * M_PI / 2;
        topPts.push_back({r * std::cos(ang), cy - 14 + r * 0.5 * std::sin(ang)});
        botPts.push_back({r * std::cos(ang), cy + 14 + r * 0.5 * std::sin(ang)});
    }
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        // The sine of the side's middle direction tells whether it faces the viewer, since y grows
        // downwards. At angle 0 sides 0 and 1 give 0.71 and are drawn, while 2 and 3 give -0.71.
        double mid = std::sin(a + (i + 0.5) * M_PI / 2);
        if (mid < 0) continue;  // back faces hidden
        polygon(cr, {topPts[size_t(i)], topPts[size_t(j)], botPts[size_t(j)], botPts[size_t(i)]});
        // Sides facing right stay bright and those facing left darken by up to 0.5, so the light
        // stays put while the cube turns.
        double shade = 0.25 * (1 - std::cos(a + (i + 0.5) * M_PI / 2));
        fillOutline(cr, darker(lighter(glowC[state], 0.15), shade), 1.5);
    }
    // The top goes on last, over the upper edges of the sides.
    polygon(cr, topPts);
    fillOutline(cr, lighter(glowC[state], 0.45), 1.5);
    symbolCross(cr, 0, cy - 14, 12, alpha(pal::white, 0.8));
}

// level is the frame index of the picture, so its frames are building levels and not steps of an
// animation.
void silverMine(cairo_t* cr, int level) {
    cairo_translate(cr, 78, 35);
    groundShadow(cr, 4, 8, 70, 30, 0.3);
    isoBox(cr, 0, 26, 64, 6, hex(0x6f6150), 1.5);
    // shaft head: a timber frame over a pit, growing with each level
    isoDiamond(cr, -14, 18, 26);
    fillOutline(cr, hex(0x2a231d), 1.5);
    isoBox(cr, 26, 22, 22, 14 + level * 6, hex(0x8a7a62), 1.5);
    // The two legs stand 20 to either side of the pit and lean in to 6 at the wheel, which rises
    // by 4 with each level.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, -14 + s * 20, 18);
        cairo_line_to(cr, -14 + s * 6, -18 - level * 4);
        strokeOutlined(cr, 3.5, pal::wood, 1.25);
    }
    ellipse(cr, -14, -18 - level * 4, 7, 7);
    fillOutline(cr, pal::steel, 1.5);
    // silver ore
    for (int i = 0; i <= level + 1; ++i) {
        double x = -48 + i * 11, y = 22 + (i % 2) * 4;
        gem(cr, x, y, 10, 9, pal::silver);
    }
    // Extras mark the higher levels: a crate from level 1 and a flag from level 2, on top of one
    // more piece of ore per level.
    if (level >= 1) isoBox(cr, 48, 28, 10, 10, hex(0x6b7a45), 1.2);
    if (level >= 2) {
        // The mast starts on the roof of the building: its base at 22 less its height of 14 +
        // level * 6 gives 8 - level * 6.
        cairo_move_to(cr, 26, 8 - level * 6);
        cairo_line_to(cr, 26, -30);
        setColor(cr, pal::steelDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        polygon(cr, {{26, -30}, {44, -25}, {26, -20}});
        fillOutline(cr, pal::orange, 1);
    }
}

// The gate of the base, drawn for the left side; the right side is its mirror.
void gate(cairo_t* cr, bool right, const std::string& state, const Frame& f) {
    // Moving to the right edge before flipping x keeps the mirrored gate inside the picture.
    if (right) {
        cairo_translate(cr, f.w, 0);
        cairo_scale(cr, -1, 1);
    }
    // A hit sequence of 4 frames gives 0.2, 0.4, 0.6 and 0.8, so it stops short of the full damage
    // that a crash has from its first frame. Any other state is undamaged.
    double damage = state == "hit" ? (f.index + 1.0) / (f.count + 1.0) : state == "crash" ? 1.0 : 0.0;
    double fall = state == "crash" ? f.progress() : 0.0;
    Color wall = hex(0x9a8f80), door = hex(0x6b4a2e);
    groundShadow(cr, 50, 76, 40, 14, 0.3);
    cairo_save(cr);
    cairo_translate(cr, 0, fall * 18);
    // For the last tenth of the crash the standing gate is left out and only the rubble remains.
    if (fall < 0.9) {
        double squash = 1 - fall * 0.7;
        // The shift makes the squash work towards the ground line y = 78. At fall 0.5 the squash
        // is 0.65, and 78 maps to 27.3 + 50.7 = 78, so the gate collapses downwards instead of
        // shrinking to the picture's top.
        cairo_translate(cr, 0, 78 * (1 - squash));
        cairo_scale(cr, 1, squash);
        // two towers and the door between them, along the wall's diagonal
        isoBox(cr, 20, 66, 14, 52, wall, 1.6);
        polygon(cr, {{30, 34}, {70, 54}, {70, 78}, {30, 58}});
        fillOutline(cr, darker(wall, 0.1), 1.6);
        polygon(cr, {{36, 42}, {64, 56}, {64, 76}, {36, 62}});
        fillVertical(cr, 42, 76, lighter(door, 0.15), darker(door, 0.2), 1.6);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 36, 47 + i * 6);
            cairo_line_to(cr, 64, 61 + i * 6);
        }
        setColor(cr, pal::iron);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // The nearer tower is drawn after the wall and door, so it covers their right end.
        isoBox(cr, 78, 86, 14, 52, wall, 1.6);
        // battlements
        for (int s = 0; s < 2; ++s) {
            double x = s ? 78 : 20, y = s ? 34 : 14;
            isoBox(cr, x - 6, y + 3, 4, 5, lighter(wall, 0.1), 1);
            isoBox(cr, x + 6, y + 3, 4, 5, lighter(wall, 0.1), 1);
        }
        // banner
        polygon(cr, {{74, 12}, {74, -2}, {88, 3}, {74, 8}});
        fillOutline(cr, pal::cyan, 1.2);
        cairo_move_to(cr, 74, 24);
        cairo_line_to(cr, 74, -3);
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (damage > 0) {
            // The fixed seed puts the cracks in the same places on every frame, and only their
            // number grows: damage 0.2 gives int(3.6) = 3 and 0.8 gives int(8.4) = 8.
            Rng rng(424242);
            int cracks = int(2 + damage * 8);
            for (int i = 0; i < cracks; ++i) {
                double x = rng.range(12, 86), y = rng.range(30, 76);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + rng.range(-6, 6), y + rng.range(3, 9));
                cairo_line_to(cr, x + rng.range(-6, 6), y + rng.range(9, 14));
            }
            setColor(cr, alpha(pal::outline, 0.8));
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
            // Fire breaks out past half damage, so it burns in the later hit frames and for as
            // long as a crashing gate stands.
            if (damage > 0.5) {
                explosion(cr, 50, 40, 14, 0.3, 55, pal::fire);
                glow(cr, 50, 40, 18, alpha(pal::fire, 0.5 * damage));
            }
        }
    }
    cairo_restore(cr);
    if (fall > 0) {
        // The rubble comes after the restore, so it is neither squashed nor sunk with the gate.
        // Its own fixed seed keeps each stone in place while the dust passes over.
        Rng rng(5151);
        for (int i = 0; i < 12; ++i) {
            double x = rng.range(10, 88), y = rng.range(56, 84);
            polygon(cr, {{x - 5, y}, {x - 2, y - rng.range(3, 8)}, {x + 4, y - 2}, {x + 5, y + 3}});
            fillOutline(cr, i % 3 ? wall : darker(wall, 0.3), 1);
        }
        if (fall < 0.8) dustCloud(cr, 50, 56, 44, 30, fall, 99);
    }
}

// The origin is the foot of the column, which lies at a slightly different point in the left and
// right pictures.
void dome(cairo_t* cr, bool right, const Frame& f) {
    cairo_translate(cr, right ? 18 : 21, right ? 95 : 96);
    double t = f.t();
    Color c = hex(0xa9b4bf);
    groundShadow(cr, 2, 6, 18, 8, 0.3);
    isoBox(cr, 0, 10, 17, 8, darker(c, 0.35), 1.4);
    isoCylinder(cr, 0, 2, 11, 62, c, 1.4);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 0, -12 - i * 18, 11, 5.5);
        setColor(cr, alpha(pal::cyan, 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // the cannon dome on top, with a turning sensor light
    cairo_new_sub_path(cr);
    // The arc from pi to 2 pi is the upper half of the circle, because y grows downwards.
    cairo_arc(cr, 0, -62, 15, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillRadial(cr, -5, -70, 20, lighter(c, 0.4), darker(c, 0.3), 1.6);
    // The light runs round once per sequence on a path 10 wide and 2 high, a circle seen almost
    // edge on.
    double a = t * 2 * M_PI;
    ellipse(cr, std::cos(a) * 10, -68 + std::sin(a) * 2, 3, 3);
    fillOutline(cr, pal::cyan, 1);
    glow(cr, std::cos(a) * 10, -68 + std::sin(a) * 2, 8, alpha(pal::cyan, 0.6));
    roundRect(cr, -4, -86, 8, 14, 2);
    fillOutline(cr, pal::steelDark, 1.2);
}

// which is the bare name, such as gun2, and only selects the origin. The movement is tied to frame
// numbers and fits a sequence of 15 frames.
void baseCrystal(cairo_t* cr, const std::string& which, const Frame& f) {
    double ox = which == "gun2" ? 18 : which == "gun" ? 13 : which == "gun3" ? 34 : 41;
    double oy = which == "gun" || which == "gun2" ? 30 : 34;
    cairo_translate(cr, ox, oy);
    int i = f.index;
    // Frames 0 to 4 raise the crystal in quarters, 5 to 8 hold it up and fire, and 9 to 14 lower
    // it in fifths: frame 12 gives 1 - 3 / 5 = 0.4.
    double rise = i <= 4 ? i / 4.0 : i >= 9 ? 1 - (i - 9) / 5.0 : 1.0;
    bool firing = i >= 5 && i <= 8;
    ellipse(cr, 0, 16, 12, 6);
    fillOutline(cr, hex(0x4a4e63), 1.3);
    ellipse(cr, 0, 16, 8, 4);
    fillOutline(cr, hex(0x1f2030), 0);
    // the crystal rises out of its socket, glows while it fires and sinks back
    double y = 30 - rise * 28;
    if (firing) glow(cr, 0, y - 4, 16 + (i % 2) * 5, alpha(pal::cyan, 0.8));
    cairo_save(cr);
    // The clip ends at y = 16, the middle of the socket, so the part of the crystal still below
    // ground does not show under it.
    cairo_rectangle(cr, -20, -40, 40, 56);
    cairo_clip(cr);
    crystal(cr, 0, y, 14, 28, firing ? lighter(pal::cyan, 0.2) : pal::cyan);
    cairo_restore(cr);
    // The socket's rim is drawn again over the crystal, which makes it seem to stand inside; it
    // brightens from 0.3 to 0.8 as the crystal rises.
    ellipse(cr, 0, 16, 8, 4);
    setColor(cr, alpha(pal::cyan, 0.3 + 0.5 * rise));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// k is the number in the picture's name. The pulse and the rings follow it and not the frame
// index, so pictures with different numbers form the animation.
void rayBeam(cairo_t* cr, const Frame& f, int k) {
    double w = f.w, h = f.h;
    double pulse = 0.5 + 0.5 * std::sin(k * 1.3);
    cairo_rectangle(cr, 0, 0, w, h);
    // The colour runs across the beam, the same on both sides: clear at the edges, red, then a
    // white core. With no change along y, beam pieces can be stacked without a seam in the glow.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.2, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.25, 0.3, 0.45 + 0.2 * pulse);
    cairo_pattern_add_color_stop_rgba(p, 0.42, 1, 0.75, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.58, 1, 0.75, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.25, 0.3, 0.45 + 0.2 * pulse);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.2, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // travelling rings
    for (double y = std::fmod(k * 37.0, 90.0); y < h; y += 90) {
        // Rings are 90 apart and start at k * 37 modulo 90, so successive pictures begin at 0, 37,
        // 74 and then 111 - 90 = 21.
        ellipse(cr, w / 2, y, w * 0.34, 5);
        setColor(cr, alpha(pal::white, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void rayFoot(cairo_t* cr, const Frame& f, int k) {
    double cx = f.w / 2, cy = 98;
    // Ten numbered pictures make one full cycle of the rings.
    double t = k / 10.0;
    glow(cr, cx, cy - 20, 50, alpha(hex(0xff4060), 0.7));
    for (int i = 0; i < 3; ++i) {
        // The three rings are a third of a cycle apart. Each grows from 12 to 44 while it thins
        // and fades to nothing, so its jump back to the start is not seen.
        double p = std::fmod(t + i / 3.0, 1.0);
        ring(cr, cx, cy, 12 + p * 32, 3 * (1 - p) + 0.5, alpha(hex(0xff8090), 1 - p));
    }
    ellipse(cr, cx, cy, 16, 8);
    fillOutline(cr, alpha(pal::white, 0.9), 0);
    sparkles(cr, cx, cy - 20, 36, t, 8, hex(0xff6070), 31);
}

void landMine(cairo_t* cr, const Frame& f) {
    cairo_translate(cr, 19, 33);
    ellipse(cr, 0, 2, 15, 7);
    fillOutline(cr, alpha(pal::black, 0.25), 0);
    ellipse(cr, 0, 0, 14, 7);
    fillOutline(cr, hex(0x4f5a3a), 1.4);
    ellipse(cr, 0, -3, 10, 5);
    fillRadial(cr, -3, -5, 12, hex(0x8a9a5a), hex(0x4f5a3a), 1.2);
    // The lamp is lit for two frames and dark for two, so a frame count divisible by 4 loops
    // evenly.
    bool on = f.index % 4 < 2;
    ellipse(cr, 0, -6, 3, 2);
    fillOutline(cr, on ? pal::red : darker(pal::red, 0.5), 1);
    if (on) glow(cr, 0, -6, 9, alpha(pal::red, 0.6));
}

// Only hit and crash change the rock: hit adds cracks, crash spreads and shrinks the boulders. Any
// other state is drawn whole.
void rockBarrier(cairo_t* cr, const std::string& state, const Frame& f) {
    cairo_translate(cr, 59, 59);
    double damage = state == "hit" ? (f.index + 1.0) / (f.count + 1.0) : 0.0;
    double fall = state == "crash" ? f.progress() : 0.0;
    groundShadow(cr, 2, 14, 56, 22, 0.3 * (1 - fall));
    Rng rng(8080);
    struct Boulder {
        double x, y, r;
    };
    const Boulder b[] = {{-26, 6, 20}, {22, 8, 22}, {-2, -14, 26}, {0, 16, 18}};
    for (int i = 0; i < 4; ++i) {
        // In a crash each boulder slides away from the middle by up to 0.8 of its own offset,
        // sinks by 24 and shrinks to 0.45 of its radius. The one at x = -26 ends at -46.8.
        double dx = fall * (b[i].x * 0.8), dy = fall * 24;
        double r = b[i].r * (1 - fall * 0.55);
        double x = b[i].x + dx, y = b[i].y + dy;
        std::vector<Pt> pts;
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + 0.2 * i;
            // The corners lie between 0.64 and 1 times the radius. A sine of corner and boulder
            // number is used and not the random generator, so the outlines do not flicker between
            // frames.
            double rr = r * (0.82 + 0.18 * std::sin(k * 2.3 + i));
            pts.push_back({x + rr * std::cos(a), y + rr * 0.8 * std::sin(a)});
        }
        polygon(cr, pts);
        fillVertical(cr, y - r, y + r, lighter(kStone, 0.25), darker(kStone, 0.3), 1.6);
        ellipse(cr, x - r * 0.3, y - r * 0.35, r * 0.25, r * 0.12);
        fillOutline(cr, alpha(pal::white, 0.3), 0);
    }
    if (damage > 0) {
        // As with the gate, the cracks repeat from the seed and only grow in number: damage 0.2
        // gives 3 and 0.8 gives 7.
        int cracks = int(2 + damage * 7);
        for (int i = 0; i < cracks; ++i) {
            double x = rng.range(-40, 40), y = rng.range(-30, 20);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(-7, 7), y + rng.range(4, 10));
        }
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (fall > 0 && fall < 0.9) dustCloud(cr, 0, 4, 56, 28, fall, 81);
}

// drop selects the once-played fall from the mob; without it the pickup lies still and only
// glints.
void goldCoin(cairo_t* cr, bool drop, const Frame& f, bool ruby) {
    // Each pickup rests where the mob fell, the middle of its touch box: the coin's frame has
    // that point at (76, 90), the ruby's at (28, 43), so the ruby hops in from the right.
    double rx = ruby ? 25 : 75, ry = ruby ? 42 : 87;
    double x = rx, y = ry, spin = f.t();
    if (drop) {
        // a hop from the fallen mob, two bounces, then rest
        double p = f.progress();
        double high = ruby ? 28 : 60, low = ruby ? 8 : 14;
        // Both hops start and end at height 0, so they join at p = 0.6 without a jump. The coin
        // peaks at 60 for p = 0.3 and at 14 for p = 0.8.
        double arc = p < 0.6 ? std::sin(p / 0.6 * M_PI) * high : std::sin((p - 0.6) / 0.4 * M_PI) * low;
        // The sideways offset shrinks to 0 at the last frame, so the drop ends exactly where the
        // resting picture is drawn. Halfway, the coin is at 75 - 13 = 62.
        x = ruby ? rx + 40 * (1 - p) : rx - 26 * (1 - p);
        y = ry - arc;
        spin = p * 2;
    }
    // The shadow stays at the resting point during the hop, which shows where the pickup will
    // land.
    groundShadow(cr, rx, ry + 14, ruby ? 12 : 13, 5, 0.3);
    if (ruby) {
        gem(cr, x, y, 26, 24, pal::ruby);
    } else {
        coin(cr, x, y, 13, pal::gold, drop ? spin : 0);
    }
    if (!drop) {
        // a glint that runs over the pickup once per cycle
        double ph = f.t();
        // The glint swells and fades in the first half of the cycle; the second half is a pause.
        if (ph < 0.5) {
            double s = std::sin(ph / 0.5 * M_PI);
            star(cr, x + 5, y - 6, 7 * s + 1, 1.5, 4, 0);
            fillOutline(cr, alpha(pal::white, 0.95), 0);
        }
    }
}

void shipWreck(cairo_t* cr, bool second, const Frame& f) {
    cairo_translate(cr, second ? 66 : 84, second ? 53 : 69);
    // Scaling after the translation shrinks the second wreck about its own origin and leaves that
    // origin in picture pixels.
    double s = second ? 0.78 : 1.0;
    cairo_scale(cr, s, s);
    groundShadow(cr, 0, 12, 76, 26, 0.35);
    Color hull = second ? hex(0x8a7fa6) : hex(0x9aa8b3);
    // hull half sunk into the ground, nose up to the right
    cairo_move_to(cr, -70, 18);
    cairo_curve_to(cr, -60, -28, 20, -52, 72, -42);
    cairo_curve_to(cr, 60, -18, 30, 10, -10, 26);
    cairo_close_path(cr);
    fillVertical(cr, -52, 26, lighter(hull, 0.25), darker(hull, 0.3), 2);
    // cockpit and fins
    ellipse(cr, 46, -34, 14, 8);
    fillRadial(cr, 42, -38, 14, lighter(pal::cyan, 0.5), darker(pal::cyan, 0.3), 1.5);
    polygon(cr, {{-40, -10}, {-66, -40}, {-20, -22}});
    fillOutline(cr, darker(hull, 0.15), 1.6);
    // rubble round it
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, -60 + i * 26, 22 + (i % 2) * 6, 8, 4);
        fillOutline(cr, kStone, 1.2);
    }
    bool on = f.index % 4 < 2;
    ellipse(cr, 10, -30, 3, 3);
    fillOutline(cr, on ? pal::red : darker(pal::red, 0.5), 1);
    if (on) glow(cr, 10, -30, 10, alpha(pal::red, 0.6));
    double t = f.t();
    for (int i = 0; i < 3; ++i) {
        // Three puffs of smoke follow each other a third of a cycle apart. Each rises by 36,
        // widens and fades out before it starts again at the hull.
        double p = std::fmod(t + i / 3.0, 1.0);
        ellipse(cr, -20 + p * 8, -30 - p * 36, 6 + p * 8, 5 + p * 6);
        fillOutline(cr, alpha({0.4, 0.4, 0.4, 1}, 0.6 * (1 - p)), 0);
    }
}

void stoneHand(cairo_t* cr, bool right, const Frame& f) {
    cairo_translate(cr, right ? 79 : 68, right ? 76 : 78);
    // The flip comes after the translation, so the right hand is mirrored about its own origin and
    // not about the picture's edge.
    if (right) cairo_scale(cr, -1, 1);
    // The sway of 1.5 moves the fingers and the top of the palm only; the wrist keeps its place in
    // the ground.
    double sway = std::sin(f.t() * 2 * M_PI) * 1.5;
    groundShadow(cr, 0, 16, 60, 22, 0.35);
    isoDiamond(cr, 0, 16, 52);
    fillOutline(cr, alpha(hex(0x5a4a3a), 0.7), 0);
    // palm rising out of the ground, fingers curled up
    cairo_move_to(cr, -34, 18);
    cairo_curve_to(cr, -40, -10, -30, -40, -8 + sway, -48);
    cairo_curve_to(cr, 18, -52, 36, -30, 34, 18);
    cairo_close_path(cr);
    fillVertical(cr, -52, 18, lighter(kStone, 0.2), darker(kStone, 0.25), 2);
    for (int i = 0; i < 3; ++i) {
        double x = -20 + i * 16 + sway;
        roundRect(cr, x - 6, -72 + i * 4, 12, 34, 6);
        fillVertical(cr, -72, -38, lighter(kStone, 0.3), kStone, 1.8);
    }
    ellipse(cr, -12, -20, 5, 3);
    ellipse(cr, 10, -10, 4, 3);
    fillOutline(cr, alpha(pal::teal, 0.7), 0);
}

void fingerClip(cairo_t* cr, bool many, const Frame& f) {
    // The half sine is 0 on the first and last frames and 1 in the middle, so the clip starts and
    // ends with the fingers upright.
    double p = std::sin(f.progress() * M_PI);
    int n = many ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        double x = (many ? 16 + i * 24 : f.w / 2);
        cairo_save(cr);
        // The origin is set at the root of the finger, so the rotation bends it there. The pair
        // leans right and the single finger left, by at most 0.4 radians.
        cairo_translate(cr, x, f.h - 4);
        cairo_rotate(cr, (many ? 0.4 : -0.4) * p);
        roundRect(cr, -6, -30, 12, 30, 6);
        fillVertical(cr, -30, 0, lighter(kStone, 0.3), kStone, 1.8);
        cairo_restore(cr);
    }
}

void pillar(cairo_t* cr, const Frame& f) {
    cairo_translate(cr, 96, 115);
    groundShadow(cr, 4, 14, 50, 20, 0.35);
    // The blocks stand on each other: the base from 16 with height 12 ends at 4, where the shaft
    // starts, and the shaft's 78 ends at -74 under the cap.
    isoBox(cr, 0, 16, 34, 12, darker(kStone, 0.1), 1.6);
    isoBox(cr, 0, 4, 20, 78, kStone, 1.6);
    isoBox(cr, 0, -74, 26, 8, lighter(kStone, 0.1), 1.6);
    double pulse = 0.5 + 0.5 * std::sin(f.t() * 2 * M_PI);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, -10, -14 - i * 20, 4, 3);
        fillOutline(cr, alpha(pal::teal, 0.5 + 0.5 * pulse), 0);
    }
    ellipse(cr, 0, -94, 9, 9);
    glow(cr, 0, -94, 22, alpha(pal::teal, 0.5 * pulse + 0.2));
}

// kind is the part of the name after the slash; anything but damage, armor and speed gets the pink
// heart.
void pillarAura(cairo_t* cr, const std::string& kind, const Frame& f) {
    Color c = kind == "damage"  ? pal::red
              : kind == "armor" ? pal::silver
              : kind == "speed" ? pal::green
                                : hex(0xff6fa0);
    double cx = f.w / 2, cy = f.h / 2, s = std::min(f.w, f.h);
    double t = f.t();
    glow(cr, cx, cy, s * 0.5, alpha(c, 0.5 + 0.2 * std::sin(t * 2 * M_PI)));
    cairo_save(cr);
    // Only the symbol bobs, since the glow is drawn before the shift and stays centred.
    cairo_translate(cr, 0, std::sin(t * 2 * M_PI) * 3);
    if (kind == "damage")
        symbolSword(cr, cx, cy, s * 0.6, c);
    else if (kind == "armor")
        symbolShield(cr, cx, cy, s * 0.6, c);
    else if (kind == "speed")
        symbolBoot(cr, cx, cy, s * 0.55, c);
    else
        symbolHeart(cr, cx, cy, s * 0.6, c);
    cairo_restore(cr);
}

// act is the rest of the picture's name, which is why the death is spelled with its slash. An act
// with no case here gives the animal standing still.
void animal(cairo_t* cr, const std::string& act, const Frame& f) {
    cairo_translate(cr, 76, 52);
    double t = f.t(), p = f.progress();
    Color fur = hex(0xb58a5a);
    if (act == "die/") {
        // The dying animal is drawn into a group so that it can fade as one picture; fading its
        // parts singly would let the legs show through the body.
        cairo_push_group(cr);
        cairo_translate(cr, 0, p * 8);
        cairo_rotate(cr, p * 0.25);
    }
    // The head dips between 0 and 12 and never rises above its normal place. The shake below
    // swings three times per sequence, so both loop cleanly.
    double headDip = act == "eat" ? std::sin(t * 2 * M_PI) * 6 + 6 : 0;
    double shake = act == "shake" ? std::sin(t * 6 * M_PI) * 3 : 0;
    groundShadow(cr, 0, 14, 46, 14, 0.3);
    for (int i = 0; i < 4; ++i) {
        double x = -26 + i * 17;
        roundRect(cr, x - 4, 0, 8, 16, 3);
        fillOutline(cr, darker(fur, 0.3), 1.4);
    }
    // The body and head take the shake while the legs and shadow stay planted.
    ellipse(cr, shake, -10, 40, 20);
    fillRadial(cr, -10, -22, 50, lighter(fur, 0.3), darker(fur, 0.15), 2);
    // head to the right with horns
    double hx = 40 + shake, hy = -16 + headDip;
    ellipse(cr, hx, hy, 16, 13);
    fillRadial(cr, hx - 4, hy - 6, 18, lighter(fur, 0.3), fur, 2);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, hx - 4 + s * 6, hy - 10);
        cairo_curve_to(cr, hx + s * 14, hy - 24, hx + s * 20, hy - 20, hx + s * 18, hy - 12);
        strokeOutlined(cr, 3, pal::cream, 1);
    }
    // The eye is shut on odd frames, so a blink sequence opens and closes it in turn.
    bool closed = act == "blink" && f.index % 2 == 1;
    if (closed) {
        cairo_move_to(cr, hx + 2, hy - 3);
        cairo_line_to(cr, hx + 8, hy - 3);
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        ellipse(cr, hx + 5, hy - 3, 2.5, 2.5);
        fillOutline(cr, pal::outline, 0);
    }
    if (act == "eat") {
        for (int i = 0; i < 3; ++i) {
            // The blades keep their roots at y = 14, and their tips sink by up to 3.6 as the head
            // comes down.
            polygon(cr, {{hx + 8 + i * 4, 14}, {hx + 10 + i * 4, 4 + headDip * 0.3}, {hx + 12 + i * 4, 14}});
            fillOutline(cr, pal::grass, 0.8);
        }
    }
    if (act == "die/") {
        // Popping the group also undoes the sinking and tilt set inside it, so the sparkles are
        // drawn upright. The animal fades to 0.15 and not to nothing.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1 - p * 0.85);
        sparkles(cr, 0, -20, 40, p, 6, pal::cream, 53);
    }
}

}  // namespace

// Chooses the drawing by the picture's name, exact or by prefix, and returns false for an unknown
// one so that the caller can fall back to the placeholder. Fixed coordinates here and in the
// helpers are pixels of the listed picture size, so a changed size needs new ones.
bool drawBattle(cairo_t* cr, const Frame& f) {
    const std::string& n = f.pic.name;
    if (n == "building/build/") {
        dustCloud(cr, 88, 50, 76, 28, f.progress(), 3030);
        sparkles(cr, 88, 36, 60, f.t(), 6, pal::gold, 3031);
        return true;
    }
    if (n == "building/sell/") {
        explosion(cr, 137, 100, 90, f.progress(), 3131, pal::fire);
        dustCloud(cr, 137, 120, 120, 40, f.progress(), 3132);
        return true;
    }
    if (startsWith(n, "supply/cube")) {
        supplyCube(cr, numberAfter(n, "supply/cube"), f);
        return true;
    }
    if (n == "factory/base") {
        silverMine(cr, f.index);
        return true;
    }
    if (n == "factory/light") {
        double pulse = 0.5 + 0.5 * std::sin(f.t() * 2 * M_PI);
        glow(cr, 23, 23, 22, alpha(pal::silver, 0.5 + 0.4 * pulse));
        gem(cr, 23, 23, 18 + 3 * pulse, 18 + 3 * pulse, lighter(pal::silver, 0.2));
        return true;
    }
    if (startsWith(n, "factory/coin/")) {
        bool hide = endsWith(n, "hide");
        double p = f.progress();
        // The idle coin bobs by 3; the hiding one rises by 18 while it shrinks to 0.6 and fades
        // out.
        double y = 26 - (hide ? p * 18 : std::sin(f.t() * 2 * M_PI) * 3);
        cairo_push_group(cr);
        coin(cr, 24, y, 14 * (hide ? 1 - p * 0.4 : 1), pal::silver, f.t());
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, hide ? 1 - p : 1);
        return true;
    }
    if (startsWith(n, "base/gate")) {
        bool right = startsWith(n, "base/gate2/");
        // The state is what follows the last slash: base/gate2/hit gives hit, and a name ending in
        // a slash gives an empty state, which draws the whole gate.
        std::string state = n.substr(n.rfind('/') + 1);
        gate(cr, right, state, f);
        return true;
    }
    if (n == "base/small/" || n == "base/small2/") {
        dome(cr, n == "base/small2/", f);
        return true;
    }
    if (n == "base/fire/") {
        muzzleFlash(cr, f.w / 2, f.h * 0.75, 0, -1, 34, f.index % 3);
        return true;
    }
    if (startsWith(n, "base/gun")) {
        // Cuts off the five letters of base/ and the closing slash: base/gun2/ has 10 characters,
        // so 4 are taken from position 5, giving gun2.
        baseCrystal(cr, n.substr(5, n.size() - 6), f);
        return true;
    }
    if (n == "base/shot/") {
        glow(cr, 14, 14, 13, alpha(pal::cyan, 0.9));
        ellipse(cr, 14, 14, 4 + f.index % 2, 4 + f.index % 2);
        fillOutline(cr, pal::white, 0);
        return true;
    }
    if (n == "base/exp/") {
        double p = f.progress();
        glow(cr, 32, 32, 30 * (0.4 + p), alpha(pal::cyan, 1 - p));
        ring(cr, 32, 32, 8 + 20 * p, 3 * (1 - p) + 0.5, alpha(pal::ice, 1 - p));
        sparkles(cr, 32, 32, 26, p, 7, pal::cyan, 61);
        return true;
    }
    if (startsWith(n, "deathRay/l")) {
        rayBeam(cr, f, numberAfter(n, "deathRay/l"));
        return true;
    }
    if (startsWith(n, "deathRay/e")) {
        rayFoot(cr, f, numberAfter(n, "deathRay/e"));
        return true;
    }
    if (n == "mine/idle") {
        landMine(cr, f);
        return true;
    }
    if (n == "mine/exp") {
        explosion(cr, 91, 80, 70, f.progress(), 7171, pal::fire);
        return true;
    }
    if (startsWith(n, "rock/")) {
        rockBarrier(cr, n.substr(5), f);
        return true;
    }
    if (startsWith(n, "gold/") || startsWith(n, "ruby/")) {
        goldCoin(cr, endsWith(n, "drop"), f, startsWith(n, "ruby/"));
        return true;
    }
    if (n == "ship/" || n == "ship2/") {
        shipWreck(cr, n == "ship2/", f);
        return true;
    }
    if (n == "leftHand/hand" || n == "rightHand/hand") {
        stoneHand(cr, startsWith(n, "right"), f);
        return true;
    }
    if (n == "leftHand/finger" || n == "rightHand/fingers") {
        fingerClip(cr, startsWith(n, "right"), f);
        return true;
    }
    // This exact name must be tested before the pillar/ prefix below, or the pillar itself would
    // be drawn as an aura.
    if (n == "pillar/pillar") {
        pillar(cr, f);
        return true;
    }
    if (startsWith(n, "pillar/")) {
        pillarAura(cr, n.substr(7), f);
        return true;
    }
    if (startsWith(n, "animal/")) {
        animal(cr, n.substr(7), f);
        return true;
    }
    return false;
}

}  // namespace artgen
