// Full-screen scenes: the story pictures shown while a level loads, the intro picture
// behind the menu and the game's name drawn as a title.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Draw.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Draws one ridge as a closed shape from the left edge to the right. y is the foot line and amp
// the greatest rise above it; y grows downwards in cairo, so rising means subtracting. The seed
// lets each caller have a ridge of its own.
void hills(cairo_t* cr, double w, double y, double amp, Color c, uint64_t seed) {
    Rng rng(seed);
    cairo_move_to(cr, 0, y);
    double x = 0;
    while (x < w) {
        // Each hump is 80 to 180 wide. Its two control points lie 40 to 100% of amp above the foot
        // line but its end at most 30%, so the line sinks between humps and reads as separate
        // hills.
        double nx = x + rng.range(80, 180);
        cairo_curve_to(cr, x + (nx - x) * 0.3, y - amp * rng.range(0.4, 1.0), x + (nx - x) * 0.7,
                       y - amp * rng.range(0.4, 1.0), nx, y - amp * rng.range(0, 0.3));
        x = nx;
    }
    // The shape is closed at y 2000, far below the ridge, so no lower edge shows in pictures
    // shorter than that. Callers then paint the ground over its lower part.
    cairo_line_to(cr, w, 2000);
    cairo_line_to(cr, 0, 2000);
    cairo_close_path(cr);
    fillOutline(cr, c, 0);
}

// Scatters the stars over the top h of the picture. Callers pass less than the full height to keep
// them in the sky.
void stars(cairo_t* cr, double w, double h, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 80; ++i) {
        ellipse(cr, rng.range(0, w), rng.range(0, h), rng.range(0.6, 1.8), rng.range(0.6, 1.8));
        fillOutline(cr, alpha(pal::white, rng.range(0.3, 0.9)), 0);
    }
}

// A fortress on the horizon: the base the player defends.
void fortress(cairo_t* cr, double cx, double cy, double s) {
    // Drawn in its own units around the middle of its base and then moved and scaled, so s is a
    // factor and not a height. It casts no shadow itself; figure() adds one for the stories.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    Color wall = hex(0x8a8478);
    isoBox(cr, 0, 0, 120, 40, wall, 2);
    // i counts the left, middle and right tower. The middle one stands at y 10 and is 90 tall, the
    // side ones stand at -10 and are 70 tall, so all three tops end level at -80.
    for (int i = -1; i <= 1; ++i) {
        isoCylinder(cr, i * 80, 10 - std::abs(i) * 20, 22, 90 - std::abs(i) * 20, lighter(wall, 0.05), 2);
        // Starts a fresh path, since cairo_arc would otherwise join the arc to a current point
        // with a straight line.
        cairo_new_sub_path(cr);
        // The long sum for the centre comes to -80 for every i, the common top of the towers. From
        // pi to two pi is the upper half circle, as y points down. The radius of 24 lets the dome
        // overhang the tower's 22.
        cairo_arc(cr, i * 80, 10 - std::abs(i) * 20 - 90 + std::abs(i) * 20, 24, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x3f6fa0), 2);
    }
    glow(cr, 0, -120, 60, alpha(pal::cyan, 0.5));
    crystal(cr, 0, -120, 30, 60, pal::cyan);
    cairo_restore(cr);
}

// Where the story screen writes each picture's captions, and in which colour: dark text gets
// a light comic panel behind it, light text a dark band.
struct CaptionBox {
    // picture is the story number, the same index as in scenes(), and may occur in several rows.
    // The box is in picture pixels and may start slightly outside the picture, as the rows with y
    // -3 and -1 do.
    int picture, x, y, w, h;
    // As 0xRRGGBB; captionPanels derives the kind of plate from its brightness.
    uint32_t colour;
};

// Stories 10 and 17 have no rows and therefore get no plates. Moving a box here can put its plate
// over a figure, so the cast positions in scenes() have to be checked along with it.
const CaptionBox kCaptions[] = {
    {0, 0, 37, 768, 75, 0xF5EE34},     {0, 0, 121, 768, 90, 0xF5EE34},     {0, 0, 752, 768, 150, 0xF5EE34},
    {1, 179, 16, 225, 90, 0x00000F},   {1, 448, 77, 290, 70, 0x00000F},    {1, 33, 363, 320, 70, 0x00000F},
    {1, 370, 391, 330, 80, 0x00000F},  {1, 36, 665, 350, 90, 0x00000F},    {1, 419, 699, 300, 70, 0x00000F},
    {2, 88, 12, 360, 145, 0x00000F},   {2, 485, 59, 275, 100, 0x00000F},   {2, 67, 493, 260, 100, 0x00000F},
    {2, 388, 488, 340, 140, 0x00000F}, {3, 237, -3, 530, 130, 0x00000F},   {3, 344, 412, 420, 166, 0x00000F},
    {4, 5, -1, 758, 123, 0xFAE450},    {4, 276, 148, 429, 173, 0x00000F},  {4, 5, 830, 758, 102, 0xFAE450},
    {5, 20, 0, 728, 217, 0x00000F},    {6, 20, 0, 728, 217, 0x00000F},     {7, 39, 475, 315, 138, 0x00000F},
    {7, 396, 467, 330, 164, 0x00000F}, {8, 273, 15, 385, 114, 0x00000F},   {8, 49, 542, 445, 75, 0x00000F},
    {9, 16, 613, 384, 75, 0x00000F},   {9, 580, 629, 184, 90, 0x00000F},   {11, 20, 0, 728, 187, 0x00000F},
    {11, 20, 535, 728, 143, 0x00000F}, {12, 428, 40, 314, 114, 0x00000F},  {12, 10, 313, 505, 122, 0x00000F},
    {12, 26, 700, 346, 113, 0x00000F}, {13, 20, 0, 728, 217, 0x00000F},    {14, 20, 0, 728, 217, 0x00000F},
    {15, 5, 26, 758, 113, 0xFFC500},   {15, 5, 747, 758, 165, 0xFFC500},   {16, 5, 28, 758, 145, 0xFAE450},
    {16, 5, 713, 758, 190, 0xFAE450},  {18, 209, 480, 457, 178, 0x00000F}, {19, 0, 16, 768, 200, 0xFFBA00},
    {19, 17, 704, 600, 60, 0x670400},  {19, 0, 713, 768, 110, 0x00000F},   {19, 303, 831, 600, 60, 0x940200},
    {19, 0, 946, 768, 78, 0xFFC600},   {20, 461, 39, 284, 108, 0x00000F},  {20, 523, 186, 224, 80, 0x00000F},
    {20, 196, 135, 110, 40, 0xFFFFFF}, {21, 270, 466, 464, 167, 0x00000F}

};

// Called last by drawStory, with the page's own coordinates in force, so the plates lie over the
// figures, the weather and the vignette.
void captionPanels(cairo_t* cr, int id, double w, double h) {
    for (const auto& c : kCaptions) {
        if (c.picture != id) continue;
        Color text = hex(c.colour);
        // Brightness as the eye weighs it, with green counting most. 0xF5EE34 comes to about 0.86
        // and is light text; 0x00000F is close to 0 and is dark text.
        bool darkText = text.r * 0.3 + text.g * 0.59 + text.b * 0.11 < 0.5;
        // The plate stands a little out from its caption's box and 4 in from the picture's
        // edges; a box that reaches an edge takes its plate out past it, rounded corners and
        // all, so that the plate is never narrower than the box the caption fits itself to.
        const double bx1 = c.x + c.w, by1 = c.y + c.h;
        // Three cases, by the box's left edge: x 33 gives 27; x 5 would give -1 and is held at 4;
        // x 0 touches the picture's edge, so the plate starts at -20 and its left corners fall
        // outside.
        double x = c.x - 6 < 4 ? (c.x < 4 ? -20 : 4) : c.x - 6;
        double y = c.y - 4 < 4 ? (c.y < 4 ? -20 : 4) : c.y - 4;
        // The same on the right. In a picture 768 wide, a box ending at 763 has its plate stopped
        // at 764, while one ending at 768 runs on to 788.
        double x1 = bx1 + 6 > w - 4 ? (bx1 > w - 4 ? w + 20 : w - 4) : bx1 + 6;
        double y1 = by1 + 4 > h - 4 ? (by1 > h - 4 ? h + 20 : h - 4) : by1 + 4;
        if (darkText) {
            // The shadow is the plate's own shape moved by 4 and 5. It goes first, so the plate
            // covers all but its right and lower rim.
            roundRect(cr, x + 4, y + 5, x1 - x, y1 - y, 14);
            setColor(cr, alpha(pal::black, 0.3));
            cairo_fill(cr);
            roundRect(cr, x, y, x1 - x, y1 - y, 14);
            fillVertical(cr, y, y1, hex(0xfffaf0), hex(0xf0e4c8), 3, hex(0x3a2a1a));
        } else {
            roundRect(cr, x, y, x1 - x, y1 - y, 16);
            // dark enough over a bright sky or snow that light captions read on it at 4.5:1
            fillVertical(cr, y, y1, alpha(hex(0x101828), 0.82), alpha(hex(0x101828), 0.7), 0);
        }
    }
}

// The lands of the stories, each with its sky at the hour its captions give.
enum class Land { Steppe, Meadow, Autumn, Snow, Swamp, Desert, Dead, Mountain, Home, Treasury };
// Day is the palette as written for each land; the other hours are derived from it in paletteOf.
enum class Hour { Day, Dusk, Night, Dawn };
// Besides what weather() paints, Ash and Fog make drawStory leave out the sun or moon.
enum class Weather { Clear, Snowfall, Ash, Fog, Fireworks };

// Who or what stands in a story, on the ground at (x, foot), `size` high.
enum class Cast {
    Fortress,
    Tower,
    Mob,
    Wreck,
    Person,
    Hut,
    Chest,
    Pot,
    Pillar,
    // Shares its drawing function with Pillar, which takes the difference as a flag.
    BrokenPillar,
    Factory,
    Coins,
    Rubies,
    Tree
};
struct Figure {
    // Decides how the other fields are read; figure() has a case for every value.
    Cast cast;
    // It also names a variant for some other casts: dead or pine for a tree, smoke or mine for a
    // factory, gold for coins, with any other coin kind drawn in silver. An empty string gives the
    // plain look.
    const char* kind;  // tower kind, mob kind, or the person: commander, villager, villager2
    // foot is the ground line and also the depth: drawStory draws figures with a smaller foot
    // first. For a Fortress, size is a scale factor such as 0.8 and not a height in pixels.
    double x, foot, size;
    // Read for towers, mobs, wrecks and persons; the other casts ignore it.
    bool faceLeft = false;
    // Used by towers alone and counted from 0. As it comes after faceLeft, an entry that sets a
    // level must write out faceLeft too.
    int level = 0;
};

struct Scene {
    // The part that storyScene hands out; the rest of the record serves drawStory.
    StoryScene words;
    Land land;
    Hour hour;
    Weather weather;
    // Measured in pixels from the top. Sky, ridges, ground and the size of the ground's texture
    // are all laid out from it.
    double horizon;  // where the far land meets the sky
    std::vector<Figure> cast;
};

// Every story's picture, drawn from its own captions; the cast stands clear of the caption
// plates of its picture (the table above) and inside the middle 576 of the width, which every
// screen shape shows.
const std::vector<Scene>& scenes() {
    using C = Cast;
    // The place in this list is the story number, 0 to 21, which kCaptions uses as well and which
    // drawStory tests for the newspaper at 19. New stories therefore go at the end. Within a cast
    // the order matters just for figures with the same foot.
    static const std::vector<Scene> all = {
        {{"steppe, the long night", "outpost, gun tower; wheeled, tracked and walking machines"},
         Land::Steppe,
         Hour::Night,
         Weather::Clear,
         420,
         {{C::Fortress, "", 190, 560, 0.8},
          {C::Tower, "gun", 330, 660, 150, false, 1},
          {C::Mob, "m03", 470, 600, 90, true},
          {C::Mob, "m04", 560, 680, 90, true},
          {C::Mob, "m01", 640, 730, 70, true}}},
        {{"steppe grass at dusk", "gun and energy towers; machines, drifting spirit lights"},
         Land::Steppe,
         Hour::Dusk,
         Weather::Clear,
         470,
         {{C::Tower, "gun", 150, 660, 110, false, 1},
          {C::Tower, "magic", 290, 650, 110},
          {C::Mob, "m01", 470, 640, 70, true},
          {C::Mob, "s01", 560, 600, 90, true},
          {C::Mob, "s02", 640, 640, 90, true},
          {C::Mob, "m04", 420, 960, 110, true},
          {C::Mob, "s01", 250, 930, 100, true}}},
        {{"autumn woods", "gun tower, silver mine, village hut; tanks among the trees"},
         Land::Autumn,
         Hour::Day,
         Weather::Clear,
         470,
         {{C::Tree, "", 120, 720, 260},
          {C::Hut, "", 200, 760, 150},
          {C::Tree, "", 650, 700, 280},
          {C::Tower, "gun", 300, 930, 150, false, 1},
          {C::Factory, "mine", 170, 960, 120},
          {C::Mob, "m04", 520, 800, 130, true},
          {C::Mob, "m05", 620, 900, 150, true},
          {C::Tree, "", 720, 1000, 300}}},
        {{"snowfields, winter", "freeze tower; the Pale Host of spirits"},
         Land::Snow,
         Hour::Day,
         Weather::Snowfall,
         430,
         {{C::Fortress, "", 170, 560, 0.75},
          {C::Tower, "freeze", 240, 800, 170, false, 1},
          {C::Mob, "s01", 480, 720, 110, true},
          {C::Mob, "s04", 560, 820, 120, true},
          {C::Mob, "s05", 420, 900, 120, true},
          {C::Mob, "s02", 640, 930, 130, true}}},
        {{"steppe, sunny day", "outpost with its flag, towers; machine wrecks, rubies"},
         Land::Steppe,
         Hour::Day,
         Weather::Clear,
         420,
         {{C::Fortress, "", 220, 560, 0.85},
          {C::Tower, "gun", 120, 720, 140, false, 2},
          {C::Tower, "cannon", 330, 730, 150, false, 1},
          {C::Wreck, "m04", 500, 660, 90},
          {C::Wreck, "m01", 600, 720, 70},
          {C::Wreck, "m03", 540, 790, 90},
          {C::Rubies, "", 420, 800, 60}}},
        {{"meadow, day", "gun tower against a machine, energy tower against a spirit"},
         Land::Meadow,
         Hour::Day,
         Weather::Clear,
         450,
         {{C::Tower, "gun", 180, 640, 150, false, 1},
          {C::Mob, "m04", 520, 620, 120, true},
          {C::Tower, "magic", 560, 920, 150, true, 1},
          {C::Mob, "s02", 220, 930, 140}}},
        {{"meadow, day", "towers around a map object; silver and gold"},
         Land::Meadow,
         Hour::Day,
         Weather::Clear,
         450,
         {{C::Chest, "", 384, 720, 150},
          {C::Tower, "gun", 180, 640, 140, false, 1},
          {C::Tower, "cannon", 600, 660, 140, true},
          {C::Coins, "silver", 300, 900, 70},
          {C::Coins, "gold", 480, 920, 70}}},
        {{"swamp in fog", "glowing pillars; swamp spirits and machines"},
         Land::Swamp,
         Hour::Dusk,
         Weather::Fog,
         440,
         {{C::Pillar, "", 220, 440, 150},
          {C::Pillar, "", 560, 450, 130},
          {C::Tree, "", 110, 900, 260},
          {C::Mob, "s06", 330, 860, 120, true},
          {C::Mob, "m11", 460, 920, 110, true},
          {C::Mob, "s03", 600, 830, 110, true}}},
        {{"desert noon", "smoking factories; machines rolling out"},
         Land::Desert,
         Hour::Day,
         Weather::Clear,
         470,
         {{C::Factory, "smoke", 200, 470, 170},
          {C::Factory, "smoke", 560, 480, 130},
          {C::Mob, "m10", 250, 820, 130},
          {C::Mob, "m14", 430, 880, 130},
          {C::Mob, "m01", 590, 940, 90}}},
        {{"deadlands, ash", "dead trees; walker, wraiths"},
         Land::Dead,
         Hour::Dusk,
         Weather::Ash,
         450,
         {{C::Tree, "dead", 140, 560, 220},
          {C::Tree, "dead", 640, 560, 200},
          {C::Mob, "m07", 430, 580, 170, true},
          {C::Mob, "s08", 300, 940, 220, true},
          {C::Mob, "s03", 560, 960, 120, true}}},
        {{"woods at night", "energy towers; ghosts"},
         Land::Autumn,
         Hour::Night,
         Weather::Clear,
         520,
         {{C::Tree, "", 110, 720, 260},
          {C::Tower, "magic", 250, 780, 160, false, 1},
          {C::Tower, "magic2", 400, 860, 160},
          {C::Mob, "s01", 560, 760, 110, true},
          {C::Mob, "s02", 640, 880, 120, true},
          {C::Tree, "", 700, 980, 280}}},
        {{"mountain pass", "outpost on the road; rocket tower; heavy machines"},
         Land::Mountain,
         Hour::Day,
         Weather::Clear,
         470,
         {{C::Fortress, "", 384, 500, 0.6},
          {C::Tower, "rocket", 190, 970, 130, false, 1},
          {C::Mob, "m13", 470, 860, 150, true},
          {C::Mob, "m15", 620, 960, 170, true}}},
        {{"mountain pass at dusk", "machines and spirits marching together to the homeland"},
         Land::Mountain,
         Hour::Dusk,
         Weather::Clear,
         480,
         {{C::Mob, "m04", 560, 560, 90, true},
          {C::Mob, "s01", 640, 600, 90, true},
          {C::Mob, "m03", 470, 650, 100, true},
          {C::Mob, "s05", 560, 680, 100, true},
          {C::Mob, "m05", 500, 920, 160, true},
          {C::Mob, "s02", 660, 980, 150, true}}},
        {{"treasury, day", "outpost; gold turning into rubies"},
         Land::Treasury,
         Hour::Day,
         Weather::Clear,
         480,
         {{C::Fortress, "", 384, 560, 0.8},
          {C::Coins, "gold", 230, 820, 110},
          {C::Chest, "", 384, 860, 170},
          {C::Rubies, "", 540, 840, 110}}},
        {{"homeland fields, summer", "outpost, village; the horde and the host together, bosses"},
         Land::Home,
         Hour::Day,
         Weather::Clear,
         470,
         {{C::Hut, "", 130, 560, 110},
          {C::Fortress, "", 250, 580, 0.75},
          {C::Tower, "gun", 160, 800, 150, false, 2},
          {C::Mob, "m12", 470, 780, 170, true},
          {C::Mob, "s08", 620, 880, 200, true},
          {C::Mob, "m04", 380, 950, 110, true}}},
        {{"swamp, sunny", "broken pillars, towers; clean water"},
         Land::Swamp,
         Hour::Day,
         Weather::Clear,
         430,
         {{C::BrokenPillar, "", 540, 560, 130},
          {C::Tower, "magic", 200, 640, 140},
          {C::Tower, "freeze", 380, 700, 140},
          {C::BrokenPillar, "", 630, 700, 100}}},
        {{"homeland, evening", "outpost with banners, fireworks"},
         Land::Home,
         Hour::Dusk,
         Weather::Fireworks,
         450,
         {{C::Fortress, "", 384, 560, 0.9},
          {C::Hut, "", 130, 620, 120},
          {C::Hut, "", 640, 640, 110},
          {C::Person, "villager", 240, 690, 90},
          {C::Person, "commander", 520, 690, 95}}},
        {{"snowy woods at dawn", "freeze tower, rocket tower; machines"},
         Land::Snow,
         Hour::Dawn,
         Weather::Clear,
         480,
         {{C::Tree, "pine", 110, 700, 260},
          {C::Tower, "freeze", 250, 740, 150},
          {C::Tower, "rocket", 380, 880, 160},
          {C::Mob, "m04", 560, 780, 110, true},
          {C::Mob, "m06", 640, 900, 110, true},
          {C::Tree, "pine", 700, 1000, 300}}},
        {{"autumn woods, quiet", "villagers with a chest of rubies and a pot of soup, hut"},
         Land::Autumn,
         Hour::Dusk,
         Weather::Clear,
         440,
         {{C::Tree, "", 110, 640, 260},
          {C::Hut, "", 560, 460, 150},
          {C::Person, "villager", 220, 900, 190},
          {C::Chest, "", 370, 940, 120},
          {C::Pot, "", 500, 950, 90},
          {C::Person, "villager2", 620, 920, 180, true}}},
        {{"newspaper: deadlands", "outpost photo, machine wrecks under ash"},
         Land::Dead,
         Hour::Day,
         Weather::Ash,
         460,
         {{C::Fortress, "", 330, 560, 0.7},
          {C::Wreck, "m07", 520, 640, 120},
          {C::Wreck, "m04", 180, 660, 80}}},
        {{"snowfields", "commander shivering, freeze tower"},
         Land::Snow,
         Hour::Day,
         Weather::Snowfall,
         520,
         {{C::Tower, "freeze", 560, 760, 200, true, 2}, {C::Person, "commander", 250, 950, 700}}},
        {{"desert at dusk", "silent factories, mountains on the horizon"},
         Land::Desert,
         Hour::Dusk,
         Weather::Clear,
         460,
         {{C::Factory, "", 180, 560, 170},
          {C::Factory, "", 560, 530, 130},
          {C::Tower, "gun", 200, 900, 150, false, 1},
          {C::Tower, "rocket", 400, 960, 160}}},
    };
    return all;
}

struct Palette {
    // The sky runs from skyTop to skyBottom at the horizon, far colours the distant ridges, and
    // the ground runs from land at the horizon to landDark at the lower edge.
    Color skyTop, skyBottom, far, land, landDark;
};

// Works in two steps: the first switch sets the land's daytime colours, the second changes them
// for the hour. A new land therefore needs one row here and gets its dusk, night and dawn from the
// existing rules.
Palette paletteOf(Land land, Hour hour) {
    Palette p{};
    switch (land) {
        case Land::Steppe:
            p = {hex(0x4a86c8), hex(0xcfe4f0), hex(0x9a9a5a), hex(0xc8b060),
                 hex(0x8a7a3a)};  // dry golden grass
            break;
        case Land::Meadow:
        case Land::Home:
        case Land::Treasury:
            p = {hex(0x4a8ad0), hex(0xd8ecf4), hex(0x5a8a5a), hex(0x7ab84a), hex(0x3f7a2a)};
            break;
        case Land::Autumn:
            p = {hex(0x5a86b8), hex(0xf0d8a8), hex(0x8a6a3a), hex(0xa8883a), hex(0x6a4a22)};
            break;
        case Land::Snow:
            p = {hex(0x6a9ad0), hex(0xe0ecf6), hex(0xaabccc), hex(0xeef4fa), hex(0xb8c8d8)};
            break;
        case Land::Swamp:
            p = {hex(0x5a7a7a), hex(0xb8ccb0), hex(0x4a6a4a), hex(0x5a7a3a), hex(0x2f4a26)};
            break;
        case Land::Desert:
            p = {hex(0x3a86c8), hex(0xf4e4b0), hex(0xc89a5a), hex(0xe4c07a), hex(0xb08a4a)};
            break;
        case Land::Dead:
            p = {hex(0x3a2a2a), hex(0xb0603a), hex(0x4a3a34), hex(0x6a5a50), hex(0x3a302a)};
            break;
        case Land::Mountain:
            p = {hex(0x4a7ab8), hex(0xd0e0ec), hex(0x7a8a9a), hex(0x8aa060), hex(0x4a6038)};
            break;
    }
    // This has to follow the land switch, because most of these changes start from the colours
    // chosen there.
    switch (hour) {
        case Hour::Day:
            break;
        case Hour::Dusk:
            p.skyTop = mix(p.skyTop, hex(0x2a2a5a), 0.6);
            p.skyBottom = mix(p.skyBottom, hex(0xf09a5a), 0.7);
            p.far = darker(p.far, 0.3);
            p.land = darker(p.land, 0.2);
            p.landDark = darker(p.landDark, 0.3);
            break;
        case Hour::Night:
            // Night replaces the sky outright, so all lands share one night sky. The ground
            // colours are darkened from their own values instead, which keeps the lands apart.
            p.skyTop = hex(0x0e1430);
            p.skyBottom = hex(0x3a3a6a);
            p.far = darker(mix(p.far, hex(0x2a3050), 0.5), 0.3);
            p.land = darker(mix(p.land, hex(0x2a3050), 0.35), 0.45);
            p.landDark = darker(p.landDark, 0.6);
            break;
        case Hour::Dawn:
            // Dawn changes the sky alone; the ground keeps its daytime colours.
            p.skyTop = mix(p.skyTop, hex(0x6a7ab0), 0.4);
            p.skyBottom = mix(p.skyBottom, hex(0xf8c8b0), 0.6);
            break;
    }
    return p;
}

// The mountain counterpart of hills(), with straight slopes. It runs from 40 left of the picture
// to at least 40 right of it, so the outermost slopes are cut by the edges instead of ending
// inside them.
void peaks(cairo_t* cr, double w, double y, double tall, Color c, bool snowCaps, uint64_t seed) {
    Rng rng(seed);
    cairo_move_to(cr, 0, y);
    double x = -40;
    // The summits are remembered because the caps can be painted only after the whole range has
    // been filled, and by then the path is gone.
    std::vector<Pt> tops;
    while (x < w + 40) {
        // A summit stands 60 to 100% of tall above y and the dip after it 5 to 25%. With tall at
        // 230 that is 138 to 230 for summits and 11.5 to 57.5 for dips, so every dip stays below
        // every summit.
        double nx = x + rng.range(120, 200), top = y - tall * rng.range(0.6, 1.0);
        cairo_line_to(cr, (x + nx) / 2, top);
        tops.push_back({(x + nx) / 2, top});
        cairo_line_to(cr, nx, y - tall * rng.range(0.05, 0.25));
        x = nx;
    }
    cairo_line_to(cr, w + 40, 2000);
    cairo_line_to(cr, -40, 2000);
    cairo_close_path(cr);
    fillOutline(cr, c, 0);
    if (!snowCaps) return;
    for (const Pt& t : tops) {
        // The cap has a fixed size, about 64 across and up to 44 deep, whatever the mountain's.
        // The uneven lower points make the snow line ragged.
        polygon(cr, {{t.x, t.y},
                     {t.x - 34, t.y + 40},
                     {t.x - 12, t.y + 30},
                     {t.x + 4, t.y + 44},
                     {t.x + 30, t.y + 36}});
        fillOutline(cr, hex(0xf4f8fc), 0);
    }
}

// Draws one of three trees. dead is tested first, so it wins over pine; a tree that is neither
// gets a leafy crown.
void tree(cairo_t* cr, Land land, const char* kind, double x, double foot, double size) {
    groundShadow(cr, x, foot, size * 0.3, size * 0.07, 0.3);
    std::string k = kind;
    // The land can decide without the kind: trees in the dead lands are bare, and those in snow or
    // mountains are pines, even where the cast list leaves the kind empty.
    bool dead = k == "dead" || land == Land::Dead;
    bool pine = k == "pine" || land == Land::Snow || land == Land::Mountain;
    Color trunk = dead ? hex(0x3a302a) : hex(0x6a4a2e);
    cairo_move_to(cr, x - size * 0.05, foot);
    // A bare trunk reaches 90% of the height because nothing covers it; under a crown 45% is
    // enough.
    cairo_line_to(cr, x - size * 0.03, foot - size * (dead ? 0.9 : 0.45));
    cairo_line_to(cr, x + size * 0.03, foot - size * (dead ? 0.9 : 0.45));
    cairo_line_to(cr, x + size * 0.05, foot);
    cairo_close_path(cr);
    fillOutline(cr, trunk, 2);
    if (dead) {  // bare branches
        for (int i = 0; i < 4; ++i) {
            // Branches sit at 45, 57, 69 and 81% of the height, starting on the left and changing
            // sides, and reach out less the higher they are: 25% of size for the lowest, 13% for
            // the highest.
            double y = foot - size * (0.45 + i * 0.12), s = (i % 2 ? 1 : -1);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + s * size * (0.25 - i * 0.04), y - size * 0.14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            strokeOutlined(cr, std::max(3.0, size * 0.025), trunk, 1.5);
        }
        return;
    }
    if (pine) {
        for (int i = 0; i < 3; ++i) {
            // Three tiers with their bases at 20, 44 and 68% of the height, each narrower than the
            // last. They are drawn from the bottom up, so an upper tier overlaps the tip of the
            // one below.
            double base = foot - size * (0.2 + i * 0.24), half = size * (0.3 - i * 0.07);
            polygon(cr, {{x - half, base}, {x, base - size * 0.36}, {x + half, base}});
            fillVertical(cr, base - size * 0.36, base, hex(0x3a6e57), hex(0x214436), 2);
            if (land == Land::Snow) {
                // The cap starts halfway up the tier, where the triangle is exactly half as wide,
                // so its lower corners lie on the slopes.
                polygon(cr, {{x - half * 0.5, base - size * 0.18},
                             {x, base - size * 0.36},
                             {x + half * 0.5, base - size * 0.18}});
                fillOutline(cr, hex(0xf4f8fc), 0);
            }
        }
        return;
    }
    Color leaf = land == Land::Autumn ? hex(0xd9822b) : land == Land::Swamp ? hex(0x5d7f3c) : hex(0x4e8a3a);
    Color leaf2 = land == Land::Autumn ? hex(0xc2452d) : darker(leaf, 0.2);
    // Each row is one ball of leaves: sideways offset, height above the foot and radius, all as
    // fractions of size. The balls take the two leaf colours in turn, lit from the upper left.
    const double blobs[][3] = {{0, 0.62, 0.26}, {-0.17, 0.5, 0.2}, {0.17, 0.52, 0.2}, {0.02, 0.8, 0.2}};
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, x + blobs[i][0] * size, foot - blobs[i][1] * size, blobs[i][2] * size,
                blobs[i][2] * size * 0.9);
        fillRadial(cr, x + blobs[i][0] * size - size * 0.06, foot - blobs[i][1] * size - size * 0.08,
                   blobs[i][2] * size * 1.4, lighter(i % 2 ? leaf2 : leaf, 0.25), i % 2 ? leaf2 : leaf, 2);
    }
}

// Draws something into a picture of its own first, so that its lowest solid row can be set on
// the ground line: whatever the drawing's own margins, the figure stands where it is put.
template <typename Draw>
void standOn(cairo_t* cr, double x, double foot, double w, double h, double shadow, bool mirror,
             Draw&& draw) {
    // The figure's own picture has whole pixels, so the size is rounded up to avoid cutting off a
    // last partial row or column.
    int W = int(std::ceil(w)), H = int(std::ceil(h));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* c = cairo_create(s);
    draw(c);
    cairo_destroy(c);
    // Cairo asks for a flush before the pixels of a surface are read directly, so that pending
    // drawing has reached them.
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    // The stride is in bytes and may be larger than four times the width, so rows must be found
    // through it. The search for the lowest solid row starts at the last one and stops at row 0 if
    // the picture is empty.
    int stride = cairo_image_surface_get_stride(s), bottom = H - 1;
    auto solidRow = [&](int y) {
        // An ARGB32 pixel is one 32-bit number with alpha in its top eight bits. Asking for 160 of
        // 255 passes over soft shadows and glows, which would otherwise be taken for the figure's
        // feet.
        const auto* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride));
        for (int i = 0; i < W; ++i)
            if ((row[i] >> 24) >= 160) return true;
        return false;
    };
    while (bottom > 0 && !solidRow(bottom)) --bottom;
    groundShadow(cr, x, foot, shadow, shadow * 0.25, 0.35);
    cairo_save(cr);
    // Row number bottom fills the space from bottom to bottom + 1, hence the extra 1: it puts the
    // lower edge of that row exactly on foot.
    cairo_translate(cr, x, foot - bottom - 1);
    // The picture is painted from -w / 2, centred on x, so flipping turns the figure on the spot
    // without moving it sideways.
    if (mirror) cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, s, -w / 2, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Released after painting, once the restore has dropped it as the context's source.
    cairo_surface_destroy(s);
}

void hut(cairo_t* cr, double x, double foot, double size) {
    groundShadow(cr, x, foot, size * 0.6, size * 0.15, 0.3);
    double hw = size * 0.5, wall = size * 0.5;
    isoBox(cr, x, foot, hw, wall, hex(0xc8a878), 2);
    // The roof is a four-cornered shape that sticks out 15% past the walls on both sides and peaks
    // 55% of size above them. It follows the walls so that it hides their upper edge, and the door
    // comes last.
    polygon(cr, {{x - hw * 1.15, foot - wall - hw * 0.2},
                 {x, foot - wall - size * 0.55},
                 {x + hw * 1.15, foot - wall - hw * 0.2},
                 {x, foot - wall + hw * 0.45}});
    fillVertical(cr, foot - wall - size * 0.55, foot - wall + hw * 0.45, hex(0xb0502a), hex(0x7a3018), 2);
    roundRect(cr, x + hw * 0.25, foot - wall * 0.7, hw * 0.35, wall * 0.6, 2);
    fillOutline(cr, hex(0x5a3a22), 1.5);
}

void chest(cairo_t* cr, double x, double foot, double size) {
    groundShadow(cr, x, foot, size * 0.6, size * 0.15, 0.35);
    double hw = size * 0.45, tall = size * 0.4;
    // The glow precedes the box and the gems so that it shines from behind them.
    glow(cr, x, foot - tall - size * 0.1, size * 0.6, alpha(pal::ruby, 0.35));
    isoBox(cr, x, foot, hw, tall, pal::wood, 2);
    // Five gems in a row across the chest's top; the second and fourth sit 6 higher, so the row
    // looks heaped.
    for (int i = 0; i < 5; ++i)
        gem(cr, x + (i - 2) * hw * 0.3, foot - tall - hw * 0.2 - (i % 2) * 6, size * 0.16, size * 0.14,
            pal::ruby);
    roundRect(cr, x - size * 0.06, foot - tall * 0.75, size * 0.12, size * 0.12, 2);
    fillOutline(cr, pal::gold, 1.5);
}

void pot(cairo_t* cr, double x, double foot, double size) {
    groundShadow(cr, x, foot, size * 0.5, size * 0.12, 0.35);
    ellipse(cr, x, foot - size * 0.32, size * 0.42, size * 0.34);
    fillRadial(cr, x - size * 0.12, foot - size * 0.45, size * 0.6, hex(0x6a6a72), hex(0x26262c), 2);
    // The flat ellipse is the opening with the soup in it. It follows the round body, so it covers
    // the body's upper end.
    ellipse(cr, x, foot - size * 0.6, size * 0.36, size * 0.1);
    fillOutline(cr, hex(0xc8a050), 2);
    // Three wisps, one left of the middle, one on it and one right of it. They rise to 120% of
    // size, so a pot needs more room above it than its size suggests.
    for (int i = 0; i < 3; ++i) {  // steam
        cairo_move_to(cr, x - size * 0.15 + i * size * 0.15, foot - size * 0.7);
        cairo_curve_to(cr, x - size * 0.25 + i * size * 0.15, foot - size * 0.9,
                       x - size * 0.05 + i * size * 0.15, foot - size * 1.0,
                       x - size * 0.15 + i * size * 0.15, foot - size * 1.2);
        setColor(cr, alpha(pal::white, 0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// An intact pillar has a point that rises about 20% of size above its nominal height. A broken one
// stops at 45% of size.
void pillar(cairo_t* cr, double x, double foot, double size, bool broken) {
    groundShadow(cr, x, foot, size * 0.3, size * 0.08, 0.35);
    double hw = size * 0.14, tall = broken ? size * 0.45 : size;
    if (!broken) glow(cr, x, foot - tall * 0.8, size * 0.5, alpha(hex(0x9affc0), 0.5));
    // The three upper points make the top. Intact, the middle one stands highest. Broken, the left
    // corner stays up while the middle drops by 6% of size and the right by 10%, which gives a
    // slanting fracture.
    polygon(cr, {{x - hw, foot},
                 {x - hw * 0.7, foot - tall},
                 {x, foot - tall - (broken ? -size * 0.06 : hw * 1.4)},
                 {x + hw * 0.7, foot - tall + (broken ? size * 0.1 : 0)},
                 {x + hw, foot}});
    fillVertical(cr, foot - tall, foot, hex(0x6a7a70), hex(0x2a3430), 2);
    // A broken pillar is dead stone: it gets no runes here and no glow above.
    if (broken) return;
    for (int i = 0; i < 3; ++i) {  // glowing runes
        ellipse(cr, x, foot - tall * (0.3 + i * 0.22), hw * 0.35, hw * 0.25);
        fillOutline(cr, hex(0xbaffd8), 0);
    }
}

// The two flags choose between three pictures: a silver mine, a working factory and a silent one.
// mine is tested first, so smoke has no effect on a mine.
void factory(cairo_t* cr, double x, double foot, double size, bool smoke, bool mine) {
    groundShadow(cr, x, foot, size * 0.7, size * 0.18, 0.35);
    if (mine) {  // a silver mine: a cube on a platform
        isoBox(cr, x, foot, size * 0.5, size * 0.18, pal::steelDark, 2);
        // The cube starts 18% of size above the ground, which is the platform's height, so it
        // rests on top of the platform.
        isoBox(cr, x, foot - size * 0.18, size * 0.3, size * 0.35, pal::silver, 2);
        glow(cr, x, foot - size * 0.6, size * 0.3, alpha(pal::white, 0.5));
        return;
    }
    isoBox(cr, x, foot, size * 0.6, size * 0.45, hex(0x8a7a6a), 2);
    for (int i = 0; i < 2; ++i) {
        // The second chimney stands 40% of size to the right of the first and ends 15% higher.
        double cx = x - size * 0.25 + i * size * 0.4, top = foot - size * (0.9 + i * 0.15);
        roundRect(cr, cx - size * 0.06, top, size * 0.12, size * 0.5, 2);
        fillVertical(cr, top, top + size * 0.5, hex(0x9a5a3a), hex(0x5a3020), 2);
        if (smoke)
            for (int k = 0; k < 4; ++k) {
                // Each puff lies further right and higher than the one before, and is larger and
                // fainter: opacity falls from 0.75 to 0.39 over the four.
                ellipse(cr, cx + k * size * 0.08, top - size * (0.1 + k * 0.14), size * (0.08 + k * 0.03),
                        size * (0.06 + k * 0.025));
                fillOutline(cr, alpha(hex(0x4a4440), 0.75 - k * 0.12), 0);
            }
    }
    roundRect(cr, x + size * 0.12, foot - size * 0.35, size * 0.3, size * 0.28, 2);
    // The opening glows orange while the factory smokes and is dark when it stands silent.
    fillOutline(cr, smoke ? hex(0xffa040) : hex(0x3a3430), 1.5);
}

void coins(cairo_t* cr, double x, double foot, double size, bool gold) {
    // The seed comes from the heap's position, so two heaps in one picture do not look alike: x
    // 300 and foot 900 give 3000, x 480 and foot 920 give 4280.
    Rng rng(uint64_t(x * 7 + foot));
    groundShadow(cr, x, foot, size * 0.7, size * 0.16, 0.3);
    for (int i = 0; i < 9; ++i)
        coin(cr, x + rng.range(-size * 0.5, size * 0.5), foot - size * 0.15 - rng.range(0, size * 0.35),
             size * 0.2, gold ? pal::gold : pal::silver, rng.range(0, 0.6));
}

// Like coins(), but with a red glow behind the heap, and the position is weighted differently in
// the seed.
void rubies(cairo_t* cr, double x, double foot, double size) {
    Rng rng(uint64_t(x * 5 + foot));
    groundShadow(cr, x, foot, size * 0.7, size * 0.16, 0.3);
    glow(cr, x, foot - size * 0.3, size * 0.7, alpha(pal::ruby, 0.3));
    for (int i = 0; i < 7; ++i)
        gem(cr, x + rng.range(-size * 0.45, size * 0.45), foot - size * 0.15 - rng.range(0, size * 0.35),
            size * 0.3, size * 0.26, pal::ruby);
}

// A person of the story: the commander in a blue greatcoat and cap (hugging himself in the
// cold), villagers in smocks with their hands raised in thanks.
void person(cairo_t* cr, const std::string& who, double x, double foot, double size, bool faceLeft,
            bool cold) {
    groundShadow(cr, x, foot, size * 0.22, size * 0.05, 0.35);
    cairo_save(cr);
    cairo_translate(cr, x, foot);
    // From here on the person is 100 units tall with the feet at y 0 and the head at negative y. A
    // negative x scale mirrors the figure, so everything below is drawn facing right. Line widths
    // grow with the figure as well.
    cairo_scale(cr, (faceLeft ? -1 : 1) * size / 100, size / 100);
    // Whoever is not the commander is drawn as a villager: "villager" in brown, any other name in
    // green.
    bool commander = who == "commander";
    Color coat = commander ? hex(0x2a4a8a) : who == "villager" ? hex(0x8a5a3a) : hex(0x6a8a3a);
    Color skin = hex(0xf0c8a0);
    // legs and boots
    for (int s = -1; s <= 1; s += 2) {
        roundRect(cr, s * 8 - 5, -34, 10, 30, 4);
        fillOutline(cr, commander ? hex(0x2a2a34) : hex(0x5a4a3a), 1.5);
        ellipse(cr, s * 8 + 2, -3, 8, 4);
        fillOutline(cr, hex(0x1e1a18), 1.5);
    }
    // body
    polygon(cr, {{-17, -30}, {-14, -70}, {14, -70}, {17, -30}});
    fillVertical(cr, -70, -30, lighter(coat, 0.15), darker(coat, 0.2), 2);
    if (commander) {
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 0, -62 + i * 10, 1.8, 1.8);
            fillOutline(cr, pal::gold, 0.8);
        }
        polygon(cr, {{-14, -70}, {-2, -70}, {-8, -56}});
        fillOutline(cr, pal::red, 1);  // scarf
    }
    // arms: hugging the chest in the cold, raised in thanks, or at the sides
    Color sleeve = darker(coat, 0.1);
    // Draws a sleeve from shoulder to hand and then the hand over its end. The commander's hands
    // are dark brown gloves, the villagers' bare.
    auto arm = [&](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeOutlined(cr, 9, sleeve, 1.5);
        ellipse(cr, x1, y1, 4.5, 4.5);
        fillOutline(cr, commander ? hex(0x3a2a22) : skin, 1.2);
    };
    // Cold is tested first, so in a snow land villagers hug themselves too and neither thank nor
    // salute.
    if (cold) {
        // Each arm ends on the other side of the body, the left one going from -13 to 8, which
        // makes them cross on the chest.
        arm(-13, -66, 8, -52);
        arm(13, -66, -6, -56);
    } else if (!commander) {
        arm(-13, -66, -24, -88);
        arm(13, -66, 24, -88);
    } else {
        arm(-13, -66, -18, -38);
        arm(13, -66, 22, -84);  // a salute
    }
    // head, and the commander's cap or a villager's straw hat
    ellipse(cr, 0, -82, 11, 12);
    fillRadial(cr, -3, -86, 14, lighter(skin, 0.1), darker(skin, 0.1), 1.8);
    // A single eye right of the middle turns the face to the side; nose and breath lie on that
    // side too.
    ellipse(cr, 4, -83, 1.6, 1.8);
    fillOutline(cr, pal::outline, 0);
    if (cold) {  // red nose and a frosty breath
        ellipse(cr, 9, -79, 2.6, 2.2);
        fillOutline(cr, hex(0xe04a4a), 0);
        // The puffs drift forwards and up, growing from 3 to 5 in radius and fading from 0.7 to
        // 0.4.
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 18 + i * 7, -82 - i * 4, 3 + i, 2.5 + i);
            fillOutline(cr, alpha(pal::white, 0.7 - i * 0.15), 0);
        }
    }
    if (commander) {
        polygon(cr, {{-12, -90}, {-10, -100}, {10, -100}, {14, -90}});
        fillOutline(cr, hex(0x22386a), 1.5);
        // The peak reaches from -13 to 17, further on the side the face looks to.
        roundRect(cr, -13, -92, 30, 5, 2);
        fillOutline(cr, hex(0x1a2440), 1.2);
        ellipse(cr, 0, -96, 2.5, 2.5);
        fillOutline(cr, pal::gold, 0.8);
    } else {
        ellipse(cr, 0, -92, 18, 4);
        fillOutline(cr, hex(0xe0c060), 1.5);
        ellipse(cr, 0, -96, 9, 6);
        fillOutline(cr, hex(0xe0c060), 1.5);
    }
    cairo_restore(cr);
}

// Painted after the cast, so flakes, fog and fireworks lie in front of the figures. Clear weather
// matches no branch and adds nothing.
void weather(cairo_t* cr, Weather wx, double w, double h, uint64_t seed) {
    Rng rng(seed);
    if (wx == Weather::Snowfall || wx == Weather::Ash) {
        for (int i = 0; i < 160; ++i) {
            double r = rng.range(1.5, 4.5);
            ellipse(cr, rng.range(0, w), rng.range(0, h), r, r);
            fillOutline(cr, wx == Weather::Snowfall ? alpha(pal::white, 0.85) : alpha(hex(0x9a9088), 0.7), 0);
        }
    } else if (wx == Weather::Fog) {
        // Six faint banks between 45 and 90% of the height. They are nearly transparent, so the
        // fog thickens where they overlap.
        for (int i = 0; i < 6; ++i) {
            double y = h * (0.45 + i * 0.09);
            ellipse(cr, rng.range(0, w), y, rng.range(200, 360), rng.range(24, 44));
            fillOutline(cr, alpha(hex(0xdce8e0), 0.22), 0);
        }
    } else if (wx == Weather::Fireworks) {
        // One colour for each burst; the loop below runs to 4 and indexes this list, so the two
        // must change together.
        const Color colours[] = {pal::gold, pal::ruby, pal::cyan, pal::green};
        for (int i = 0; i < 4; ++i) {
            // The bursts are spread from left to right around x 150, 310, 470 and 630, each
            // shifted by up to 30. These are fixed pixels and do not follow w.
            double cx = 150 + i * 160 + rng.range(-30, 30), cy = rng.range(230, 320), r = rng.range(40, 70);
            glow(cr, cx, cy, r * 1.2, alpha(colours[i], 0.3));
            // Fourteen rays evenly spaced around the circle. They start at 30% of the radius,
            // leaving the middle open, and are gathered in one path that is stroked once.
            for (int k = 0; k < 14; ++k) {
                double a = k * 2 * M_PI / 14;
                cairo_move_to(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3);
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            }
            setColor(cr, colours[i]);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
}

// Turns a cast entry into a call of its drawing function and supplies what the entry does not
// hold, such as the land for trees and for shivering persons.
void figure(cairo_t* cr, const Scene& sc, const Figure& f) {
    switch (f.cast) {
        case Cast::Fortress:
            groundShadow(cr, f.x, f.foot + 20, 140 * f.size, 30 * f.size, 0.35);
            fortress(cr, f.x, f.foot, f.size);
            break;
        case Cast::Tower:
            // The portrait has margins of its own, so it is given a box 1.8 by 1.9 times the
            // figure's size, and standOn sets its lowest solid row on the ground. A size of 150
            // makes a box of 270 by 285.
            standOn(cr, f.x, f.foot, f.size * 1.8, f.size * 1.9, f.size * 0.45, f.faceLeft,
                    [&](cairo_t* c) { drawTowerPortrait(c, f.kind, f.level, f.size * 1.8, f.size * 1.9); });
            break;
        case Cast::Mob:
            // Mobs and wrecks share one function; the last argument is true for a wreck.
            drawMobStanding(cr, f.kind, f.x, f.foot, f.size, f.faceLeft, false);
            break;
        case Cast::Wreck:
            drawMobStanding(cr, f.kind, f.x, f.foot, f.size, f.faceLeft, true);
            break;
        case Cast::Person:
            person(cr, f.kind, f.x, f.foot, f.size, f.faceLeft, sc.land == Land::Snow);
            break;
        case Cast::Hut:
            hut(cr, f.x, f.foot, f.size);
            break;
        case Cast::Chest:
            chest(cr, f.x, f.foot, f.size);
            break;
        case Cast::Pot:
            pot(cr, f.x, f.foot, f.size);
            break;
        case Cast::Pillar:
        case Cast::BrokenPillar:
            pillar(cr, f.x, f.foot, f.size, f.cast == Cast::BrokenPillar);
            break;
        case Cast::Factory:
            // kind is a char pointer, so it is turned into a string to compare its text. A kind
            // that is neither gives the silent factory.
            factory(cr, f.x, f.foot, f.size, std::string(f.kind) == "smoke", std::string(f.kind) == "mine");
            break;
        case Cast::Coins:
            coins(cr, f.x, f.foot, f.size, std::string(f.kind) == "gold");
            break;
        case Cast::Rubies:
            rubies(cr, f.x, f.foot, f.size);
            break;
        case Cast::Tree:
            tree(cr, sc.land, f.kind, f.x, f.foot, f.size);
            break;
    }
}

// The picture of a newspaper page: grey newsprint around a photograph of the scene.
void newsprint(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xe8e2d0), hex(0xd4ccb4), 0);
    Rng rng(1919);
    for (int col = 0; col < 3; ++col)  // columns of print
        for (double y = 872; y < 940; y += 9) {
            // Lines of text are hinted at by grey bars 4 high, eight to a column. Their random
            // lengths give the ragged right edge of print.
            cairo_rectangle(cr, 20 + col * 250, y, rng.range(150, 225), 4);
            setColor(cr, alpha(hex(0x3a3a3a), 0.5));
            cairo_fill(cr);
        }
}

}  // namespace

// Numbers outside the list are pulled to its nearest end, so -1 gives story 0 and 99 gives story
// 21. The reference points into the static list and stays valid.
const StoryScene& storyScene(int id) {
    const auto& all = scenes();
    return all[size_t(std::clamp(id, 0, int(all.size()) - 1))].words;
}

// Paints from back to front: sky, sun or moon, far ridges, ground with its texture, cast, weather,
// then the finish and the caption plates. Each layer relies on covering the one before, so the
// order must be kept.
void drawStory(cairo_t* cr, int id, double w, double h) {
    const Scene& sc = scenes()[size_t(std::clamp(id, 0, int(scenes().size()) - 1))];
    const Palette p = paletteOf(sc.land, sc.hour);
    // Must stay equal to the place of the newspaper entry in scenes().
    const bool paper = id == 19;
    double top = 0, bottom = h;
    if (paper) {  // the photograph sits between the masthead and the columns of print
        newsprint(cr, w, h);
        top = 228;
        bottom = 700;
        // The clip keeps the scene inside the photograph and is set before the shift, so it stays
        // in page coordinates. The shift moves the scene down by 28, which puts its horizon of 460
        // at 488 on the page.
        cairo_save(cr);
        cairo_rectangle(cr, 24, top, w - 48, bottom - top);
        cairo_clip(cr);
        cairo_translate(cr, 0, top - 200);
    }
    const double horizon = sc.horizon;
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, horizon, p.skyTop, p.skyBottom, 0);
    // Limited to the upper 80% of the sky, above the brightest strip near the horizon.
    if (sc.hour == Hour::Night) stars(cr, w, horizon * 0.8, 77 + uint64_t(id));
    // the sun, or the moon at night, where no caption plate lies over it
    double sx = w * (id % 2 ? 0.2 : 0.78), sy = horizon * 0.55;
    if (sc.weather != Weather::Ash && sc.weather != Weather::Fog) {
        // Dusk and dawn share the low orange sun. Even stories have the disc at 78% of the width
        // and odd ones at 20%, a little below the middle of the sky.
        Color disc = sc.hour == Hour::Night ? hex(0xe8ecf8)
                     : sc.hour == Hour::Day ? hex(0xfff4c0)
                                            : hex(0xffb070);
        glow(cr, sx, sy, 110, alpha(disc, 0.5));
        ellipse(cr, sx, sy, 36, 36);
        fillOutline(cr, alpha(disc, 0.95), 0);
    }
    if (sc.land == Land::Mountain || sc.land == Land::Snow)
        peaks(cr, w, horizon, 230, p.far, true, 90 + uint64_t(id));
    else if (sc.land == Land::Desert && sc.hour == Hour::Dusk)
        peaks(cr, w, horizon, 170, p.far, false, 90 + uint64_t(id));  // the mountains that are next
    else
        hills(cr, w, horizon, sc.land == Land::Desert ? 50 : 80, p.far, 90 + uint64_t(id));
    // A lower ridge in front of the first, in a colour between far land and near ground, softens
    // the step from one to the other.
    hills(cr, w, horizon + 30, 40, mix(p.far, p.land, 0.6), 91 + uint64_t(id));
    // The ground starts 20 below the horizon and covers the deep lower parts of both ridges,
    // leaving their tops in view.
    cairo_rectangle(cr, 0, horizon + 20, w, h - horizon);
    fillVertical(cr, horizon + 20, h, p.land, p.landDark, 0);
    // the ground's own texture: tufts of dry grass, reeds, drifts, dunes, cracks
    Rng rng(4000 + uint64_t(id));
    for (int i = 0; i < 90; ++i) {
        // k is the nearness of the spot, 0 at the horizon and 1 at the lower edge, and scales
        // every mark below so that the ground recedes. With the horizon at 420 and h at 1024, a
        // mark at y 722 has k = 302 / 604 = 0.5.
        double x = rng.range(0, w), y = rng.range(horizon + 40, h), k = (y - horizon) / (h - horizon);
        if (sc.land == Land::Snow) {
            ellipse(cr, x, y, 30 * k + 8, 5 * k + 2);
            fillOutline(cr, alpha(pal::white, 0.5), 0);
        } else if (sc.land == Land::Desert) {
            cairo_move_to(cr, x - 40 * k, y);
            cairo_curve_to(cr, x - 10 * k, y - 8 * k, x + 10 * k, y - 8 * k, x + 40 * k, y);
            setColor(cr, alpha(darker(p.land, 0.15), 0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else if (sc.land == Land::Dead) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 18 * k, y + 4 * k);
            cairo_line_to(cr, x + 30 * k, y - 2 * k);
            setColor(cr, alpha(hex(0x2a2220), 0.6));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        } else {
            Color tuft = sc.land == Land::Steppe   ? hex(0xe0c878)
                         : sc.land == Land::Autumn ? hex(0xc89a40)
                                                   : lighter(p.land, 0.2);
            // The steppe and autumn tufts have fixed colours that do not come from the palette, so
            // without this they would shine out of the dark ground.
            if (sc.hour == Hour::Night) tuft = darker(tuft, 0.5);
            for (int b = -1; b <= 1; ++b) {
                cairo_move_to(cr, x, y);
                // The comparison counts as 1 for the middle blade, making it 22 * k + 3 tall
                // against 14 * k + 3 for the outer two. The fixed 3 keeps distant tufts visible.
                cairo_line_to(cr, x + b * 6 * k, y - (14 + 8 * (b == 0)) * k - 3);
            }
            setColor(cr, alpha(tuft, 0.8));
            cairo_set_line_width(cr, 1.5 + k);
            cairo_stroke(cr);
        }
    }
    // The pools come after the tufts, so they cover the grass where they lie. Their centres keep
    // 100 away from the sides.
    if (sc.land == Land::Swamp) {  // pools of water
        for (int i = 0; i < 4; ++i) {
            ellipse(cr, rng.range(100, w - 100), rng.range(horizon + 80, h - 60), rng.range(60, 120),
                    rng.range(12, 24));
            fillOutline(cr, alpha(sc.hour == Hour::Day ? hex(0x7ab8c8) : hex(0x3a5a58), 0.8), 0);
        }
    }
    // the cast, far ones first so that nearer ones stand in front
    std::vector<const Figure*> order;
    // Pointers are sorted instead of the figures, because the scene is shared and constant.
    for (const Figure& f : sc.cast) order.push_back(&f);
    // A stable sort keeps the list order for figures on the same ground line, such as the villager
    // and the commander who both stand at 690 in story 16.
    std::stable_sort(order.begin(), order.end(),
                     [](const Figure* a, const Figure* b) { return a->foot < b->foot; });
    for (const Figure* f : order) figure(cr, sc, *f);
    weather(cr, sc.weather, w, h, 600 + uint64_t(id));
    if (paper) {
        // Ends the clip and the shift, so the frame and the caption plates are placed in page
        // coordinates again.
        cairo_restore(cr);
        cairo_rectangle(cr, 24, top, w - 48, bottom - top);
        setColor(cr, hex(0x2a2a2a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // the photograph printed in the paper's grey
        cairo_rectangle(cr, 24, top, w - 48, bottom - top);
        // This operator keeps the hue and brightness of what is there and takes the saturation
        // from the source. Grey has none, so the colours drain away; at 0.85 opacity a trace of
        // them is left.
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        setColor(cr, alpha(hex(0x808080), 0.85));
        cairo_fill(cr);
        // Without this reset the caption plates would be blended by saturation as well and would
        // hardly show.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        // a soft vignette so that captions read on any part of the picture
        cairo_rectangle(cr, 0, 0, w, h);
        // Clear up to 35% of the height from the middle, then darkening to 0.45 black at 80%. In a
        // 768 by 1024 picture the corners are 640 from the middle, which gives about 0.27 there.
        cairo_pattern_t* pat = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, h * 0.8);
        cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, 0.45);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        // Drops this function's own reference; the context keeps one for as long as it needs the
        // pattern.
        cairo_pattern_destroy(pat);
    }
    captionPanels(cr, id, w, h);
}

// The paved way from the fortress gate to the viewer: the loading bar runs across it, so it is
// kept free of figures and stays in a middle tone that both the bar's black track and its
// green fill stand out from. It widens from 115 to each side at y 900 to 240 at y 1280.
void pavedWay(cairo_t* cr, double w, double h) {
    const double cx = w / 2, y0 = 880, y1 = h;
    // Half the way's width at height y, a straight line through 115 at 900 and 240 at 1280. At the
    // upper end, y 880, it gives about 108.
    auto half = [&](double y) { return 115 + 125 * (y - 900) / 380; };
    // Lays down the outline of the way as the current path, widened by grow on both sides. Filling
    // uses the path up, so it is laid anew for each step.
    auto way = [&](double grow) {
        cairo_move_to(cr, cx - half(y0) - grow, y0);
        cairo_line_to(cr, cx + half(y0) + grow, y0);
        cairo_line_to(cr, cx + half(y1) + grow, y1);
        cairo_line_to(cr, cx - half(y1) - grow, y1);
        cairo_close_path(cr);
    };
    // The wider shape goes first and the way itself over it, which leaves a rim 7 wide along the
    // sides as a kerb.
    way(7);
    fillOutline(cr, hex(0x8a8f9a), 2);
    way(0);
    fillVertical(cr, y0, y1, hex(0x6a6f7c), hex(0x626775), 1.5, hex(0x474b56));
    // slab joints: rows closer together towards the gate, staggered seams
    cairo_save(cr);
    way(0);
    // With the way as clip, the joints can be drawn across the full width and are cut off at its
    // slanting edges.
    cairo_clip(cr);
    setColor(cr, hex(0x5a5f6c));
    cairo_set_line_width(cr, 1.5);
    int row = 0;
    // The first joint is at 894. The gaps then grow by 9% each, 16, 17.4, 19 and so on, so the
    // rows look longer as they come nearer.
    for (double y = y0 + 14, step = 16; y < y1; y += step, step *= 1.09, ++row) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        double next = std::min(y1, y + step * 1.09);
        for (int k = -4; k <= 4; ++k) {
            // t runs from -1 to 1 across the way in quarters, and odd rows are shifted by an
            // eighth to stagger the seams. Multiplying t by half() at both ends makes the seams
            // spread with the way. Values beyond 1 fall outside the clip.
            double t = (k + (row % 2) * 0.5) / 4.0;
            cairo_move_to(cr, cx + t * half(y), y);
            cairo_line_to(cr, cx + t * half(next), next);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Builds the menu picture from the sky forwards. The ridges are closed far below, so the ground
// rectangle at 62% of the height must follow them, and the way must follow the ground.
void drawIntroBackground(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h * 0.55, hex(0x142040), hex(0x5a6aa0), 0);
    stars(cr, w, h * 0.35, 12345);
    glow(cr, w * 0.5, h * 0.34, 300, alpha(hex(0xa0c8ff), 0.35));
    hills(cr, w, h * 0.5, 110, hex(0x2a3a5a), 201);
    hills(cr, w, h * 0.58, 80, hex(0x34503a), 202);
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    fillVertical(cr, h * 0.62, h, hex(0x4a7a3a), hex(0x1e3020), 0);
    pavedWay(cr, w, h);
    // Drawn after the way, so the fortress covers it wherever the two overlap.
    fortress(cr, w * 0.5, h * 0.66, 1.3);
    cairo_save(cr);
    // The portrait functions draw from the origin, so each one is moved into place within a save
    // and restore of its own.
    cairo_translate(cr, 14, h * 0.655);
    drawTowerPortrait(cr, "gun", 2, 240, 260);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.66, h * 0.68);
    drawTowerPortrait(cr, "magic", 2, 240, 260);
    cairo_restore(cr);
    // the enemies come up on both sides of the way, leaving it clear
    struct Mob {
        const char* kind;
        // The upper left corner of a 150 by 150 box, in fixed pixels. The first box starts at -10,
        // partly outside the left edge.
        double x, y;
    };
    static const Mob mobs[] = {{"m05", -10, 1085}, {"s02", 85, 1125}, {"s01", 530, 1125}, {"m12", 628, 1085}};
    for (const Mob& m : mobs) {
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        drawMobPortrait(cr, m.kind, 150, 150);
        cairo_restore(cr);
    }
}

// Fits the name into the box by measuring it twice: once at the wished size to find the scale, and
// once at the final size to centre it.
void drawTitle(cairo_t* cr, double w, double h) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const char* text = "QUORVANE";
    cairo_set_font_size(cr, h * 0.95);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Shrinks a name that is too wide but does not enlarge one that fits. If the text measures 740
    // in a box of 600, k is 592 / 740 = 0.8. The 8 held back leaves room at the sides for the
    // outline.
    double k = std::min(1.0, (w - 8) / ext.width);
    cairo_set_font_size(cr, h * 0.95 * k);
    cairo_text_extents(cr, text, &ext);
    // The bearings are the distance from the text origin to the visible letters. Subtracting them
    // centres the letters themselves and not the origin, which lies on the baseline.
    double x = (w - ext.width) / 2 - ext.x_bearing, y = (h - ext.height) / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 5);
    // Round joins keep the wide stroke from growing spikes at the sharp corners of the letters.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the fill that follows. The fill covers the inner half of the stroke, so
    // about 2.5 of its 5 show around the letters.
    cairo_stroke_preserve(cr);
    fillVertical(cr, 0, h, hex(0xfff0a0), hex(0xd08a20), 0);
}

}  // namespace artgen
