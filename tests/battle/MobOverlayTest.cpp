#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/FakeAtlas.h"
#include "Doubles.h"
#include "MobFixture.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "td/Resources.h"
#include "td/game/HpBar.h"
#include "td/game/mobs/M07.h"
#include "td/game/mobs/M15.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game::testing {
namespace {

using mobs::M07;
using mobs::M15;
using mobs::Mob;
using Frames = std::vector<std::shared_ptr<platform::Texture>>;

// The walker and the heavy unit, each with one rise and an attack, in a level of their own.
std::string overlayConfig() {
    std::string text = mobConfig();
    const std::string kinds =
        R"(<mob id="7"><speed value="1"/><hp value="40"/><time value="800"/><silver value="6"/>)"
        R"(<res><number value="1"/><time value="300"/></res><rate value="1"/><damage value="5"/><range value="3"/></mob>)"
        R"(<mob id="15"><speed value="1"/><hp value="60"/><time value="800"/><silver value="8"/>)"
        R"(<res><number value="1"/><time value="300"/></res><rate value="1"/><damage value="5"/><range value="3"/></mob>)";
    const std::string level =
        R"(<lvl id="1"><map value="1"/><modes><mode id="0"><towers value="0"/><silver value="120"/>)"
        R"(<wave><ids value="7,15"/><count value="1,1"/><time value="1000"/></wave></mode></modes></lvl>)";
    text.insert(text.find("</mobs>"), kinds);
    text.insert(text.find("</loc>"), level);
    return text;
}

// Frame names of a sequence: prefix + two digits.
std::vector<std::string> frameNames(const std::string& prefix, std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

struct Sequence {
    std::string prefix;
    std::size_t frames;
    int width, height;
};

// The two kinds' atlases cut from one small picture on a headless renderer, so that every frame
// is a texture of its own with a size.
class MobOverlays : public MobFixture {
protected:
    static constexpr int SMOKE_W = 26, EXP_W = 30;
    static constexpr std::size_t EXP_FRAMES = 3, SMOKE_FRAMES = 3, M15_EXP_FRAMES = 4;

    void SetUp() override {
        start(60);
        renderer = platform::Renderer::createHeadless(8, 8);
        parser::ConfigParser::resetInstance();
        parser::ConfigParser::setDocument(overlayConfig());
        auto& config = parser::ConfigParser::getInstance();
        maps::Map::getInstance()->initGrid(*config.getMapTemplate(1));
        layer = maps::MobLayer::getInstance();
        layer->init(1);
        load(EXP_FRAMES + M07::EXP_START);
    }

    void TearDown() override {
        MobFixture::TearDown();
        renderer.reset();
    }

    // Loads both atlases, the walker's die sequences of this length, and prepares the cache.
    void load(std::size_t m07DieFrames) {
        std::vector<Sequence> mech3, mech4;
        for (const char* d : {"upLeft/", "upRight/", "downLeft/", "downRight/"}) {
            std::string dir(d);
            mech3.push_back({"walk/" + dir, 12, 8, 8});
            mech3.push_back({"die/" + dir, m07DieFrames, 8, 8});
            mech3.push_back({"fire/" + dir, 6, 8, 8});
            mech3.push_back({"exp/" + dir, EXP_FRAMES, 40, 30});
            mech4.push_back({"walk/" + dir, 8, 8, 8});
            mech4.push_back({"die/" + dir, 5, 8, 8});
            mech4.push_back({"fire/" + dir, 3, 8, 8});
            mech4.push_back({"fire2/" + dir, 2, 8, 8});
        }
        mech4.push_back({"exp/back/", M15_EXP_FRAMES, EXP_W, 20});
        mech4.push_back({"exp/front/", M15_EXP_FRAMES, EXP_W, 20});
        mech4.push_back({"smoke/", SMOKE_FRAMES, SMOKE_W, 22});
        addAtlas("mech3", mech3);
        addAtlas("mech4", mech4);
        mobs::MobUtils::initTexturePack(
            *parser::ConfigParser::getInstance().getLocations()[0]->getLevel(1, 0));
    }

    static void addAtlas(const std::string& name, const std::vector<Sequence>& sequences) {
        qvtest::FakeAtlas atlas(name, 64, 64);
        for (const auto& s : sequences)
            atlas.regions(frameNames(s.prefix, s.frames), s.width, s.height, false);
        atlas.addOverBlank();
    }

    static const Frames& frames(std::uint32_t id, const std::string& name) {
        return mobs::MobUtils::getMovementVector(id, name);
    }
    // The index of a texture in a sequence, -1 when it is not one of its frames.
    static int indexIn(const Frames& sequence, const std::shared_ptr<platform::Texture>& texture) {
        auto it = std::find(sequence.begin(), sequence.end(), texture);
        return it == sequence.end() ? -1 : static_cast<int>(it - sequence.begin());
    }

    template <class Kind>
    std::shared_ptr<Kind> spawnKind(std::uint32_t id) {
        auto mob = std::dynamic_pointer_cast<Kind>(spawn(id));
        EXPECT_TRUE(mob != nullptr);
        return mob;
    }

    // A rock on the mob's up-right diagonal, in its range.
    std::shared_ptr<FakeMob> rockFor(const Mob& mob) {
        auto rock = FakeMob::at(mob.getX() + 20, mob.getY() - 10, 0);
        rock->extraR = 10;
        return rock;
    }
    // Waits out the reload after the first turn and fires once, at the rock set on the diagonal
    // it faces where it has walked meanwhile.
    void fireAt(const std::shared_ptr<Mob>& mob, const std::shared_ptr<FakeMob>& rock) {
        for (int i = 0; i < 400 && !mob->canShoot(); ++i) step();
        ASSERT_TRUE(mob->canShoot());
        for (auto [dx, dy] : {std::pair{20, -10}, {-20, -10}, {-20, 10}, {20, 10}}) {
            rock->setPosition(mob->getX() + dx, mob->getY() + dy);
            if (mob->checkDirection(*rock)) break;
        }
        ASSERT_EQ(mob->shoot({rock}).size(), 1u);
    }

    // What the walker's explosion does over a run: "f:i" when the die sequence's frame counter is f
    // and the explosion shows its frame i, "f:off" when it is taken off; f is "end" in the step that
    // ends the die sequence.
    std::string explosionTrace(const std::shared_ptr<M07>& mob, int steps) {
        std::string trace;
        bool shown = false;
        int shownIndex = -1;
        const Frames& exp = frames(7, "exp/upLeft/");
        for (int i = 0; i < steps; ++i) {
            step();
            bool now = mob->isExplosionShown();
            int index = now ? indexIn(exp, mob->getExplosion()->texture()) : -1;
            if (now == shown && index == shownIndex) continue;
            if (!trace.empty()) trace += ' ';
            // The end of the die sequence sets the counter back to 0 in the step of its last frame.
            bool ended = mob->getState() == Mob::DIE && mob->getFrameCounter() == 0;
            trace += (ended ? std::string("end") : std::to_string(mob->getFrameCounter())) + ":" +
                     (now ? std::to_string(index) : "off");
            shown = now;
            shownIndex = index;
        }
        return trace;
    }

    std::unique_ptr<platform::Renderer> renderer;
};

struct WalkerCase {
    const char* name;
    std::size_t dieFrames;
    enum Run { WALKS, FIRES, FALLS_WITH_A_LIFE_LEFT, DIES_FOR_GOOD } run;
    std::string trace;
    bool shownAtEnd;
};

TEST_F(MobOverlays, TheWalkersExplosionPlaysOnlyAtItsFinalDeathAndGoesAtItsLastFrame) {
    const WalkerCase cases[] = {
        {"walking", 9, WalkerCase::WALKS, "", false},
        {"firing", 9, WalkerCase::FIRES, "", false},
        {"falling with a life left", 9, WalkerCase::FALLS_WITH_A_LIFE_LEFT, "", false},
        // 6 + 3 die frames: the render after the explosion's last frame takes it off.
        {"final death", 9, WalkerCase::DIES_FOR_GOOD, "6:0 7:1 8:2 end:off", false},
        // One die frame fewer: the die sequence stops with the explosion on the body.
        {"final death, short die sequence", 8, WalkerCase::DIES_FOR_GOOD, "6:0 7:1 end:2", true},
    };
    for (const WalkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        load(c.dieFrames);
        auto mob = spawnKind<M07>(7);
        ASSERT_TRUE(mob && mob->getExplosion());
        EXPECT_FALSE(mob->isExplosionShown());
        EXPECT_EQ(mob->getExplosion()->x(), M07::EXP_X);
        EXPECT_EQ(mob->getExplosion()->y(), M07::EXP_Y);
        if (c.run == WalkerCase::FIRES) fireAt(mob, rockFor(*mob));
        if (c.run >= WalkerCase::FALLS_WITH_A_LIFE_LEFT) hit(mob, mob->getHp());
        if (c.run == WalkerCase::DIES_FOR_GOOD) {
            for (int i = 0; i < 400 && mob->getState() != Mob::WALK; ++i) step();  // it rises
            ASSERT_EQ(mob->getState(), Mob::WALK);
            EXPECT_FALSE(mob->isExplosionShown());
            hit(mob, mob->getHp());
            EXPECT_EQ(mob->getLifes(), 0);
        }
        EXPECT_EQ(explosionTrace(mob, 40), c.trace);
        EXPECT_EQ(mob->isExplosionShown(), c.shownAtEnd);
        if (c.run == WalkerCase::DIES_FOR_GOOD) {
            step(200);  // the corpse is removed
            EXPECT_FALSE(mob->isBusy());
            EXPECT_FALSE(mob->isExplosionShown());
            EXPECT_EQ(mob->getExpFrameCounter(), 0u);
        }
    }
}

TEST_F(MobOverlays, AReusedWalkerStartsWithoutItsExplosion) {
    // The explosion left on a short die sequence's corpse does not come back with the next life.
    load(M07::EXP_START + 1);
    auto mob = spawnKind<M07>(7);
    hit(mob, mob->getHp());
    step(100);  // rises
    hit(mob, mob->getHp());
    step(30);
    EXPECT_TRUE(mob->isExplosionShown());
    step(200);
    ASSERT_FALSE(mob->isBusy());
    auto again = spawnKind<M07>(7);
    ASSERT_EQ(again, mob);
    EXPECT_FALSE(again->isExplosionShown());
    hit(again, again->getHp());  // a fall with its new life left
    step(30);
    EXPECT_FALSE(again->isExplosionShown());
}

struct PlaceCase {
    std::uint32_t direction;
    bool dies;
    M15::Top top;
    float x, y;  // relative to the picture offset
    bool mirrored;
};

TEST_F(MobOverlays, TheHeavyUnitsOverlayFollowsItsStateAndDirection) {
    const PlaceCase cases[] = {
        {0, false, M15::Top::SMOKE, 2, -5, false},   {1, false, M15::Top::SMOKE, SMOKE_W + 9, 0, true},
        {2, false, M15::Top::SMOKE, 6, -14, false},  {3, false, M15::Top::SMOKE, SMOKE_W - 6, -18, true},
        {0, true, M15::Top::EXP_BACK, 0, 3, false},  {1, true, M15::Top::EXP_BACK, EXP_W + 9, 2, true},
        {2, true, M15::Top::EXP_FRONT, 1, 0, false}, {3, true, M15::Top::EXP_FRONT, EXP_W + 4, 0, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "direction " << c.direction << (c.dies ? ", dying" : ", walking"));
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        auto mob = spawnKind<M15>(15);
        ASSERT_TRUE(mob && mob->getOverlay());
        const auto& o = mob->getGeometry().offset;
        hit(mob, 1);  // the health bar comes on top
        mob->changeDirection((c.direction + 1) % 4);
        mob->changeDirection(c.direction);
        step(10);
        if (c.dies) hit(mob, mob->getHp());
        auto overlay = mob->getOverlay();
        EXPECT_EQ(mob->getTop(), c.top);
        EXPECT_FLOAT_EQ(overlay->x(), static_cast<float>(o.getX()) + c.x);
        EXPECT_FLOAT_EQ(overlay->y(), static_cast<float>(o.getY()) + c.y);
        EXPECT_EQ(overlay->scaleX(), c.mirrored ? -1.0f : 1.0f);
        if (c.dies) {
            EXPECT_EQ(mob->getTopFrameCounter(), 0u);
        }
        EXPECT_TRUE(mob->isOverlayShown());
        // In front of the mob's other parts, the health bar of a hit included.
        EXPECT_EQ(mob->getChildIndex(overlay.get()), mob->numChildren() - 1);
    }
}

TEST_F(MobOverlays, SmokeLoopsTheExplosionHoldsItsLastFrameAndLoopsWhileTheUnitRises) {
    auto mob = spawnKind<M15>(15);
    auto overlay = mob->getOverlay();
    const Frames& smoke = frames(15, "smoke/");
    const Frames& back = frames(15, "exp/back/");
    // Where the smoke sits before the first render of the first life.
    EXPECT_EQ(mob->getTop(), M15::Top::SMOKE);
    // The overlay's frame after each render of the mob's own sequence.
    auto renders = [&](const Frames& sequence, int count) {
        std::vector<int> shown;
        std::uint32_t last = mob->getFrameCounter();
        for (int i = 0; i < 200 && static_cast<int>(shown.size()) < count; ++i) {
            step();
            if (mob->getFrameCounter() == last) continue;
            last = mob->getFrameCounter();
            shown.push_back(indexIn(sequence, overlay->texture()));
        }
        return shown;
    };
    EXPECT_EQ(renders(smoke, 7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    hit(mob, mob->getHp());  // falls facing up-right with its life left: the back explosion
    ASSERT_EQ(mob->getTop(), M15::Top::EXP_BACK);
    // Five die frames: the explosion's four frames, then its last frame held on the body.
    EXPECT_EQ(renders(back, 4), (std::vector<int>{0, 1, 2, 3}));
    step(1);
    EXPECT_EQ(indexIn(back, overlay->texture()), 3);
    for (int i = 0; i < 400 && mob->getState() == Mob::DIE; ++i) step();
    ASSERT_EQ(mob->getState(), Mob::RESURRECT);
    std::vector<int> rising;
    for (int i = 0; i < 400 && mob->getState() == Mob::RESURRECT; ++i) {
        std::uint32_t before = mob->getFrameCounter();
        step();
        if (mob->getFrameCounter() != before || mob->getState() != Mob::RESURRECT)
            rising.push_back(indexIn(back, overlay->texture()));
    }
    // Rising from die frame 4 to 0 takes four renders; the explosion starts over meanwhile.
    EXPECT_EQ(rising, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mob->getState(), Mob::WALK);
    EXPECT_EQ(mob->getTop(), M15::Top::SMOKE);
    step(12);
    EXPECT_GE(indexIn(smoke, overlay->texture()), 0);
}

TEST_F(MobOverlays, TheHeavyUnitAlternatesItsTwoFireSequencesAndKeepsTheSmokeInTheSecond) {
    auto mob = spawnKind<M15>(15);
    ASSERT_EQ(mob->sequenceLength(12 + 1), 2u);  // its second fire sequences are taken
    auto rock = rockFor(*mob);
    fireAt(mob, rock);
    ASSERT_EQ(mob->getState(), Mob::FIRE);
    auto overlay = mob->getOverlay();
    float x = overlay->x(), y = overlay->y();
    // States seen at each change: three fire frames, two second-fire frames, and so on.
    std::vector<std::uint32_t> states{mob->getState()};
    for (int i = 0; i < 60; ++i) {
        step();
        if (mob->getState() != states.back()) states.push_back(mob->getState());
        EXPECT_EQ(mob->getTop(), M15::Top::SMOKE);
        EXPECT_EQ(overlay->x(), x);
        EXPECT_EQ(overlay->y(), y);
    }
    ASSERT_GE(states.size(), 4u);
    for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], i % 2 == 0 ? Mob::FIRE : Mob::FIRE2);
    // With nothing left to fire at it walks on, the smoke where walking puts it.
    rock->hp = 0;
    for (int i = 0; i < 400 && mob->getState() != Mob::WALK; ++i) {
        step();
        if (mob->canShoot()) mob->shoot({rock});
    }
    EXPECT_EQ(mob->getState(), Mob::WALK);
}

TEST_F(MobOverlays, AReusedHeavyUnitStartsItsLifeWithTheSmoke) {
    auto mob = spawnKind<M15>(15);
    mob->changeDirection(2);
    step(6);
    hit(mob, mob->getHp());
    for (int i = 0; i < 400 && mob->getState() != Mob::WALK; ++i) step();
    ASSERT_EQ(mob->getState(), Mob::WALK);
    hit(mob, mob->getHp());  // the final death, facing down-left: the front explosion
    ASSERT_EQ(mob->getTop(), M15::Top::EXP_FRONT);
    step(300);
    ASSERT_FALSE(mob->isBusy());
    auto again = spawnKind<M15>(15);
    ASSERT_EQ(again, mob);
    EXPECT_EQ(again->getTop(), M15::Top::SMOKE);
    EXPECT_EQ(again->getTopFrameCounter(), 0u);
    const auto& o = again->getGeometry().offset;
    EXPECT_FLOAT_EQ(again->getOverlay()->x(), static_cast<float>(o.getX()) + SMOKE_W + 9);  // up-right
    EXPECT_EQ(again->getOverlay()->scaleX(), -1.0f);
    step(3);
    EXPECT_GE(indexIn(frames(15, "smoke/"), again->getOverlay()->texture()), 0);
}

TEST_F(MobOverlays, WithoutTheirFramesBothKindsLiveAndDieWithoutOverlays) {
    TearDown();
    start(60);
    parser::ConfigParser::resetInstance();
    parser::ConfigParser::setDocument(overlayConfig());
    maps::Map::getInstance()->initGrid(*parser::ConfigParser::getInstance().getMapTemplate(1));
    layer = maps::MobLayer::getInstance();
    layer->init(1);
    auto walker = spawnKind<M07>(7);
    auto heavy = spawnKind<M15>(15);
    ASSERT_TRUE(walker && heavy);
    EXPECT_EQ(walker->getExplosion(), nullptr);
    EXPECT_EQ(heavy->getOverlay(), nullptr);
    step(30);
    for (int life = 0; life < 2; ++life) {
        hit(walker, walker->getHp());
        hit(heavy, heavy->getHp());
        step(200);
    }
    EXPECT_FALSE(walker->isBusy());
    EXPECT_FALSE(heavy->isBusy());
}

TEST_F(MobOverlays, APictureTakenOffByASequenceWithoutFramesComesBackWithTheNextFrame) {
    // A walker without die frames: its fall takes the picture off; it rises and walks again seen.
    load(0);
    auto mob = spawnKind<M07>(7);
    ASSERT_TRUE(mob->getImage());
    EXPECT_TRUE(mob->isImageShown());
    hit(mob, mob->getHp());
    step(2);
    EXPECT_FALSE(mob->isImageShown());
    EXPECT_EQ(mob->getImage()->alpha(), 0.0f);
    for (int i = 0; i < 400 && mob->getState() != Mob::WALK; ++i) step();
    ASSERT_EQ(mob->getState(), Mob::WALK);
    step(4);
    EXPECT_TRUE(mob->isImageShown());
    EXPECT_EQ(mob->getImage()->alpha(), 1.0f);
    EXPECT_EQ(mob->getChildIndex(mob->getImage().get()), 0) << "beneath the bars";
    const char* walks[] = {"walk/upLeft/", "walk/upRight/", "walk/downLeft/", "walk/downRight/"};
    EXPECT_GE(indexIn(frames(7, walks[mob->getDirection()]), mob->getImage()->texture()), 0);
}

}  // namespace
}  // namespace td::game::testing
