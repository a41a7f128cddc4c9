// The service base, both ways a service is found, and the event bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "Services/GameEventBus.h"
#include "Tools/Frame/AddService.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

class SampleService : public engine::ComponentOf<SampleService, SceneSingleton<SampleService>> {};
class SampleTableService;
}  // namespace
template <>
inline constexpr bool kIsInServiceTable<SampleTableService> = true;
namespace {
class SampleTableService
    : public engine::ComponentOf<SampleTableService, SceneSingleton<SampleTableService>> {};

class FrameTest : public ::testing::Test {
  protected:
    void TearDown() override { scene.Clear(); }
    engine::Scene scene;
};

TEST_F(FrameTest, SceneSingletonGivesLastWokenLiveInstance) {
    EXPECT_EQ(SampleService::Instance(), nullptr);
    auto* first = scene.CreateObject("A")->AddComponent<SampleService>();
    EXPECT_EQ(SampleService::Instance(), first);
    auto* second = scene.CreateObject("B")->AddComponent<SampleService>();
    EXPECT_EQ(SampleService::Instance(), second);
    scene.Destroy(second->gameObject());
    scene.ProcessDestroys();
    // The destroyed one is never handed out, and the older one is not found again either.
    EXPECT_EQ(SampleService::Instance(), nullptr);
}

TEST_F(FrameTest, ATableServiceIsTheOneTheRunningScenesTableHoldsWhileItLives) {
    EXPECT_EQ(SampleTableService::Instance(), nullptr);
    SampleTableService* first = AddService<SampleTableService>(*scene.CreateObject("A"));
    EXPECT_EQ(SampleTableService::Instance(), first);
    // Waking is not putting: only what the table holds is found.
    scene.CreateObject("Stray")->AddComponent<SampleTableService>();
    EXPECT_EQ(SampleTableService::Instance(), first);
    SampleTableService* second = AddService<SampleTableService>(*scene.CreateObject("B"));
    EXPECT_EQ(SampleTableService::Instance(), second);
    scene.Destroy(second->gameObject());
    scene.ProcessDestroys();
    // The destroyed one is never handed out, and the older one is not found again either.
    EXPECT_EQ(SampleTableService::Instance(), nullptr);
    const auto& order = scene.GameServices().PutOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), std::type_index(typeid(SampleTableService))), 2);
}

struct Bar {
    engine::GameObject* bound = nullptr;
    int hidden = 0;
    void Enable() {
        GameEventBus::OnHideHPBar.Add(this, "OnHideHPBar", [this](engine::GameObject* target) {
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
    Bar first{boss}, second{other}, third{boss};
    first.Enable();
    second.Enable();
    third.Enable();
    GameEventBus::TriggerHideHPBar(boss);
    EXPECT_EQ(first.hidden, 1);
    EXPECT_EQ(second.hidden, 0);
    EXPECT_EQ(third.hidden, 1);
    EXPECT_EQ(GameEventBus::OnHideHPBar.Count(), 1u);
    GameEventBus::OnHideHPBar.Clear();

    std::vector<float> radii;
    GameEventBus::OnWarFoging.Add(
        this, "fog",
        [&](engine::GameObject*, float, engine::Vector3, float radius) { radii.push_back(radius); });
    GameEventBus::TriggerWarFoging(boss, 3.0f, {0.0f, 1.0f, 0.0f}, 2.5f);
    GameEventBus::OnWarFoging.Remove(this, "fog");
    GameEventBus::TriggerWarFoging(boss, 3.0f, {}, 9.0f);
    EXPECT_EQ(radii, std::vector<float>{2.5f});
}

}  // namespace
