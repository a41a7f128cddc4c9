// Cost of one whole headless frame of a busy level in the game scene: the logged-in player in a normal
// raid with the teammate, 12 enemies with their overhead bars, everyone firing, bullets in flight, a
// molotov fire burning, the HUD refreshed; nothing drawn. One iteration is one application frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Battle/BattleManager.h"
#include "DataConfig/EnemyConfig.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Projectile/MolotovCocktailFire.h"
#include "Raid/GameManager.h"
#include "Role/Control/AIControl.h"
#include "Role/Enemy.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "View/HPBar.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "scene/GameScene.h"

namespace {

constexpr int kPistolItemId = 245;
constexpr int kEnemyCount = 12;

// A gunman's record of the tables (a few kinds of gun among them) on the plain enemy's template, made
// hard to kill so the fight never thins out.
EnemyConfig FiringEnemyRecord(int index) {
    EnemyConfig record;
    if (auto* tables = DataConfigManager::Instance())
        if (const EnemyConfig* c = tables->GetEnemyConfig(2 + index % 4)) record = *c;
    record.enemyName = "基敌人";
    record.hp = 1000000;
    return record;
}

bool IsFireBurning() {
    for (MolotovCocktailFire* fire : engine::Scene::Current()->FindObjectsOfType<MolotovCocktailFire>())
        if (fire->gameObject()->activeInHierarchy()) return true;
    return false;
}

// Full clip, full health and the trigger held: set between timed frames. Returns the shots fired
// since the last refill.
int KeepFiring(engine::GameObject* role, bool isLeft) {
    auto* property = role->GetComponent<RoleProperty>();
    auto* controller = role->GetComponent<RoleController>();
    if (!property || !controller) return 0;
    int shots = property->clipCapacity - property->bulletCount;
    property->currentHp = property->maxHp;
    if (property->clipCapacity > 0) property->bulletCount = property->clipCapacity;
    controller->SetInputAttack(isLeft, !isLeft);
    return shots;
}

}  // namespace

static void BM_RaidFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    char pattern[] = "/tmp/raid-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    engine::Prefs::Reload();
    engine::Prefs::SetInt("isDoneNewHandTutor", 1);
    {
        engine::ApplicationConfig config;
        config.backend = engine::BackendKind::Null;
        config.isFixedFrameTime = true;
        engine::Application app(config);
        app.LoadScene(BuildGameScene);
        engine::Driver driver(app);
        driver.Seed(18);
        driver.Frames(3);

        // Log in, carry a pistol into a normal raid with the teammate, decline the painkiller.
        GameManager* game = GameManager::Instance();
        game->OnSuccessLogin();
        driver.Frames(2);
        GameDataStorage::Instance()->weaponItemGridEntity->TryAddItem(
            kPistolItemId, ItemEntityManager::GetItemOriginalEntityData(kPistolItemId));
        MainCanvas* canvas = MainCanvas::Instance();
        canvas->mainMenuPanel->SetActive(false);
        canvas->bigBackground->gameObject()->SetActive(false);
        game->ChooseWarType(WarType::normal);
        game->ChooseSolo(false);
        game->StartGame();
        driver.Frames(2);
        std::string error;
        if (UIManager* ui = UIManager::Instance();
            ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
            driver.RunLine("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn", error);
        driver.Frames(40);
        if (game->gameState() != GameState::battle) {
            state.SkipWithError("the raid did not reach the battle");
            return;
        }

        engine::GameObject* player = game->mainPlayerRole().Get();
        engine::GameObject* teammate = game->teammateRole().Get();
        engine::Vector3 at = player->transform()->position();
        teammate->transform()->SetPosition(at + engine::Vector3{0.0f, 2.0f, 0.0f});
        if (auto* ai = teammate->GetComponent<AIControl>()) ai->SetEnabled(false);

        // Twelve enemies in range to the right, facing and firing at the two.
        std::vector<engine::GameObject*> enemies;
        for (int i = 0; i < kEnemyCount; ++i) {
            engine::GameObject* enemy = ObjectPoolManager::Instance()->GetEnemy("基敌人");
            EnemyConfig record = FiringEnemyRecord(i);
            enemy->GetComponent<Enemy>()->Init(&record);
            if (auto* ai = enemy->GetComponent<AIControl>()) ai->SetEnabled(false);
            enemy->transform()->SetPosition(
                at + engine::Vector3{5.0f + (i % 4) * 1.5f, -2.0f + (i / 4) * 2.0f, 0.0f});
            BattleManager::Instance()->PutEnemy(enemy);
            HPBar::TakeFor(enemy, HPBarType::enemy);
            enemies.push_back(enemy);
        }
        // The player fires with its key, the others with their trigger input.
        driver.KeyDown("J");
        int64_t shots = 0;
        auto refill = [&] {
            shots += KeepFiring(player, false);
            shots += KeepFiring(teammate, false);
            for (engine::GameObject* enemy : enemies) shots += KeepFiring(enemy, true);
            if (!IsFireBurning())
                player->GetComponent<RoleController>()->AmmunitionDrop(
                    AmmunitionType::molotovCocktail, at + engine::Vector3{6.0f, 0.0f, 0.0f});
        };
        // The fight gets going before the clock runs: bullets in the air, the fire alight.
        for (int i = 0; i < 120; ++i) {
            refill();
            app.RunFrame();
        }
        shots = 0;
        for (auto _ : state) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
            app.RunFrame();
        }
        int flying = 0;
        if (ObjectPool* pool = ObjectPoolManager::Instance()->FindPool("子弹"))
            for (const auto& ref : pool->AllObjects())
                if (ref && ref->activeSelf()) ++flying;
        state.counters["bullets"] = flying;
        state.counters["shotsPerFrame"] =
            static_cast<double>(shots) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["enemies"] = static_cast<double>(BattleManager::Instance()->enemyList().size());
        app.Shutdown();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RaidFrame)->Unit(benchmark::kMicrosecond);
