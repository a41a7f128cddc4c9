// Trigger contacts: overlap maths, enter/exit timing around teleports, disabling and pooled reuse,
// the layer matrix, and the order of circle-overlap queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener2D.h"

using namespace engine;

namespace {

// One log is shared by the recorders of a test, so the order of its lines is the order of the
// callbacks across objects.
struct ContactLog {
    std::vector<std::string> lines;
};

class Recorder : public ComponentOf<Recorder>, public TriggerListener2D {
  public:
    // Set by Make after the component is added. While it is null, contacts are ignored.
    ContactLog* log = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Add("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }

  private:
    // The listener's own object comes first, then the kind, then the other object. A contact heard
    // by both sides therefore leaves two lines, such as "zone enter role" and "role enter zone".
    void Add(const char* kind, Collider2D& other) {
        if (log) log->lines.push_back(gameObject()->name + " " + kind + " " + other.gameObject()->name);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    ContactLog log;  // outlives the scene, whose teardown still reports exits
    // Members are destroyed in reverse order of declaration, so the scene must stay below the log
    // for the recorders to have somewhere to write to the end.
    Scene scene;

    // The order of calls matters to the tests: in the exact lists expected below, the object made
    // first is the first of its pair to be told.
    GameObject* Make(const std::string& name, Vector2 at, float radius, bool isTrigger = true) {
        GameObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(Vector3(at.x, at.y, 0.0f));
        Collider2D::AddCircle(*o, radius, isTrigger);
        o->AddComponent<Recorder>()->log = &log;
        return o;
    }
    // No application runs here, so contacts are worked out only when a test calls this. One step
    // is 0.02 s.
    void Step() { scene.Service<Physics2D>().Step(0.02f); }
    // Reading also empties the log, so each expectation covers just what happened since the
    // previous Take.
    std::vector<std::string> Take() {
        auto lines = log.lines;
        log.lines.clear();
        return lines;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(Overlap, ShapePairsTouchingCountAsOverlap) {
    struct Case {
        WorldShape a, b;
        bool expected;
    };
    // Box sizes are full widths, so {2, 2} spans -1 to 1. A circle at (1.9, 1.9) is about 1.27
    // from the corner and misses with radius 1; at (1.5, 1.5) it is 0.71 away and hits. Turned by
    // 45 degrees, the box reaches 1.41 along x and meets one starting at 1.3. A capsule takes
    // width and height: 1 by 4 has its top at y = 2, above the 1.9 where the circle at 2.4 begins.
    const Case cases[] = {
        {WorldShape::Circle({0, 0}, 1), WorldShape::Circle({2, 0}, 1), true},
        {WorldShape::Circle({0, 0}, 1), WorldShape::Circle({2.01f, 0}, 1), false},
        {WorldShape::Box({0, 0}, {2, 2}), WorldShape::Circle({1.9f, 1.9f}, 1), false},  // past the corner
        {WorldShape::Box({0, 0}, {2, 2}), WorldShape::Circle({1.5f, 1.5f}, 1), true},
        {WorldShape::Box({0, 0}, {2, 2}, 45.0f), WorldShape::Box({2.3f, 0}, {2, 2}), true},
        {WorldShape::Box({0, 0}, {2, 2}), WorldShape::Box({2.3f, 0}, {2, 2}), false},
        // A tall capsule reaches a circle above its centre that a circle of the same width misses.
        {WorldShape::Capsule({0, 0}, 1, 4), WorldShape::Circle({0, 2.4f}, 0.5f), true},
        {WorldShape::Circle({0, 0}, 0.5f), WorldShape::Circle({0, 2.4f}, 0.5f), false},
        {WorldShape::Capsule({0, 0}, 1, 4), WorldShape::Box({0.7f, 1.4f}, {0.6f, 0.6f}), true},
        {WorldShape::Capsule({0, 0}, 1, 4), WorldShape::Box({1.3f, 0}, {0.4f, 0.4f}), false},
        {WorldShape::Capsule({0, 0}, 1, 4), WorldShape::Capsule({0.9f, 3.0f}, 1, 4), true},
        // A box crossed by a capsule's segment with both ends outside.
        {WorldShape::Capsule({0, 0}, 0.2f, 10), WorldShape::Box({0, 0}, {4, 1}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap::Test(c.a, c.b), c.expected) << int(c.a.kind) << " vs " << int(c.b.kind);
        // The swapped call must agree, since a pair of different kinds may come in either order.
        EXPECT_EQ(Overlap::Test(c.b, c.a), c.expected);
    }
}

TEST_F(PhysicsTest, EnterComesAtTheNextStepAfterATeleportAndExitWhenLeaving) {
    Make("zone", {0, 0}, 1.0f);
    // The role is solid and the zone is a trigger: one trigger in the pair is enough, and both
    // sides are told.
    GameObject* role = Make("role", {10, 0}, 0.5f, false);
    Step();
    EXPECT_TRUE(Take().empty());
    // The centres are now 0.5 apart, within the 1.5 of the two radii, yet setting a position
    // reports nothing by itself.
    role->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_TRUE(Take().empty()) << "never inside the move";
    Step();
    EXPECT_EQ(Take(), (Lines{"zone enter role", "role enter zone"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "a pair is entered once";
    role->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"zone exit role", "role exit zone"}));
}

TEST_F(PhysicsTest, TwoSolidCollidersMakeNoContact) {
    Make("a", {0, 0}, 1.0f, false);
    // The circles overlap deeply, 0.5 apart with radii of 1, so the silence can come only from
    // neither being a trigger.
    Make("b", {0.5f, 0}, 1.0f, false);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, DisablingOrDeactivatingEitherSideExitsAtTheNextStep) {
    GameObject* zone = Make("zone", {0, 0}, 1.0f);
    GameObject* role = Make("role", {0, 0}, 0.5f);
    Step();
    Take();
    role->GetComponent<Collider2D>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"zone exit role", "role exit zone"}))
        << "the object stays active, so both hear it";
    // Neither object has moved, but the pair was ended by the disabling, so switching the collider
    // on again is a fresh enter.
    role->GetComponent<Collider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"zone enter role", "role enter zone"}));
    zone->SetActive(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"role exit zone"})) << "an inactive object hears nothing";
}

TEST_F(PhysicsTest, PooledObjectReusedElsewhereLeavesItsOldContact) {
    Make("fireA", {0, 0}, 1.0f);
    Make("fireB", {20, 0}, 1.0f);
    GameObject* bullet = Make("bullet", {0, 0}, 0.2f);
    Step();
    // The first enter lines are thrown away, so that the list below holds only what the reuse
    // caused.
    Take();
    // Back to the pool and out again at another place within one frame.
    bullet->SetActive(false);
    // No step sees the bullet inactive. The next one must still end the contact with fireA, and
    // report that before the new contact with fireB, 20 units away.
    bullet->transform()->SetPosition({20, 0, 0});
    bullet->SetActive(true);
    Step();
    EXPECT_EQ(Take(),
              (Lines{"fireA exit bullet", "bullet exit fireA", "fireB enter bullet", "bullet enter fireB"}));
}

TEST_F(PhysicsTest, DestroyedColliderExitsAtOnceOnTheOtherSide) {
    Make("zone", {0, 0}, 1.0f);
    GameObject* role = Make("role", {0, 0}, 0.5f);
    Step();
    Take();
    scene.Destroy(role);
    // The exit is expected from processing the destroy, with no Step in between. Only the zone
    // hears it, as the role is gone, and the following Step must not report it a second time.
    scene.ProcessDestroys();
    EXPECT_EQ(Take(), (Lines{"zone exit role"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ListenerThatSwitchesOffItsColliderEndsThePairForBothSides) {
    class Stopper : public ComponentOf<Stopper>, public TriggerListener2D {
      public:
        void OnTriggerEnter2D(Collider2D&) override { gameObject()->SetActive(false); }
    };
    GameObject* bullet = Make("bullet", {0, 0}, 0.2f);
    // The bullet now has two listeners, the Recorder from Make and this one, which deactivates the
    // bullet while its contacts are still being reported.
    bullet->AddComponent<Stopper>();
    Make("roleA", {0.1f, 0}, 0.5f);
    Make("roleB", {-0.1f, 0}, 0.5f);
    Step();
    Lines lines = Take();
    // The bullet hears only its first contact; the second role is never entered nor exited.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "bullet enter roleA");
    Step();
    for (const auto& l : Take()) EXPECT_EQ(l.find("roleB"), std::string::npos) << l;
}

TEST_F(PhysicsTest, LayerMatrixLetsBulletsMeetOnlyHitCollidersAndBarriers) {
    Physics2D* physics = &scene.Service<Physics2D>();
    PhysicsLayers& layers = physics->Layers();
    layers.SetLayerName(8, "Bullet");
    layers.SetLayerName(9, "RoleHit");
    layers.SetLayerName(10, "Barrier");
    layers.SetLayerName(11, "Zone");
    // The loop includes layer 8 itself, so bullets do not meet each other either. Only then are
    // layers 9 and 10 opened again; the loop has to come first or it would undo them.
    for (int l = 0; l < PhysicsLayers::kLayerCount; ++l) layers.SetLayersCollide(8, l, false);
    layers.SetLayersCollide(8, 9, true);
    layers.SetLayersCollide(8, 10, true);
    GameObject* bullet = Make("bullet", {0, 0}, 0.2f);
    bullet->layer = 8;
    // The hit collider and the barrier are solid, so they make no contact with one another, but
    // each can meet the bullet, which is a trigger. Layers are set after Make and before the first
    // Step, in time for the matrix to apply.
    Make("hit", {0, 0}, 0.5f, false)->layer = 9;
    Make("barrier", {0, 0}, 0.5f, false)->layer = 10;
    Make("zone", {0, 0}, 2.0f)->layer = 11;
    Make("other", {0, 0}, 0.5f)->layer = 0;
    Step();
    Lines lines = Take();
    // Captures lines by reference, so after lines is assigned again below, the same helper counts
    // in the new batch.
    auto count = [&](const std::string& s) { return std::count(lines.begin(), lines.end(), s); };
    EXPECT_EQ(count("bullet enter hit"), 1);
    EXPECT_EQ(count("bullet enter barrier"), 1);
    EXPECT_EQ(count("bullet enter zone"), 0);
    EXPECT_EQ(count("bullet enter other"), 0);
    EXPECT_EQ(count("zone enter other"), 1) << "other layers still meet";
    // An unknown name adds no bit to the mask: 256 + 2048 = 2304 is left.
    EXPECT_EQ(layers.GetMask({"Bullet", "Zone", "missing"}), (1u << 8) | (1u << 11));
    // Neither side moves: a matrix change alone must end the pair.
    layers.SetLayersCollide(11, 0, false);
    Step();
    lines = Take();
    EXPECT_EQ(count("zone exit other"), 1);
    // The pair of layers 8 and 9 is untouched, so its contact must survive the change.
    EXPECT_EQ(count("bullet exit hit"), 0);
}

TEST_F(PhysicsTest, OverlapCircleAllKeepsEnableOrderAndSkipsDisabledAndMaskedColliders) {
    // Made in the order c, a, b, which is neither alphabetical nor by distance (0.5, 2.0, 1.0), so
    // a result sorted by either would fail.
    GameObject* c = Make("c", {0.5f, 0}, 0.2f);
    GameObject* a = Make("a", {2.0f, 0}, 0.2f);
    GameObject* b = Make("b", {-1.0f, 0}, 0.2f);
    Make("far", {9.0f, 0}, 0.2f);
    b->layer = 3;
    auto names = [](const std::vector<Collider2D*>& found) {
        Lines n;
        for (auto* f : found) n.push_back(f->gameObject()->name);
        return n;
    };
    Physics2D* physics = &scene.Service<Physics2D>();
    // The centre of a lies exactly on the radius of 2 and its near edge at 1.8. The one called far
    // is out of reach at 9.
    EXPECT_EQ(names(physics->OverlapCircleAll({0, 0}, 2.0f)), (Lines{"c", "a", "b"}));
    // The mask has every bit set but that of layer 3, which drops b alone.
    EXPECT_EQ(names(physics->OverlapCircleAll({0, 0}, 2.0f, ~(1u << 3))), (Lines{"c", "a"}));
    a->SetActive(false);
    // Moved without a Step, so a query that used positions stored by the last step would still
    // find c.
    c->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(names(physics->OverlapCircleAll({0, 0}, 2.0f)), (Lines{"b"}))
        << "positions are read at the query";
}

TEST_F(PhysicsTest, CapsuleHeightChangeAndRigidbodyVelocityTakeEffectInTheStep) {
    GameObject* role = Make("role", {0, 0}, 0.5f);
    Collider2D* capsule = role->GetComponent<Collider2D>();
    // Make added a circle; its shape and size are rewritten in place. At height 4 the top is at y
    // = 2, above the lower edge of the head circle at 1.7.
    capsule->shape = ShapeKind::Capsule;
    capsule->size = {1.0f, 4.0f};
    Make("head", {0, 1.8f}, 0.1f);
    Step();
    EXPECT_EQ(Take(), (Lines{"role enter head", "head enter role"}));
    // At height 2 the capsule no longer reaches up to 1.7, so the next step has to end the contact
    // although no transform moved.
    capsule->SetHeight(2.0f);  // crouch
    Step();
    EXPECT_EQ(Take(), (Lines{"role exit head", "head exit role"}));

    GameObject* shot = Make("shot", {-3, 0}, 0.1f);
    // 25 units a second over a 0.02 s step is 0.5 per step, which gives the positions noted beside
    // the steps.
    shot->AddComponent<Rigidbody2D>()->velocity = {25.0f, 0.0f};
    Step();  // -2.5
    Step();  // -2.0
    EXPECT_NEAR(shot->transform()->position().x, -2.0f, 1e-4f);
    Step();  // -1.5
    Step();  // -1.0
    // At x = -1.0 the shot's edge is at -0.9 and the capsule's side at -0.5, so there is still a
    // gap.
    EXPECT_TRUE(Take().empty());
    Step();  // -0.5: within reach of the capsule
    Lines lines = Take();
    // Only this one line is looked for, so the order of the two sides is left open here.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "shot enter role"), lines.end());
}
