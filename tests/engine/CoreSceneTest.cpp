// Refs, pool reuse, templates and Instantiate, lookups, transforms and events.
#include <algorithm>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

using namespace engine;
using namespace coretest;

namespace {

// Each frame its running routine adds one to the count, so a count that stands still shows that
// the routine was stopped.
class Ticker : public ComponentOf<Ticker> {
  public:
    // The loop has no end of its own, so only something outside it can stop the routine.
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

// Holds a plain value, a reference and a wake counter, so one clone shows how each of them fares.
class Gun : public ComponentOf<Gun> {
  public:
    // A copied reference still names the template's transform until it is swapped for the matching
    // one in the copy.
    void RemapReferences(const CloneMap& map) override { muzzle = map.Map(muzzle); }
    void Awake() override { ++awakes; }
    int damage = 10;
    int awakes = 0;
    Ref<Transform> muzzle;
};

class BaseRole : public ComponentOf<BaseRole> {
  public:
    int hp = 100;
};

// Naming BaseRole as the second argument lets a lookup by either type find the same component.
class Boss : public ComponentOf<Boss, BaseRole> {
  public:
    int phase = 1;
};

// Found by its type tag.
class Crate final : public ComponentOf<Crate> {
  public:
    int loot = 3;
};

// Final, but without a ComponentOf of its own: it has no tag of its own to be found by.
class Sentry final : public BaseRole {};

}  // namespace

using SceneTest = CoreTest;

// A trip through the pool and a real destroy are told apart: the first raises the generation and
// stops routines but keeps references alive, the second ends them.
TEST_F(SceneTest, RefsDieWithTheirTargetButSurvivePoolReuse) {
    GameObject* pooled = scene().CreateObject("Bullet");
    auto* ticker = pooled->AddComponent<Ticker>();
    Ref<GameObject> objectRef(pooled);
    Ref<Ticker> tickerRef(ticker);
    ticker->StartRoutine(ticker->Tick());
    app->RunFrame();
    uint32_t generation = pooled->generation();

    // Back to the pool and out again: same object, new generation, old routine gone.
    pooled->SetActive(false);
    pooled->SetActive(true);
    EXPECT_GT(pooled->generation(), generation);
    EXPECT_TRUE(objectRef.IsAlive());
    EXPECT_EQ(tickerRef.Get(), ticker);
    // The baseline is taken after the object is active again. A surviving routine would raise it
    // during the next three frames.
    int ticks = ticker->ticks;
    app->RunFrames(3);
    EXPECT_EQ(ticker->ticks, ticks);

    GameObject::Destroy(pooled);
    // Destroy only queues the object, so a frame has to run before the references are checked.
    app->RunFrame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(tickerRef.IsAlive());
    EXPECT_EQ(tickerRef.operator->(), nullptr);
    // Converting a dead reference to its base type must give another dead one.
    Ref<Component> widened = tickerRef;
    EXPECT_FALSE(widened.IsAlive());
}

// The values set here differ from what a new object would hold, so finding them on the copy proves
// that they were copied.
TEST_F(SceneTest, InstantiateCopiesTheTemplateTreeNamesTheCloneAndWakesOnlyTheCopy) {
    GameObject* t = scene().CreateTemplate("Prefabs/Obj/Gun", "Gun");
    t->tag = "Weapon";
    t->layer = 3;
    t->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto* gun = t->AddComponent<Gun>();
    gun->damage = 25;
    // Being created under a template's transform is enough to make the child a template too.
    GameObject* muzzle = scene().CreateObject("Muzzle", t->transform());
    gun->muzzle = muzzle->transform();
    EXPECT_TRUE(muzzle->IsTemplate());
    EXPECT_EQ(gun->awakes, 0) << "templates never wake";

    GameObject* parent = scene().CreateObject("Holder");
    GameObject* copy = scene().Instantiate("Prefabs/Obj/Gun", parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Gun(Clone)");
    EXPECT_EQ(copy->tag, "Weapon");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The position is local, so it is carried over unchanged under the new parent.
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    auto* copiedGun = copy->GetComponent<Gun>();
    ASSERT_NE(copiedGun, nullptr);
    EXPECT_NE(copiedGun, gun);
    EXPECT_EQ(copiedGun->damage, 25);
    // The template's counter was 0 when copied, so 1 means the copy woke exactly once.
    EXPECT_EQ(copiedGun->awakes, 1);
    GameObject* copiedMuzzle = copy->Find("Muzzle");
    ASSERT_NE(copiedMuzzle, nullptr);
    EXPECT_FALSE(copiedMuzzle->IsTemplate());
    EXPECT_EQ(copiedGun->muzzle.Get(), copiedMuzzle->transform())
        << "references inside the tree follow the copy";
    EXPECT_EQ(scene().Find("Holder/Gun(Clone)/Muzzle"), copiedMuzzle);
}

TEST_F(SceneTest, InstantiateKeepsTheMostDerivedTypeAndReportsUnknownTemplates) {
    LogCapture log;
    GameObject* t = scene().CreateTemplate("Prefabs/Enemy/Boss", "Boss");
    auto* boss = t->AddComponent<Boss>();
    // Both fields leave their defaults of 100 and 1, so a copy that lost either the base or the
    // derived part would show.
    boss->hp = 5000;
    boss->phase = 2;
    GameObject* copy = GameObject::Instantiate("Prefabs/Enemy/Boss");
    auto* copied = copy->GetComponent<Boss>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->hp, 5000);
    EXPECT_EQ(copied->phase, 2);
    EXPECT_EQ(copy->GetComponent<BaseRole>(), copied);

    // An unknown path gives null and an error in the log that names the path.
    EXPECT_EQ(scene().Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Nothing", LogLevel::Error));
}

TEST_F(SceneTest, FinalComponentsAreFoundWhetherAddedClonedOrTaggedThroughABase) {
    GameObject* t = scene().CreateTemplate("Prefabs/Obj/Crate", "Crate");
    // The gun comes first, so the lookup for a crate has to pass over a component of another type.
    t->AddComponent<Gun>();
    t->AddComponent<Crate>()->loot = 9;
    GameObject* copy = scene().Instantiate("Prefabs/Obj/Crate");
    ASSERT_NE(copy->GetComponent<Crate>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Crate>()->loot, 9);
    // The new child has no crate of its own, which makes the search climb to its parent.
    EXPECT_EQ(scene().CreateObject("Holder", copy->transform())->GetComponentInParent<Crate>(),
              copy->GetComponent<Crate>());

    GameObject* post = scene().CreateObject("Post");
    auto* sentry = post->AddComponent<Sentry>();
    EXPECT_EQ(post->GetComponent<Sentry>(), sentry);
    EXPECT_EQ(post->GetComponent<BaseRole>(), sentry);
    EXPECT_EQ(post->GetComponent<Crate>(), nullptr);

    // No frame runs between the destroy and the lookup, so the component is still only queued when
    // it stops being found.
    GameObject::Destroy(copy->GetComponent<Crate>());
    EXPECT_EQ(copy->GetComponent<Crate>(), nullptr) << "one queued for destroy is gone already";
}

TEST_F(SceneTest, LookupsByNameTagAndPathSeeOnlyActiveObjects) {
    GameObject* canvas = scene().CreateObject("MainCanvas");
    GameObject* panel = scene().CreateObject("LoginPanel", canvas->transform());
    GameObject* btn = scene().CreateObject("LocalLoginBtn", panel->transform());
    btn->tag = "Player";
    EXPECT_EQ(scene().Find("LocalLoginBtn"), btn);
    EXPECT_EQ(scene().Find("MainCanvas/LoginPanel/LocalLoginBtn"), btn);
    EXPECT_EQ(canvas->Find("LoginPanel/LocalLoginBtn"), btn);
    EXPECT_EQ(scene().FindWithTag("Player"), btn);
    EXPECT_EQ(btn->Path(), "MainCanvas/LoginPanel/LocalLoginBtn");
    // Only the panel is switched off. The button drops out of scene lookups because an object
    // above it is inactive.
    panel->SetActive(false);
    EXPECT_EQ(scene().Find("LocalLoginBtn"), nullptr);
    EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
    EXPECT_EQ(canvas->Find("LoginPanel/LocalLoginBtn"), btn) << "a child path finds inactive children";
    EXPECT_EQ(scene().Find("MainCanvas/Nope"), nullptr);
}

// The child's point (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2), then moved by the
// parent's 10 to (10, 2).
TEST_F(SceneTest, WorldTransformsComposeThroughParents) {
    GameObject* parent = scene().CreateObject("P");
    parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->transform()->SetLocalRotation(90.0f);
    parent->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* child = scene().CreateObject("C", parent->transform());
    child->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);

    // Setting a world position runs the same steps backwards: the world origin becomes local (0,
    // 5) under this parent.
    child->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->position().y, 0.0f, 1e-4f);

    // Moving under another parent keeps the world position by default.
    GameObject* other = scene().CreateObject("O");
    other->transform()->SetLocalPosition({-3.0f, 4.0f, 0.0f});
    child->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    child->transform()->SetParent(other->transform());
    EXPECT_NEAR(child->transform()->position().x, 5.0f, 1e-4f);
    // The new parent has no turn or scale, so local x is 5 - (-3) = 8. The child takes over the 90
    // degrees it had from the old parent.
    EXPECT_NEAR(child->transform()->localPosition().x, 8.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->rotation(), 90.0f, 1e-4f);

    // No cycles.
    LogCapture log;
    // The child already hangs under this object, so the call is refused and the object stays at
    // the root.
    other->transform()->SetParent(child->transform());
    EXPECT_EQ(other->transform()->parent(), nullptr);
}

// The order goes from A B C to C A B, then to C B A.
TEST_F(SceneTest, SiblingOrderCanBeChanged) {
    GameObject* p = scene().CreateObject("P");
    GameObject* a = scene().CreateObject("A", p->transform());
    GameObject* b = scene().CreateObject("B", p->transform());
    GameObject* c = scene().CreateObject("C", p->transform());
    c->transform()->SetAsFirstSibling();
    a->transform()->SetAsLastSibling();
    ASSERT_EQ(p->transform()->childCount(), 3);
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    EXPECT_EQ(p->transform()->GetChild(1), b->transform());
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
}

// Tries all 35 pairs of start and target, including targets below and above the valid range,
// against a plain vector. Moving 1 to index 6 gives 0 2 3 4 1.
TEST_F(SceneTest, EveryMoveOfASiblingMatchesRemoveThenInsertAtTheClampedIndex) {
    for (int from = 0; from < 5; ++from)
        for (int index = -1; index <= 6; ++index) {
            GameObject* p = scene().CreateObject("P");
            std::vector<Transform*> model;
            for (int i = 0; i < 5; ++i)
                model.push_back(scene().CreateObject(std::to_string(i), p->transform())->transform());
            Transform* moved = model[from];
            moved->SetSiblingIndex(index);
            model.erase(model.begin() + from);
            // The erase comes first, so the index counts among the four siblings left and 4 means
            // the end.
            model.insert(model.begin() + std::clamp(index, 0, 4), moved);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(p->transform()->GetChild(i), model[i]) << "from " << from << " to " << index;
            GameObject::Destroy(p);
        }
}

// Handler a removes itself and adds another while the first raise is still walking, yet b must
// still be called in that same raise.
TEST(EventTest, RaiseWalksASnapshotSoHandlersMayRemoveThemselves) {
    Event<int> e;
    std::vector<std::string> calls;
    int a = 0;
    int b = 0;
    e.Raise(1);  // nothing attached: nothing happens
    e.Add(&a, "OnHit", [&](int v) {
        calls.push_back("a" + std::to_string(v));
        e.Remove(&a, "OnHit");
        e.Add(&b, "Late", [&](int) { calls.push_back("late"); });
    });
    e.Add(&b, "OnHit", [&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}))
        << "a handler added during a raise waits for the next";
    calls.clear();
    // The remaining handlers run in the order they were added, so b comes before the late one.
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late"}));
}

// The handler adding 10 is the later of two equal pairs and is the one removed, which leaves 1 +
// 100 = 101.
TEST(EventTest, RemoveTakesTheLastMatchingPairOnly) {
    Event<> e;
    int receiver = 0;
    int other = 0;
    int n = 0;
    e.Add(&receiver, "Op", [&] { n += 1; });
    e.Add(&receiver, "Op", [&] { n += 10; });
    e.Add(&other, "Op", [&] { n += 100; });
    e.Remove(&receiver, "Op");
    // A name that was never added matches nothing and leaves the list as it was.
    e.Remove(&receiver, "Missing");
    e.Raise();
    EXPECT_EQ(n, 101);
    // Only the first handler, held by the other receiver, is left.
    e.RemoveAll(&other);
    EXPECT_EQ(e.Count(), 1u);
}
