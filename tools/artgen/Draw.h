// Picture drawing entry points. Every picture is drawn into a fresh transparent surface of
// its listed size; index is the frame number of a sequence (0 for a single picture).
#pragma once

#include <cairo.h>

#include <string>

#include "Paint.h"
#include "PictureList.h"

namespace artgen {

struct Frame {
    const Picture& pic;
    std::string name;  // the region's full name (frame name for a sequence)
    int index = 0;
    int count = 1;
    double w = 0, h = 0;
    cairo_surface_t* surface = nullptr;  // the region's own surface
    // Phase of the frame in its sequence, in [0, 1).
    double t() const { return count > 0 ? double(index) / count : 0.0; }
    // Progress of a once-played sequence, 0 on the first frame and 1 on the last.
    double progress() const { return count > 1 ? double(index) / (count - 1) : 1.0; }
};

// Draws one region; the surface is the region's own, cleared.
void drawPicture(cairo_t* cr, const Frame& f);

// Families, each returns false when it does not know the name.
bool drawUi(cairo_t* cr, const Frame& f);
bool drawPortrait(cairo_t* cr, const Frame& f);  // encyclopedia, boosts, shop, upgrades
bool drawTowers(cairo_t* cr, const Frame& f);
bool drawMobs(cairo_t* cr, const Frame& f);
bool drawBattle(cairo_t* cr, const Frame& f);    // base, spells, loot, map objects, clouds
bool drawLocation(cairo_t* cr, const Frame& f);  // campaign map pictures

// Reads the level flag points of every location from the game config, so that the campaign
// map roads run through them. Without it the locations have no road.
void setLocationFlags(const std::string& configPath);

// Shared pieces other families reuse (towers in the encyclopedia, mobs on wave icons).
void drawTowerPortrait(cairo_t* cr, const std::string& kind, int level, double w, double h);
void drawMobPortrait(cairo_t* cr, const std::string& kind, double w, double h);
// The kind standing with its feet at (x, foot), `height` tall, facing right (or left); or what is
// left of it when it has died.
void drawMobStanding(cairo_t* cr, const std::string& kind, double x, double foot, double height,
                     bool faceLeft, bool wreck);

// The HUD column's colour of a tower, spell or base part (the names of their button pictures:
// gun, gun2, rocket, magic, magic2, magic3, freeze, supply, factory, deathRay, mine, rock; dome,
// gate, crystal), and the picture of a tower's button: the tower on a tile of its colour.
Color towerColour(const std::string& name);
void towerButtonPicture(cairo_t* cr, const std::string& name, double w, double h);

// Scenes drawn outside the atlases.
void drawStory(cairo_t* cr, int id, double w, double h);
// What a story picture shows, as its captions tell it: the place with its season and hour,
// and who stands in it.
struct StoryScene {
    const char* place;
    const char* cast;
};
const StoryScene& storyScene(int id);
void drawIntroBackground(cairo_t* cr, double w, double h);  // the 768 x 1280 picture
void drawTitle(cairo_t* cr, double w, double h);            // the game's name, w x h strip

// Fallback: a plain shaded tile so that no listed name is ever missing.
void drawPlaceholder(cairo_t* cr, const Frame& f);

}  // namespace artgen
