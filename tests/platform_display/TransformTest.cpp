/*
 * Checks how position, scale, rotation and pivot combine into stage coordinates and bounds, and
 * which object a point on the stage hits. Two tables feed parameterised tests, one with
 * hand-worked points and rectangles, the other with points tried on a fixed scene; plain tests
 * cover the rest. In the transform table a local point is shifted by the pivot, scaled, turned and
 * moved to the quad's position, then doubled and moved by (10, 20) by its container.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores in the name of a case, so the spaces
    // go: pivot centred becomes pivot_centred.
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
}

struct TransformCase {
    const char* name;
    float x, y, scaleX, scaleY, rotation, pivotX, pivotY;
    Point local;   // a point in the quad's space ...
    Point global;  // ... and where it lands on the stage
    Rect bounds;   // the quad's bounds on the stage
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

// A 100 x 50 quad inside a container at (10, 20) scaled by 2.
class TransformTable : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTable, LocalGlobalAndBounds) {
    const TransformCase& c = GetParam();
    auto stage = Stage::create(800, 600);
    auto holder = Sprite::create();
    holder->setPosition(10, 20);
    holder->setScale(2);
    stage->addChild(holder);
    auto quad = Quad::create(100, 50);
    quad->setPosition(c.x, c.y);
    quad->setScaleX(c.scaleX);
    quad->setScaleY(c.scaleY);
    quad->setRotation(c.rotation);
    quad->setPivot(c.pivotX, c.pivotY);
    holder->addChild(quad);

    Point g = quad->localToGlobal(c.local);
    EXPECT_NEAR(g.x, c.global.x, 1e-3) << c.name;
    EXPECT_NEAR(g.y, c.global.y, 1e-3) << c.name;
    // The way back starts from the expected global point, not from g, so an error in localToGlobal
    // cannot cancel itself out here.
    Point back = quad->globalToLocal(c.global);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;

    Rect b = quad->getBounds(stage.get());
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3) << c.name;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3) << c.name;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3) << c.name;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3) << c.name;
    // The same bounds through the stage-space shorthand.
    EXPECT_NEAR(quad->getBounds(nullptr).width, c.bounds.width, 1e-3) << c.name;
}

// Worked through for scaled: (100, 50) times (0.5, 3) is (50, 150), doubled by the container (100,
// 300), and moved by (10, 20) it lands on (110, 320). For turn about pivot the local point is the
// pivot itself, so the half turn leaves it at the quad's position (100, 100), which becomes (210,
// 220).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTable,
    ::testing::Values(
        TransformCase{"identity", 0, 0, 1, 1, 0, 0, 0, {5, 5}, {20, 30}, {10, 20, 200, 100}},
        TransformCase{"moved", 30, 40, 1, 1, 0, 0, 0, {0, 0}, {70, 100}, {70, 100, 200, 100}},
        TransformCase{"scaled", 0, 0, 0.5f, 3, 0, 0, 0, {100, 50}, {110, 320}, {10, 20, 100, 300}},
        TransformCase{"mirrored", 0, 0, -1, 1, 0, 0, 0, {100, 0}, {-190, 20}, {-190, 20, 200, 100}},
        TransformCase{"pivot centred", 0, 0, 1, 1, 0, 50, 25, {50, 25}, {10, 20}, {-90, -30, 200, 100}},
        // A quarter turn clockwise on screen: the quad's x axis points down.
        TransformCase{"quarter turn", 0, 0, 1, 1, PI / 2, 0, 0, {100, 0}, {10, 220}, {-90, 20, 100, 200}},
        TransformCase{
            "turn about pivot", 100, 100, 1, 1, PI, 50, 25, {50, 25}, {210, 220}, {110, 170, 200, 100}}),
    caseName<TransformCase>);

TEST(Transform, BoundsInAnotherBranchAndInOwnSpace) {
    auto root = Sprite::create();
    auto a = Sprite::create();
    auto b = Sprite::create();
    a->setPosition(100, 0);
    b->setPosition(0, 100);
    b->setScale(0.5f);
    root->addChild(a);
    root->addChild(b);
    auto q = Quad::create(10, 10);
    a->addChild(q);
    // q starts at (100, 0) under root. Taken back into b, that is (100 - 0) / 0.5 = 200 across and
    // (0 - 100) / 0.5 = -200 down, and the width of 10 doubles to 20.
    Rect inB = q->getBounds(b.get());
    EXPECT_FLOAT_EQ(inB.x, 200);
    EXPECT_FLOAT_EQ(inB.y, -200);
    EXPECT_FLOAT_EQ(inB.width, 20);
    Rect own = q->getBounds(q.get());
    EXPECT_EQ(own, Rect(0, 0, 10, 10));
}

TEST(Transform, ContainerBoundsUniteChildrenAndEmptyIsAPoint) {
    auto root = Sprite::create();
    auto s = Sprite::create();
    root->addChild(s);
    s->setPosition(5, 6);
    EXPECT_EQ(s->getBounds(nullptr), Rect(5, 6, 0, 0));
    auto q1 = Quad::create(10, 10);
    auto q2 = Quad::create(10, 10);
    q2->setPosition(30, -20);
    s->addChild(q1);
    s->addChild(q2);
    // q1 covers 0 to 10 both ways, q2 30 to 40 across and -20 to -10 down; together they span 40
    // by 30 from (0, -20). The container's position plays no part in its own space.
    EXPECT_EQ(s->getBounds(s.get()), Rect(0, -20, 40, 30));
    EXPECT_FLOAT_EQ(s->width(), 40);
}

TEST(Transform, WidthSetterScalesAndSurvivesZeroScale) {
    auto q = Quad::create(50, 20);
    q->setWidth(100);
    EXPECT_FLOAT_EQ(q->scaleX(), 2);
    // At scale 0 the present width is 0 and cannot serve as the base of a ratio, so the setter has
    // to go by the unscaled width: 25 / 50 = 0.5.
    q->setScaleX(0);
    q->setWidth(25);
    EXPECT_FLOAT_EQ(q->scaleX(), 0.5f);
    q->setHeight(60);
    EXPECT_FLOAT_EQ(q->scaleY(), 3);
}

// A full turn is added or taken away: 3 PI / 2 - 2 PI and -5 PI / 2 + 2 PI both give -PI / 2.
TEST(Transform, RotationIsKeptWithinHalfTurn) {
    auto q = Quad::create(1, 1);
    q->setRotation(3 * PI / 2);
    EXPECT_NEAR(q->rotation(), -PI / 2, 1e-5);
    q->setRotation(-5 * PI / 2);
    EXPECT_NEAR(q->rotation(), -PI / 2, 1e-5);
}

// Hit tests in stage coordinates.
struct HitCase {
    const char* name;
    Point at;
    const char* expected;  // name of the object hit; "stage" when nothing else is
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTable : public ::testing::TestWithParam<HitCase> {
protected:
    void SetUp() override {
        stage = Stage::create(400, 400);
        // back: 0..200 square; front: 100..150 on top of it; a hidden quad, an untouchable
        // container with a quad, and a clipped container whose child sticks out.
        auto back = Quad::create(200, 200);
        back->setName("back");
        stage->addChild(back);
        auto front = Quad::create(50, 50);
        front->setName("front");
        front->setPosition(100, 100);
        stage->addChild(front);
        auto hidden = Quad::create(400, 40);
        hidden->setName("hidden");
        hidden->setPosition(0, 300);
        hidden->setVisible(false);
        stage->addChild(hidden);
        auto shy = Sprite::create();
        shy->setTouchable(false);
        // The quad keeps its own touchable state, so only the container's flag can keep it from
        // being hit.
        auto inShy = Quad::create(50, 50);
        inShy->setName("inShy");
        inShy->setPosition(250, 0);
        shy->addChild(inShy);
        stage->addChild(shy);
        auto clip = Sprite::create();
        clip->setPosition(250, 100);
        // The clip is in the container's own space and leaves stage x 250 to 300 open; wide runs
        // on to 400, so (350, 110) is on the quad but outside the clip.
        clip->setClipRect(Rect(0, 0, 50, 50));
        auto wide = Quad::create(150, 50);
        wide->setName("wide");
        clip->addChild(wide);
        stage->addChild(clip);
    }
    std::shared_ptr<Stage> stage;
};

TEST_P(HitTable, FindsTopmostTouchableObject) {
    const HitCase& c = GetParam();
    DisplayObject* hit = stage->hitTest(c.at);
    ASSERT_NE(hit, nullptr);
    std::string name = hit == stage.get() ? "stage" : hit->name();
    EXPECT_EQ(name, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTable,
                         ::testing::Values(HitCase{"back only", {10, 10}, "back"},
                                           HitCase{"front over back", {120, 120}, "front"},
                                           HitCase{"edge of front counts", {150, 150}, "front"},
                                           HitCase{"just outside front", {151, 151}, "back"},
                                           HitCase{"empty area", {390, 390}, "stage"},
                                           HitCase{"invisible never hit", {10, 310}, "stage"},
                                           HitCase{"untouchable container hides child", {260, 10}, "stage"},
                                           HitCase{"inside clip", {260, 110}, "wide"},
                                           HitCase{"outside clip", {350, 110}, "stage"}),
                         caseName<HitCase>);

// A custom touch area, the way game objects narrow theirs.
class Corner : public Quad {
public:
    Corner() : Quad(100, 100) {}
    DisplayObject* hitTest(const Point& p) override {
        // The override replaces the base class's test, so it has to check visibility and
        // touchability itself.
        if (!visible() || !touchable()) return nullptr;
        return p.x <= 10 && p.y <= 10 ? this : nullptr;
    }
};

TEST(HitTest, OverriddenHitTestIsUsedInLocalCoordinates) {
    auto stage = Stage::create(400, 400);
    auto c = std::make_shared<Corner>();
    c->setPosition(100, 100);
    c->setScale(2);
    stage->addChild(c);
    // In the corner's space these are (115 - 100) / 2 = 7.5, inside the limit of 10, and (125 -
    // 100) / 2 = 12.5, outside it.
    EXPECT_EQ(stage->hitTest({115, 115}), c.get());
    EXPECT_EQ(stage->hitTest({125, 125}), stage.get());
}

}  // namespace
