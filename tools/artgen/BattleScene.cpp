#include "BattleScene.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "Atlas.h"
#include "AtlasReader.h"
#include "Draw.h"
#include "MapSource.h"
#include "MobPlacings.h"

namespace artgen {

namespace {

constexpr int kScreenW = 768, kScreenH = 1024;

// Something standing on the field, drawn in the order of its depth (its position's y).
struct Standing {
    double depth;
    std::vector<Placed> layers;
    // health bar of a mob: left, top and width in field units; width 0 for none
    double barX = 0, barY = 0, barW = 0;
};

// A tower kind: its pictures as (atlas, name, left, top) from the tower's origin, back to front.
struct TowerLook {
    std::vector<std::tuple<std::string, std::string, double, double>> layers;
};

std::vector<TowerLook> towerLooks() {
    std::vector<TowerLook> t;
    // the machine guns and cannons in three facings, one of them firing
    t.push_back({{{"towers", "gun/idle0/4", -59, -67}}});
    t.push_back({{{"towers", frameName("gun/fire1/2", 0), -75, -83}}});
    t.push_back({{{"towers", "gun/idle2/9", -68, -71}}});
    t.push_back({{{"towers", "gun/idle3/5", -96, -71}}});
    t.push_back({{{"towers", frameName("gun/fire4/10", 1), -98, -71}}});
    // the rocket launchers, loaded: back, rocket, front
    for (int set : {5, 6}) {
        std::string s = std::to_string(set);
        t.push_back({{{"towers", frameName("gun/idle" + s + "/back/", 0), -68, -109},
                      {"towers", frameName("gun/rocket" + s + "/set/", 5), -68, -109},
                      {"towers", frameName("gun/idle" + s + "/front/", 0), -68, -109}}});
    }
    // the three magic kinds: base, the small crystals of the first, the big crystal
    t.push_back({{{"towers", frameName("magic/base0", 0), -53, -17},
                  {"towers", frameName("magic/small0", 0), -35, -34},
                  {"towers", frameName("magic/small1", 6), -34, -32},
                  {"towers", frameName("magic/small2", 12), -33, -43},
                  {"towers", frameName("magic/big0", 0), -32, -62}}});
    t.push_back({{{"towers", frameName("magic/base4", 2), -51, -17},
                  {"towers", frameName("magic/big4", 3), -58, -80}}});
    t.push_back({{{"towers", frameName("magic/base5", 4), -55, -12},
                  {"towers", frameName("magic/big5", 5), -52, -52}}});
    // the freezing tower shut, opening and open
    t.push_back({{{"towers2", frameName("freeze/close0/", 0), -55, -64}}});
    t.push_back({{{"towers2", frameName("freeze/opening1/", 3), -55, -64}}});
    t.push_back({{{"towers2", frameName("freeze/open2/", 1), -55, -64}}});
    // the drone pads
    t.push_back({{{"towers2", frameName("drone/close0/", 0), -70, -94}}});
    t.push_back({{{"towers2", frameName("drone/close4/", 0), -70, -94}}});
    // a mob factory standing on the field as a map object
    t.push_back({{{"towers2", frameName("mobFactory/", 2), -54, -70}}});
    return t;
}

bool isOpen(const mapsrc::MapSource& src, int cell) {
    return cell >= 1 && cell <= mapsrc::kCellCount &&
           mapsrc::groundOf(src.cells[size_t(cell - 1)]) == mapsrc::Ground::Open;
}

bool isRoad(const mapsrc::MapSource& src, int cell) {
    if (cell < 1 || cell > mapsrc::kCellCount) return false;
    auto g = mapsrc::groundOf(src.cells[size_t(cell - 1)]);
    return g == mapsrc::Ground::Road || g == mapsrc::Ground::Lane;
}

// The four cells a tower stands on: its own, the two below it and the one two rows down.
std::vector<int> block(int cell) {
    return {cell, mapsrc::neighbour(cell, 2), mapsrc::neighbour(cell, 3), cell + 2 * mapsrc::kWidth};
}

}  // namespace

bool writeBattleScene(const std::string& assetDir, const std::string& mapSource, const std::string& outPath,
                      const SceneView& view, std::string& error) {
    const int zoom = std::clamp(view.zoom, 1, 8);
    mapsrc::MapSource src;
    mapsrc::MapRecord record;
    try {
        std::ifstream in(mapSource, std::ios::binary);
        if (!in) {
            error = "cannot read " + mapSource;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        src = mapsrc::parseMapSource(text.str());
        record = mapsrc::buildRecord(src);
    } catch (const std::exception& e) {
        error = mapSource + ": " + e.what();
        return false;
    }
    char id[8];
    std::snprintf(id, sizeof id, "%02u", src.id);
    std::string mapName = std::string("map") + id + "a";
    cairo_surface_t* field = loadPicture(assetDir + "/sd/common/" + mapName + ".jpg", error);
    if (!field) return false;
    // the screen shows the part of the field where the level's camera starts
    double top = src.camera == "top" ? 0 : src.camera == "bottom" ? 1280 - kScreenH : (1280 - kScreenH) / 2;

    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenW, kScreenH);
    cairo_t* cr = cairo_create(screen);
    cairo_set_source_surface(cr, field, 0, -top);
    cairo_paint(cr);
    cairo_surface_destroy(field);
    cairo_translate(cr, 0, -top);

    AtlasReader atlases(assetDir);
    std::vector<Standing> standing;
    auto inView = [&](double y, double margin) { return y > top + margin && y < top + kScreenH - margin; };

    // towers on free blocks of open ground next to the road, nearest first
    std::vector<std::pair<int, int>> candidates;  // (distance to the road in rows, cell)
    for (int cell = 1; cell <= mapsrc::kCellCount; ++cell) {
        auto b = block(cell);
        if (!std::all_of(b.begin(), b.end(), [&](int c) { return isOpen(src, c); })) continue;
        if (!inView(mapsrc::cellCentre(cell).y, 130)) continue;
        int best = 99;
        for (int c : b)
            for (int d = 0; d < 4; ++d) {
                int n = c;
                for (int k = 1; k <= 3 && n; ++k) {
                    n = mapsrc::neighbour(n, d);
                    if (n && isRoad(src, n)) best = std::min(best, k);
                }
            }
        if (best < 99) candidates.push_back({best, cell});
    }
    std::stable_sort(candidates.begin(), candidates.end());
    std::set<int> taken;
    std::vector<int> towerCells;
    auto looks = towerLooks();
    for (const auto& [distance, cell] : candidates) {
        if (towerCells.size() == looks.size()) break;
        auto b = block(cell);
        // keep a free cell around each tower so that every one reads on its own
        bool clear = true;
        for (int c : b)
            for (int d = -1; d < 4 && clear; ++d) {
                int n = d < 0 ? c : mapsrc::neighbour(c, d);
                if (taken.count(n)) clear = false;
            }
        if (!clear) continue;
        for (int c : b) taken.insert(c);
        towerCells.push_back(cell);
    }
    std::vector<mapsrc::Point> towerAt;
    for (size_t i = 0; i < towerCells.size(); ++i) {
        mapsrc::Point p = mapsrc::cellCentre(towerCells[i]);
        towerAt.push_back(p);
        Standing s{p.y, {}};
        for (const auto& [atlas, name, dx, dy] : looks[i].layers)
            s.layers.push_back({atlas, name, p.x + dx, p.y + dy});
        standing.push_back(s);
    }

    // enemies spread along the routes, facing the way they walk
    std::vector<std::pair<int, int>> steps;  // (cell, next cell) of every route, in walking order
    for (const auto& path : record.paths)
        for (size_t i = 0; i + 1 < path.size(); ++i)
            if (inView(mapsrc::cellCentre(int(path[i])).y, 60))
                steps.push_back({int(path[i]), int(path[i + 1])});
    struct MobAt {
        double x, y, tx, ty;
    };
    std::vector<MobAt> mobs;
    std::set<int> used;
    size_t kinds = std::size(kMobKinds);
    for (size_t k = 0; k < kinds && !steps.empty(); ++k) {
        size_t at = k * steps.size() / kinds;
        while (at < steps.size() && used.count(steps[at].first)) ++at;
        if (at == steps.size()) break;
        used.insert(steps[at].first);
        auto [cell, next] = steps[at];
        mapsrc::Point p = mapsrc::cellCentre(cell), q = mapsrc::cellCentre(next);
        const char* dir =
            q.y < p.y ? (q.x < p.x ? "upLeft/" : "upRight/") : (q.x < p.x ? "downLeft/" : "downRight/");
        const MobPlacing* m = mobPlacing(kMobKinds[k]);
        if (!m) {
            error = std::string("no placing for enemy ") + kMobKinds[k];
            return false;
        }
        auto [atlas, prefix] = mobFolder(kMobKinds[k]);
        bool fires = k % 5 == 3;
        Standing s{p.y,
                   {{atlas, frameName(prefix + (fires ? "fire/" : "walk/") + dir, int(k) % 6), p.x + m->ox,
                     p.y + m->oy}}};
        s.barX = p.x + m->barX;
        s.barY = p.y + m->barY;
        s.barW = m->barW;
        standing.push_back(s);
        mobs.push_back({p.x, p.y, p.x + m->tx, p.y + m->ty});
    }

    if (view.cells) {  // the tower blocks' cells, as the placement shows them
        for (int cell : towerCells)
            for (int c : block(cell)) {
                mapsrc::Point p = mapsrc::cellCentre(c);
                cairo_move_to(cr, p.x - 34, p.y);
                cairo_line_to(cr, p.x, p.y - 17);
                cairo_line_to(cr, p.x + 34, p.y);
                cairo_line_to(cr, p.x, p.y + 17);
                cairo_close_path(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
                cairo_fill_preserve(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
    }
    std::stable_sort(standing.begin(), standing.end(),
                     [](const Standing& a, const Standing& b) { return a.depth < b.depth; });
    bool ok = true;
    for (const auto& s : standing) {
        for (const auto& layer : s.layers) ok = ok && atlases.draw(cr, layer, error);
        if (s.barW > 0) {  // the health bar, two thirds full
            cairo_rectangle(cr, s.barX - 1, s.barY - 1, s.barW + 2, 4);
            cairo_set_source_rgb(cr, 0.09, 0.10, 0.16);
            cairo_fill(cr);
            cairo_rectangle(cr, s.barX, s.barY, s.barW * 2 / 3, 2);
            cairo_set_source_rgb(cr, 0.45, 0.82, 0.25);
            cairo_fill(cr);
        }
    }

    // shots on their way from towers to enemies and impacts on enemies, centred on their point
    auto centred = [&](const std::string& atlas, const std::string& name, double x, double y) {
        Region r = atlases.size(atlas, name);
        if (r.w == 0) {
            error = "no picture " + name + " in atlas " + atlas;
            ok = false;
            return;
        }
        ok = ok && atlases.draw(cr, {atlas, name, x - r.w / 2.0, y - r.h / 2.0}, error);
    };
    auto nearestMob = [&](const mapsrc::Point& t, size_t skip) -> const MobAt* {
        std::vector<std::pair<double, size_t>> by;
        for (size_t i = 0; i < mobs.size(); ++i)
            by.push_back({std::hypot(mobs[i].x - t.x, mobs[i].y - t.y), i});
        std::sort(by.begin(), by.end());
        return by.size() > skip ? &mobs[by[skip].second] : nullptr;
    };
    // (tower, shot picture or "" for an impact only, impact picture and frame, the shot's start height)
    struct Fire {
        size_t tower;
        std::string atlas, shot, impactAtlas, impact;
        int impactFrame;
        double startY;
    };
    const Fire fires[] = {
        {1, "", "", "towers", "gun/exp/", 1, 0},
        {4, "", "", "towers", "gun/exp3", 2, 0},
        {7, "towers", frameName("magic/shot0", 2), "towers", "magic/exp0", 2, -30},
        {8, "towers", frameName("magic/shot3", 1), "towers", "magic/exp3", 3, -30},
        {9, "towers", frameName("magic/shot5", 4), "", "", 0, -30},
        {11, "towers2", frameName("freeze/shot", 3), "towers2", "freeze/exp", 2, -20},
        {12, "towers2", frameName("freeze/shot", 0), "", "", 0, -20},
    };
    for (const Fire& f : fires) {
        if (f.tower >= towerAt.size()) continue;
        const MobAt* target = nearestMob(towerAt[f.tower], 0);
        if (!target) continue;
        if (!f.impact.empty())
            centred(f.impactAtlas, frameName(f.impact, f.impactFrame), target->tx, target->ty);
        if (!f.shot.empty()) {
            const MobAt* other = nearestMob(towerAt[f.tower], 1);
            if (!other) continue;
            double sx = towerAt[f.tower].x - 5, sy = towerAt[f.tower].y + f.startY;
            centred(f.atlas, f.shot, sx + (other->tx - sx) * 0.55, sy + (other->ty - sy) * 0.55);
        }
    }
    // a rocket and a drone on their way up, and the rocket's burst on an enemy
    if (towerAt.size() > 6) {
        const mapsrc::Point& r = towerAt[5];
        ok =
            ok && atlases.draw(
                      cr, {"towers", frameName("gun/rocket5/fly", 1), r.x - 68, r.y - 20 - 109 - 120}, error);
        if (const MobAt* target = nearestMob(towerAt[6], 0))
            centred("pack1", frameName("building/sell/", 3), target->x, target->y);
    }
    if (towerAt.size() > 13) {
        const mapsrc::Point& d = towerAt[13];
        ok = ok &&
             atlases.draw(cr, {"towers2", frameName("drone/bot0", 1), d.x - 129, d.y - 161 - 110}, error);
    }
    cairo_destroy(cr);
    if (ok && zoom > 1) {  // a part of the screen blown up, pixel for pixel, for a closer look
        int w = std::clamp(view.w, 1, kScreenW), h = std::clamp(view.h, 1, kScreenH);
        cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * zoom, h * zoom);
        cairo_t* pc = cairo_create(part);
        cairo_scale(pc, zoom, zoom);
        cairo_set_source_surface(pc, screen, -view.x, -view.y);
        cairo_pattern_set_filter(cairo_get_source(pc), CAIRO_FILTER_NEAREST);
        cairo_paint(pc);
        cairo_destroy(pc);
        cairo_surface_destroy(screen);
        screen = part;
    }
    ok = ok && writePng(screen, outPath, error);
    cairo_surface_destroy(screen);
    return ok;
}

}  // namespace artgen
