// Asset manager: clip caches by rig, callback events on role clips, colours and sprite paths.
#include <gtest/gtest.h>

#include "Services/AssetManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "support/GameHarness.h"

namespace {

using Clip = std::shared_ptr<engine::AnimationClip>;

// Every call allocates a new object, so two clips with the same name stay distinct and comparing
// the shared pointers in the tests compares identity, not name.
Clip MakeClip(const char* name, float length) {
    return std::make_shared<engine::AnimationClip>(name, length, false);
}

// Flattens the events into name and time pairs in their stored order, so a single comparison
// covers count, order, names and times. Pairs compare with plain ==, so a time checked this way
// must match the float exactly.
std::vector<std::pair<std::string, float>> EventsOf(const Clip& clip) {
    std::vector<std::pair<std::string, float>> events;
    for (auto& e : clip->Events()) events.emplace_back(e.functionName, e.time);
    return events;
}

class AssetManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("asset-test"); }
    void TearDown() override { harness.Close(); }
    // The callback fills the clip lists during the scene build, right after the service is added,
    // so they are in place before the caches are built from them. The returned pointer belongs to
    // the scene and is good only until TearDown closes the harness.
    AssetManager* Build(const std::function<void(AssetManager&)>& fill) {
        AssetManager* manager = nullptr;
        GameHarnessOptions options;
        // Start runs no frames, which lets a test look at the manager before the first frame and
        // then run frames itself.
        options.startFrames = 0;
        options.build = [&](engine::Scene& scene) {
            manager = AddService<AssetManager>(*scene.CreateObject("AssetManager"));
            fill(*manager);
        };
        harness.Start(options);
        app = &harness.App();
        return manager;
    }

    GameHarness harness;
    engine::Application* app = nullptr;
};

TEST_F(AssetManagerTest, CachesBeforeAndAfterStart) {
    Clip firstDie = MakeClip("die_0", 1.0f), secondDie = MakeClip("die_0", 2.0f),
         throwOut = MakeClip("throw_1", 2.0f);
    Clip shared = MakeClip("attack_0", 1.0f), upper = MakeClip("Attack_0", 1.0f);
    AssetManager* manager = Build([&](AssetManager& m) {
        // One list holds a null entry, two clips with the same name, the same pointer twice and a
        // name that differs only in its capital, so a single start covers all four.
        m.role0AnimationClips = {firstDie, nullptr, secondDie, throwOut, shared, shared, upper};
        m.boss1AnimationClips = {shared};
    });
    // Built on waking, so roles waking after the services find it.
    ASSERT_TRUE(manager->IsCacheReady());
    app->RunFrame();
    // Of the two clips named die_0, the first one listed wins the lookup.
    EXPECT_EQ(manager->GetRoleAnimationClip("die_0", RoleAnimationType::role0), firstDie);
    EXPECT_EQ(manager->GetRoleAnimationClip("attack_0", RoleAnimationType::boss1), shared);
    // No clips were listed for role1, and 9 is a raw cast value; both lookups give null, so a
    // caller has to check the result.
    EXPECT_EQ(manager->GetRoleAnimationClip("die_0", RoleAnimationType::role1), nullptr);
    EXPECT_EQ(manager->GetRoleAnimationClip("die_0", static_cast<RoleAnimationType>(9)), nullptr);

    using Events = std::vector<std::pair<std::string, float>>;
    // The event sits at 95% of the length: 1.0 gives 0.95 and 2.0 gives 1.9. The second clip lost
    // the name lookup but still gets its event, because it may be played directly from the list.
    EXPECT_EQ(EventsOf(firstDie), (Events{{"CompleteDieAnimation", 0.95f}}));
    EXPECT_EQ(EventsOf(secondDie), (Events{{"CompleteDieAnimation", 1.9f}}));
    // This throw clip carries two events in time order, the later at 95% of its 2.0 length. The
    // size is asserted because the next lines index into the list.
    ASSERT_EQ(throwOut->Events().size(), 2u);
    EXPECT_FLOAT_EQ(throwOut->Events()[0].time, 0.6f);
    EXPECT_EQ(throwOut->Events()[0].functionName, "OnThrowOut");
    EXPECT_FLOAT_EQ(throwOut->Events()[1].time, 1.9f);
    // Listed twice in one rig and once more in another: still one event.
    EXPECT_EQ(EventsOf(shared), (Events{{"OneShotComplete", 0.95f}}));
    // Clip names are matched with case, so Attack_0 is not treated as attack_0.
    EXPECT_TRUE(upper->Events().empty());
}

TEST_F(AssetManagerTest, EventTableByClipName) {
    const std::pair<const char*, const char*> table[] = {
        {"attack_3", "OneShotComplete"},       {"healing", "OnCompleteRecover"},
        {"repair", "OnCompleteRepair"},        {"rescue", "OnCompleteRescue"},
        {"throw_0", "OnCompletePrepareThrow"},
    };
    for (auto& [name, function] : table) {
        // A fresh clip per row keeps events from piling up across rows, and a length of 10 puts
        // the expected time at 9.5.
        Clip clip = MakeClip(name, 10.0f);
        AssetManager::SetupAnimationEvents({clip});
        ASSERT_EQ(clip->Events().size(), 1u) << name;
        EXPECT_EQ(clip->Events()[0].functionName, function);
        EXPECT_FLOAT_EQ(clip->Events()[0].time, 9.5f);
    }
    Clip other = MakeClip("run", 1.0f);
    AssetManager::SetupAnimationEvents({other});
    EXPECT_TRUE(other->Events().empty());
    // There is nothing to compare here: the check is that a null clip is ignored and the call
    // returns.
    AssetManager::AddAnimationEvent(nullptr, "OneShotComplete", 0.5f);
}

// A plain TEST is enough, since these functions are static and need neither a scene nor a running
// service.
TEST(AssetManagerStatic, ColoursPathsAndAttachments) {
    EXPECT_EQ(AssetManager::GetQualityColor(1), engine::Color::FromBytes(175, 175, 175));
    // Quality 7 gets the same grey as quality 1, so a high number does not mean a better colour.
    EXPECT_EQ(AssetManager::GetQualityColor(7), engine::Color::FromBytes(175, 175, 175));
    EXPECT_EQ(AssetManager::GetQualityColor(4), engine::Color::FromBytes(136, 96, 219));
    EXPECT_EQ(AssetManager::GetItemBackgroundSprite(9), "Images/ItemBackground/灰色背景");
    EXPECT_EQ(AssetManager::GetItemBackgroundSprite(2), "Images/ItemBackground/绿色背景");
    EXPECT_EQ(AssetManager::GetMapSprite("地面1"), "Map/地面1");
    EXPECT_EQ(AssetManager::GetAmmunitionSkeletonAssetName(AmmunitionType::none), "");
    EXPECT_EQ(AssetManager::GetAmmunitionSkeletonAssetName(AmmunitionType::molotovCocktail),
              "role/grenade_5");
    EXPECT_EQ(AssetManager::GetAmmunitionSkeletonAssetName(AmmunitionType::highExplosiveShell),
              "role/grenade_1");
}

}  // namespace
