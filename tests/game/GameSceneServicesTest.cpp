// The game-scene builder puts the game services into the scene's table in one fixed order, each once,
// and X::Instance() hands out what the table holds; a scene reload fills a fresh table the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <vector>

#include "Camera/CameraController.h"
#include "Online/AdManager.h"
#include "Online/CloudManager.h"
#include "Online/DataSecurityManager.h"
#include "Raid/MapManager.h"
#include "Raid/TaskManager.h"
#include "Raid/TutorialManager.h"
#include "support/GameHarness.h"

namespace {

// The services found in the table, in the order the builder makes them.
const std::vector<std::type_index>& BuilderOrder() {
    static const std::vector<std::type_index> order{
        typeid(TaskManager), typeid(AdManager),        typeid(CloudManager),   typeid(DataSecurityManager),
        typeid(MapManager),  typeid(CameraController), typeid(TutorialManager)};
    return order;
}

// The table's puts of the services above, in the order they came.
std::vector<std::type_index> ServicePuts(const engine::Scene& scene) {
    std::vector<std::type_index> puts;
    for (const std::type_index& type : scene.GameServices().PutOrder())
        if (std::find(BuilderOrder().begin(), BuilderOrder().end(), type) != BuilderOrder().end())
            puts.push_back(type);
    return puts;
}

class GameSceneServicesTest : public testing::Test {
  protected:
    void TearDown() override { harness.Close(); }
    GameHarness harness;
};

}  // namespace

TEST_F(GameSceneServicesTest, TheBuilderPutsEachServiceOnceInItsOrderAndInstanceReadsTheTable) {
    harness.Start();
    engine::Scene& scene = harness.App().GetScene();
    EXPECT_EQ(ServicePuts(scene), BuilderOrder());
    const engine::ServiceTable& table = scene.GameServices();
    EXPECT_NE(AdManager::Instance(), nullptr);
    EXPECT_EQ(AdManager::Instance(), table.Find<AdManager>());
    EXPECT_NE(CloudManager::Instance(), nullptr);
    EXPECT_EQ(CloudManager::Instance(), table.Find<CloudManager>());
    EXPECT_NE(DataSecurityManager::Instance(), nullptr);
    EXPECT_EQ(DataSecurityManager::Instance(), table.Find<DataSecurityManager>());
    EXPECT_NE(TaskManager::Instance(), nullptr);
    EXPECT_EQ(TaskManager::Instance(), table.Find<TaskManager>());
    EXPECT_NE(MapManager::Instance(), nullptr);
    EXPECT_EQ(MapManager::Instance(), table.Find<MapManager>());
    EXPECT_NE(CameraController::Instance(), nullptr);
    EXPECT_EQ(CameraController::Instance(), table.Find<CameraController>());
    EXPECT_NE(TutorialManager::Instance(), nullptr);
    EXPECT_EQ(TutorialManager::Instance(), table.Find<TutorialManager>());

    CloudManager* before = CloudManager::Instance();
    engine::Ref<CloudManager> old(before);
    harness.Drive().ReloadScene();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(ServicePuts(scene), BuilderOrder()) << "the reload starts a fresh table";
    ASSERT_NE(CloudManager::Instance(), nullptr);
    EXPECT_EQ(CloudManager::Instance(), scene.GameServices().Find<CloudManager>());
    harness.Drive().Frames(3);
    EXPECT_NE(harness.Game(), nullptr) << "the rebuilt game runs on";
}
