// Pictures of the encyclopedia, the boosts, the shop goods and the upgrade nodes: each
// thing of the battlefield shown whole on a small backdrop.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Draw.h"
#include "Names.h"
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

namespace {

// Covers the whole box, so it has to run before anything else is drawn there. The dark ellipse at
// 80% of the height is the ground on which the thing appears to stand.
void backdrop(cairo_t* cr, double w, double h, Color top, Color bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom, 0);
    // a patch of ground for the thing to stand on
    ellipse(cr, w / 2, h * 0.8, w * 0.48, h * 0.1);
    fillOutline(cr, alpha(pal::black, 0.25), 0);
}

// Draws a battlefield picture (by atlas name and frame) scaled into the box.
void battleThing(cairo_t* cr, const char* atlas, const char* name, int frames, int pw, int ph, int index,
                 double x, double y, double w, double h) {
    // The picture record is put together here from the arguments, because drawBattle and
    // drawTowers take a Frame. pw and ph are the size the drawing is laid out in, not the size it
    // gets in the box.
    Picture p;
    p.atlas = atlas;
    p.name = name;
    p.frames = frames;
    p.width = pw;
    p.height = ph;
    // One scale for both directions keeps the proportions. A 100 by 50 picture in a 200 by 200 box
    // gets min(2, 4) = 2, comes out 200 by 100, and the translate moves it down by 50 to centre
    // it.
    double s = std::min(w / pw, h / ph);
    cairo_save(cr);
    cairo_translate(cr, x + (w - pw * s) / 2, y + (h - ph * s) / 2);
    cairo_scale(cr, s, s);
    // A frame count of 0, as passed for deathRay/e5, is raised to 1, so the drawing code is not
    // handed a picture with no frames.
    Frame f{p, name, index, std::max(1, frames), double(pw), double(ph), nullptr};
    // atlas is a plain char pointer, so it is wrapped in a string to compare the text rather than
    // the addresses. Any atlas other than pack1 goes to drawTowers, as the mobFactory entry does.
    if (std::string(atlas) == "pack1")
        drawBattle(cr, f);
    else
        drawTowers(cr, f);
    cairo_restore(cr);
}

// The level is the one that digit 1 at the end of an encyclopedia name stands for, counted from 0.
struct TowerRef {
    const char* kind;
    int level;
};

// Keys are encyclopedia names without their closing digit. The mech and magic drones are higher
// levels of the same drone kind, so their digits count on from 3 and 5.
const std::map<std::string, TowerRef> kWikiTowers = {
    {"towerMachinegun", {"gun", 0}},       {"towerEnergy", {"magic", 0}},  {"towerFreezing", {"freeze", 0}},
    {"towerGun", {"cannon", 0}},           {"towerRocket", {"rocket", 0}}, {"towerSoulHunter", {"magic2", 0}},
    {"towerArmorDestroer", {"magic3", 0}}, {"towerDrone", {"drone", 0}},   {"towerMechDrone", {"drone", 3}},
    {"towerMagicDrone", {"drone", 5}}};

// Tries the name against one family after another and returns at the first match. The backdrop is
// painted before any name is matched, so a false result still leaves it on the canvas.
bool wiki(cairo_t* cr, const std::string& n, double w, double h) {
    bool spirit = n.size() == 3 && n[0] == 's';
    backdrop(cr, w, h, spirit ? hex(0x3d3566) : hex(0x35506e), spirit ? hex(0x1c1830) : hex(0x1a2638));
    // The digit test matters: three letters alone do not make a mob, whose names look like m04 or
    // s01.
    if (n.size() == 3 && (n[0] == 'm' || n[0] == 's') && isdigit(n[1])) {
        drawMobPortrait(cr, n, w, h * 0.95);
        return true;
    }
    for (const auto& [prefix, ref] : kWikiTowers) {
        // The length test demands exactly one character after the prefix, so a longer name that
        // merely starts the same way is not taken for this tower.
        if (startsWith(n, prefix) && n.size() == prefix.size() + 1) {
            // The closing digit counts from 1 and levels from 0: towerMechDrone2 gives 3 + '2' -
            // '1' = level 4 of the drone.
            drawTowerPortrait(cr, ref.kind, ref.level + n.back() - '1', w, h);
            return true;
        }
    }
    if (startsWith(n, "towerSupply")) {
        battleThing(cr, "pack1",
                    n == "towerSupply1"   ? "supply/cube0"
                    : n == "towerSupply2" ? "supply/cube1"
                                          : "supply/cube2",
                    12, 110, 196, 0, 4, 6, w - 8, h - 10);
        return true;
    }
    // The closing digit picks the frame, so towerFactory1 shows frame 0 of the three base
    // pictures. The light is drawn second to lie over the base, in a 20 wide box centred on the
    // middle.
    if (startsWith(n, "towerFactory")) {
        battleThing(cr, "pack1", "factory/base", 3, 156, 69, n.back() - '1', 2, h * 0.35, w - 4, h * 0.5);
        battleThing(cr, "pack1", "factory/light", 8, 46, 46, 0, w / 2 - 10, h * 0.18, 20, 20);
        return true;
    }
    if (n == "towerLock") {
        // The tower is collected in a group and painted once at a quarter strength. Fading its
        // parts one by one would let the overlapping shapes show through each other. The lock
        // comes afterwards, outside the group, at full strength.
        cairo_push_group(cr);
        drawTowerPortrait(cr, "gun", 1, w, h);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.25);
        symbolLock(cr, w / 2, h / 2, std::min(w, h) * 0.6, pal::gold);
        return true;
    }
    // From here on names must match in full, except for the pillars. The last four numbers of each
    // call are the box, whose margins are set by hand for each picture so that it sits well on the
    // backdrop.
    if (n == "baseDome")
        battleThing(cr, "pack1", "base/small/", 8, 42, 116, 0, 4, 4, w - 8, h - 8);
    else if (n == "baseGun")
        battleThing(cr, "pack1", "base/gun2/", 15, 36, 60, 6, 8, 16, w - 16, h - 30);
    else if (n == "baseGate")
        battleThing(cr, "pack1", "base/gate/idle", 8, 92, 90, 0, 2, 10, w - 4, h - 20);
    else if (n == "ray")
        battleThing(cr, "pack1", "deathRay/e5", 0, 94, 128, 0, 2, 20, w - 4, h - 30);
    else if (n == "mine")
        battleThing(cr, "pack1", "mine/idle", 8, 38, 44, 0, 10, 30, w - 20, h - 40);
    else if (n == "rock")
        battleThing(cr, "pack1", "rock/idle", 1, 118, 100, 0, 2, 20, w - 4, h - 30);
    else if (n == "ship")
        battleThing(cr, "pack1", "ship/", 8, 168, 110, 0, 2, 20, w - 4, h - 30);
    else if (n == "ship2")
        battleThing(cr, "pack1", "ship2/", 8, 132, 90, 0, 2, 20, w - 4, h - 30);
    else if (n == "leftHand")
        battleThing(cr, "pack1", "leftHand/hand", 8, 136, 112, 0, 2, 20, w - 4, h - 30);
    else if (n == "rightHand")
        battleThing(cr, "pack1", "rightHand/hand", 8, 158, 110, 0, 2, 20, w - 4, h - 30);
    else if (n == "mobFactory")
        battleThing(cr, "towers2", "mobFactory/", 8, 108, 104, 0, 2, 20, w - 4, h - 30);
    else if (n == "animal")
        battleThing(cr, "pack1", "animal/idle", 4, 152, 90, 0, 2, 30, w - 4, h - 40);
    else if (startsWith(n, "pillar")) {
        battleThing(cr, "pack1", "pillar/pillar", 8, 192, 150, 0, 2, 10, w - 4, h - 20);
        // "pillar" is six letters long, so k holds what follows it. Damage, Armor and Speed have
        // auras of their own, and any other ending gets the hp one.
        std::string k = n.substr(6);
        const char* aura = k == "Damage"  ? "pillar/damage"
                           : k == "Armor" ? "pillar/armor"
                           : k == "Speed" ? "pillar/speed"
                                          : "pillar/hp";
        battleThing(cr, "pack1", aura, 8, 60, 60, 0, w / 2 - 14, h * 0.12, 28, 28);
    } else {
        // Tells the caller that no encyclopedia picture goes by this name.
        return false;
    }
    return true;
}

// hp and damage are the two names looked for, both here for the colour and below for the symbol.
// Any other boost is shown as silver with a coin stack, so a new kind needs a case in both places.
void boost(cairo_t* cr, const std::string& k, double w, double h) {
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    Color c = k == "hp" ? pal::red : k == "damage" ? pal::orange : pal::silver;
    roundRect(cr, 2, 2, w - 4, h - 4, 14);
    fillRadial(cr, cx, cy * 0.8, s * 0.7, lighter(c, 0.2), darker(c, 0.55), 2);
    glow(cr, cx, cy, s * 0.45, alpha(pal::flash, 0.4));
    if (k == "hp")
        symbolHeart(cr, cx, cy, s * 0.6, pal::red);
    else if (k == "damage")
        symbolSword(cr, cx, cy, s * 0.65, pal::silver);
    else
        symbolCoinStack(cr, cx, cy, s * 0.6, pal::silver);
    symbolUp(cr, w - 20, 20, 24, pal::green);
}

void rubyPile(cairo_t* cr, int size, double w, double h) {
    // Seeding with the size gives every shop size its own arrangement, which stays the same from
    // one run to the next.
    Rng rng(600 + uint64_t(size));
    // Count and spread grow together: size 1 gives 4 gems within 22 of the middle, size 5 gives 16
    // within 54.
    int n = 1 + size * 3;
    double spread = 14 + size * 8;
    glow(cr, w / 2, h * 0.6, w * 0.45, alpha(pal::ruby, 0.25));
    // The chest is drawn before the gems so that they lie on top of it. From size 4 on, the loop
    // below also lifts the heap from 72% to 50% of the height, above the chest's top face.
    if (size >= 4) {  // a chest
        isoBox(cr, w / 2, h * 0.85, 40, 30, pal::wood, 1.8);
        isoDiamond(cr, w / 2, h * 0.85 - 30, 30);
        fillOutline(cr, pal::ruby, 1.2);
    }
    for (int i = 0; i < n; ++i) {
        double x = w / 2 + rng.range(-spread, spread);
        double y = h * (size >= 4 ? 0.5 : 0.72) + rng.range(-spread * 0.35, spread * 0.25);
        gem(cr, x, y, 18, 16, pal::ruby);
    }
}

// What each upgrade improves, tree by tree and node by node, as the upgrade titles say, and
// the tier of the step (II, III, ...). Unlock nodes name the tower they open.
enum class Stat {
    Damage,
    Rate,
    Range,
    Crit,
    Price,
    // The one stat with no symbol: statSymbol draws nothing for it, and upgradeNode handles it
    // before getting that far.
    Unlock,
    Chain,
    Stun,
    Splash,
    Fire,
    Poison,
    Frenzy,
    Execute,
    Crush,
    Wounds,
    Armour,
    Repair,
    Supply,
    Duration
};

struct Node {
    Stat stat;
    // Tier 1 is the first step and shows no pips; tier 3 shows two.
    int tier = 1;
    // The button name of the tower an Unlock node opens; other stats leave it empty and it is not
    // read for them.
    const char* opens = "";
};

struct Tree {
    const char* button;  // the tower's button picture, shown as the node's badge
    // A node's place in this list is the last digit of its picture number, so inserting or
    // reordering entries changes which picture shows what.
    std::vector<Node> nodes;
};

// The trees of the branch towers run alike: damage, their own effect, range, rate and price,
// then the effect's second step, a finishing effect and second steps of damage and range.
Tree branchTree(const char* button, Stat effect, Stat finish) {
    using S = Stat;
    // The effect comes at places 1 and 5 and the finish at 6. For gun2, which is tree 4, picture
    // 41 is Crit, 45 is Crit at tier 2 and 46 is Execute.
    return {button,
            {{S::Damage},
             {effect},
             {S::Range},
             {S::Rate},
             {S::Price},
             {effect, 2},
             {finish},
             {S::Damage, 2},
             {S::Range, 2}}};
}

// The rock and the gate grow tougher and mend themselves, step by step.
Tree toughTree(const char* button) {
    using S = Stat;
    // Armour takes places 0, 1, 3, 5 and 7 with tiers 1 to 5, and Repair fills the even places
    // from 2 to 8 with tiers 1 to 4.
    return {button,
            {{S::Armour},
             {S::Armour, 2},
             {S::Repair},
             {S::Armour, 3},
             {S::Repair, 2},
             {S::Armour, 4},
             {S::Repair, 3},
             {S::Armour, 5},
             {S::Repair, 4}}};
}

const std::map<int, Tree>& upgradeTrees() {
    using S = Stat;
    // Keyed by the picture number divided by 10. The keys jump from 7 to 14; numbers in the gap
    // get upgradeNode's fallback. The map is built on the first call and lives until the program
    // ends, so pointers into it stay valid.
    static const std::map<int, Tree> all = {
        {0,
         {"gun",
          {{S::Damage},
           {S::Rate},
           {S::Range},
           {S::Crit},
           {S::Price},
           {S::Damage, 2},
           {S::Unlock, 1, "gun2"},
           {S::Unlock, 1, "rocket"}}}},
        {1,
         {"magic",
          {{S::Damage},
           {S::Range},
           {S::Rate},
           {S::Chain},
           {S::Price},
           {S::Damage, 2},
           {S::Unlock, 1, "magic2"},
           {S::Unlock, 1, "magic3"}}}},
        {2,
         {"freeze",
          {{S::Range},
           {S::Damage},
           {S::Price},
           {S::Stun},
           {S::Rate},
           {S::Range, 2},
           {S::Stun, 2},
           {S::Damage, 2}}}},
        {3,
         {"supply",
          {{S::Range},
           {S::Price},
           {S::Rate},
           {S::Damage},
           {S::Duration},
           {S::Rate, 2},
           {S::Damage, 2},
           {S::Duration, 2}}}},
        {4, branchTree("gun2", S::Crit, S::Execute)},
        {5,
         {"rocket",
          {{S::Damage},
           {S::Splash},
           {S::Range},
           {S::Rate},
           {S::Price},
           {S::Fire},
           {S::Damage, 2},
           {S::Splash, 2},
           {S::Fire, 2}}}},
        {6, branchTree("magic2", S::Frenzy, S::Poison)},
        {7, branchTree("magic3", S::Crush, S::Wounds)},
        {14,
         {"deathRay",
          {{S::Damage},
           {S::Fire},
           {S::Range},
           {S::Damage, 2},
           {S::Splash},
           {S::Fire, 2},
           {S::Stun},
           {S::Damage, 3},
           {S::Splash, 2}}}},
        {15,
         {"mine",
          {{S::Damage},
           {S::Supply},
           {S::Splash},
           {S::Damage, 2},
           {S::Fire},
           {S::Supply, 2},
           {S::Splash, 2},
           {S::Supply, 3},
           {S::Stun}}}},
        {16, toughTree("rock")},
        {17,
         {"dome",
          {{S::Damage},
           {S::Rate},
           {S::Range},
           {S::Damage, 2},
           {S::Splash},
           {S::Rate, 2},
           {S::Range, 2},
           {S::Damage, 3},
           {S::Stun}}}},
        {18, toughTree("gate")},
        {19,
         {"crystal",
          {{S::Damage},
           {S::Rate},
           {S::Range},
           {S::Damage, 2},
           {S::Rate, 2},
           {S::Crit},
           {S::Range, 2},
           {S::Damage, 3},
           {S::Execute}}}},
    };
    return all;
}

// The stat's own symbol, s across, centred on (cx, cy).
void statSymbol(cairo_t* cr, Stat stat, double cx, double cy, double s) {
    // Sizes and offsets are all fractions of s, so a symbol keeps its look at any size. Where a
    // stat has two marks, the second is drawn over the first.
    switch (stat) {
        case Stat::Damage:
            symbolSword(cr, cx, cy, s, pal::silver);
            break;
        case Stat::Rate:
            symbolClock(cr, cx, cy, s * 0.85, pal::gold);
            symbolChevrons(cr, cx + s * 0.3, cy + s * 0.28, s * 0.4, pal::green);
            break;
        case Stat::Range:
            symbolTarget(cr, cx, cy, s * 0.9, pal::cyan);
            break;
        case Stat::Crit:
            symbolStar(cr, cx, cy, s * 0.95, pal::gold);
            symbolBolt(cr, cx, cy, s * 0.45, pal::red);
            break;
        case Stat::Price:
            coin(cr, cx, cy, s * 0.36, pal::silver, 0);
            symbolArrow(cr, cx + s * 0.3, cy + s * 0.22, s * 0.4, M_PI / 2, pal::green);
            break;
        case Stat::Chain:
            symbolBolt(cr, cx - s * 0.18, cy, s * 0.7, pal::violet);
            symbolBolt(cr, cx + s * 0.2, cy, s * 0.7, pal::ice);
            break;
        case Stat::Stun:
            // A step of 2.1 radians is close to a third of a circle, which spreads the three stars
            // evenly around the centre.
            for (int i = 0; i < 3; ++i)
                symbolStar(cr, cx + std::cos(i * 2.1) * s * 0.26, cy + std::sin(i * 2.1) * s * 0.2, s * 0.42,
                           pal::gold);
            break;
        case Stat::Splash:
            explosion(cr, cx, cy, s * 0.45, 0.25, 12);
            break;
        case Stat::Fire:
            symbolFlame(cr, cx, cy, s, pal::fire);
            break;
        case Stat::Poison:
            symbolDrop(cr, cx, cy, s * 0.85, hex(0x8ad03a));
            symbolSkull(cr, cx, cy + s * 0.1, s * 0.4, pal::outline);
            break;
        case Stat::Frenzy:
            symbolChevrons(cr, cx, cy, s * 0.9, pal::magenta);
            break;
        case Stat::Execute:
            symbolSkull(cr, cx, cy, s * 0.9, pal::cream);
            break;
        case Stat::Crush:
            symbolShield(cr, cx, cy, s * 0.85, pal::steel);
            symbolBolt(cr, cx, cy, s * 0.6, pal::red);
            break;
        case Stat::Wounds:
            symbolDrop(cr, cx, cy, s * 0.85, pal::red);
            break;
        case Stat::Armour:
            symbolShield(cr, cx, cy, s * 0.9, pal::silver);
            break;
        case Stat::Repair:
            symbolRegen(cr, cx, cy, s * 0.9, pal::green);
            break;
        case Stat::Supply:
            symbolMine(cr, cx - s * 0.08, cy, s * 0.75, hex(0x6b7a45));
            symbolPlus(cr, cx + s * 0.3, cy - s * 0.28, s * 0.4, pal::green);
            break;
        case Stat::Duration:
            symbolClock(cr, cx, cy, s * 0.9, pal::cyan);
            break;
        case Stat::Unlock:
            break;
    }
}

// Splits the number into tree and place. 147 is tree 14, place 7: the death ray's Damage at tier
// 3, drawn as a sword with the death ray's button in the corner and two pips.
void upgradeNode(cairo_t* cr, int id, double w, double h) {
    auto it = upgradeTrees().find(id / 10);
    const Tree* tree = it == upgradeTrees().end() ? nullptr : &it->second;
    size_t pos = size_t(id % 10);
    // An unknown tree or a place past the end of its list falls back to a plain Damage node, and
    // an unknown tree also takes the gun's button and colour, so some picture is drawn for any
    // number.
    Node node = tree && pos < tree->nodes.size() ? tree->nodes[pos] : Node{Stat::Damage};
    const std::string button = tree ? tree->button : "gun";
    Color c = towerColour(button);
    double s = std::min(w, h), cx = w / 2, cy = h / 2;
    roundRect(cr, 2, 2, w - 4, h - 4, 10);
    fillRadial(cr, cx, h * 0.3, w * 0.75, darker(c, 0.25), darker(c, 0.7), 2);
    if (node.stat == Stat::Unlock) {
        // the tower it opens, large, with an open padlock
        cairo_save(cr);
        // At 0.8 scale the button leaves a tenth of the width free on either side.
        cairo_translate(cr, w * 0.1, h * 0.08);
        cairo_scale(cr, 0.8, 0.8);
        towerButtonPicture(cr, node.opens, w, h);
        cairo_restore(cr);
        symbolLock(cr, w - 16, 16, 20, pal::gold);
        symbolPlus(cr, w - 14, h - 14, 16, pal::green);
        // An unlock picture ends here, without stat symbol, badge or pips.
        return;
    }
    // what it improves, large in the middle, and whose it is in the corner: the tower's button
    statSymbol(cr, node.stat, cx + s * 0.08, cy - s * 0.06, s * 0.62);
    cairo_save(cr);
    cairo_translate(cr, 1, h - 29);
    // The button is drawn as if at full size and squeezed to 28 by 28. Width and height have
    // separate factors, so the badge has that size whatever the shape of the node picture.
    cairo_scale(cr, 28 / w, 28 / h);
    towerButtonPicture(cr, button, w, h);
    cairo_restore(cr);
    for (int i = 1; i < node.tier; ++i) {  // the step's tier in gold pips
        ellipse(cr, 9 + (i - 1) * 9, 9, 3.5, 3.5);
        fillOutline(cr, pal::gold, 1.2);
    }
}

}  // namespace

// Chooses the painter by the folder in the picture's name. False means that the name is in none of
// these folders, or that wiki did not know it.
bool drawPortrait(cairo_t* cr, const Frame& f) {
    const std::string& n = f.pic.name;
    if (startsWith(n, "wiki/")) return wiki(cr, n.substr(5), f.w, f.h);
    if (startsWith(n, "boosts/")) {
        boost(cr, n.substr(7), f.w, f.h);
        return true;
    }
    if (startsWith(n, "shop/")) {
        std::string k = n.substr(5);
        roundRect(cr, 2, 2, f.w - 4, f.h - 4, 12);
        fillRadial(cr, f.w / 2, f.h * 0.4, f.w * 0.7, hex(0x3a4d72), hex(0x1b2438), 2, hex(0xe8b34a));
        // Both sale pictures use the size 5 heap with its chest and differ in the colour of the
        // star.
        if (k == "sale" || k == "sale2") {
            rubyPile(cr, 5, f.w, f.h);
            symbolStar(cr, 26, 26, 40, k == "sale" ? pal::red : pal::gold);
        } else {
            // The first character of the name is the size as a digit: "3" becomes 3 and gives 10
            // gems.
            rubyPile(cr, k[0] - '0', f.w, f.h);
        }
        return true;
    }
    if (startsWith(n, "upgrades/")) {
        upgradeNode(cr, numberAfter(n, "upgrades/"), f.w, f.h);
        return true;
    }
    return false;
}

}  // namespace artgen
