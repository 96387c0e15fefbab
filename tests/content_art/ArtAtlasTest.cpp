// Every picture the game asks for is in the atlas it is loaded from, at its size, and every
// frame list a prefix query gives holds the frames its users need and nothing of a
// neighbour's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ArtLayouts.h"
#include "PictureList.h"

using arttest::Layout;

namespace {

// Checks the atlas layouts and their images against the picture list and against the frame names
// the game's prefix queries rely on. The list and the layouts are each read once, on first use,
// and then shared by the tests through two caching helpers, so the tests can run in any order.
// Some tests walk the picture list, others the fixed table of atlases or a table of mob kinds. A
// list that cannot be loaded records a failure and comes back empty, and the first test refuses an
// empty list.
const artgen::PictureList& list() {
    static const artgen::PictureList l = [] {
        std::string error;
        auto parsed = artgen::PictureList::load(QV_PICTURE_LIST, error);
        EXPECT_TRUE(parsed) << error;
        return parsed ? *parsed : artgen::PictureList{};
    }();
    return l;
}

const Layout& layout(const std::string& atlas) {
    static std::map<std::string, Layout> cache;
    auto it = cache.find(atlas);
    // A layout is parsed at its first request and kept for the whole run. References into a
    // std::map survive later insertions, so a caller may hold one layout while asking for another.
    if (it == cache.end()) it = cache.emplace(atlas, arttest::readLayout(arttest::layoutOf(atlas))).first;
    return it->second;
}

// The overlap and fill tests walk this table and not the picture list, so a new atlas has to be
// entered here to be covered by them.
const char* kAtlases[] = {"commonUi", "commonUi2", "gameUi", "map",  "pack1",  "towers",  "towers2", "mech",
                          "mech2",    "mech3",     "mech4",  "boss", "spirit", "spirit2", "mixed"};

}  // namespace

TEST(ArtAtlas, EveryListedPictureIsInItsAtlasAtItsSize) {
    ASSERT_FALSE(list().pictures.empty());
    for (const auto& p : list().pictures) {
        const Layout& l = layout(p.atlas);
        ASSERT_TRUE(l.loaded) << "no layout for atlas " << p.atlas;
        for (const auto& name : p.regionNames()) {
            auto it = l.regions.find(name);
            // Fatal, because the next lines read through the iterator, which must not be the end.
            ASSERT_NE(it, l.regions.end()) << p.atlas << " lacks " << name;
            EXPECT_EQ(it->second.w, p.width) << p.atlas << " " << name;
            EXPECT_EQ(it->second.h, p.height) << p.atlas << " " << name;
        }
    }
}

TEST(ArtAtlas, PrefixQueriesGiveTheirOwnFramesFirst) {
    for (const auto& p : list().pictures) {
        if (!p.isSequence()) continue;
        auto own = p.regionNames();
        auto got = layout(p.atlas).withPrefix(p.name);
        // A prefix can also catch a neighbour's frames: a query for "x/1" returns those of "x/10"
        // too. Where a sequence declares how many first frames are used, it is enough that these
        // are its own; otherwise the whole result must equal its frame list, order included.
        if (p.firstUsed) {
            // Only the first frames are shown: those must be this sequence's own.
            ASSERT_GE(got.size(), size_t(p.firstUsed)) << p.name;
            // Both lists must hold at least firstUsed names, since std::equal below reads that
            // many from each without checking.
            ASSERT_GE(own.size(), size_t(p.firstUsed)) << p.name;
            EXPECT_TRUE(std::equal(own.begin(), own.begin() + p.firstUsed, got.begin())) << p.name;
        } else {
            EXPECT_EQ(got, own) << p.atlas << ": the query " << p.name << " is not its own frames";
        }
        if (p.minFrames) {
            EXPECT_GE(int(own.size()), p.minFrames) << p.name;
        }
        if (p.maxFrames) {
            EXPECT_LE(int(own.size()), p.maxFrames) << p.name;
        }
    }
}

TEST(ArtAtlas, SequencesThatMustMatchHaveEqualLengths) {
    std::map<std::string, std::set<int>> lengths;
    // Pictures naming the same partner in the same atlas form a group. The set keeps distinct
    // frame counts, so counts of 8, 8 and 8 leave one entry, while 8 and 9 leave two and fail.
    for (const auto& p : list().pictures)
        if (!p.sameAs.empty()) lengths[p.atlas + ":" + p.sameAs].insert(p.frames);
    // Without any group the loop below would pass without checking anything.
    EXPECT_FALSE(lengths.empty());
    for (const auto& [group, set] : lengths) EXPECT_EQ(set.size(), 1u) << group;
}

TEST(ArtAtlas, PicturesMatchTheirLayoutsAndRegionsDoNotOverlap) {
    for (const char* atlas : kAtlases) {
        SCOPED_TRACE(atlas);
        const Layout& l = layout(atlas);
        ASSERT_TRUE(l.loaded);
        // The image name without its extension must equal the atlas name, so "towers2.png" belongs
        // to towers2.
        std::string base = l.imagePath.substr(0, l.imagePath.rfind('.'));
        EXPECT_EQ(base, atlas);
        for (const auto& img : arttest::imagesOf(atlas)) {
            auto size = arttest::pngSize(arttest::readFile(img));
            EXPECT_EQ(size, std::make_pair(l.width, l.height)) << img;
        }
        EXPECT_LE(l.width, 4096);
        EXPECT_LE(l.height, 4096);
        std::vector<std::pair<std::string, arttest::Region>> rs(l.regions.begin(), l.regions.end());
        // Sorting by top edge lets the inner loop stop early: once a region starts at or below the
        // bottom of the current one, all later ones do too.
        std::sort(rs.begin(), rs.end(), [](auto& a, auto& b) { return a.second.y < b.second.y; });
        for (size_t i = 0; i < rs.size(); ++i) {
            const auto& a = rs[i].second;
            EXPECT_FALSE(a.rotated) << rs[i].first;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= l.width && a.y + a.h <= l.height) << rs[i].first;
            for (size_t j = i + 1; j < rs.size() && rs[j].second.y < a.y + a.h; ++j) {
                const auto& b = rs[j].second;
                // The loop condition has already established that the two share rows, so only the
                // columns are left to compare. Regions that merely touch count as apart: one at x
                // 0 with width 10 allows a neighbour at x 10.
                bool apart = b.x >= a.x + a.w || a.x >= b.x + b.w;
                EXPECT_TRUE(apart) << rs[i].first << " overlaps " << rs[j].first;
            }
        }
    }
}

// Every atlas is held whole in memory while a screen uses it: its pictures fill most of it.
TEST(ArtAtlas, PicturesFillMostOfTheirAtlas) {
    for (const char* atlas : kAtlases) {
        const Layout& l = layout(atlas);
        ASSERT_TRUE(l.loaded) << atlas;
        double filled = 0;
        for (const auto& [name, r] : l.regions) filled += double(r.w) * r.h;
        // A 1024 by 1024 atlas, for example, needs regions of at least 786432 pixels in total.
        // Overlapping regions would be counted twice here, which the test above rules out.
        EXPECT_GE(filled / (double(l.width) * l.height), 0.75) << atlas;
    }
}

// The mob registry reads these sequences for every kind from the kind's own atlas.
TEST(ArtAtlas, EveryMobKindHasItsSequencesInItsAtlas) {
    struct Kind {
        const char* atlas;
        const char* prefix;
    };
    // An empty prefix marks an atlas whose sequences lie at the top level, so for mech3 the query
    // is "walk/upRight/" without a folder in front.
    const Kind kinds[] = {
        {"mech", "m01/"},   {"mech", "m02/"},   {"mech", "m03/"},    {"mech", "m04/"},   {"mech", "m05/"},
        {"mech2", "m06/"},  {"mech3", ""},      {"mech2", "m08/"},   {"mech2", "m09/"},  {"mech2", "m10/"},
        {"mixed", "m11/"},  {"boss", "m12/"},   {"boss", "m13/"},    {"mixed", "m14/"},  {"mech4", ""},
        {"spirit", "s01/"}, {"spirit", "s02/"}, {"spirit", "s03/"},  {"spirit", "s04/"}, {"spirit", "s05/"},
        {"mixed", "s06/"},  {"mixed", "s07/"},  {"spirit2", "s08/"}, {"mixed", "s09/"},  {"mixed", "s10/"},
    };
    const char* dirs[] = {"upRight/", "downLeft/", "upLeft/", "downRight/"};
    for (const auto& k : kinds) {
        const Layout& l = layout(k.atlas);
        std::string pre = k.prefix;
        SCOPED_TRACE(std::string(k.atlas) + " " + pre);
        // Collects the die lengths of the four directions; a single entry at the end means that
        // they agree.
        std::set<size_t> dieLengths;
        for (const char* d : dirs) {
            EXPECT_FALSE(l.withPrefix(pre + "walk/" + d).empty()) << d;
            EXPECT_FALSE(l.withPrefix(pre + "fire/" + d).empty()) << d;
            auto die = l.withPrefix(pre + "die/" + d);
            EXPECT_GE(die.size(), 2u) << d;
            dieLengths.insert(die.size());
        }
        EXPECT_EQ(dieLengths.size(), 1u) << "die sequences differ in length";
        // These names carry no kind prefix, so kinds in the same atlas share them, but each atlas
        // that holds a kind needs its own copy.
        for (const char* bar : {"hpBar/green", "hpBar/red", "hpBar/border", "aura/bar/freeze", "aura/bar/hp",
                                "aura/bar/poison", "aura/bar/fire", "aura/bar/blood", "aura/bar/armor",
                                "aura/back/armor", "aura/back/damage", "aura/back/speed"})
            EXPECT_TRUE(l.regions.count(bar)) << bar;
    }
    // The walker moves on frames 2 to 4 and 8 to 10 of its walk and shows its explosion from
    // die frame 6 on, to the end of the explosion.
    const Layout& walker = layout("mech3");
    // Frames count from zero, so using frame 10 takes at least 11 frames.
    for (const char* d : dirs) EXPECT_GE(walker.withPrefix(std::string("walk/") + d).size(), 11u);
    // Die frames 0 to 5 come before the explosion, hence the 6: an explosion of 12 frames needs a
    // die sequence of at least 18.
    EXPECT_GE(walker.withPrefix("die/downLeft/").size(), walker.withPrefix("exp/upLeft/").size() + 6);
    const Layout& heavy = layout("mech4");
    for (const char* d : dirs) EXPECT_FALSE(heavy.withPrefix(std::string("fire2/") + d).empty());
    for (const char* o : {"exp/back/", "exp/front/", "smoke/"})
        EXPECT_FALSE(heavy.withPrefix(o).empty()) << o;
}

// Gun turrets: five sets of twelve directions, each with an idle picture and at least three
// fire frames of its own at the head of its prefix query (gun/fire0/1 before gun/fire0/10).
TEST(ArtAtlas, GunTurretsHaveEveryDirection) {
    const Layout& l = layout("towers");
    for (int set = 0; set < 5; ++set)
        for (int dir = 0; dir < 12; ++dir) {
            std::string s = std::to_string(set), d = std::to_string(dir);
            EXPECT_TRUE(l.regions.count("gun/idle" + s + "/" + d)) << s << "/" << d;
            // The query has no closing slash, so for direction 1 it also returns the frames of
            // directions 10 and 11.
            auto fire = l.withPrefix("gun/fire" + s + "/" + d);
            ASSERT_GE(fire.size(), 3u) << s << "/" << d;
            // The slash after the direction tells 1 from 10, so this loop proves that the first
            // three frames belong to the direction asked for. The size check above is fatal
            // because these positions are read directly.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(fire[size_t(i)].rfind("gun/fire" + s + "/" + d + "/", 0), 0u) << fire[size_t(i)];
        }
}
