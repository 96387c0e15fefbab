// The player's towers in the isometric view: machine-gun and cannon turrets in twelve
// facings, the rocket launcher in layers, magic crystals, the freeze dome, drone pads, the
// mob factory and the tower bonus icons.
#include <cmath>

#include "Draw.h"
#include "Names.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Paints towers, their shots and their icons with cairo vector calls, choosing the painter from
// the picture's name. drawTowers matches name prefixes, parses the numbers inside them and hands
// set, facing, frame index and size to one painter. drawTowerPortrait reuses the same painters in
// fixed poses, scaled into a frame. Many painters first shift the cairo origin to the tower's foot
// and leave it shifted, so a caller that draws several on one context must save and restore around
// each. Shapes go down from back to front, because later ones cover earlier ones. Nothing is kept
// between calls; kGuns, the shared table, is constant.
struct GunLook {
    // Sizes are in picture units: half width and height of the plate, radius and height of the
    // pedestal, radius of the head. They stack upwards in that order, so raising one of the
    // heights lifts everything above it.
    double baseHalf, baseH, pedR, pedH, headR;
    int barrels;
    double barrelLen, barrelW;
    Color body, accent;
    double ox, oy;  // the tower's origin in the picture
};

// Rows 0 to 2 are the machine guns and rows 3 and 4 the cannons. gunTurret tells the families
// apart by set >= 3, so a row inserted in the middle would change the look of the rows after it.
const GunLook kGuns[5] = {
    {42, 10, 19, 14, 17, 1, 34, 7, pal::steel, pal::orange, 59, 67},
    {52, 12, 23, 22, 21, 2, 42, 7, pal::steel, pal::orange, 75, 83},
    {52, 14, 24, 18, 23, 3, 46, 6, lighter(pal::steel, 0.1), pal::orange, 68, 71},
    {58, 12, 25, 14, 24, 1, 64, 13, hex(0x7d8a5a), pal::red, 96, 71},
    {60, 14, 27, 16, 27, 2, 70, 12, hex(0x7d8a5a), pal::red, 98, 71},
};

// The round base plate every ground tower stands on: an isometric slab with bolts.
void towerPlate(cairo_t* cr, double half, double h, Color c, int level) {
    groundShadow(cr, 4, 6, half * 1.05, half * 0.55, 0.3);
    isoBox(cr, 0, 0, half, h, c, 1.5);
    // hazard edge on the front corners
    for (int i = 0; i < level + 1; ++i) {
        // One mark more than the level, starting at 0.8 of the half width left of centre and a
        // quarter of it apart. With half 52 and level 1 the marks sit at x -41.6 and -28.6.
        double x = -half * 0.8 + i * half * 0.25;
        // The y term grows by 0.09 for each unit of x, so the row of marks slopes down to the
        // right along the slab's front instead of running level.
        ellipse(cr, x, -h * 0.4 + (x + half) * 0.5 * 0.18, 1.8, 1.4);
        fillOutline(cr, lighter(c, 0.5), 0);
    }
    // The diamond lies at -h because y grows downwards and the slab's top face is h above the
    // origin. It only leaves a path, which the stroke below turns into an inset line.
    isoDiamond(cr, 0, -h, half * 0.72);
    setColor(cr, alpha(pal::outline, 0.25));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Paints one turret from the plate up. set picks the row of kGuns, dir is the facing in steps of
// 30 degrees, and fire is the frame of the firing clip or -1 at rest. The order of head and
// barrels depends on the facing, so the barrels are lambdas that run either before or after the
// head.
void gunTurret(cairo_t* cr, int set, int dir, int fire) {
    const GunLook& g = kGuns[set];
    // The shift stays in force when the function returns. From here on (0, 0) is the centre of the
    // tower's foot and everything above the ground has negative y.
    cairo_translate(cr, g.ox, g.oy);
    // Both families count their levels from 0: set 2 is level 2 of the guns, set 4 is level 1 of
    // the cannons.
    int level = set < 3 ? set : set - 3;
    towerPlate(cr, g.baseHalf, g.baseH, darker(g.body, 0.35), level);
    if (set == 1 || set == 4) {  // corner posts with lamps
        for (int s = -1; s <= 1; s += 2) {
            isoBox(cr, s * g.baseHalf * 0.62, -g.baseH + 2, 6, 12, darker(g.body, 0.2), 1.2);
            // The post stands at -baseH + 2 and is 12 high, so its top is at -baseH - 10; the
            // lamp's centre sits 2 above that.
            ellipse(cr, s * g.baseHalf * 0.62, -g.baseH - 12, 2.5, 2.5);
            fillOutline(cr, g.accent, 1);
        }
    }
    if (set == 2) {  // ammunition boxes
        isoBox(cr, -g.baseHalf * 0.55, -g.baseH + 4, 9, 9, hex(0x6b7a45), 1.2);
        isoBox(cr, g.baseHalf * 0.55, -g.baseH + 4, 9, 9, hex(0x6b7a45), 1.2);
    }
    // The top of the pedestal, from which the head is placed. For set 0 it is -10 - 14 = -24, and
    // the head's centre lands at -24 - 17 * 0.35, about -30.
    double top = -g.baseH - g.pedH;
    isoCylinder(cr, 0, -g.baseH, g.pedR, g.pedH, darker(g.body, 0.1), 1.5);
    // accent band around the pedestal
    ellipse(cr, 0, top + g.pedH * 0.45, g.pedR, g.pedR * 0.5);
    setColor(cr, g.accent);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    double a = dir * M_PI / 6;
    // The aim as seen on screen: dir 0 points up and away from the viewer, dir 3 right, dir 6
    // towards the viewer. Halving y flattens the circle of facings to the ground plane, so a
    // barrel of 34 is drawn 34 long sideways but 17 long at dir 0.
    double vx = std::sin(a), vy = -std::cos(a) * 0.5;
    double px = std::cos(a), py = std::sin(a) * 0.5;
    // The sideways axis is flattened like the aim but then brought back to length 1. Barrels thus
    // keep the same spacing in each facing; without this they would close up to half of it at dir
    // 3.
    double pl = std::hypot(px, py);
    px /= pl;
    py /= pl;
    double hx = 0, hy = top - g.headR * 0.35;
    // The barrels jump back by 5 units on the first firing frame and return over the next two.
    // Rest (-1) and frames from 3 on give 0, so the clip ends in the resting pose.
    double recoil = fire == 0 ? 5 : fire == 1 ? 2.5 : fire == 2 ? 1 : 0;
    double len = g.barrelLen - recoil;
    // True for dirs 0, 1, 2, 10 and 11. The small margin matters at dirs 3 and 9, where vy should
    // be zero but rounding can leave a tiny value of either sign; both count as not away.
    bool away = vy < -0.05;

    auto drawBarrels = [&] {
        for (int b = 0; b < g.barrels; ++b) {
            // Centres the barrels on the head. Three barrels of width 6 get offsets -8, 0 and 8,
            // two of width 7 get -4.5 and 4.5, and a single one gets 0.
            double off = (b - (g.barrels - 1) / 2.0) * (g.barrelW + 2);
            double bx = hx + px * off, by = hy + py * off + 2;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + vx * len, by + vy * len);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            strokeOutlined(cr, g.barrelW, darker(g.body, 0.45), 1.6);
            // muzzle ring
            double mx = bx + vx * len, my = by + vy * len;
            // The last 5 units are drawn again with a thicker stroke, 2 wider on the machine guns
            // and 5 wider on the cannons, so the ring moves back with the recoil.
            cairo_move_to(cr, mx - vx * 5, my - vy * 5);
            cairo_line_to(cr, mx, my);
            strokeOutlined(cr, g.barrelW + (set >= 3 ? 5 : 2), darker(g.body, 0.2), 1.4);
            // light line along the top
            cairo_move_to(cr, bx - px * g.barrelW * 0.2, by - py * g.barrelW * 0.2 - 1);
            cairo_line_to(cr, bx + vx * (len - 6) - px * g.barrelW * 0.2, by + vy * (len - 6) - 1);
            setColor(cr, alpha(pal::white, 0.35));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    };
    auto drawFlash = [&] {
        // Flame appears on the first two firing frames only; at rest fire is -1 and leaves here
        // too.
        if (fire < 0 || fire > 1) return;
        for (int b = 0; b < g.barrels; ++b) {
            double off = (b - (g.barrels - 1) / 2.0) * (g.barrelW + 2);
            // Repeats the offset formula of drawBarrels and uses the shortened len, so each flash
            // sits 2 units beyond its own muzzle. A change to the spacing has to be made in both
            // places.
            double mx = hx + px * off + vx * (len + 2), my = hy + py * off + 2 + vy * (len + 2);
            // Doubling vy undoes the flattening, which makes the direction passed on a unit
            // vector.
            muzzleFlash(cr, mx, my, vx, vy * 2, set >= 3 ? 26 : 16, fire);
        }
    };
    // Barrels that point away go down first, so that the head covers their inner ends. The facings
    // towards the viewer draw them after the head instead.
    if (away) {
        drawBarrels();
        drawFlash();
    }
    // the head: a rounded armoured shell with the family colour band
    ellipse(cr, hx, hy, g.headR, g.headR * 0.78);
    fillRadial(cr, hx - g.headR * 0.35, hy - g.headR * 0.4, g.headR * 1.5, lighter(g.body, 0.35),
               darker(g.body, 0.25), 1.8);
    ellipse(cr, hx, hy + g.headR * 0.1, g.headR * 0.98, g.headR * 0.45);
    setColor(cr, alpha(g.accent, 0.9));
    cairo_set_line_width(cr, set >= 3 ? 3 : 2.2);
    cairo_stroke(cr);
    // armour plate facing the aim
    double fx = hx + vx * g.headR * 0.45, fy = hy + vy * g.headR * 0.45 - 2;
    ellipse(cr, fx, fy, g.headR * 0.55, g.headR * 0.32);
    fillOutline(cr, darker(g.body, 0.15), 1.2);
    // The small light sits on the side facing the aim, so it is left out when that side is turned
    // from the viewer.
    if (!away) {
        ellipse(cr, fx + vx * 3, fy + vy * 3, 2.6, 2.6);
        fillOutline(cr, set >= 3 ? pal::red : pal::flash, 0);
    }
    if (set == 2 || set == 4) {  // sensor mast
        // The mast stands to the side of the aim, 0.6 of the head's radius along the sideways
        // axis, and so swings round with the turret while staying clear of the line of fire.
        double mx = hx - px * g.headR * 0.6, my = hy - py * g.headR * 0.6;
        cairo_move_to(cr, mx, my - g.headR * 0.5);
        cairo_line_to(cr, mx, my - g.headR * 1.1);
        strokeOutlined(cr, 2, pal::steelDark, 1);
        ellipse(cr, mx, my - g.headR * 1.15, 2.5, 2.5);
        fillOutline(cr, g.accent, 1);
    }
    if (!away) {
        drawBarrels();
        drawFlash();
    }
    // Smoke follows the flame on frame 2. One trail of three puffs starts at the middle of the
    // muzzles whatever the number of barrels, each puff 4 units higher and 1 larger than the one
    // before.
    if (fire == 2) {
        double mx = hx + vx * (len + 4), my = hy + vy * (len + 4);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, mx + i * 3 - 3, my - i * 4, 4 + i, 4 + i);
            fillOutline(cr, alpha({0.8, 0.8, 0.8, 1}, 0.5), 0);
        }
    }
}

// The rocket tower in three layers drawn in order back, loaded rocket, front.
enum class Layer { Back, Front, Set };

// Paints an upright rocket whose fins reach beyond the nominal box: about 1.05 * w to each side
// and 2 percent below len. Callers that clip or place it tightly have to allow for that.
void rocketBody(cairo_t* cr, double x, double y, double len, double w, Color c) {
    // nose at (x, y), body downwards
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + w * 0.6, y + len * 0.15, x + w * 0.5, y + len * 0.3, x + w * 0.5, y + len * 0.35);
    cairo_line_to(cr, x + w * 0.5, y + len);
    cairo_line_to(cr, x - w * 0.5, y + len);
    cairo_line_to(cr, x - w * 0.5, y + len * 0.35);
    cairo_curve_to(cr, x - w * 0.5, y + len * 0.3, x - w * 0.6, y + len * 0.15, x, y);
    cairo_close_path(cr);
    // The gradient runs across the body, with its lightest stop at 35 percent, which makes the
    // flat outline look like a cylinder lit from the left.
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    Color l = lighter(c, 0.4), d = darker(c, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    // The path is kept because the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so dropping this
    // one here frees nothing that is still in use.
    cairo_pattern_destroy(p);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // red tip and fins
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + w * 0.45, y + len * 0.1, x + w * 0.45, y + len * 0.16, x + w * 0.45,
                   y + len * 0.18);
    cairo_line_to(cr, x - w * 0.45, y + len * 0.18);
    cairo_curve_to(cr, x - w * 0.45, y + len * 0.16, x - w * 0.45, y + len * 0.1, x, y);
    fillOutline(cr, pal::red, 1.2);
    for (int s = -1; s <= 1; s += 2) {
        polygon(cr, {{x + s * w * 0.5, y + len * 0.7},
                     {x + s * w * 1.05, y + len * 1.02},
                     {x + s * w * 0.5, y + len}});
        fillOutline(cr, pal::red, 1.2);
    }
}

// Paints one layer per call, so that a loaded rocket can be put between back and front. Sets 5 and
// 6 continue the numbering of the guns. count matters only to the Set layer, and firing only to
// the other two.
void rocketLauncher(cairo_t* cr, int set, Layer layer, int frame, bool firing, int count) {
    cairo_translate(cr, 68, 109);
    int level = set - 5;
    Color body = hex(0x6f7f8f), accent = pal::orange;
    double tilt = 0;
    double recoil = 0;
    // Frame 0 pushes the rails down by 4, frame 1 by 2, later frames not at all. Both visible rail
    // parts and the rocket read railTop, so they stay together.
    if (firing) recoil = frame < 2 ? 4 - frame * 2 : 0;
    // Each level lifts the rails by 8. At level 1 the top is at -86, and on the first firing frame
    // at -82, since positive y is down.
    double railTop = -78 - level * 8 + recoil;
    if (layer == Layer::Back) {
        towerPlate(cr, 54, 12, darker(body, 0.35), level + 1);
        isoBox(cr, 0, -12, 30, 14, darker(body, 0.15), 1.5);
        // rear rails
        for (int s = -1; s <= 1; s += 2) {
            double x = s * 16;
            cairo_move_to(cr, x, -24);
            cairo_line_to(cr, x + tilt, railTop);
            strokeOutlined(cr, 5, darker(body, 0.3), 1.5);
        }
        roundRect(cr, -20, railTop - 4, 40, 10, 3);
        fillOutline(cr, darker(body, 0.2), 1.5);
        // Exhaust spreads at the foot of the rails for four frames: the five puffs grow with p
        // while their opacity falls from 0.6 to 0.15.
        if (firing && frame < 4) {
            double p = frame / 4.0;
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, -14 + i * 7, -22 + p * 6, 8 + p * 8, 5 + p * 4);
                fillOutline(cr, alpha({0.85, 0.84, 0.8, 1}, 0.6 * (1 - p)), 0);
            }
        }
    } else if (layer == Layer::Set) {
        // the next rocket rises from the body into the rails
        double p = count > 1 ? double(frame) / (count - 1) : 1;
        // The rocket's nose climbs 40 units over the clip. At level 0 it goes from -30 to -70, and
        // a clip of a single frame shows it fully raised.
        double y = railTop + 8 + (1 - p) * 40;
        cairo_save(cr);
        // The clip ends at y = -22, so whatever part of the rocket is still lower stays hidden and
        // it seems to come out of the body. When fully raised at level 0 its tail is at -26, just
        // clear of that edge.
        cairo_rectangle(cr, -40, -140, 80, 118);
        cairo_clip(cr);
        rocketBody(cr, 0, y, 44 + level * 6, 12 + level * 2, pal::silver);
        cairo_restore(cr);
    } else {
        // front armour: side rails, hazard plate, a blinking lamp
        for (int s = -1; s <= 1; s += 2) {
            double x = s * 24;
            cairo_move_to(cr, x, -18);
            cairo_line_to(cr, x, railTop + 6);
            strokeOutlined(cr, 6, body, 1.5);
        }
        polygon(cr, {{-30, -34}, {30, -34}, {34, -16}, {0, -4}, {-34, -16}});
        fillVertical(cr, -34, -4, lighter(body, 0.2), darker(body, 0.2), 1.6);
        cairo_save(cr);
        polygon(cr, {{-30, -34}, {30, -34}, {32, -28}, {-32, -28}});
        cairo_clip(cr);
        // The slanted stripes are 4 wide at a pitch of 8 and run well past the plate on both
        // sides. The clip set above trims them to its upper strip.
        for (int i = -8; i < 8; ++i) {
            polygon(cr, {{i * 8.0, -36}, {i * 8.0 + 4, -36}, {i * 8.0 - 2, -26}, {i * 8.0 - 6, -26}});
            fillOutline(cr, accent, 0);
        }
        cairo_restore(cr);
        if (level == 1) {
            isoBox(cr, -36, -10, 8, 16, darker(body, 0.1), 1.2);
            isoBox(cr, 36, -10, 8, 16, darker(body, 0.1), 1.2);
        }
        // The lamp burns steadily while firing and otherwise shines on even frames only.
        bool lampOn = firing ? true : (frame % 2 == 0);
        ellipse(cr, 0, -20, 4, 3);
        fillOutline(cr, lampOn ? pal::red : darker(pal::red, 0.5), 1);
        if (lampOn) glow(cr, 0, -20, 9, alpha(pal::red, 0.5));
        if (firing && frame < 3) {
            // The launch flash shrinks from 26 to 20 to 14 over its three frames, while the blast
            // behind it advances from 0.2 to 0.6.
            glow(cr, 0, railTop - 10, 26 - frame * 6, alpha(pal::flash, 0.9));
            explosion(cr, 0, railTop - 8, 16, 0.2 + frame * 0.2, 77 + frame);
        }
    }
}

// Unlike the launcher this works in picture coordinates with no shift of the origin: the nose is
// fixed at (59.5, 66) and the higher level makes the rocket longer and wider downwards. h is the
// picture's height and limits the flame and smoke.
void rocketFlight(cairo_t* cr, int level, int frame, double h) {
    double x = 59.5, nose = 66, len = 50 + level * 8, w = 14 + level * 2;
    // The flame flickers between two lengths on even and odd frames: 24 and 32 at level 0, 30 and
    // 38 at level 1.
    double flame = 24 + (frame % 2) * 8 + level * 6;
    double tail = nose + len;
    glow(cr, x, tail + flame * 0.4, flame * 0.8, alpha(pal::fire, 0.6));
    // The tip of the outer flame is held 2 units above the picture's bottom edge, so a long flame
    // ends in a point instead of being cut off.
    polygon(cr, {{x - w * 0.4, tail}, {x, std::min(h - 2, tail + flame)}, {x + w * 0.4, tail}});
    fillOutline(cr, pal::fire, 0);
    polygon(cr, {{x - w * 0.22, tail}, {x, tail + flame * 0.6}, {x + w * 0.22, tail}});
    fillOutline(cr, pal::flash, 0);
    for (int i = 0; i < 4; ++i) {
        double y = tail + flame + i * 10;
        // Puffs go downwards in steps of 10, so once one would cross the bottom edge the later
        // ones would too. At level 0 on an even frame the first is at y 140 and needs a height of
        // at least 146.
        if (y + 6 > h) break;
        ellipse(cr, x + ((frame + i) % 2 ? 3 : -3), y, 5 + i * 1.5, 4 + i);
        fillOutline(cr, alpha({0.85, 0.85, 0.85, 1}, 0.5 - i * 0.1), 0);
    }
    rocketBody(cr, x, nose, len, w, pal::silver);
}

// Magic towers: pedestal, floating crystal, flash, orbiting small crystals.
Color magicColor(int k) {
    // The index runs through three families: 0 to 2 violet, 3 and 4 magenta, 5 and up teal.
    // magicBase cuts its levels at the same borders, so the two have to change together.
    if (k >= 5) return pal::teal;
    if (k >= 3) return pal::magenta;
    return pal::violet;
}

// Paints the pedestal without the crystal, which is a picture of its own. (ox, oy) is the tower's
// origin within the picture, and the origin stays shifted there afterwards.
void magicBase(cairo_t* cr, int k, int frame, int count, double w, double h, double ox, double oy) {
    (void)h;
    cairo_translate(cr, ox, oy);
    Color c = magicColor(k);
    int level = k < 3 ? k : k < 5 ? k - 3 : k - 5;
    double half = w / 2 - 4;
    // The pedestal grows by 3 per level but may not outgrow the room above the origin. With oy 17,
    // index 0 gets its full 12; with oy 12, index 1 wants 15 and is held to 8. The portrait passes
    // oy 112, where the limit has no effect.
    double lift = std::min(oy - 4, 12.0 + level * 3);
    groundShadow(cr, 3, 18, half, half * 0.5, 0.3);
    // stepped stone pedestal on the footprint
    isoBox(cr, 0, 16, half, 8, hex(0x4a4e63), 1.5);
    isoBox(cr, 0, 8, half * 0.72, lift - 4, hex(0x5b5f78), 1.5);
    // Runs through one full sine wave over the clip between 0 and 1, so the last frame leads back
    // into the first. The lower limit on count avoids a division by zero.
    double pulse = 0.5 + 0.5 * std::sin(double(frame) / std::max(1, count) * 2 * M_PI);
    // glowing runes on the front faces
    for (int s = -1; s <= 1; s += 2) {
        double rx = s * half * 0.36, ry = 8 - (lift - 4) * 0.5 + half * 0.72 * 0.18;
        ellipse(cr, rx, ry, 4, 3);
        fillOutline(cr, alpha(lighter(c, 0.4), 0.5 + 0.5 * pulse), 0);
        glow(cr, rx, ry, 8 + 4 * pulse, alpha(c, 0.6 * pulse));
    }
    isoDiamond(cr, 0, 8 - (lift - 4), half * 0.5);
    fillOutline(cr, alpha(c, 0.35 + 0.4 * pulse), 1.2, darker(c, 0.4));
    if (level >= 1) {
        // Posts for the higher levels. At level 1 they are 16 high, which puts their tops at y -2,
        // and the lamps hover 2 above at -4.
        for (int s = -1; s <= 1; s += 2) {
            isoBox(cr, s * half * 0.8, 14, 5, 12 + level * 4, hex(0x5b5f78), 1.2);
            ellipse(cr, s * half * 0.8, 14 - 14 - level * 4, 3, 3);
            fillOutline(cr, lighter(c, 0.3), 1);
        }
    }
}

void magicBig(cairo_t* cr, int k, int frame, int count, double w, double h) {
    Color c = magicColor(k);
    double t = double(frame) / std::max(1, count);
    // Whole sine waves per clip, one for the bobbing and two for the glow, keep the loop free of a
    // jump.
    double bob = std::sin(t * 2 * M_PI) * 3;
    double cx = w / 2, cy = h / 2 + bob;
    glow(cr, cx, cy, std::min(w, h) * 0.5, alpha(c, 0.45 + 0.15 * std::sin(t * 4 * M_PI)));
    double cw = w * 0.5, ch = h * 0.8;
    // The side shards come before the main crystal painted below, which therefore overlaps their
    // inner edges.
    if (k == 3 || k == 4) {  // a cluster of three shards
        crystal(cr, cx - cw * 0.45, cy + ch * 0.1, cw * 0.5, ch * 0.6, darker(c, 0.1));
        crystal(cr, cx + cw * 0.45, cy + ch * 0.1, cw * 0.5, ch * 0.6, darker(c, 0.1));
    }
    if (k >= 5) {  // a ring of force around the crystal
        ellipse(cr, cx, cy + ch * 0.1, cw * 0.9, cw * 0.25);
        setColor(cr, alpha(lighter(c, 0.4), 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    crystal(cr, cx, cy, cw, ch, c);
    sparkles(cr, cx, cy, std::min(w, h) * 0.45, t, 5, c, 90 + uint64_t(k));
}

// Moves a small crystal once round a flattened ellipse per clip. which selects the orbit and
// colour and indexes tables of three, so it must be 0, 1 or 2.
void magicSmall(cairo_t* cr, int which, int frame, int count, double w, double h, double ox, double oy) {
    // behind the big crystal around the frames the tower puts it behind
    const double centre[3] = {12.5, 11.5, 3.5};
    // The angle is zero at the centre frame, where the crystal is at the far, upper point of its
    // orbit. For which 0 that falls between frames 12 and 13; half a clip later it is at the near,
    // lower point.
    double ang = (frame - centre[which]) / count * 2 * M_PI;
    const double orbitY[3] = {-12, -14, -20};
    double rx = 29, ry = 10;
    double x = ox + rx * std::sin(ang), y = oy + orbitY[which] - ry * std::cos(ang);
    (void)w;
    (void)h;
    // 0.8 at the far point and 1 at the near one, which gives depth to the flat ellipse.
    double s = 0.8 + 0.2 * (1 - std::cos(ang)) / 2;  // nearer is larger
    Color c = which == 0 ? pal::violet : which == 1 ? hex(0x5fa8ff) : pal::magenta;
    glow(cr, x, y, 9 * s, alpha(c, 0.5));
    crystal(cr, x, y, 9 * s, 15 * s, c);
}

void magicFlash(cairo_t* cr, int k, int frame, double w, double h) {
    Color c = magicColor(k);
    double cx = w / 2, cy = h / 2;
    // Half the smaller side on frame 0, then a tenth less per frame. It reaches zero at frame 5,
    // so there is something to see on frames 0 to 4.
    double r = std::min(w, h) * (0.5 - frame * 0.1);
    glow(cr, cx, cy, r, alpha(lighter(c, 0.3), 0.9));
    star(cr, cx, cy, r * 0.8, r * 0.2, 8, frame * 0.3);
    fillOutline(cr, alpha(lighter(c, 0.6), 0.85), 0);
}

void magicShot(cairo_t* cr, int k, int frame, int count, double w, double h) {
    Color c = magicColor(k);
    double cx = w / 2, cy = h / 2;
    double t = double(frame) / count;
    glow(cr, cx, cy, w * 0.48, alpha(c, 0.8));
    ellipse(cr, cx, cy, w * 0.2, w * 0.2);
    fillRadial(cr, cx - 2, cy - 2, w * 0.22, pal::white, lighter(c, 0.2), 1.4);
    for (int i = 0; i < 3; ++i) {
        // Three sparks a third of a turn apart circle once per clip. They use w across and h down,
        // so the orbit follows the picture's proportions.
        double a = t * 2 * M_PI + i * 2 * M_PI / 3;
        ellipse(cr, cx + std::cos(a) * w * 0.3, cy + std::sin(a) * h * 0.3, 2.5, 2.5);
        fillOutline(cr, lighter(c, 0.6), 0);
    }
}

void burst(cairo_t* cr, Color c, double p, double w, double h, uint64_t seed) {
    double cx = w / 2, cy = h / 2;
    double r = std::min(w, h) * (0.15 + 0.35 * p);
    double fade = 1 - p;
    glow(cr, cx, cy, r * 1.3, alpha(c, 0.8 * fade));
    ellipse(cr, cx, cy, r, r * 0.8);
    setColor(cr, alpha(lighter(c, 0.5), fade));
    cairo_set_line_width(cr, 3 * fade + 1);
    cairo_stroke(cr);
    sparkles(cr, cx, cy, r * 1.1, p, 8, c, seed);
}

// The freeze tower: a frosted dome whose shutter petals open onto an ice core.
void freezeDome(cairo_t* cr, int level, double open, int frame) {
    // open runs from 0 (shut) to 1 (wide open), and everything below depends on it without any
    // memory of earlier frames. The origin stays shifted.
    cairo_translate(cr, 55, 64);
    Color metal = hex(0x8fa9c0);
    towerPlate(cr, 46 + level * 2, 10, darker(metal, 0.45), level);
    double r = 26 + level * 3;
    double cy = -22 - level * 3;
    isoCylinder(cr, 0, -10, r * 0.8, 8, darker(metal, 0.2), 1.5);
    // ice core, seen when the shutter opens
    glow(cr, 0, cy, r * (0.6 + 0.6 * open), alpha(pal::cyan, 0.3 + 0.6 * open));
    crystal(cr, 0, cy - 2, r * 0.7, r * 1.2, pal::ice);
    // petals
    int petals = 6;
    for (int i = 0; i < petals; ++i) {
        // The half step puts the petals at 30, 90, 150 degrees and so on. None has sy equal to
        // zero, so each belongs clearly to the back or the front pass.
        double a = (i + 0.5) * 2 * M_PI / petals;
        double spread = open * 0.9;
        double sx = std::cos(a), sy = std::sin(a) * 0.5;
        double baseX = sx * r * 0.85, baseY = cy + 10 + sy * r * 0.85;
        // Shut, the tips gather near the middle at 0.75 * r above cy. Fully open, they swing out
        // to 0.96 of r sideways and drop to about 0.21 * r above cy.
        double tipX = sx * r * (0.15 + spread * 0.9),
               tipY = cy - r * (0.75 - spread * 0.6) + sy * r * spread * 0.5;
        if (sy < 0) {  // back petals first
            polygon(cr, {{baseX - sy * 10, baseY}, {tipX, tipY}, {baseX + sy * 10, baseY + 4}});
            fillOutline(cr, darker(metal, 0.15), 1.4);
        }
    }
    for (int i = 0; i < petals; ++i) {
        double a = (i + 0.5) * 2 * M_PI / petals;
        double spread = open * 0.9;
        double sx = std::cos(a), sy = std::sin(a) * 0.5;
        // The second pass takes the three front petals, so they cover the back ones where the two
        // overlap.
        if (sy < 0) continue;
        double baseX = sx * r * 0.9, baseY = cy + 10 + sy * r * 0.9;
        double tipX = sx * r * (0.15 + spread * 0.9),
               tipY = cy - r * (0.75 - spread * 0.6) + sy * r * spread * 0.5;
        // A petal facing the viewer squarely has |sy| = 0.5 and a half width of 12 at its base;
        // one seen at a slant has 0.25 and gets 9.
        cairo_move_to(cr, baseX - 12 * std::fabs(sy) - 6, baseY);
        cairo_curve_to(cr, baseX - 8, (baseY + tipY) / 2, tipX - 4, tipY + 6, tipX, tipY);
        cairo_curve_to(cr, tipX + 4, tipY + 6, baseX + 8, (baseY + tipY) / 2, baseX + 12 * std::fabs(sy) + 6,
                       baseY);
        cairo_close_path(cr);
        fillVertical(cr, tipY, baseY, lighter(metal, 0.35), darker(metal, 0.1), 1.5);
    }
    if (open < 0.35) {  // the petals meet in a smooth frosted cap
        // The cap fades instead of vanishing: fully opaque at open 0, 0.8 at 0.07, gone at 0.35.
        // Outline width and rib opacity follow the same factor.
        double k = 1 - open / 0.35;
        cairo_new_sub_path(cr);
        // With y pointing down, the arc from M_PI to 2 * M_PI is the upper half of the circle, so
        // closing it gives a dome with a flat base.
        cairo_arc(cr, 0, cy + 10, r * 0.92, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillRadial(cr, -r * 0.3, cy - r * 0.3, r * 1.6, alpha(lighter(metal, 0.45), k),
                   alpha(darker(metal, 0.1), k), 1.6 * k, alpha(pal::outline, k));
        for (int i = 1; i < 6; ++i) {
            double a = M_PI + i * M_PI / 6;
            cairo_move_to(cr, std::cos(a) * r * 0.92, cy + 10 + std::sin(a) * r * 0.92);
            cairo_line_to(cr, 0, cy + 10 - r * 0.1);
        }
        // All the ribs are one path with a single stroke, so the translucent lines do not grow
        // darker where they meet at the base.
        setColor(cr, alpha(darker(metal, 0.35), 0.8 * k));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        ellipse(cr, 0, cy + 10 - r * 0.92, 4, 3);
        fillOutline(cr, alpha(pal::cyan, k), 1);
    }
    // frost lights on the plate
    for (int i = 0; i <= level; ++i) {
        double x = -20 + i * 20;
        // Each light is on for two frames and off for two, one frame ahead of its left neighbour,
        // which makes the light wander along the row.
        bool on = (frame + i) % 4 < 2;
        ellipse(cr, x, -4 + std::fabs(x) * 0.2, 3, 2);
        fillOutline(cr, on ? pal::cyan : darker(pal::cyan, 0.5), 0.8);
    }
}

// Paints the hovering drone round (cx, cy) without moving the origin, which lets dronePad place it
// above its own shifted origin and drawTowers place it in a picture of its own.
void droneBody(cairo_t* cr, double cx, double cy, int set, int frame) {
    Color c = set < 3 ? pal::steel : set < 5 ? hex(0x7d8a5a) : pal::violet;
    double s = 1 + (set % 3 == 0 ? 0 : set % 3 == 1 ? 0.12 : 0.22);
    groundShadow(cr, cx, cy + 30, 18 * s, 6 * s, 0.2);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            double ax = cx + sx * 17 * s, ay = cy + sy * 7 * s - 4;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ax, ay);
            strokeOutlined(cr, 2.5, darker(c, 0.3), 1);
            // The rotor's width follows the cosine of this angle, like a blade turning edge-on.
            // Opposite corners get different phases, and the constant 3 in the width keeps a disc
            // from shrinking to a line.
            double spin = frame * 0.9 + sx + sy;
            ellipse(cr, ax, ay - 3, 10 * s * std::fabs(std::cos(spin)) + 3, 3 * s);
            fillOutline(cr, alpha(pal::white, 0.45), 0.8, alpha(pal::outline, 0.6));
        }
    // The hull comes after the arms and hides the point where they meet.
    ellipse(cr, cx, cy, 10 * s, 7 * s);
    fillRadial(cr, cx - 3, cy - 3, 12 * s, lighter(c, 0.4), darker(c, 0.2), 1.5);
    ellipse(cr, cx, cy + 3, 3, 2.5);
    fillOutline(cr, pal::red, 0.8);
}

void dronePad(cairo_t* cr, int set) {
    cairo_translate(cr, 70, 94);
    // Three families of sets, split at 3 and 5 as in the magic towers.
    int level = set < 3 ? set : set < 5 ? set - 3 : set - 5;
    towerPlate(cr, 54, 12, hex(0x4d5866), level);
    isoBox(cr, 0, -12, 36, 10 + level * 6, hex(0x667384), 1.5);
    // Plate 12 and block 10 + 6 * level add up to this height, so the landing marks lie exactly on
    // the block's top. The drone at the end is placed 18 above it.
    isoDiamond(cr, 0, -22 - level * 6, 24);
    fillOutline(cr, hex(0x3a4250), 1.2);
    // landing mark
    isoDiamond(cr, 0, -22 - level * 6, 12);
    setColor(cr, pal::flash);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    droneBody(cr, 0, -40 - level * 6, set, 0);
}

void mobFactory(cairo_t* cr, int frame, int count) {
    cairo_translate(cr, 54, 70);
    groundShadow(cr, 4, 10, 48, 22, 0.3);
    isoBox(cr, 0, 14, 44, 34, hex(0x6b5a4f), 1.6);
    isoBox(cr, -14, -20, 12, 26, hex(0x5a4c43), 1.4);  // chimney
    // glowing door
    double t = double(frame) / count;
    polygon(cr, {{-30, 2}, {-12, 11}, {-12, -12}, {-30, -21}});
    fillOutline(cr, mix(hex(0x301010), pal::red, 0.5 + 0.5 * std::sin(t * 2 * M_PI)), 1.4);
    for (int i = 0; i < 3; ++i) {
        // The three puffs are a third of a cycle apart and wrap round. A puff that has faded to
        // nothing starts again at the chimney, so smoke is continuous and the clip loops.
        double p = std::fmod(t + i / 3.0, 1.0);
        ellipse(cr, -14 + p * 6, -50 - p * 18, 5 + p * 6, 4 + p * 5);
        fillOutline(cr, alpha({0.5, 0.48, 0.46, 1}, 0.8 * (1 - p)), 0);
    }
    // cog sign
    symbolGear(cr, 20, -8, 18, pal::orange);
}

// Puts a symbol on a round badge. A kind other than damage, rate or range gets the chevrons.
void auraIcon(cairo_t* cr, const std::string& kind, double w, double h) {
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    ellipse(cr, cx, cy, s * 0.46, s * 0.46);
    fillOutline(cr, pal::navy, 1.2, pal::cream);
    if (kind == "damage")
        symbolSword(cr, cx, cy, s * 0.8, pal::red);
    else if (kind == "rate")
        symbolBolt(cr, cx, cy, s * 0.8, pal::gold);
    else if (kind == "range")
        symbolTarget(cr, cx, cy, s * 0.7, pal::cyan);
    else
        symbolChevrons(cr, cx, cy, s * 0.6, pal::green);
}

}  // namespace

// Lays the tower out on a fixed sheet of 150 by 160 units and scales that into w by h. level
// counts from 0 within the kind: up to 2 for gun, magic and freeze, up to 1 for cannon, because it
// indexes kGuns or shapes the painter. An unknown kind paints nothing. The caller's transform is
// restored on return.
void drawTowerPortrait(cairo_t* cr, const std::string& kind, int level, double w, double h) {
    // the tower as it stands, scaled into a portrait frame
    cairo_save(cr);
    double sw = 150, sh = 160;
    // The width counts as 120 instead of 150, so the sheet's side margins may run over the frame
    // while its height always fits. For 84 by 88 the scale is the smaller of 0.7 and 0.55.
    double s = std::min(w / (sw * 0.8), h / sh);
    cairo_translate(cr, (w - sw * s) / 2, (h - sh * s) / 2 + h * 0.06);
    cairo_scale(cr, s, s);
    if (kind == "gun") {
        // Cancels the origin gunTurret is about to apply, so guns of different picture sizes all
        // stand at (75, 100) on the sheet.
        cairo_translate(cr, 75 - kGuns[level].ox, 100 - kGuns[level].oy);
        gunTurret(cr, level, 5, -1);
    } else if (kind == "cannon") {
        cairo_translate(cr, 75 - kGuns[3 + level].ox, 100 - kGuns[3 + level].oy);
        gunTurret(cr, 3 + level, 4, -1);
    } else if (kind == "rocket") {
        cairo_translate(cr, 7, -10);
        // Back, rocket, front is the order of overlap. Frame 5 of 6 gives a fully raised rocket
        // and, being odd, a dark lamp.
        for (Layer l : {Layer::Back, Layer::Set, Layer::Front}) {
            // rocketLauncher leaves the origin moved, so without this pair each layer would land
            // another (68, 109) further away.
            cairo_save(cr);
            rocketLauncher(cr, 5 + level, l, 5, false, 6);
            cairo_restore(cr);
        }
    } else if (kind == "magic" || kind == "magic2" || kind == "magic3") {
        int k = kind == "magic" ? level : kind == "magic2" ? 3 + level : 5 + level;
        cairo_save(cr);
        magicBase(cr, k, 0, 8, 106, 50, 75, 112);
        cairo_restore(cr);
        // Several towers share a crystal: indices 1 and 2 use that of 0, and 6 uses that of 5,
        // while the base keeps its own index k.
        int bk = k == 1 || k == 2 ? 0 : k == 6 ? 5 : k;
        double bw = bk == 0 ? 64 : bk == 3 ? 108 : bk == 4 ? 116 : 104;
        double bh = bk == 0 ? 64 : bk >= 5 ? 56 : 84;
        // the crystal hovers just over its base, close enough to read as one tower
        cairo_translate(cr, 75 - bw / 2, 112 - 24 - bh);
        magicBig(cr, bk, 0, 12, bw, bh);
    } else if (kind == "freeze") {
        cairo_translate(cr, 20, 40);
        // At 0.6 the dome is past the point where the cap has faded out, so the ice core shows
        // between the petals.
        freezeDome(cr, level, 0.6, 0);
    } else if (kind == "drone") {
        cairo_translate(cr, 5, 10);
        dronePad(cr, level);
    }
    cairo_restore(cr);
}

// Paints the picture named by the frame and returns true, or returns false and leaves the context
// alone when the name belongs to no branch. Numbers in the name select set, level or facing.
bool drawTowers(cairo_t* cr, const Frame& f) {
    const std::string& n = f.pic.name;
    if (startsWith(n, "gun/idle") || startsWith(n, "gun/fire")) {
        bool fire = startsWith(n, "gun/fire");
        int set = numberAfter(n, fire ? "gun/fire" : "gun/idle");
        // Sets from 5 up share the gun prefixes but are rocket launchers, so they must be taken
        // out before the name is read for a facing.
        if (set >= 5) {
            Layer layer = n.find("/back/") != std::string::npos ? Layer::Back : Layer::Front;
            rocketLauncher(cr, set, layer, f.index, fire, f.count);
            return true;
        }
        // The search starts at 4 to skip the slash after "gun". In "gun/idle2/7" it finds the one
        // after the 2, the prefix becomes "gun/idle2/" and the facing is 7.
        int dir = numberAfter(n, n.substr(0, n.find('/', 4) + 1));
        // Keeps set inside the five rows of kGuns and dir inside the twelve facings.
        if (set < 0 || set > 4 || dir < 0 || dir > 11) return false;
        gunTurret(cr, set, dir, fire ? f.index : -1);
        return true;
    }
    if (startsWith(n, "gun/rocket")) {
        int set = numberAfter(n, "gun/rocket");
        if (endsWith(n, "/set/"))
            rocketLauncher(cr, set, Layer::Set, f.index, false, f.count);
        else
            rocketFlight(cr, set - 5, f.index, f.h);
        return true;
    }
    if (n == "gun/exp3") {
        explosion(cr, f.w / 2, f.h / 2, std::min(f.w, f.h) * 0.45, f.progress(), 4040);
        return true;
    }
    if (n == "gun/exp/") {
        double p = f.progress();
        glow(cr, f.w / 2, f.h / 2, f.w * (0.2 + 0.3 * (1 - p)), alpha(pal::flash, 1 - p * 0.8));
        star(cr, f.w / 2, f.h / 2, f.w * 0.4 * (1 - p * 0.5), f.w * 0.1, 6, p);
        fillOutline(cr, alpha(pal::fire, 1 - p), 0);
        sparkles(cr, f.w / 2, f.h / 2, f.w * 0.45, p, 5, pal::fire, 909);
        return true;
    }
    if (startsWith(n, "magic/base")) {
        int k = numberAfter(n, "magic/base");
        // The tower's origin in each base picture, indexed by k, which therefore has to be 0 to 6.
        // The y value also limits how tall magicBase may build the pedestal.
        const double ox[7] = {53, 54, 53, 50, 51, 55, 49}, oy[7] = {17, 12, 9, 8, 17, 12, 9};
        magicBase(cr, k, f.index, f.count, f.w, f.h, ox[k], oy[k]);
        return true;
    }
    if (startsWith(n, "magic/big")) {
        magicBig(cr, numberAfter(n, "magic/big"), f.index, f.count, f.w, f.h);
        return true;
    }
    if (startsWith(n, "magic/small")) {
        int which = numberAfter(n, "magic/small");
        const double ox[3] = {35, 34, 33}, oy[3] = {34, 32, 43};
        magicSmall(cr, which, f.index, f.count, f.w, f.h, ox[which], oy[which]);
        return true;
    }
    if (startsWith(n, "magic/fire")) {
        magicFlash(cr, numberAfter(n, "magic/fire"), f.index, f.w, f.h);
        return true;
    }
    if (startsWith(n, "magic/shot")) {
        magicShot(cr, numberAfter(n, "magic/shot"), f.index, f.count, f.w, f.h);
        return true;
    }
    if (startsWith(n, "magic/exp")) {
        burst(cr, magicColor(numberAfter(n, "magic/exp")), f.progress(), f.w, f.h, 700);
        return true;
    }
    if (startsWith(n, "aura/")) {
        auraIcon(cr, n.substr(5), f.w, f.h);
        return true;
    }
    if (startsWith(n, "freeze/")) {
        if (n == "freeze/shot") {
            // a solid ball of ice in a dark outline, so that it shows on snow and sand alike
            glow(cr, f.w / 2, f.h / 2, f.w * 0.48, alpha(pal::cyan, 0.8));
            ellipse(cr, f.w / 2, f.h / 2, f.w * 0.2, f.w * 0.2);
            fillRadial(cr, f.w / 2 - 2, f.h / 2 - 2, f.w * 0.22, pal::white, pal::cyan, 1.4);
            cairo_save(cr);
            cairo_translate(cr, f.w / 2, f.h / 2);
            // A sixth of a turn as t goes from 0 to 1: a shape that repeats every 60 degrees ends
            // where it began. The origin was moved to the centre first, because cairo rotates
            // about the origin.
            cairo_rotate(cr, f.t() * M_PI / 3);
            symbolSnow(cr, 0, 0, f.w * 0.62, pal::ice);
            cairo_restore(cr);
            return true;
        }
        if (n == "freeze/exp") {
            double p = f.progress();
            ring(cr, f.w / 2, f.h / 2, f.w * (0.15 + 0.33 * p), 4 * (1 - p) + 1, alpha(pal::ice, 1 - p));
            sparkles(cr, f.w / 2, f.h / 2, f.w * 0.4, p, 8, pal::cyan, 2020);
            for (int i = 0; i < 5; ++i) {
                double a = i * 2 * M_PI / 5 + 0.3;
                // Five splinters, 72 degrees apart, fly from the centre out to a quarter of the
                // picture's size and fade with the ring.
                crystal(cr, f.w / 2 + std::cos(a) * f.w * 0.25 * p, f.h / 2 + std::sin(a) * f.h * 0.25 * p, 6,
                        12, alpha(pal::ice, 1 - p));
            }
            return true;
        }
        // Takes the letters between "freeze/" and the first digit: "freeze/opening2" gives
        // "opening", and the next line reads level 2. The shot and exp pictures have no such form
        // and are dealt with above.
        std::string state = n.substr(7, n.find_first_of("0123456789") - 7);
        int level = numberAfter(n, "freeze/" + state);
        // The two resting states hold the shutter still. Opening follows the clip's progress, and
        // any other state plays it backwards from open to shut.
        double open = state == "open"      ? 1
                      : state == "close"   ? 0
                      : state == "opening" ? f.progress()
                                           : 1 - f.progress();
        freezeDome(cr, level, open, f.index);
        return true;
    }
    if (startsWith(n, "drone/close")) {
        dronePad(cr, numberAfter(n, "drone/close"));
        return true;
    }
    if (startsWith(n, "drone/bot")) {
        droneBody(cr, 129, 161, numberAfter(n, "drone/bot"), f.index);
        return true;
    }
    if (n == "mobFactory/") {
        mobFactory(cr, f.index, f.count);
        return true;
    }
    return false;
}

}  // namespace artgen
