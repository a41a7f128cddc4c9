// The service base (found through the running scene's table) and the event bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "Services/GameEventBus.h"
#include "Tools/Frame/AddService.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// An empty service, enough to try out the lookup; it names itself as template argument so that
// both bases know the final type.
class SampleService : public engine::ComponentOf<SampleService, SceneSingleton<SampleService>> {};

class FrameTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the objects go while the scene itself
    // still exists.
    void TearDown() override { scene.Clear(); }
    engine::Scene scene;
};

TEST_F(FrameTest, AServiceIsTheOneTheRunningScenesTableHoldsWhileItLives) {
    EXPECT_EQ(SampleService::Instance(), nullptr);
    // Waking is not putting: a service made outside the table is never found.
    scene.CreateObject("Stray")->AddComponent<SampleService>();
    EXPECT_EQ(SampleService::Instance(), nullptr);
    // AddService both adds the component and puts it in the scene's table, which AddComponent
    // alone does not do.
    SampleService* first = AddService<SampleService>(*scene.CreateObject("A"));
    EXPECT_EQ(SampleService::Instance(), first);
    scene.CreateObject("Later stray")->AddComponent<SampleService>();
    EXPECT_EQ(SampleService::Instance(), first);
    SampleService* second = AddService<SampleService>(*scene.CreateObject("B"));
    EXPECT_EQ(SampleService::Instance(), second);
    scene.Destroy(second->gameObject());
    // The pending destruction is carried out here, before the lookup is tried again.
    scene.ProcessDestroys();
    // The destroyed one is never handed out, and the older one is not found again either.
    EXPECT_EQ(SampleService::Instance(), nullptr);
    // The put order is a record of puts, not of living services: it keeps both entries after one
    // was replaced and the other destroyed, and the two strays add none.
    const auto& order = scene.GameServices().PutOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), std::type_index(typeid(SampleService))), 2);
}

TEST_F(FrameTest, AServiceIsFoundInTheRunningScenesTableOnly) {
    SampleService* mine = AddService<SampleService>(*scene.CreateObject("A"));
    {
        // The braces bound this scene's life. Constructing it makes it the running one, and its
        // end does not hand that role back to the outer scene.
        engine::Scene other;  // the running scene while it lives
        EXPECT_EQ(SampleService::Instance(), nullptr);
        SampleService* theirs = AddService<SampleService>(*other.CreateObject("B"));
        EXPECT_EQ(SampleService::Instance(), theirs);
        other.Clear();
    }
    EXPECT_EQ(SampleService::Instance(), nullptr) << "no scene runs once the later one ended";
    // Asked directly, the outer scene's table still holds its service; only the lookup through the
    // running scene comes up empty.
    EXPECT_EQ(scene.GameServices().Find<SampleService>(), mine);
}

struct Bar {
    engine::GameObject* bound = nullptr;
    int hidden = 0;
    void Enable() {
        // The owner pointer and the name together identify the handler for removal. It captures
        // this, so a bar must not go away while it is still subscribed.
        GameEventBus::OnHideHPBar.Add(this, "OnHideHPBar", [this](engine::GameObject* target) {
            // A bar bound to another object returns before the removal and so stays subscribed.
            if (target != bound) return;
            ++hidden;
            // A bar leaves the list while it handles the event.
            GameEventBus::OnHideHPBar.Remove(this, "OnHideHPBar");
        });
    }
};

TEST_F(FrameTest, EventBusReachesEveryBarAndSurvivesSelfRemoval) {
    GameEventBus::TriggerHideHPBar(nullptr);  // no handler: nothing happens
    auto* boss = scene.CreateObject("boss");
    auto* other = scene.CreateObject("other");
    // The two bars of the boss enclose the third party, so a removal in the middle of the dispatch
    // that skipped a neighbour would show in the counts.
    Bar first{boss}, second{other}, third{boss};
    first.Enable();
    second.Enable();
    third.Enable();
    GameEventBus::TriggerHideHPBar(boss);
    EXPECT_EQ(first.hidden, 1);
    EXPECT_EQ(second.hidden, 0);
    EXPECT_EQ(third.hidden, 1);
    EXPECT_EQ(GameEventBus::OnHideHPBar.Count(), 1u);
    // The second bar is still subscribed here and is a local, so its handler must be gone before
    // the test returns.
    GameEventBus::OnHideHPBar.Clear();

    std::vector<float> radii;
    GameEventBus::OnWarFoging.Add(
        this, "fog",
        [&](engine::GameObject*, float, engine::Vector3, float radius) { radii.push_back(radius); });
    GameEventBus::TriggerWarFoging(boss, 3.0f, {0.0f, 1.0f, 0.0f}, 2.5f);
    // The handler holds radii by reference and has to leave before that vector does; the 9.0
    // triggered next must not be recorded.
    GameEventBus::OnWarFoging.Remove(this, "fog");
    GameEventBus::TriggerWarFoging(boss, 3.0f, {}, 9.0f);
    EXPECT_EQ(radii, std::vector<float>{2.5f});
}

}  // namespace
