// The interface pictures: button skins with pressed ("On") and disabled ("BW") variants,
// icons, stretchable frames and windows, currency, stars, level flags, tutorial pieces,
// and the achievement banner.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Draw.h"
#include "Names.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Paints interface pictures by name and derives their pressed, selected and disabled forms. drawUi
// splits a trailing On, BW or Bw from the name, lets drawBase paint the plain picture, then alters
// the finished pixels on the frame's surface; disabled caption skins skip that last pass and are
// painted in greys directly. drawBase tests names from the specific to the general, so the order
// of its branches matters. Constant tables decide which names are caption plates, round buttons or
// tower tiles. Tower tiles borrow their contents from the tower portraits and the battle pictures.
const Color kGold = hex(0xe8b34a);
const Color kPanel = hex(0x0b0f17);  // dark enough that grey (0x818181) text reads on it at 4.5:1
const Color kPanelLight = hex(0x3a4d72);

// A raised plate: a darker lip below the face gives it depth.
void raised(cairo_t* cr, double x, double y, double w, double h, double r, Color c, double depth = 4) {
    // Lip and face are both h - depth high, the lip shifted down by depth. Together they fill
    // exactly h, and the lowest depth units of the lip stay visible under the face.
    roundRect(cr, x, y + depth, w, h - depth, r);
    fillOutline(cr, darker(c, 0.45), 2);
    roundRect(cr, x, y, w, h - depth, r);
    fillVertical(cr, y, y + h - depth, lighter(c, 0.25), darker(c, 0.1), 2);
    // the gloss stays in the top quarter, clear of the caption in the middle
    roundRect(cr, x + 4, y + 3, w - 8, (h - depth) * 0.24, r * 0.7);
    fillOutline(cr, alpha(pal::white, 0.22), 0);
}

// The round counterpart of raised. Both ellipses are flattened by half the depth and shifted by it
// in opposite directions, so the button stays within r of its centre.
void roundRaised(cairo_t* cr, double cx, double cy, double r, Color c, double depth = 4) {
    ellipse(cr, cx, cy + depth / 2, r, r - depth / 2);
    fillOutline(cr, darker(c, 0.45), 2);
    // The face's centre is depth / 2 above cy, 2 units with the default. drawBase lifts its
    // symbols by the same 2 to centre them on the face.
    ellipse(cr, cx, cy - depth / 2, r - 1, r - depth / 2 - 1);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.5, r * 1.6, lighter(c, 0.35), darker(c, 0.1), 2);
    ellipse(cr, cx, cy - r * 0.45, r * 0.6, r * 0.28);
    fillOutline(cr, alpha(pal::white, 0.25), 0);
}

// Skins that carry a coloured caption: a dark face the caption reads on, framed by a rim in
// the button's colour with a soft glow of it along the inside and a lip of it below.
// Disabled skins carry a black caption, so their face is a light grey instead.
struct CaptionLook {
    // accent colours the rim, lip and glow; the other two are the ends of the face's vertical
    // gradient, on which the caption has to be legible.
    Color accent, faceTop, faceBottom;
};

// Stands in for captionLook when a skin is disabled. drawUi passes it with the skin's own radius
// and depth, so only the colours change.
const CaptionLook kGreyCaption = {hex(0x70757e), hex(0xa3a8b0), hex(0x81868e)};

CaptionLook captionLook(Color accent) {
    // a face dark enough that every caption colour reads on it at 4.5:1, the red included
    return {accent, hex(0x161d33), hex(0x0b101d)};
}

// Paints a caption skin from the outside in: lip, rim, face, inner glow, sheen and edge light. All
// colours come from look, so the live and the disabled form share this one shape. Each clip or
// fill rule is wrapped in save and restore and does not reach the caller.
void captionPlate(cairo_t* cr, double x, double y, double w, double h, double r, const CaptionLook& look,
                  double depth) {
    const Color a = look.accent;
    const double bodyH = h - depth;
    roundRect(cr, x, y + depth, w, bodyH, r);
    fillOutline(cr, darker(a, 0.55), 2);
    roundRect(cr, x, y, w, bodyH, r);
    fillVertical(cr, y, y + bodyH, lighter(a, 0.25), darker(a, 0.2), 2);
    const double t = 4;
    // The face is inset by 4 on each side and its radius shrinks by the same amount, which keeps
    // the rim equally wide round the corners. The lower limit of 2 matters for skins with small
    // radii.
    const double fx = x + t, fy = y + t, fw = w - 2 * t, fh = bodyH - 2 * t, fr = std::max(2.0, r - t);
    roundRect(cr, fx, fy, fw, fh, fr);
    fillVertical(cr, fy, fy + fh, look.faceTop, look.faceBottom, 1, darker(a, 0.6));
    cairo_save(cr);
    roundRect(cr, fx, fy, fw, fh, fr);
    cairo_clip(cr);
    // the glow of the rim on the inside of the face, strongest at the bottom edge
    for (int i = 3; i >= 1; --i) {
        // Three strokes 9, 6 and 3 wide lie on the same edge, and the clip removes their outer
        // halves. Inside they reach 4.5, 3 and 1.5 deep, so the tints add up towards the rim and
        // fade inwards.
        roundRect(cr, fx, fy, fw, fh, fr);
        setColor(cr, alpha(a, 0.1));
        cairo_set_line_width(cr, 3.0 * i);
        cairo_stroke(cr);
    }
    // A strip 4 high adds more of the accent at the bottom, from nothing to 0.35, as if the lip
    // lit the face from below.
    cairo_rectangle(cr, fx, fy + fh - 4, fw, 4);
    fillVertical(cr, fy + fh - 4, fy + fh, alpha(a, 0), alpha(a, 0.35), 0);
    // a faint sheen over the upper part
    roundRect(cr, fx + 3, fy + 1.5, fw - 6, fh * 0.34, std::max(1.0, fr - 2));
    fillVertical(cr, fy + 1.5, fy + 1.5 + fh * 0.34, alpha(pal::white, 0.12), alpha(pal::white, 0.02), 0);
    cairo_restore(cr);
    // a thin bright line on the rim's upper edge catches the light
    cairo_save(cr);
    roundRect(cr, x + 1.5, y + 1.5, w - 3, bodyH - 3, std::max(1.0, r - 1.5));
    roundRect(cr, x + 1.5, y + 3, w - 3, bodyH - 3, std::max(1.0, r - 1.5));
    // Even-odd filling drops the area the two shifted rectangles share. What remains are slivers
    // 1.5 high at the top and the bottom, which follow the rounded corners. The restore brings
    // back the normal fill rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, alpha(lighter(a, 0.6), 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The skins with captions: rim colour, corner radius and lip depth. The pressed and disabled
// forms of the button skins derive from these; the language button's selected form is its own.
struct CaptionSkin {
    Color accent;
    double radius, depth;
};

// The table is built on the first call and shared afterwards. drawBase looks up plain names in it,
// and drawUi uses it both to keep listed names whole and to find the skin of a disabled one.
const std::map<std::string, CaptionSkin>& captionSkins() {
    static const std::map<std::string, CaptionSkin> skins = {
        {"buttonGreen", {hex(0x4cc256), 14, 6}}, {"buttonOrange", {hex(0xe9a22c), 14, 6}},
        {"buttonRed", {hex(0xe2493f), 14, 6}},   {"buy", {hex(0x4cc256), 12, 5}},
        {"undo", {hex(0xe9a22c), 12, 5}},        {"reset", {hex(0xe2493f), 12, 5}},
        {"langButton", {hex(0x5d7097), 14, 4}},  {"langButtonOn", {hex(0x4cc256), 14, 4}}};
    return skins;
}

// A window frame: dark face, gold rim, corner studs inside the fixed borders only.
void frame(cairo_t* cr, double w, double h, double r, Color face, Color rim, double rimW) {
    // The rim is a filled shape that the face then covers except for a border, so a translucent
    // face would let the rim's colour through.
    roundRect(cr, 1, 1, w - 2, h - 2, r);
    fillOutline(cr, rim, 2);
    // Inset and radius shrink by the same rimW, so the border keeps its width in the corners. The
    // window picture relies on this: its rim of 10 and radius of 26 leave a face with radius 16.
    roundRect(cr, rimW, rimW, w - 2 * rimW, h - 2 * rimW, std::max(1.0, r - rimW));
    fillOutline(cr, face, 1.5);
}

// Icon plates used by most round buttons.
void iconSymbol(cairo_t* cr, const std::string& n, double cx, double cy, double s) {
    // Draws just the symbol, centred and about s in size, with no plate behind it. A name without
    // a branch draws nothing and gives no sign of it, so callers end up with an empty plate.
    Color w = pal::white;
    if (n == "pauseButton")
        symbolPause(cr, cx, cy, s, w);
    else if (n == "playButton")
        symbolPlay(cr, cx, cy, s, w);
    else if (n == "speedUpButton" || n == "speedUpRedButton") {
        // Two play triangles at three quarters of the size, shifted by 0.18 of s to either side,
        // overlap into a fast-forward sign.
        symbolPlay(cr, cx - s * 0.18, cy, s * 0.75, w);
        symbolPlay(cr, cx + s * 0.18, cy, s * 0.75, w);
    } else if (n == "updates")
        symbolUp(cr, cx, cy, s, pal::gold);
    else if (n == "info" || n == "infoButton")
        symbolInfo(cr, cx, cy, s, w);
    else if (n == "achivments")
        symbolCup(cr, cx, cy, s, pal::gold);
    else if (n == "map")
        symbolMapPin(cr, cx, cy, s, pal::red);
    else if (n == "settings")
        symbolGear(cr, cx, cy, s, pal::silver);
    else if (n == "sellButton")
        symbolCoinStack(cr, cx, cy, s, pal::silver);
    else if (n == "sellConfirmButton")
        symbolTick(cr, cx, cy, s, pal::white);
    else if (n == "upgradeButton")
        symbolUp(cr, cx, cy, s, pal::green);
    else if (n == "rubyPlus")
        symbolPlus(cr, cx, cy, s, w);
    else if (n == "lang")
        symbolGlobe(cr, cx, cy, s, pal::cyan);
    else if (n == "soundOn")
        symbolSpeaker(cr, cx, cy, s, w, true);
    else if (n == "soundOff")
        symbolSpeaker(cr, cx, cy, s, w, false);
    else if (n == "musicOn")
        symbolNote(cr, cx, cy, s, w, true);
    else if (n == "musicOff")
        symbolNote(cr, cx, cy, s, w, false);
    else if (n == "notificationOn")
        symbolBell(cr, cx, cy, s, pal::gold, true);
    else if (n == "notificationOff")
        symbolBell(cr, cx, cy, s, pal::gold, false);
    else if (n == "rate")
        symbolStar(cr, cx, cy, s, pal::gold);
    else if (n == "GPS")
        symbolGamepad(cr, cx, cy, s, pal::green);
    else if (n == "leaderboards")
        symbolPodium(cr, cx, cy, s, pal::orange);
    else if (n == "report")
        symbolEnvelope(cr, cx, cy, s, pal::cream);
    else if (n == "clear")
        symbolTrash(cr, cx, cy, s, pal::red);
    else if (n == "FB")
        symbolPeople(cr, cx, cy, s, hex(0x6f8fe0));
    else if (n == "credits")
        symbolBook(cr, cx, cy, s, pal::orange);
    else if (n == "quit")
        symbolDoor(cr, cx, cy, s, pal::wood);
    else if (n == "deathRay")
        symbolRay(cr, cx, cy, s, hex(0xff4060));
    else if (n == "mine")
        symbolMine(cr, cx, cy, s, hex(0x6b7a45));
    else if (n == "rock")
        symbolRock(cr, cx, cy, s, hex(0x9a9590));
    else if (n == "supplyS")
        symbolBolt(cr, cx, cy, s, pal::gold);
    else if (n == "supplyR")
        symbolTarget(cr, cx, cy, s, pal::cyan);
}

// Gives the disc colour of a round button. Names missing from the table, the sound and music
// switches among them, share one muted blue.
Color buttonColor(const std::string& n) {
    static const std::map<std::string, Color> c = {
        {"pauseButton", pal::orange},   {"playButton", pal::green},      {"speedUpButton", hex(0x3f8fd0)},
        {"speedUpRedButton", pal::red}, {"updates", hex(0x3f8fd0)},      {"info", hex(0x3f8fd0)},
        {"achivments", hex(0x3f8fd0)},  {"map", hex(0x3f8fd0)},          {"settings", hex(0x3f8fd0)},
        {"sellButton", pal::orange},    {"sellConfirmButton", pal::red}, {"infoButton", hex(0x3f8fd0)},
        {"upgradeButton", pal::green},  {"rubyPlus", pal::green},        {"lang", hex(0x3f8fd0)},
    };
    auto it = c.find(n);
    return it == c.end() ? hex(0x3f6fa0) : it->second;
}

// Membership here makes drawBase paint a disc with a symbol. A new name also needs a branch in
// iconSymbol, or the disc stays blank; an entry in buttonColor is optional.
const std::set<std::string> kRoundButtons = {"pauseButton",
                                             "playButton",
                                             "speedUpButton",
                                             "speedUpRedButton",
                                             "updates",
                                             "info",
                                             "achivments",
                                             "map",
                                             "settings",
                                             "sellButton",
                                             "sellConfirmButton",
                                             "infoButton",
                                             "upgradeButton",
                                             "rubyPlus",
                                             "lang",
                                             "soundOn",
                                             "soundOff",
                                             "musicOn",
                                             "musicOff",
                                             "notificationOn",
                                             "notificationOff",
                                             "rate",
                                             "GPS",
                                             "leaderboards",
                                             "report",
                                             "clear",
                                             "FB",
                                             "credits",
                                             "quit"};

// Maps a button's name to the kind and level that drawTowerPortrait expects. "gun2", for instance,
// shows the cannon at level 1, the second of its two looks. The keys also tell drawBase which
// names are tower tiles.
const std::map<std::string, std::pair<std::string, int>> kTowerIcons = {
    {"gun", {"gun", 0}},       {"gun2", {"cannon", 1}},   {"rocket", {"rocket", 1}}, {"magic", {"magic", 0}},
    {"magic2", {"magic2", 1}}, {"magic3", {"magic3", 1}}, {"freeze", {"freeze", 1}}};

// Each button of the HUD's tower and spell column has its own colour, so that the column reads
// at a glance: brass for the machine gun, red for the cannon, blue for the rockets, violet,
// magenta and teal for the three energy towers, ice for the freezer, green for the supply tower,
// silver for the silver mine; red, olive and stone for the ray, the mine field and the rock.
}  // namespace

// Kept outside the unnamed namespace, which is closed before it and opened again after, so that
// other files can link to it. Names without an entry get the light panel blue.
Color towerColour(const std::string& n) {
    static const std::map<std::string, uint32_t> c = {
        {"gun", 0xe39b2b},     {"gun2", 0xd0453a},     {"rocket", 0x3f74d6}, {"magic", 0x8a5ad8},
        {"magic2", 0xd04aa8},  {"magic3", 0x22a89a},   {"freeze", 0x56c6f0}, {"supply", 0x4cae44},
        {"factory", 0xb8c0cc}, {"deathRay", 0xe0304a}, {"mine", 0x8a9a3a},   {"rock", 0x9a8470},
        {"dome", 0x4a78c0},    {"gate", 0x9a6a3a},     {"crystal", 0x3ab8d8}};
    auto it = c.find(n);
    // The table holds plain numbers and converts just the one that was found.
    return hex(it == c.end() ? 0x3a4d72 : it->second);
}

namespace {

// Paints the coloured ground of a tile and nothing else. What stands on it comes next and
// towerTileRim last. The inset of 3 and the radius of 0.16 of the smaller side also appear in the
// rim and in the clip of towerButtonPicture, and all three must agree.
void towerTile(cairo_t* cr, const std::string& n, double w, double h) {
    Color c = towerColour(n);
    double r = std::min(w, h) * 0.16;
    roundRect(cr, 3, 3, w - 6, h - 6, r);
    fillRadial(cr, w * 0.5, h * 0.3, w * 0.75, lighter(c, 0.35), darker(c, 0.35), 0);
}

// The tile's edge over what stands on it: a light rim on top, a dark outline around.
void towerTileRim(cairo_t* cr, double w, double h) {
    // The light line comes first and the dark one after it, further out. The dark stroke, 3 wide,
    // lies on the very edge where the tile and the clipped tower end, and covers that seam.
    double r = std::min(w, h) * 0.16;
    roundRect(cr, 5, 5, w - 10, h - 10, r - 2);
    setColor(cr, alpha(pal::white, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRect(cr, 3, 3, w - 6, h - 6, r);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

// Builds a tile in three steps: ground, content, rim. Spells and parts of the base get a symbol
// that fits inside the tile; towers are drawn larger than the tile and cut off at its edge.
void towerButtonPicture(cairo_t* cr, const std::string& n, double w, double h) {
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    towerTile(cr, n, w, h);
    // After this block n is "supply", "factory" or a key of kTowerIcons, which the rest of the
    // function depends on.
    if (!kTowerIcons.count(n) && n != "supply" && n != "factory") {  // spells and the base's parts
        if (n == "dome") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy + s * 0.12, s * 0.3, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillRadial(cr, cx - s * 0.1, cy - s * 0.05, s * 0.4, pal::ice, hex(0x3f6fa0), 2);
            isoBox(cr, cx, cy + s * 0.3, s * 0.34, s * 0.14, hex(0x8a8478), 2);
        } else if (n == "gate") {
            symbolDoor(cr, cx, cy, s * 0.7, pal::wood);
        } else if (n == "crystal") {
            crystal(cr, cx, cy, s * 0.36, s * 0.62, pal::cyan);
        } else {
            // Every other name goes to iconSymbol, so one it does not know gives an empty coloured
            // tile.
            iconSymbol(cr, n, cx, cy, s * 0.74);
        }
        towerTileRim(cr, w, h);
        return;
    }
    cairo_save(cr);
    // The same rounded shape as the tile's ground, so the enlarged tower cannot spill over the
    // corners.
    roundRect(cr, 3, 3, w - 6, h - 6, s * 0.16);
    cairo_clip(cr);
    // Puts the enlarged content back in the middle. For s = 100 the portrait's box of 84 by 88
    // becomes about 133 by 139 after scaling, and shifting by 67 and 72 leaves its centre within 3
    // units of the tile's.
    cairo_translate(cr, cx - s * 0.67, cy - s * 0.72);
    cairo_scale(cr, 1.58, 1.58);
    if (n == "supply" || n == "factory") {
        // The supply and factory pictures belong to the battle painter, which works from a frame
        // description. One is filled in by hand here, with the name and size that painter is to
        // see.
        Picture p;
        p.atlas = "pack1";
        p.name = n == "supply" ? "supply/cube1" : "factory/base";
        p.frames = n == "supply" ? 12 : 3;
        p.width = n == "supply" ? 106 : 156;
        p.height = n == "supply" ? 112 : 69;
        // Brings the battle picture to the same 0.84 of s that the portraits use. For s = 100 the
        // factory, 156 wide, is scaled by about 0.54.
        double k = s * 0.84 / (n == "supply" ? 116.0 : 156.0);
        cairo_scale(cr, k, k);
        // The shift comes after the scale, so its numbers are in units of the battle picture and
        // hold for any button size.
        cairo_translate(cr, n == "supply" ? 5 : 0, n == "supply" ? 2 : 40);
        drawBattle(cr, Frame{p, p.name, n == "supply" ? 0 : 1, p.frames, double(p.width), double(p.height),
                             nullptr});
    } else {
        // at() would throw for a missing key, but the test at the top has already sent such names
        // another way.
        auto& t = kTowerIcons.at(n);
        drawTowerPortrait(cr, t.first, t.second, s * 0.84, s * 0.88);
    }
    // Ends both the clip and the enlargement, so the rim is drawn whole and in plain picture
    // units.
    cairo_restore(cr);
    towerTileRim(cr, w, h);
}

namespace {

// Paints the small symbols for tower and enemy figures. Compound ones put a main symbol down first
// and a smaller badge over one corner. Any name without a branch gets a cream star, so this always
// paints something.
void statIcon(cairo_t* cr, const std::string& n, double w, double h) {
    // The factor leaves a margin of 4 percent on each side for outlines and for badges that stick
    // out.
    double cx = w / 2, cy = h / 2, s = std::min(w, h) * 0.92;
    if (n == "iconArmorSpirit")
        symbolShield(cr, cx, cy, s, pal::violet);
    else if (n == "iconArmorRobot")
        symbolShield(cr, cx, cy, s, pal::steel);
    else if (n == "iconAttack")
        symbolSword(cr, cx, cy, s, pal::red);
    else if (n == "iconAttackEnergy")
        symbolBolt(cr, cx, cy, s, pal::violet);
    else if (n == "iconAuraArmor") {
        // The five aura icons share this ring, placed low and painted first, so that the shrunken
        // symbol seems to stand in it.
        ring(cr, cx, cy + s * 0.3, s * 0.45, 2, pal::cyan);
        symbolShield(cr, cx, cy, s * 0.7, pal::silver);
    } else if (n == "iconAuraDamage") {
        ring(cr, cx, cy + s * 0.3, s * 0.45, 2, pal::cyan);
        symbolSword(cr, cx, cy, s * 0.7, pal::red);
    } else if (n == "iconAuraRange") {
        ring(cr, cx, cy + s * 0.3, s * 0.45, 2, pal::cyan);
        symbolTarget(cr, cx, cy, s * 0.6, pal::cyan);
    } else if (n == "iconAuraRate") {
        ring(cr, cx, cy + s * 0.3, s * 0.45, 2, pal::cyan);
        symbolBolt(cr, cx, cy, s * 0.7, pal::gold);
    } else if (n == "iconAuraSpeed") {
        ring(cr, cx, cy + s * 0.3, s * 0.45, 2, pal::cyan);
        symbolChevrons(cr, cx, cy, s * 0.6, pal::green);
    } else if (n == "iconCritChance") {
        symbolTarget(cr, cx, cy, s * 0.8, pal::red);
        symbolBolt(cr, cx + s * 0.25, cy - s * 0.2, s * 0.5, pal::gold);
    } else if (n == "iconCritMultiplier") {
        symbolSword(cr, cx - s * 0.1, cy, s * 0.8, pal::red);
        symbolPlus(cr, cx + s * 0.28, cy - s * 0.25, s * 0.4, pal::gold);
    } else if (n == "iconEnemyRegeneration")
        symbolRegen(cr, cx, cy, s, pal::red);
    else if (n == "iconExtraRateChance") {
        symbolBolt(cr, cx, cy, s, pal::gold);
        symbolPlus(cr, cx + s * 0.28, cy - s * 0.25, s * 0.4, pal::green);
    } else if (n == "iconExtraRateTime") {
        symbolClock(cr, cx, cy, s * 0.85, pal::gold);
        symbolBolt(cr, cx + s * 0.25, cy + s * 0.2, s * 0.45, pal::gold);
    } else if (n == "iconFreezeShotCount") {
        symbolSnow(cr, cx, cy, s * 0.85, pal::ice);
        symbolPlus(cr, cx + s * 0.28, cy - s * 0.25, s * 0.4, pal::cyan);
    } else if (n == "iconFreezeTime") {
        symbolClock(cr, cx, cy, s * 0.85, pal::cyan);
        symbolSnow(cr, cx + s * 0.25, cy + s * 0.22, s * 0.4, pal::ice);
    } else if (n == "iconGold")
        coin(cr, cx, cy, s * 0.4, pal::gold, 0);
    else if (n == "iconHP")
        symbolHeart(cr, cx, cy, s, pal::red);
    else if (n == "iconLevel") {
        symbolStar(cr, cx, cy, s, pal::gold);
    } else if (n == "iconMine")
        symbolMine(cr, cx, cy, s, hex(0x6b7a45));
    else if (n == "iconRange")
        symbolTarget(cr, cx, cy, s * 0.9, pal::cyan);
    else if (n == "iconRate")
        symbolClock(cr, cx, cy, s * 0.9, pal::gold);
    else if (n == "iconRayTime") {
        symbolClock(cr, cx, cy, s * 0.85, hex(0xff4060));
    } else if (n == "iconRegeneration")
        symbolRegen(cr, cx, cy, s, pal::green);
    else if (n == "iconRuby")
        gem(cr, cx, cy, s * 0.8, s * 0.72, pal::ruby);
    else if (n == "iconSilver")
        coin(cr, cx, cy, s * 0.4, pal::silver, 0);
    else if (n == "iconSpeed")
        symbolBoot(cr, cx, cy, s, pal::green);
    else if (n == "iconSplash") {
        explosion(cr, cx, cy, s * 0.45, 0.2, 12);
    } else if (n == "iconStar")
        symbolStar(cr, cx, cy, s, pal::gold);
    else if (n == "iconUndressingChance") {
        symbolShield(cr, cx, cy, s * 0.9, pal::steel);
        symbolCross(cr, cx + s * 0.2, cy + s * 0.2, s * 0.35, pal::red);
    } else if (n == "iconUndressingTime") {
        symbolShield(cr, cx - s * 0.1, cy, s * 0.8, pal::steel);
        symbolClock(cr, cx + s * 0.22, cy + s * 0.22, s * 0.45, pal::gold);
    } else
        symbolStar(cr, cx, cy, s, pal::cream);
}

// Draws the picture without its variant suffix.
bool drawBase(cairo_t* cr, const std::string& n, const Frame& f) {
    // Most branches size themselves by s, the smaller side, and so stay undistorted in a picture
    // that is not square. Each branch that paints returns true; falling through to the end means
    // that the name is unknown.
    double w = f.w, h = f.h, cx = w / 2, cy = h / 2, s = std::min(w, h);
    if (auto it = captionSkins().find(n); it != captionSkins().end()) {
        const CaptionSkin& k = it->second;
        captionPlate(cr, 2, 2, w - 4, h - 4, k.radius, captionLook(k.accent), k.depth);
        return true;
    }
    if (kRoundButtons.count(n)) {
        // The disc keeps 2 units clear of the picture's edge for its outline.
        roundRaised(cr, cx, cy, s / 2 - 2, buttonColor(n));
        iconSymbol(cr, n, cx, cy - 2, s * 0.5);
        return true;
    }
    // The exact name "supply" has to be caught here, because a later branch takes everything that
    // starts with it and reads a digit after it.
    if (kTowerIcons.count(n) || n == "supply" || n == "factory") {
        towerButtonPicture(cr, n, w, h);
        return true;
    }
    if (n == "iconBack") {
        // the plate the encyclopedia lays a stat icon on
        ellipse(cr, cx, cy, s / 2 - 2, s / 2 - 2);
        // Has to come before the general test for names starting with "icon", which would hand
        // this plate to statIcon and get the fallback star.
        fillRadial(cr, cx, cy - s * 0.2, s * 0.6, kPanelLight, kPanel, 2, kGold);
        ellipse(cr, cx, cy, s / 2 - 6, s / 2 - 6);
        setColor(cr, alpha(lighter(kGold, 0.3), 0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return true;
    }
    if (n == "deathRay" || n == "mine" || n == "rock") {
        // These three share a look with the tower tiles, although they are absent from
        // kTowerIcons; towerButtonPicture sends them to iconSymbol.
        towerButtonPicture(cr, n, w, h);
        return true;
    }
    if (n == "supplyS" || n == "supplyR") {
        // Has to come before the branch for names starting with "supply" further down, which would
        // read the letter as a number.
        ellipse(cr, cx, cy, s / 2 - 2, s / 2 - 2);
        fillRadial(cr, cx, cy - s * 0.2, s * 0.6, kPanelLight, kPanel, 2, kGold);
        iconSymbol(cr, n, cx, cy, s * 0.62);
        return true;
    }
    // Matches exactly three characters: m or s, a digit and one more. The first letter picks the
    // tint of the plate, and the whole name goes on to the portrait painter.
    if (n.size() == 3 && (n[0] == 'm' || n[0] == 's') && isdigit(n[1])) {
        ellipse(cr, cx, cy, s / 2 - 1.5, s / 2 - 1.5);
        fillRadial(cr, cx, cy - s * 0.2, s * 0.6, n[0] == 's' ? hex(0x3d2f5c) : hex(0x4a3030), hex(0x1c1c28),
                   2, kGold);
        cairo_save(cr);
        // The clip is 1.5 inside the plate's edge, so the portrait cannot run over the gold rim.
        ellipse(cr, cx, cy, s / 2 - 3, s / 2 - 3);
        cairo_clip(cr);
        drawMobPortrait(cr, n, w, h);
        cairo_restore(cr);
        return true;
    }
    if (n == "mobButton" || n == "towerButton" || n == "magicButton1" || n == "magicButton2") {
        // The two magic buttons share one colour and differ in name alone.
        Color c = n == "mobButton" ? hex(0x4a3a3a) : n == "towerButton" ? kPanelLight : hex(0x47356e);
        roundRect(cr, 3, 3, w - 6, h - 6, s * 0.2);
        fillVertical(cr, 3, h - 3, lighter(c, 0.2), darker(c, 0.3), 2.5, kGold);
        roundRect(cr, 8, 8, w - 16, h - 16, s * 0.15);
        setColor(cr, alpha(pal::black, 0.25));
        cairo_fill(cr);
        return true;
    }
    // Takes all remaining icon names, whatever follows the prefix.
    if (startsWith(n, "icon")) {
        statIcon(cr, n, w, h);
        return true;
    }
    if (n == "silverBig" || n == "silverSmall" || n == "goldBig" || n == "goldSmall") {
        Color c = startsWith(n, "silver") ? pal::silver : pal::gold;
        coin(cr, cx, cy, s * 0.44, c, 0);
        return true;
    }
    if (n == "rubyBig") {
        gem(cr, cx, cy, s * 0.86, s * 0.78, pal::ruby);
        return true;
    }
    if (n == "starBig" || n == "starSmall") {
        // The glow goes down before the star and extends past it, so it shows as a halo.
        glow(cr, cx, cy, s * 0.55, alpha(pal::gold, 0.35));
        symbolStar(cr, cx, cy, s * 0.95, pal::gold);
        return true;
    }
    if (n == "starBigOff" || n == "starOff") {
        symbolStar(cr, cx, cy, s * 0.95, hex(0x4a4f60));
        return true;
    }
    if (n == "level" || n == "passedLevel" || n == "levelBorder") {
        // a flag on a pole over a round base
        double bx = cx, by = h - 12;
        if (n == "levelBorder") {
            // This ring encloses the base painted for the other two names: 6 units wider on each
            // side and 2 taller, round the same centre, so it fits when laid over the flag
            // picture.
            ellipse(cr, bx, by, w / 2 - 2, 10);
            setColor(cr, pal::flash);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            glow(cr, cx, cy, s * 0.5, alpha(pal::flash, 0.35));
            return true;
        }
        ellipse(cr, bx, by, w / 2 - 8, 8);
        fillOutline(cr, hex(0x5a4a3a), 2);
        // The pole stands 8 left of the middle, and the cloth starts on it and ends 6 short of the
        // right edge. Most of the offsets are fixed units, so the flag suits one picture size and
        // does not scale.
        cairo_move_to(cr, bx - 8, by);
        cairo_line_to(cr, bx - 8, 6);
        strokeOutlined(cr, 2.5, pal::wood, 1);
        Color c = n == "passedLevel" ? pal::green : pal::red;
        cairo_move_to(cr, bx - 8, 6);
        cairo_curve_to(cr, bx + 6, 2, bx + 14, 14, w - 6, 12);
        cairo_line_to(cr, w - 10, 26);
        cairo_curve_to(cr, bx + 12, 30, bx + 4, 22, bx - 8, 28);
        cairo_close_path(cr);
        fillVertical(cr, 4, 30, lighter(c, 0.2), darker(c, 0.2), 2);
        return true;
    }
    if (n == "tick") {
        symbolTick(cr, cx, cy, s, pal::green);
        return true;
    }
    if (n == "lockBig") {
        symbolLock(cr, cx, cy + s * 0.05, s * 0.95, pal::gold);
        return true;
    }
    if (n == "point") {
        ellipse(cr, cx, cy, s / 2 - 1, s / 2 - 1);
        fillOutline(cr, pal::cream, 1.5);
        return true;
    }
    if (n == "window") {
        // stretched around the single pixel at (148, 204): everything crossing that row and
        // column is uniform along it, so the frame keeps its look at any size
        roundRect(cr, 1, 4, w - 2, h - 5, 26);
        setColor(cr, alpha(pal::black, 0.35));
        cairo_fill(cr);
        // The frame is 3 units shorter than the picture. The dark shape painted just before
        // reaches down to h - 1 and shows below it as a shadow.
        frame(cr, w, h - 3, 26, kPanel, kGold, 10);
        roundRect(cr, 4, 4, w - 8, h - 11, 23);
        setColor(cr, alpha(lighter(kGold, 0.4), 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // a lighter header band and an inner shadow under the rim
        cairo_save(cr);
        // The same rectangle and radius that frame computed for the face, so header and shadow
        // stay off the gold rim.
        roundRect(cr, 10, 10, w - 20, h - 23, 16);
        cairo_clip(cr);
        // The header fades out at y 74, well above the stretched row at 204, and has no horizontal
        // change, so stretching cannot distort it.
        cairo_rectangle(cr, 0, 10, w, 64);
        fillVertical(cr, 10, 74, alpha(kPanelLight, 0.9), alpha(kPanel, 0), 0);
        roundRect(cr, 10, 10, w - 20, h - 23, 16);
        setColor(cr, alpha(pal::black, 0.35));
        // Half of the stroke falls outside the clip, which leaves an inner shadow 3 wide.
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
        for (double x : {20.0, w - 20.0})
            for (double y : {20.0, h - 23.0}) {
                // The studs keep 20 units from each edge of the frame, whose bottom is at h - 3.
                // That puts them in the corners, which the stretching leaves alone.
                ellipse(cr, x, y, 4, 4);
                fillOutline(cr, lighter(kGold, 0.3), 1.2);
            }
        return true;
    }
    if (n == "windowBack") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillOutline(cr, hex(0x1b2438), 0);
        return true;
    }
    if (n == "topBar" || n == "tabBack") {
        cairo_rectangle(cr, 0, 0, w, h - 4);
        fillVertical(cr, 0, h - 4, kPanelLight, kPanel, 0);
        // The gold rule covers the last 2 units of the gradient and extends 2 below it; the
        // remaining 2 units at the bottom are a soft shadow.
        cairo_rectangle(cr, 0, h - 6, w, 4);
        fillOutline(cr, kGold, 0);
        cairo_rectangle(cr, 0, h - 2, w, 2);
        fillOutline(cr, alpha(pal::black, 0.35), 0);
        return true;
    }
    if (n == "titleBack") {
        polygon(cr, {{0, h * 0.2},
                     {24, 0},
                     {w - 24, 0},
                     {w, h * 0.2},
                     {w, h * 0.8},
                     {w - 24, h},
                     {24, h},
                     {0, h * 0.8}});
        // dark enough in the middle that white titles and captions read on it at 4.5:1
        fillVertical(cr, 0, h, darker(pal::red, 0.2), darker(pal::red, 0.55), 2);
        return true;
    }
    if (n == "line") {
        // The banners stretch the middle pixel under their texts: a dark band between two gold
        // rules, so white captions and gold titles read on it.
        cairo_rectangle(cr, 0, 0, w, h);
        fillOutline(cr, alpha(kPanel, 0.92), 0);
        cairo_rectangle(cr, 0, 0, w, 1);
        fillOutline(cr, kGold, 0);
        cairo_rectangle(cr, 0, h - 1, w, 1);
        fillOutline(cr, kGold, 0);
        return true;
    }
    if (n == "cornerLine" || n == "cornerLine2") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillOutline(cr, alpha(kGold, 0.9), 0);
        // Painting the dark panel one unit inside the gold leaves a border of one unit all round.
        cairo_rectangle(cr, 1, 1, w - 2, h - 2);
        fillOutline(cr, kPanel, 0);
        return true;
    }
    if (n == "hint" || n == "saveBack" || n == "shop/shopBorder" || n == "shop/shopBorderBig") {
        // the progress sync window's plates carry thin white figures: a face darker than the
        // light panel keeps them at 4.5:1
        Color face = n == "hint" ? hex(0xf4ead0) : n == "saveBack" ? hex(0x2a3856) : kPanelLight;
        Color rim = n == "shop/shopBorderBig" ? pal::gold : n == "hint" ? hex(0x8a6a3a) : kGold;
        frame(cr, w, h, 12, face, rim, n == "hint" ? 3 : 4);
        return true;
    }
    if (n == "shop/offer" || n == "shop/offer2") {
        Color c = n == "shop/offer" ? pal::red : pal::green;
        // The radius is half of the shape's height h - 2, so the ends are full half circles.
        roundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
        fillVertical(cr, 1, h - 1, lighter(c, 0.2), darker(c, 0.2), 2);
        return true;
    }
    if (n == "shop/timer") {
        // The radius is capped at 22 and the clock at 40, so a taller picture gets more plate, not
        // a bigger clock. The clock's x of 30 is fixed, leaving the rest of the width free.
        raised(cr, 2, 2, w - 4, h - 4, std::min(h / 2 - 2, 22.0), hex(0x3a3f55), 4);
        symbolClock(cr, 30, h / 2 - 2, std::min(h * 0.6, 40.0), pal::gold);
        return true;
    }
    if (n == "tabOff" || n == "tabOn") {
        Color c = n == "tabOn" ? kPanelLight : hex(0x0f1420);  // the idle tabs' green caption reads at 4.5:1
        // The outline begins and ends on the bottom edge and rounds only the two upper corners,
        // with a radius of 10, so the tab sits flat on whatever lies below it.
        cairo_move_to(cr, 1, h);
        cairo_line_to(cr, 1, 10);
        cairo_arc(cr, 11, 10, 10, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, w - 11, 0);
        cairo_arc(cr, w - 11, 10, 10, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(cr, w - 1, h);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, lighter(c, n == "tabOn" ? 0.15 : 0.04), c, 2,
                     n == "tabOn" ? kGold : hex(0x2a3550));
        return true;
    }
    if (n == "wikiBig" || n == "wikiSmall") {
        // Just a gold border with nothing filled, so what lies underneath shows through the
        // middle.
        roundRect(cr, 2, 2, w - 4, h - 4, 8);
        strokeOutlined(cr, 3, kGold);
        return true;
    }
    if (n == "buttonBorder") {
        roundRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
        fillOutline(cr, kPanelLight, 2, kGold);
        return true;
    }
    if (n == "buttonPlate" || n == "buttonPlateLeft" || n == "buttonPlateCenter") {
        // Ends that must join a neighbour are pushed past the picture's edge, where their rounding
        // is cut off. The left piece shows its rounded left end, the plain plate runs from -10 to
        // w + 10 and shows neither end, and the centre has no rounding at all.
        raised(cr, n == "buttonPlateCenter" || n == "buttonPlate" ? -10 : 1, 1,
               n == "buttonPlate" ? w + 20 : w + 10, h - 2, n == "buttonPlateCenter" ? 0 : 10,
               darker(kPanelLight, 0.3), 4);
        return true;
    }
    if (n == "upgradeBigBorder" || n == "upgradeMediumBorder" || n == "upgradeSmallBorder") {
        roundRect(cr, 3, 3, w - 6, h - 6, 10);
        // A border without a face, like the wiki ones; the big one uses the brighter gold.
        strokeOutlined(cr, 3, n == "upgradeBigBorder" ? pal::gold : kGold);
        return true;
    }
    if (n == "upgradePrice") {
        // the game lays the ruby icon and the price over it
        raised(cr, 2, 2, w - 4, h - 4, h / 2 - 2, hex(0x242838), 3);
        return true;
    }
    if (startsWith(n, "energy/")) {
        // Drops the 7 characters of "energy/". Apart from the button, the names below are bottles
        // that differ in their liquid and mark.
        std::string k = n.substr(7);
        if (k == "energyButton") {
            roundRaised(cr, cx, cy, s / 2 - 2, pal::green);
            symbolPlus(cr, cx, cy - 2, s * 0.5, pal::white);
            return true;
        }
        // a potion bottle
        double bw = w * 0.8;
        // The cork comes first and the glass overlaps its lower edge. Cork and neck are both 0.44
        // of the bottle's width, so they line up.
        roundRect(cr, cx - bw * 0.22, 2, bw * 0.44, h * 0.2, 2);
        fillOutline(cr, pal::wood, 1.2);
        cairo_move_to(cr, cx - bw * 0.22, h * 0.22);
        cairo_curve_to(cr, cx - bw / 2, h * 0.35, cx - bw / 2, h * 0.4, cx - bw / 2, h * 0.55);
        cairo_line_to(cr, cx - bw / 2, h - 4);
        cairo_line_to(cr, cx + bw / 2, h - 4);
        cairo_line_to(cr, cx + bw / 2, h * 0.55);
        cairo_curve_to(cr, cx + bw / 2, h * 0.4, cx + bw / 2, h * 0.35, cx + bw * 0.22, h * 0.22);
        cairo_close_path(cr);
        // A name other than these two gives the normal cyan bottle.
        Color liquid = k == "infiniteEnergy" ? pal::gold : k == "bottleBroken" ? hex(0x3a3f50) : pal::cyan;
        fillVertical(cr, h * 0.22, h - 4, lighter(liquid, 0.35), darker(liquid, 0.2), 1.5);
        if (k == "bottleBroken") {
            // The broken bottle gets a jagged crack where the others carry the bolt.
            cairo_move_to(cr, cx - 3, h * 0.4);
            cairo_line_to(cr, cx + 2, h * 0.55);
            cairo_line_to(cr, cx - 2, h * 0.7);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        } else {
            symbolBolt(cr, cx, h * 0.65, w * 0.55, pal::white);
        }
        return true;
    }
    if (startsWith(n, "tutorial/")) {
        std::string k = n.substr(9);
        if (k == "background") {
            // stretched to the white tutorial text plus a wide margin on every side: a soft dark
            // shade, strongest under the text and fading out over the margin, so that the HUD
            // buttons and highlights the margin reaches over stay in view
            const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
            // An alpha-only surface holds the strength of the shade per pixel. Two independent
            // fades multiplied together are easier to write pixel by pixel than to express as a
            // gradient.
            cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, iw, ih);
            // Cairo requires a flush before its pixels are touched directly, and a mark_dirty
            // afterwards so that it picks up the changes.
            cairo_surface_flush(mask);
            unsigned char* data = cairo_image_surface_get_data(mask);
            // Rows may be padded, so they are addressed by the stride and not by the width.
            const int stride = cairo_image_surface_get_stride(mask);
            // Smoothstep: 0 at the border, 1 from reach inwards, with a level slope at both ends
            // so that no edge shows. Halfway in it gives exactly 0.5.
            auto fade = [](double edge, double reach) {
                double t = std::clamp(edge / reach, 0.0, 1.0);
                return t * t * (3 - 2 * t);
            };
            for (int py = 0; py < ih; ++py) {
                // The half makes this the pixel's centre as a fraction of the height, so the fade
                // is symmetric from top to bottom.
                const double v = (py + 0.5) / ih;
                const double fy = fade(std::min(v, 1 - v), 0.38);
                for (int px = 0; px < iw; ++px) {
                    const double u = (px + 0.5) / iw;
                    // Full strength is 0.72, stored as 184. At u = 0.07, half of the horizontal
                    // reach, in the middle rows, it is 0.36, stored as 92.
                    const double a = 0.72 * fade(std::min(u, 1 - u), 0.14) * fy;
                    data[py * stride + px] = static_cast<unsigned char>(std::lround(a * 255));
                }
            }
            cairo_surface_mark_dirty(mask);
            setColor(cr, hex(0x0e1526));
            // Paints the current colour through the mask, which therefore supplies the opacity
            // alone.
            cairo_mask_surface(cr, mask, 0, 0);
            cairo_surface_destroy(mask);
        } else if (k == "button") {
            // laid over the HUD button to press: a glowing ring that leaves the button itself in
            // view. The ring takes the lower four fifths: the tutorials place the picture with its
            // top above the button, or turned so that its top lies beside or below it
            const double top = h * 0.19;
            for (int i = 4; i >= 1; --i) {
                // Four strokes from 10 down to 2.5 wide on the same line add up to a glow that is
                // densest at the ring. For a height of 100 the ring spans 19 to 96.
                roundRect(cr, 5, top, w - 10, h - top - 4, 14);
                setColor(cr, alpha(pal::flash, 0.12));
                cairo_set_line_width(cr, 2.5 * i);
                cairo_stroke(cr);
            }
            roundRect(cr, 5, top, w - 10, h - top - 4, 14);
            strokeOutlined(cr, 3, pal::gold, 1);
        } else if (k == "handOff" || k == "handOn") {
            // a pointing hand, index finger up; pressed has the finger bent down
            bool on = k == "handOn";
            // Pressing moves the whole finger down by 14. The palm is painted afterwards from y
            // 34, so the visible finger shortens from 30 to 16 units and looks bent.
            double fy = on ? 18 : 4;
            roundRect(cr, cx - 8, fy, 14, 40, 7);
            fillVertical(cr, fy, fy + 40, hex(0xffe0c0), hex(0xe0b090), 2);
            roundRect(cr, cx - 22, 34, 46, 40, 14);
            fillVertical(cr, 34, 74, hex(0xffe0c0), hex(0xe0b090), 2);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, cx + 2 + i * 7, 38);
                cairo_line_to(cr, cx + 2 + i * 7, 50);
            }
            setColor(cr, alpha(pal::outline, 0.4));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            roundRect(cr, cx - 18, 70, 38, 12, 3);
            fillOutline(cr, hex(0x3f8fd0), 2);
            // The ring is centred on the fingertip and marks the point of contact.
            if (on) ring(cr, cx - 1, fy, 12, 2, alpha(pal::white, 0.8));
        } else {
            // Angles turn clockwise on screen, since y points down: a quarter turn is down, and
            // the negative values point up. Names other than the three listed point up and to the
            // right.
            double a = k == "downLeft"    ? 3 * M_PI / 4
                       : k == "downRight" ? M_PI / 4
                       : k == "upLeft"    ? -3 * M_PI / 4
                                          : -M_PI / 4;
            symbolArrow(cr, cx, cy, s * 0.9, a, pal::gold);
        }
        return true;
    }
    if (n == "pointer") {
        symbolArrow(cr, cx, cy, s * 0.9, M_PI / 2, pal::gold);
        return true;
    }
    if (startsWith(n, "hpBar/")) {
        // Anything that is neither green nor red takes the dark outline colour.
        Color c = n == "hpBar/green" ? hex(0x6fd03a) : n == "hpBar/red" ? hex(0xb8321f) : pal::outline;
        cairo_rectangle(cr, 0, 0, w, h);
        fillOutline(cr, c, 0);
        return true;
    }
    if (n == "greenCell" || n == "redCell") {
        Color c = n == "greenCell" ? pal::green : pal::red;
        // An isometric tile as wide as the picture less a margin of one unit per side, translucent
        // so that the ground shows through.
        isoDiamond(cr, cx, cy, w / 2 - 1);
        fillOutline(cr, alpha(c, 0.45), 1.5, alpha(lighter(c, 0.4), 0.9));
        return true;
    }
    if (startsWith(n, "checkbox/")) {
        bool down = endsWith(n, "Down");
        bool check = n == "checkbox/check" || n == "checkbox/checkDown";
        // The pressed form has a darker face and a lip of 2 instead of 4, so it is painted here
        // outright instead of going through the pressed variant of drawUi.
        raised(cr, 3, 3, w - 6, h - 6, 8, down ? darker(kPanelLight, 0.2) : kPanelLight, down ? 2 : 4);
        if (check) symbolTick(cr, cx, cy - 2, s * 0.7, pal::green);
        return true;
    }
    if (startsWith(n, "lvl") || startsWith(n, "supply")) {
        raised(cr, 2, 2, w - 4, h - 4, 10, kPanelLight, 4);
        if (startsWith(n, "lvl")) {
            // The character after "lvl" is read as a single digit. One star more than its value is
            // drawn, centred on the plate: for 2 the offsets are -0.26, 0 and 0.26 of s.
            int lv = n[3] - '0';
            for (int i = 0; i <= lv; ++i)
                symbolStar(cr, cx + (i - lv / 2.0) * s * 0.26, cy - 2, s * 0.3, pal::gold);
        } else {
            // The digit after "supply" picks the symbol: 0 the sword, 1 the target, anything else
            // the bolt.
            int k = n[6] - '0';
            if (k == 0)
                symbolSword(cr, cx, cy - 2, s * 0.55, pal::red);
            else if (k == 1)
                symbolTarget(cr, cx, cy - 2, s * 0.5, pal::cyan);
            else
                symbolBolt(cr, cx, cy - 2, s * 0.55, pal::gold);
        }
        return true;
    }
    if (startsWith(n, "achi/")) {
        std::string k = n.substr(5);
        if (k == "achiBorder") {
            frame(cr, w, h, 12, hex(0x0e1320), kGold, 3);  // grey descriptions read on it at 4.5:1
        } else if (k == "achiArrow") {
            symbolArrow(cr, cx, cy, s * 0.9, 0, pal::gold);
        } else {
            // Names other than the border, the arrow and achiOn give the same medal in grey.
            bool on = k == "achiOn";
            ellipse(cr, cx, cy, s / 2 - 2, s / 2 - 2);
            fillRadial(cr, cx, cy - s * 0.2, s * 0.6, on ? hex(0x6a5320) : hex(0x3a3f50),
                       on ? hex(0x3a2a10) : hex(0x1f2230), 2.5, on ? pal::gold : pal::steel);
            symbolCup(cr, cx, cy, s * 0.55, on ? pal::gold : pal::steel);
        }
        return true;
    }
    if (n == "pageIndicatorNormal" || n == "pageIndicatorSelected") {
        bool sel = n == "pageIndicatorSelected";
        ellipse(cr, cx, cy, s / 2 - 2, s / 2 - 2);
        fillOutline(cr, sel ? pal::gold : hex(0x5a6078), 1.5);
        return true;
    }
    if (n == "aim") {
        double t = f.t();
        // The radius swings between 0.30 and 0.42 of the width, once as t goes from 0 to 1.
        double r = w * (0.36 + 0.06 * std::sin(t * 2 * M_PI));
        ring(cr, cx, cy, r, 3, alpha(pal::red, 0.9));
        for (int i = 0; i < 4; ++i) {
            // The four ticks make a quarter turn in the same time. As they are 90 degrees apart,
            // each ends where the next began and the clip loops without a jump. Their y is halved
            // to lie on the ground plane.
            double a = i * M_PI / 2 + t * M_PI / 2;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.35);
            cairo_line_to(cr, cx + std::cos(a) * r * 1.2, cy + std::sin(a) * r * 0.6);
        }
        setColor(cr, pal::red);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        return true;
    }
    if (n == "achiev") {
        // The cup at the end of the banner's line: it grows in with a burst of sparkles and then
        // stays while the banner counts down (the clip does not loop).
        double p = f.progress();
        // Growth is complete at 40 percent of the clip: at p = 0.2 the radius is 0.8 of its final
        // size, from p = 0.4 on it stays at full size, and only the sparkles go on.
        double grow = std::min(1.0, p / 0.4);
        double r = (w / 2 - 4) * (0.6 + 0.4 * grow);
        ellipse(cr, cx, cy, r, r);
        fillRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.2, hex(0x6a5320), hex(0x3a2a10), 2.5, pal::gold);
        symbolCup(cr, cx, cy, r * 1.25, pal::gold);
        sparkles(cr, cx, cy, r * 1.3, p, 6, pal::gold, 15);
        return true;
    }
    return false;
}

// "On" that marks a selected or switched-on state rather than a press.
const std::set<std::string> kLitOn = {"tabOn",
                                      "wikiBigOn",
                                      "wikiSmallOn",
                                      "mobButtonOn",
                                      "towerButtonOn",
                                      "magicButton1On",
                                      "magicButton2On",
                                      "buttonBorderOn",
                                      "upgradeMediumBorderOn",
                                      "upgradeSmallBorderOn",
                                      "lvl0On",
                                      "lvl1On",
                                      "lvl2On",
                                      "supply0On",
                                      "supply1On",
                                      "supply2On"};

}  // namespace

// Paints the frame's picture and returns true, or returns false for an unknown name. The variant
// is read from the end of the name, the plain picture is painted, and the effect is applied to the
// surface afterwards.
bool drawUi(cairo_t* cr, const Frame& f) {
    std::string n = f.pic.name;
    // Names whose final On belongs to the picture itself. Without this list "soundOn" would be cut
    // to "sound", which drawBase does not know.
    static const std::set<std::string> kOnIsName = {"soundOn",     "musicOn",     "notificationOn", "tabOn",
                                                    "achi/achiOn", "levelBorder", "tutorial/handOn"};
    enum { Plain, Pressed, Grey } variant = Plain;
    // Caption skins come first because "langButtonOn" is a skin with a colour of its own, not a
    // pressed "langButton".
    if (captionSkins().count(n)) {
        // drawn as named
    } else if (!kOnIsName.count(n) && endsWith(n, "On") && n.size() > 2) {
        variant = Pressed;
    } else if (endsWith(n, "BW") || endsWith(n, "Bw")) {
        variant = Grey;
    }
    // All the suffixes are two characters long, so one cut serves each of them.
    std::string base = variant == Plain ? n : n.substr(0, n.size() - 2);
    if (n == "tabOn") base = "tabOn";
    if (variant == Grey) {
        // disabled captioned skins take a black caption: the same plate in light greys
        if (auto it = captionSkins().find(base); it != captionSkins().end()) {
            const CaptionSkin& k = it->second;
            captionPlate(cr, 2, 2, f.w - 4, f.h - 4, k.radius, kGreyCaption, k.depth);
            // Returns before greyOut, because the plate already has its disabled colours. Other
            // disabled pictures, and pressed skins such as "buttonGreenOn", carry on below.
            return true;
        }
    }
    // The picture has to be complete before the effects run, as these work on its pixels. An
    // unknown base name ends here with nothing altered.
    if (!drawBase(cr, base, f)) return false;
    cairo_surface_t* s = f.surface;
    // Without a surface there are no pixels to alter, so the variant comes out looking like the
    // plain picture, and that still counts as drawn.
    if (!s) return true;
    if (variant == Grey) {
        greyOut(s);
    } else if (variant == Pressed) {
        if (kLitOn.count(n)) {
            // selected: a warm light round the edge
            cairo_surface_flush(s);
            // A new context starts without the transform and clip of cr, so the edge light lies in
            // the surface's own coordinates. The flush before it makes sure that pending drawing
            // has reached the surface.
            cairo_t* g = cairo_create(s);
            roundRect(g, 2, 2, f.w - 4, f.h - 4, std::min(f.w, f.h) * 0.18);
            setColor(g, alpha(pal::flash, 0.9));
            cairo_set_line_width(g, 3);
            cairo_stroke(g);
            // Each context made here must be released, or it would keep a reference to the
            // surface.
            cairo_destroy(g);
        } else {
            pressDown(s);
        }
    }
    return true;
}

}  // namespace artgen
