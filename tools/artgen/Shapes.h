// Larger building blocks shared by the battle pictures: explosions, flashes, smoke, glows
// and small symbols, all drawn around a centre point.
#pragma once

#include <cairo.h>

#include "Paint.h"

namespace artgen {

// An explosion of fire and smoke at progress p in [0, 1] (0: first spark, 1: gone).
void explosion(cairo_t* cr, double cx, double cy, double r, double p, uint64_t seed, Color hot = pal::fire);
// A cloud of dust or smoke puffs that swells and thins out with p.
void dustCloud(cairo_t* cr, double cx, double cy, double rx, double ry, double p, uint64_t seed,
               Color c = {0.85, 0.80, 0.70, 1});
// A muzzle flash pointing along (dx, dy), size s, frame 0 biggest.
void muzzleFlash(cairo_t* cr, double x, double y, double dx, double dy, double s, int frame);
// Sparkles around a point (magic, pickups).
void sparkles(cairo_t* cr, double cx, double cy, double r, double t, int n, Color c, uint64_t seed);
// An expanding ring (impacts, auras).
void ring(cairo_t* cr, double cx, double cy, double r, double width, Color c);

// Symbols for icons, drawn to fill a square of side s centred on (cx, cy).
void symbolSword(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolBolt(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolTarget(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolChevrons(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolShield(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolHeart(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolCross(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolDrop(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolFlame(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolSnow(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolSkull(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolClock(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolPlay(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolPause(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolArrow(cairo_t* cr, double cx, double cy, double s, double angle, Color c);
void symbolGear(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolStar(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolLock(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolTick(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolPlus(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolSpeaker(cairo_t* cr, double cx, double cy, double s, Color c, bool on);
void symbolNote(cairo_t* cr, double cx, double cy, double s, Color c, bool on);
void symbolBell(cairo_t* cr, double cx, double cy, double s, Color c, bool on);
void symbolBook(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolCup(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolMapPin(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolUp(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolGlobe(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolEnvelope(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolDoor(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolTrash(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolPodium(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolGamepad(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolPeople(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolThumb(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolInfo(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolCoinStack(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolRegen(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolBoot(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolMine(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolRay(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolRock(cairo_t* cr, double cx, double cy, double s, Color c);
void symbolHammer(cairo_t* cr, double cx, double cy, double s, Color c);

}  // namespace artgen
