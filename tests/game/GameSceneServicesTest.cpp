// The game-scene builder puts the game services into the scene's table in one fixed order, each once,
// and X::Instance() hands out what the table holds; a scene reload fills a fresh table the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <vector>

#include "Battle/BattleManager.h"
#include "Camera/CameraController.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Online/AdManager.h"
#include "Online/CloudManager.h"
#include "Online/DataSecurityManager.h"
#include "Online/PlatformSettings.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TaskManager.h"
#include "Raid/TutorialManager.h"
#include "Save/LocalStorage.h"
#include "Save/SavedInventory.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Test/TestManager.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/Widget/ItemDragService.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "engine/io/Settings.h"
#include "support/GameHarness.h"

namespace {

template <class T>
void ExpectFound(const engine::ServiceTable& table) {
    EXPECT_NE(T::Instance(), nullptr) << typeid(T).name();
    EXPECT_EQ(T::Instance(), table.Find<T>()) << typeid(T).name();
}

template <class... T>
struct ServiceList {
    static const std::vector<std::type_index>& Order() {
        static const std::vector<std::type_index> order{typeid(T)...};
        return order;
    }
    static void ExpectEachFound(const engine::ServiceTable& table) { (ExpectFound<T>(table), ...); }
};

// The services found in the table, in the order the builders make them.
using BuilderServices =
    ServiceList<AssetManager, AudioManager, DataConfigManager, SavedInventory, LocalStorage,
                ObjectPoolManager, ItemEntityManager, TaskManager, AdManager, CloudManager,
                DataSecurityManager, BattleManager, GameManager, MapManager, CameraController, MainCanvas,
                ItemEntityUIPool, ItemDragService, InventoryScreens, UIManager, TutorialManager, TestManager>;

const std::vector<std::type_index>& BuilderOrder() {
    return BuilderServices::Order();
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
    // With the developer commands, so their service is made too.
    void SetUp() override { engine::Settings::SetString(PlatformSettings::kDeveloperCommandsKey, "true"); }
    void TearDown() override {
        harness.Close();
        engine::Settings::Reset();
    }
    GameHarness harness;
};

}  // namespace

TEST_F(GameSceneServicesTest, TheBuilderPutsEachServiceOnceInItsOrderAndInstanceReadsTheTable) {
    harness.Start();
    engine::Scene& scene = harness.App().GetScene();
    EXPECT_EQ(ServicePuts(scene), BuilderOrder());
    const engine::ServiceTable& table = scene.GameServices();
    BuilderServices::ExpectEachFound(table);
    EXPECT_EQ(GameDataStorage::Instance(), table.Find<SavedInventory>())
        << "the live inventory answers the save";

    CloudManager* before = CloudManager::Instance();
    engine::Ref<CloudManager> old(before);
    harness.Drive().ReloadScene();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(ServicePuts(scene), BuilderOrder()) << "the reload starts a fresh table";
    BuilderServices::ExpectEachFound(scene.GameServices());
    harness.Drive().Frames(3);
    EXPECT_NE(harness.Game(), nullptr) << "the rebuilt game runs on";
}
