/*
 * Paints battle effects and small icons as cairo paths on the caller's context. Most shapes are
 * built in layers, where what is drawn later covers what came before, so the order of the steps is
 * part of the picture. Icons take a centre and a size s and give their coordinates as fractions of
 * s, with y growing downwards, so one outline serves different sizes. Effects with a seed restart
 * their random numbers on each call, so equal arguments repeat the same picture. Colour, line
 * width and line caps set here may remain on the context.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Outline width for an icon of size s: a sixteenth of it, but at least 1 so that small icons keep
// a visible edge. Size 64 gives 4, size 12 gives 1.
double lw(double s) {
    return std::max(1.0, s / 16);
}

// The red slash over a switched-off symbol.
void strikeOut(cairo_t* cr, double cx, double cy, double s) {
    // Has to be called after the symbol is painted, or the symbol would cover the slash.
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
    setColor(cr, pal::red);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// p is the progress from 0 to 1, clamped below. Frames of one explosion should pass the same seed,
// so that the smoke puffs keep their directions while they grow.
void explosion(cairo_t* cr, double cx, double cy, double r, double p, uint64_t seed, Color hot) {
    Rng rng(seed);
    p = std::clamp(p, 0.0, 1.0);
    // The square root makes the blast spread fast and then slow down: 0.35 at the start, already
    // 0.675 at p = 0.25, and 1 at the end.
    double grow = 0.35 + 0.65 * std::sqrt(p);
    // Full strength up to p = 0.55, then a straight fall to zero: p = 0.775 gives 0.5.
    double fade = p < 0.55 ? 1.0 : 1.0 - (p - 0.55) / 0.45;
    // smoke puffs that linger
    for (int i = 0; i < 9; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.2, 0.75) * r * grow;
        double pr = r * rng.range(0.25, 0.4) * grow;
        // The factor 0.7 flattens the cloud, and the last term lifts it by up to a quarter of r as
        // time passes.
        double px = cx + d * std::cos(a), py = cy + d * std::sin(a) * 0.7 - r * 0.25 * p;
        Color smoke = mix({0.35, 0.32, 0.30, 1}, {0.62, 0.60, 0.58, 1}, p);
        ellipse(cr, px, py, pr, pr);
        fillOutline(cr, alpha(smoke, 0.85 * fade), 0);
    }
    // hotFade reaches zero just at p = 0.75, so the fireball is gone before this branch stops
    // drawing it.
    if (p < 0.75) {
        // The two factors nearly cancel, so the fireball shrinks little, from 0.55 r at the start
        // to about 0.47 r at the end; fading does the rest.
        double fr = r * (0.55 + 0.4 * p) * (1 - p * 0.6);
        double hotFade = 1 - p / 0.75;
        // Burst, glow and white core go on in this order, leaving the core on top.
        star(cr, cx, cy, fr * 1.15, fr * 0.6, 9, rng.range(0, 1));
        fillOutline(cr, alpha(hot, 0.95 * hotFade), 0);
        glow(cr, cx, cy, fr * 1.2, alpha(pal::flash, hotFade));
        ellipse(cr, cx, cy, fr * 0.45, fr * 0.45);
        fillOutline(cr, alpha(pal::white, 0.9 * hotFade), 0);
    }
    // flying debris
    for (int i = 0; i < 7; ++i) {
        // Debris starts at 0.3 r and ends between 0.9 r and 1.3 r, so some of it flies past the
        // blast radius. The pieces stay 3 x 3 whatever r is.
        double a = rng.range(0, 2 * M_PI), d = r * (0.3 + p * rng.range(0.6, 1.0));
        double px = cx + d * std::cos(a), py = cy + d * std::sin(a) * 0.8;
        cairo_rectangle(cr, px - 1.5, py - 1.5, 3, 3);
        fillOutline(cr, alpha(pal::iron, fade), 0);
    }
}

// Unlike in explosion, p is used unclamped, so it must already lie between 0 and 1; at 1.5 the
// fade would come out as -1.
void dustCloud(cairo_t* cr, double cx, double cy, double rx, double ry, double p, uint64_t seed, Color c) {
    Rng rng(seed);
    double fade = p < 0.5 ? 1.0 : 1.0 - (p - 0.5) / 0.5;
    for (int i = 0; i < 14; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.3, 1.0);
        // Puffs are sized by the smaller radius, so a wide, flat cloud does not get puffs taller
        // than itself. With rx = 40 and ry = 20 they measure 3 to 5.5 at the start and 6.6 to 12.1
        // at the end.
        double pr = std::min(rx, ry) * rng.range(0.3, 0.55) * (0.5 + 0.6 * p);
        double px = cx + std::cos(a) * rx * d * (0.5 + 0.5 * p);
        // The cloud opens from half its spread to the full one. The last term lifts the puffs by
        // different random shares, so they drift apart instead of rising as a block.
        double py = cy + std::sin(a) * ry * d * (0.5 + 0.5 * p) - ry * 0.5 * p * rng.next();
        ellipse(cr, px, py, pr, pr * 0.8);
        // i % 3 cycles through three tints, with 0, 15 and 30 percent white, so that overlapping
        // puffs can be told apart.
        fillOutline(cr, alpha(mix(c, pal::white, 0.15 * (i % 3)), 0.8 * fade), 0);
    }
}

void muzzleFlash(cairo_t* cr, double x, double y, double dx, double dy, double s, int frame) {
    // Frame 0 is the full flash, frame 1 is at 0.7, and other values give 0.4.
    double k = frame == 0 ? 1.0 : frame == 1 ? 0.7 : 0.4;
    double len = std::hypot(dx, dy);
    // A zero direction draws nothing; dividing by its length would put NaN into the path.
    if (len <= 0) return;
    dx /= len;
    dy /= len;
    double L = s * k, W = s * 0.45 * k;
    glow(cr, x + dx * L * 0.3, y + dy * L * 0.3, L * 0.9, alpha(pal::flash, 0.8));
    // A triangle with its base across the muzzle and its tip along the shot; (-dy, dx) is the
    // direction turned by a right angle. Firing right with s = 20 in frame 1, L is 14 and W is
    // 6.3, so the corners are (x, y + 6.3), (x + 14, y) and (x, y - 6.3).
    polygon(cr, {{x - dy * W, y + dx * W}, {x + dx * L, y + dy * L}, {x + dy * W, y - dx * W}});
    fillOutline(cr, pal::fire, 0);
    // The bright inner flame starts at the same base, half as wide and 0.7 as long, so an edge of
    // the fire colour stays around it.
    polygon(cr, {{x - dy * W * 0.5, y + dx * W * 0.5},
                 {x + dx * L * 0.7, y + dy * L * 0.7},
                 {x + dy * W * 0.5, y - dx * W * 0.5}});
    fillOutline(cr, pal::flash, 0);
}

void sparkles(cairo_t* cr, double cx, double cy, double r, double t, int n, Color c, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        // Odd sparks turn one way and even ones the other, by a quarter turn while t goes from 0
        // to 1.
        double a = rng.range(0, 2 * M_PI) + t * 2 * M_PI * (i % 2 ? 1 : -1) * 0.25;
        double d = r * rng.range(0.3, 1.0);
        // A random start gives the sparks different phases, so they do not twinkle together. The
        // remainder wraps the phase back below 1.
        double ph = std::fmod(rng.next() + t, 1.0);
        // Grows from 1.5 to 5 in the middle of the phase and back. These sizes are absolute and do
        // not follow r.
        double sz = 1.5 + 3.5 * std::sin(ph * M_PI);
        star(cr, cx + d * std::cos(a), cy + d * std::sin(a), sz, sz * 0.3, 4, 0);
        fillOutline(cr, alpha(lighter(c, 0.5), 0.9), 0);
    }
}

// Half as high as it is wide, so the circle looks as if it lay on the ground seen at a slant. The
// width is taken as given, not scaled with r.
void ring(cairo_t* cr, double cx, double cy, double r, double width, Color c) {
    ellipse(cr, cx, cy, r, r * 0.5);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void symbolSword(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The sword is drawn upright about the origin and turned clockwise by 45 degrees, which brings
    // the tip to the upper right. The fills have to come before the restore, as the next part is
    // built in the turned axes too.
    cairo_rotate(cr, M_PI / 4);
    double h = s * 0.5;
    polygon(
        cr,
        {{-s * 0.07, h * 0.45}, {-s * 0.07, -h * 0.8}, {0, -h}, {s * 0.07, -h * 0.8}, {s * 0.07, h * 0.45}});
    fillOutline(cr, lighter(c, 0.5), lw(s));
    // The guard covers the foot of the blade, and the grip painted after it overlaps the guard, so
    // no gaps show at the joints.
    cairo_rectangle(cr, -s * 0.22, h * 0.42, s * 0.44, s * 0.08);
    fillOutline(cr, c, lw(s));
    cairo_rectangle(cr, -s * 0.05, h * 0.5, s * 0.1, s * 0.2);
    fillOutline(cr, darker(c, 0.3), lw(s));
    cairo_restore(cr);
}

void symbolBolt(cairo_t* cr, double cx, double cy, double s, Color c) {
    double h = s * 0.48;
    // The points at -0.02 s and 0.03 s, near the middle, step the outline sideways and make the
    // kink of the bolt.
    polygon(cr, {{cx + s * 0.12, cy - h},
                 {cx - s * 0.22, cy + s * 0.05},
                 {cx - s * 0.02, cy + s * 0.05},
                 {cx - s * 0.12, cy + h},
                 {cx + s * 0.24, cy - s * 0.08},
                 {cx + s * 0.03, cy - s * 0.08}});
    fillOutline(cr, c, lw(s));
}

void symbolTarget(cairo_t* cr, double cx, double cy, double s, Color c) {
    for (int i = 0; i < 3; ++i) {
        // Radii of 0.45, 0.31 and 0.17 s, largest first, because the smaller discs must lie on
        // top. The colours run c, white, c.
        double r = s * (0.45 - i * 0.14);
        ellipse(cr, cx, cy, r, r);
        fillOutline(cr, i % 2 ? pal::white : c, lw(s));
    }
}

void symbolChevrons(cairo_t* cr, double cx, double cy, double s, Color c) {
    for (int i = 0; i < 2; ++i) {
        // The chevrons are 0.2 s thick and 0.24 s apart, which leaves 0.04 s between them for the
        // outlines.
        double x = cx - s * 0.2 + i * s * 0.24;
        polygon(cr, {{x - s * 0.1, cy - s * 0.38},
                     {x + s * 0.1, cy - s * 0.38},
                     {x + s * 0.3, cy},
                     {x + s * 0.1, cy + s * 0.38},
                     {x - s * 0.1, cy + s * 0.38},
                     {x + s * 0.1, cy}});
        fillOutline(cr, c, lw(s));
    }
}

void symbolShield(cairo_t* cr, double cx, double cy, double s, Color c) {
    double w = s * 0.38, h = s * 0.46;
    cairo_move_to(cr, cx, cy - h);
    cairo_line_to(cr, cx + w, cy - h * 0.7);
    // Runs down the right side to the point, and the next curve climbs the left side with mirrored
    // numbers. A change to one needs the same change to the other to keep the shield even.
    cairo_curve_to(cr, cx + w, cy + h * 0.2, cx + w * 0.5, cy + h * 0.7, cx, cy + h);
    cairo_curve_to(cr, cx - w * 0.5, cy + h * 0.7, cx - w, cy + h * 0.2, cx - w, cy - h * 0.7);
    cairo_close_path(cr);
    fillVertical(cr, cy - h, cy + h, lighter(c, 0.3), darker(c, 0.2), lw(s));
    // The ridge stops at 0.8 of the half height so that it does not cross the outline.
    cairo_move_to(cr, cx, cy - h * 0.8);
    cairo_line_to(cr, cx, cy + h * 0.8);
    setColor(cr, alpha(pal::white, 0.5));
    cairo_set_line_width(cr, lw(s));
    cairo_stroke(cr);
}

void symbolHeart(cairo_t* cr, double cx, double cy, double s, Color c) {
    double r = s * 0.22;
    cairo_move_to(cr, cx, cy + s * 0.4);
    // From the bottom point up the left side to the notch at 0.18 s above the centre, then back
    // down the right with mirrored controls.
    cairo_curve_to(cr, cx - s * 0.55, cy, cx - s * 0.35, cy - s * 0.45, cx, cy - s * 0.18);
    cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.45, cx + s * 0.55, cy, cx, cy + s * 0.4);
    cairo_close_path(cr);
    fillVertical(cr, cy - s * 0.4, cy + s * 0.4, lighter(c, 0.3), darker(c, 0.15), lw(s));
    ellipse(cr, cx - r * 0.9, cy - r * 0.6, r * 0.35, r * 0.25);
    fillOutline(cr, alpha(pal::white, 0.7), 0);
}

void symbolCross(cairo_t* cr, double cx, double cy, double s, Color c) {
    // a is half the thickness of a bar and b half its length: at s = 100 the bars are 26 thick and
    // 80 long. The twelve corners run clockwise from the upper left.
    double a = s * 0.13, b = s * 0.4;
    polygon(cr, {{cx - a, cy - b},
                 {cx + a, cy - b},
                 {cx + a, cy - a},
                 {cx + b, cy - a},
                 {cx + b, cy + a},
                 {cx + a, cy + a},
                 {cx + a, cy + b},
                 {cx - a, cy + b},
                 {cx - a, cy + a},
                 {cx - b, cy + a},
                 {cx - b, cy - a},
                 {cx - a, cy - a}});
    fillOutline(cr, c, lw(s));
}

void symbolDrop(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.2, cx + s * 0.35, cy, cx + s * 0.3, cy + s * 0.18);
    // With y downwards, growing angles pass through the bottom, so this is the round belly. It
    // starts near (0.3 s, 0.18 s), where the curve before it ends, so the line cairo adds to join
    // them is too short to notice; the far end matches in the same way.
    cairo_arc(cr, cx, cy + s * 0.15, s * 0.3, 0.1, M_PI - 0.1);
    cairo_curve_to(cr, cx - s * 0.35, cy, cx - s * 0.1, cy - s * 0.2, cx, cy - s * 0.45);
    cairo_close_path(cr);
    fillVertical(cr, cy - s * 0.45, cy + s * 0.45, lighter(c, 0.3), darker(c, 0.2), lw(s));
}

void symbolFlame(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx, cy - s * 0.48);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.1, cx + s * 0.4, cy + s * 0.42, cx, cy + s * 0.45);
    // Ends at a side tongue on the left, lower than the tip. The next curve dips before it climbs
    // back to the tip, which leaves a notch between the two.
    cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.42, cx - s * 0.38, cy, cx - s * 0.12, cy - s * 0.15);
    cairo_curve_to(cr, cx - s * 0.1, cy, cx, cy - s * 0.1, cx, cy - s * 0.48);
    cairo_close_path(cr);
    fillVertical(cr, cy - s * 0.48, cy + s * 0.45, lighter(c, 0.2), darker(c, 0.15), lw(s));
    ellipse(cr, cx, cy + s * 0.2, s * 0.15, s * 0.2);
    fillOutline(cr, pal::flash, 0);
}

void symbolSnow(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // Three lines through the centre, 60 degrees apart, make the six arms. They share one path
        // so that they are outlined together and not one across another.
        double a = i * M_PI / 3;
        double dx = std::cos(a) * s * 0.42, dy = std::sin(a) * s * 0.42;
        cairo_move_to(cr, cx - dx, cy - dy);
        cairo_line_to(cr, cx + dx, cy + dy);
    }
    strokeOutlined(cr, s * 0.08, c, s * 0.04);
}

void symbolSkull(cairo_t* cr, double cx, double cy, double s, Color c) {
    ellipse(cr, cx, cy - s * 0.08, s * 0.32, s * 0.3);
    fillOutline(cr, c, lw(s));
    // The jaw starts above the lower edge of the dome and is painted over it, so the two read as
    // one head.
    roundRect(cr, cx - s * 0.18, cy + s * 0.1, s * 0.36, s * 0.25, s * 0.05);
    fillOutline(cr, c, lw(s));
    ellipse(cr, cx - s * 0.13, cy - s * 0.06, s * 0.08, s * 0.09);
    ellipse(cr, cx + s * 0.13, cy - s * 0.06, s * 0.08, s * 0.09);
    fillOutline(cr, pal::outline, 0);
}

void symbolClock(cairo_t* cr, double cx, double cy, double s, Color c) {
    ellipse(cr, cx, cy, s * 0.42, s * 0.42);
    fillOutline(cr, c, lw(s));
    // The white face of 0.32 s on a disc of 0.42 s leaves a rim 0.1 s wide in the given colour.
    ellipse(cr, cx, cy, s * 0.32, s * 0.32);
    fillOutline(cr, pal::white, 0);
    // Both hands are one line bent at the centre: the long one points to twelve, the short one to
    // a little before four.
    cairo_move_to(cr, cx, cy - s * 0.24);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.08);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void symbolPlay(cairo_t* cr, double cx, double cy, double s, Color c) {
    // Reaches 0.35 s to the right but 0.25 s to the left, which brings the heavy side of the
    // triangle closer to the centre.
    polygon(cr, {{cx - s * 0.25, cy - s * 0.35}, {cx + s * 0.35, cy}, {cx - s * 0.25, cy + s * 0.35}});
    fillOutline(cr, c, lw(s));
}

void symbolPause(cairo_t* cr, double cx, double cy, double s, Color c) {
    // The bars cover -0.28 to -0.1 s and 0.1 to 0.28 s, evenly placed about the centre.
    roundRect(cr, cx - s * 0.28, cy - s * 0.33, s * 0.18, s * 0.66, s * 0.04);
    fillOutline(cr, c, lw(s));
    roundRect(cr, cx + s * 0.1, cy - s * 0.33, s * 0.18, s * 0.66, s * 0.04);
    fillOutline(cr, c, lw(s));
}

// At angle 0 the arrow points right, and growing angles turn it clockwise.
void symbolArrow(cairo_t* cr, double cx, double cy, double s, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    polygon(cr, {{s * 0.45, 0},
                 {s * 0.05, -s * 0.35},
                 {s * 0.05, -s * 0.14},
                 {-s * 0.42, -s * 0.14},
                 {-s * 0.42, s * 0.14},
                 {s * 0.05, s * 0.14},
                 {s * 0.05, s * 0.35}});
    // Cairo fixes path points as they are added, so the arrow stays turned after the restore,
    // while the fill and outline already use the caller's axes.
    cairo_restore(cr);
    fillOutline(cr, c, lw(s));
}

void symbolGear(cairo_t* cr, double cx, double cy, double s, Color c) {
    std::vector<Pt> pts;
    for (int i = 0; i < 32; ++i) {
        double a = i * 2 * M_PI / 32;
        // Points go in pairs, two at 0.42 s and two at 0.3 s, so 32 points make eight flat-topped
        // teeth.
        double r = (i / 2) % 2 ? s * 0.3 : s * 0.42;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(cr, pts);
    fillOutline(cr, c, lw(s));
    // The hub is a darker disc painted on top, not a hole; what lies behind the icon does not show
    // through.
    ellipse(cr, cx, cy, s * 0.13, s * 0.13);
    fillOutline(cr, darker(c, 0.5), lw(s));
}

void symbolStar(cairo_t* cr, double cx, double cy, double s, Color c) {
    star(cr, cx, cy + s * 0.03, s * 0.48, s * 0.22, 5);
    fillVertical(cr, cy - s * 0.45, cy + s * 0.45, lighter(c, 0.35), darker(c, 0.1), lw(s));
}

void symbolLock(cairo_t* cr, double cx, double cy, double s, Color c) {
    // Starts a fresh sub-path, or cairo_arc would draw a line from a current point left by earlier
    // drawing.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI);
    strokeOutlined(cr, s * 0.07, pal::silver, s * 0.035);
    // Painted after the shackle, whose ends stop at the body's upper edge and are hidden by its
    // outline.
    roundRect(cr, cx - s * 0.32, cy - s * 0.1, s * 0.64, s * 0.5, s * 0.08);
    fillVertical(cr, cy - s * 0.1, cy + s * 0.4, lighter(c, 0.3), darker(c, 0.2), lw(s));
    ellipse(cr, cx, cy + s * 0.1, s * 0.07, s * 0.07);
    fillOutline(cr, pal::outline, 0);
}

void symbolTick(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx - s * 0.35, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The tick stays an open line, so the round caps shape its two ends and the round join its
    // corner.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeOutlined(cr, s * 0.13, c, s * 0.055);
}

void symbolPlus(cairo_t* cr, double cx, double cy, double s, Color c) {
    symbolCross(cr, cx, cy, s, c);
}

void symbolSpeaker(cairo_t* cr, double cx, double cy, double s, Color c, bool on) {
    polygon(cr, {{cx - s * 0.38, cy - s * 0.12},
                 {cx - s * 0.2, cy - s * 0.12},
                 {cx + s * 0.02, cy - s * 0.34},
                 {cx + s * 0.02, cy + s * 0.34},
                 {cx - s * 0.2, cy + s * 0.12},
                 {cx - s * 0.38, cy + s * 0.12}});
    fillOutline(cr, c, lw(s));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        // Two sound waves with radii of 0.15 and 0.3 s, opening about 46 degrees up and down on
        // the right. The new sub-path keeps them from being joined by a line.
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.02, cy, s * 0.15 * i, -0.8, 0.8);
        }
        setColor(cr, c);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
    } else {
        // The muted state has a small cross of its own where the waves would be, so the cone stays
        // uncovered; strikeOut would run across it.
        cairo_move_to(cr, cx + s * 0.14, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.14);
        cairo_move_to(cr, cx + s * 0.4, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.14, cy + s * 0.14);
        setColor(cr, pal::red);
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke(cr);
    }
}

void symbolNote(cairo_t* cr, double cx, double cy, double s, Color c, bool on) {
    ellipse(cr, cx - s * 0.17, cy + s * 0.25, s * 0.13, s * 0.1);
    ellipse(cr, cx + s * 0.2, cy + s * 0.18, s * 0.13, s * 0.1);
    fillOutline(cr, c, lw(s));
    // Both stems and the slanted beam are a single polygon, so no seams show where they meet. The
    // stems are 0.06 s thick and overlap the heads at their feet.
    polygon(cr, {{cx - s * 0.07, cy + s * 0.25},
                 {cx - s * 0.07, cy - s * 0.3},
                 {cx + s * 0.3, cy - s * 0.38},
                 {cx + s * 0.3, cy + s * 0.18},
                 {cx + s * 0.24, cy + s * 0.18},
                 {cx + s * 0.24, cy - s * 0.22},
                 {cx - s * 0.01, cy - s * 0.16},
                 {cx - s * 0.01, cy + s * 0.25}});
    fillOutline(cr, c, lw(s));
    if (!on) strikeOut(cr, cx, cy, s);
}

void symbolBell(cairo_t* cr, double cx, double cy, double s, Color c, bool on) {
    cairo_move_to(cr, cx - s * 0.32, cy + s * 0.22);
    cairo_curve_to(cr, cx - s * 0.22, cy + s * 0.1, cx - s * 0.3, cy - s * 0.35, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.35, cx + s * 0.22, cy + s * 0.1, cx + s * 0.32,
                   cy + s * 0.22);
    cairo_close_path(cr);
    fillOutline(cr, c, lw(s));
    // The clapper spans 0.23 to 0.37 s below the centre, just under the rim at 0.22 s.
    ellipse(cr, cx, cy + s * 0.3, s * 0.08, s * 0.07);
    fillOutline(cr, c, lw(s));
    if (!on) strikeOut(cr, cx, cy, s);
}

void symbolBook(cairo_t* cr, double cx, double cy, double s, Color c) {
    polygon(cr, {{cx, cy - s * 0.25},
                 {cx + s * 0.4, cy - s * 0.35},
                 {cx + s * 0.4, cy + s * 0.3},
                 {cx, cy + s * 0.38}});
    fillOutline(cr, lighter(c, 0.2), lw(s));
    polygon(cr, {{cx, cy - s * 0.25},
                 {cx - s * 0.4, cy - s * 0.35},
                 {cx - s * 0.4, cy + s * 0.3},
                 {cx, cy + s * 0.38}});
    fillOutline(cr, c, lw(s));
    for (int i = 0; i < 3; ++i) {
        // Text lines at -0.15, -0.02 and 0.11 s. They rise by 0.04 s towards the outside, roughly
        // following the slant of the pages, and all six are stroked at once.
        double y = cy - s * 0.15 + i * s * 0.13;
        cairo_move_to(cr, cx + s * 0.08, y);
        cairo_line_to(cr, cx + s * 0.32, y - s * 0.04);
        cairo_move_to(cr, cx - s * 0.08, y);
        cairo_line_to(cr, cx - s * 0.32, y - s * 0.04);
    }
    setColor(cr, alpha(pal::outline, 0.6));
    cairo_set_line_width(cr, lw(s));
    cairo_stroke(cr);
}

void symbolCup(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
    // The right half of bowl, stem and foot; the steps after it go back up the left with mirrored
    // numbers. The halves must be changed together.
    cairo_curve_to(cr, cx + s * 0.3, cy, cx + s * 0.15, cy + s * 0.1, cx + s * 0.05, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.12);
    cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.1, cx - s * 0.3, cy, cx - s * 0.3, cy - s * 0.38);
    cairo_close_path(cr);
    fillVertical(cr, cy - s * 0.4, cy + s * 0.4, lighter(c, 0.35), darker(c, 0.15), lw(s));
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - s * 0.3, cy - s * 0.18, s * 0.12, M_PI / 2, 3 * M_PI / 2);
    cairo_new_sub_path(cr);
    // The right handle has to run backwards: from a quarter turn down to minus a quarter it passes
    // through angle 0 and bulges to the right. cairo_arc with the same angles would go round the
    // other way, into the cup.
    cairo_arc_negative(cr, cx + s * 0.3, cy - s * 0.18, s * 0.12, M_PI / 2, -M_PI / 2);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
}

void symbolMapPin(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.2, cx - s * 0.32, cy + s * 0.05, cx - s * 0.32,
                   cy - s * 0.15);
    // The half circle begins and ends at 0.32 s from the middle, exactly where the side curves
    // meet it, so the outline has no step.
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.32, M_PI, 2 * M_PI);
    cairo_curve_to(cr, cx + s * 0.32, cy + s * 0.05, cx + s * 0.1, cy + s * 0.2, cx, cy + s * 0.45);
    cairo_close_path(cr);
    fillVertical(cr, cy - s * 0.47, cy + s * 0.45, lighter(c, 0.3), darker(c, 0.2), lw(s));
    ellipse(cr, cx, cy - s * 0.15, s * 0.12, s * 0.12);
    fillOutline(cr, pal::white, lw(s));
}

void symbolUp(cairo_t* cr, double cx, double cy, double s, Color c) {
    symbolArrow(cr, cx, cy, s, -M_PI / 2, c);
}

void symbolGlobe(cairo_t* cr, double cx, double cy, double s, Color c) {
    ellipse(cr, cx, cy, s * 0.4, s * 0.4);
    fillOutline(cr, c, lw(s));
    // The inner ellipse and the three straight lines form one path with one stroke. The upper and
    // lower lines end at 0.34 s because the disc, at 0.2 s from its middle, is about 0.346 s wide
    // to either side.
    ellipse(cr, cx, cy, s * 0.17, s * 0.4);
    cairo_move_to(cr, cx - s * 0.4, cy);
    cairo_line_to(cr, cx + s * 0.4, cy);
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.2);
    cairo_move_to(cr, cx - s * 0.34, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.2);
    setColor(cr, alpha(pal::white, 0.8));
    cairo_set_line_width(cr, lw(s));
    cairo_stroke(cr);
}

void symbolEnvelope(cairo_t* cr, double cx, double cy, double s, Color c) {
    roundRect(cr, cx - s * 0.4, cy - s * 0.26, s * 0.8, s * 0.52, s * 0.05);
    fillOutline(cr, c, lw(s));
    // The flap starts 0.02 s inside the corners, which keeps its line ends off the rounded edge.
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.24);
    cairo_line_to(cr, cx, cy + s * 0.05);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.24);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, lw(s));
    cairo_stroke(cr);
}

void symbolDoor(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.4, s * 0.45, s * 0.8);
    fillOutline(cr, darker(c, 0.3), lw(s));
    // The open leaf ends at 0.05 s while the frame goes on to 0.15 s, so a dark strip of the
    // doorway stays visible. Its free edge reaches lower, which makes it look swung forward.
    polygon(cr, {{cx - s * 0.3, cy - s * 0.4},
                 {cx + s * 0.05, cy - s * 0.3},
                 {cx + s * 0.05, cy + s * 0.48},
                 {cx - s * 0.3, cy + s * 0.4}});
    fillOutline(cr, c, lw(s));
    symbolArrow(cr, cx + s * 0.22, cy, s * 0.45, 0, pal::white);
}

void symbolTrash(cairo_t* cr, double cx, double cy, double s, Color c) {
    polygon(cr, {{cx - s * 0.27, cy - s * 0.22},
                 {cx + s * 0.27, cy - s * 0.22},
                 {cx + s * 0.2, cy + s * 0.42},
                 {cx - s * 0.2, cy + s * 0.42}});
    fillOutline(cr, c, lw(s));
    roundRect(cr, cx - s * 0.36, cy - s * 0.34, s * 0.72, s * 0.1, s * 0.03);
    fillOutline(cr, c, lw(s));
    // The handle ends at 0.34 s above the centre, exactly where the lid begins.
    cairo_rectangle(cr, cx - s * 0.08, cy - s * 0.43, s * 0.16, s * 0.09);
    fillOutline(cr, c, lw(s));
}

void symbolPodium(cairo_t* cr, double cx, double cy, double s, Color c) {
    // All three blocks end at 0.4 s below the centre, for example -0.2 + 0.6 here, so a changed
    // height needs a changed start. The colour passed in reaches just the lowest block.
    cairo_rectangle(cr, cx - s * 0.14, cy - s * 0.2, s * 0.28, s * 0.6);
    fillOutline(cr, pal::gold, lw(s));
    cairo_rectangle(cr, cx - s * 0.42, cy, s * 0.28, s * 0.4);
    fillOutline(cr, pal::silver, lw(s));
    cairo_rectangle(cr, cx + s * 0.14, cy + s * 0.1, s * 0.28, s * 0.3);
    fillOutline(cr, c, lw(s));
    symbolStar(cr, cx, cy - s * 0.35, s * 0.3, pal::gold);
}

void symbolGamepad(cairo_t* cr, double cx, double cy, double s, Color c) {
    roundRect(cr, cx - s * 0.42, cy - s * 0.2, s * 0.84, s * 0.42, s * 0.18);
    fillOutline(cr, c, lw(s));
    // The nested cross gets a size of 0.3 s and works out its outline from that, so its line is
    // thinner than the body's unless both are at the minimum of 1.
    symbolCross(cr, cx - s * 0.2, cy, s * 0.3, pal::white);
    ellipse(cr, cx + s * 0.17, cy - s * 0.05, s * 0.05, s * 0.05);
    ellipse(cr, cx + s * 0.27, cy + s * 0.05, s * 0.05, s * 0.05);
    fillOutline(cr, pal::white, 0);
}

void symbolPeople(cairo_t* cr, double cx, double cy, double s, Color c) {
    for (int i = -1; i <= 1; i += 2) {
        ellipse(cr, cx + i * s * 0.17, cy - s * 0.2, s * 0.12, s * 0.12);
        fillOutline(cr, c, lw(s));
        cairo_new_sub_path(cr);
        // The shoulders are 0.2 s wide to either side of a centre at 0.17 s, so the two figures
        // overlap by 0.06 s and the right one, drawn second, stands in front.
        cairo_arc(cr, cx + i * s * 0.17, cy + s * 0.3, s * 0.2, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillOutline(cr, c, lw(s));
    }
}

void symbolThumb(cairo_t* cr, double cx, double cy, double s, Color c) {
    // The cuff ends at 0.22 s left of the centre and the hand begins at 0.18 s, which keeps them
    // apart as two pieces.
    roundRect(cr, cx - s * 0.4, cy - s * 0.05, s * 0.18, s * 0.45, s * 0.04);
    fillOutline(cr, darker(c, 0.2), lw(s));
    cairo_move_to(cr, cx - s * 0.18, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.42);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.42, cx + s * 0.1, cy - s * 0.2, cx + s * 0.05, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.35, cy - s * 0.08);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.05, cx + s * 0.42, cy + s * 0.35, cx + s * 0.3,
                   cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.4);
    cairo_close_path(cr);
    fillOutline(cr, c, lw(s));
}

void symbolInfo(cairo_t* cr, double cx, double cy, double s, Color c) {
    ellipse(cr, cx, cy - s * 0.28, s * 0.09, s * 0.09);
    fillOutline(cr, c, lw(s));
    roundRect(cr, cx - s * 0.08, cy - s * 0.12, s * 0.16, s * 0.5, s * 0.04);
    fillOutline(cr, c, lw(s));
}

void symbolCoinStack(cairo_t* cr, double cx, double cy, double s, Color c) {
    for (int i = 0; i < 4; ++i) {
        // Built from the bottom up in steps of 0.14 s, so that higher coins cover lower ones. The
        // darker ellipse 0.04 s below a face serves as the coin's edge.
        double y = cy + s * 0.3 - i * s * 0.14;
        ellipse(cr, cx, y + s * 0.04, s * 0.3, s * 0.11);
        fillOutline(cr, darker(c, 0.3), lw(s));
        ellipse(cr, cx, y, s * 0.3, s * 0.11);
        fillOutline(cr, c, lw(s));
    }
}

void symbolRegen(cairo_t* cr, double cx, double cy, double s, Color c) {
    // The heart is shrunk and moved to the lower left to make room for the plus, which is painted
    // over its upper right.
    symbolHeart(cr, cx - s * 0.06, cy + s * 0.05, s * 0.75, c);
    symbolPlus(cr, cx + s * 0.28, cy - s * 0.26, s * 0.38, pal::green);
}

void symbolBoot(cairo_t* cr, double cx, double cy, double s, Color c) {
    polygon(cr, {{cx - s * 0.22, cy - s * 0.42},
                 {cx + s * 0.08, cy - s * 0.42},
                 {cx + s * 0.08, cy + s * 0.08},
                 {cx + s * 0.42, cy + s * 0.18},
                 {cx + s * 0.42, cy + s * 0.38},
                 {cx - s * 0.22, cy + s * 0.38}});
    fillOutline(cr, c, lw(s));
    for (int i = 0; i < 3; ++i) {
        // Three short dashes behind the heel suggest speed. They end at 0.3 s left of the centre,
        // clear of the boot's back edge at 0.22 s.
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.25 + i * s * 0.17);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.25 + i * s * 0.17);
    }
    setColor(cr, pal::white);
    cairo_set_line_width(cr, lw(s) * 1.5);
    cairo_stroke(cr);
}

void symbolMine(cairo_t* cr, double cx, double cy, double s, Color c) {
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // Eight upright squares centred at 0.32 s from the middle. The body of radius 0.3 s is
        // painted afterwards and hides their inner parts, so they look like studs.
        cairo_rectangle(cr, cx + std::cos(a) * s * 0.32 - s * 0.06, cy + std::sin(a) * s * 0.32 - s * 0.06,
                        s * 0.12, s * 0.12);
    }
    fillOutline(cr, darker(c, 0.2), lw(s));
    ellipse(cr, cx, cy, s * 0.3, s * 0.3);
    // The light centre is moved to the upper left, which makes the disc look like a ball.
    fillRadial(cr, cx - s * 0.1, cy - s * 0.1, s * 0.35, lighter(c, 0.4), c, lw(s));
    ellipse(cr, cx, cy, s * 0.07, s * 0.07);
    fillOutline(cr, pal::red, 0);
}

void symbolRay(cairo_t* cr, double cx, double cy, double s, Color c) {
    polygon(cr, {{cx - s * 0.1, cy - s * 0.48},
                 {cx + s * 0.1, cy - s * 0.48},
                 {cx + s * 0.05, cy + s * 0.2},
                 {cx - s * 0.05, cy + s * 0.2}});
    // The beam is pale and partly transparent at the top and takes the full colour where it
    // narrows towards the burst.
    fillVertical(cr, cy - s * 0.48, cy + s * 0.2, alpha(lighter(c, 0.5), 0.6), c, lw(s));
    star(cr, cx, cy + s * 0.28, s * 0.22, s * 0.08, 8);
    fillOutline(cr, pal::flash, lw(s));
}

void symbolRock(cairo_t* cr, double cx, double cy, double s, Color c) {
    polygon(cr, {{cx - s * 0.42, cy + s * 0.32},
                 {cx - s * 0.3, cy - s * 0.1},
                 {cx - s * 0.05, cy - s * 0.35},
                 {cx + s * 0.25, cy - s * 0.25},
                 {cx + s * 0.42, cy + s * 0.1},
                 {cx + s * 0.35, cy + s * 0.32}});
    fillVertical(cr, cy - s * 0.35, cy + s * 0.32, lighter(c, 0.3), darker(c, 0.2), lw(s));
    // The ridge begins and ends at corners of the outline and bends inside it, dividing the rock
    // into two faces; moving those corners means moving these points.
    cairo_move_to(cr, cx - s * 0.05, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.05);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.1);
    setColor(cr, alpha(pal::outline, 0.5));
    cairo_set_line_width(cr, lw(s));
    cairo_stroke(cr);
}

void symbolHammer(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    // The handle is painted first, so the head covers its upper end. Turned back by 45 degrees,
    // the head comes to lie at the upper left.
    cairo_rectangle(cr, -s * 0.05, -s * 0.2, s * 0.1, s * 0.62);
    fillOutline(cr, pal::wood, lw(s));
    roundRect(cr, -s * 0.28, -s * 0.38, s * 0.56, s * 0.2, s * 0.04);
    fillOutline(cr, c, lw(s));
    cairo_restore(cr);
}

}  // namespace artgen
