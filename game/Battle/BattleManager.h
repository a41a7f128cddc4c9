// The scene service of the fight: the live enemies of the map, the one entry of every hit with its
// sounds and kill or assist booking, the cleared map (containers open, the teammate revive offer),
// ending a battle, the side and rescue queries, throw aiming, the AI warning of a throw, and the
// generation of each map's enemies, bosses and encounters with the first-sighting notices.
//
// Index of BattleManager.cpp: hits and booking | cleared map, cancel, teardown | queries and rescue |
// throw aiming and warnings | enemy generation | first-sighting notices.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/WarType.h"
#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ParabolaMesh;
class EllipseMesh;

class BattleManager : public engine::ComponentOf<BattleManager, SceneSingleton<BattleManager>> {
  public:
    static constexpr float kRescueDistance = 1.5f;
    static constexpr float kThrowStartHeight = 1.8f;

    // The live enemies in the order they joined.
    const std::vector<engine::Ref<engine::GameObject>>& enemyList() const { return enemyList_; }
    // An enemy placed by hand (tests, benchmarks): listed, without the joining news or wired targets.
    void PutEnemy(engine::GameObject* enemy) { enemyList_.emplace_back(enemy); }
    int appearBossLevelIndex = -1;
    int lastAppearBossLevelIndex = -1;
    int lastAppearBossEnemyId = -1;
    // Set on the scene object; either may be missing in a test.
    engine::Ref<ParabolaMesh> parabolaMesh;
    engine::Ref<EllipseMesh> ellipseMesh;

    // Hits and booking.
    DamageResult TakeDamage(const AttackInfo& attackInfo);
    void CheckOnKillAllEnemy();
    void OnKillAllEnemy();
    void CancelBattle();

    // Queries and rescue.
    std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                       std::string_view tag);
    // The player for a "Player" role; the other enemies for an "Enemy" role.
    std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) const;
    std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* role);
    bool IsRoleBehindAnyBarrier(engine::GameObject* role) const;
    bool IsCanRescue(engine::GameObject* rescuer, engine::GameObject* target);
    void TryToRescue(engine::GameObject* target);
    void PauseResuce(engine::GameObject* target);
    void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target);

    // Throw aiming by a finger (its id) or the mouse (-1); the callback gets the landing point. A
    // press that ends before any point was aimed calls nothing: the throw is cancelled.
    void ThrowIndicator(int pointerId, std::function<void(engine::Vector3)> callback);
    void HideThrowIndicator();
    // A role's throw starts on its controller; the release and landing follow from its clip.
    void StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                              AmmunitionType ammunitionType);
    void OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                           engine::Vector3 landingPoint);

    // Enemy generation.
    void GenerateEnemy();
    void GenerateEncounterEnemy();
    void GenerateBoss(int enemyId);
    void GenerateEnemyEntity(const EnemyConfig* enemyConfig, engine::Vector3 position);
    void GenerateExtraEnemy();
    static float GetBecomeSpecialEnemyPossibility(int level);
    // The tip of GenerateEnemy for a level index and raid type.
    static std::string LevelTip(int levelIndex, WarType warType);

    // First-sighting notices: (title, text) queued once per kind and profile.
    using Notice = std::pair<std::string, std::string>;
    void ShowEnemyInfoDialog();
    void CheckShowEnemyInfoDialog(std::deque<Notice> queue);
    static const char* EnemyInfoKey(const EnemyConfig& enemyConfig);

    // What the raid flow asks of the battle.
    bool IsBattleManagerReady() const { return isStarted; }
    void SetAppearBossLevelIndex(int levelIndex) { appearBossLevelIndex = levelIndex; }
    void ResetLastAppearBoss() {
        lastAppearBossEnemyId = -1;
        lastAppearBossLevelIndex = -1;
    }

    // Live enemies now, for the state dump and tests.
    std::vector<engine::GameObject*> Enemies() const;

    void Start() override { isStarted = true; }

  private:
    std::vector<engine::Ref<engine::GameObject>> enemyList_;
    struct Fallen {
        engine::Ref<engine::GameObject> role;
        uint32_t generation = 0;
    };
    void PlayHitSounds(const DamageResult& result);
    void BookKill(const AttackInfo& attackInfo, engine::GameObject* target);
    void ReturnEnemiesOfMap();
    void AnswerTeammateRevive(bool isRevive);
    engine::GameObject* TakeEnemyObject(std::string_view poolName, bool isBoss, const EnemyConfig& config,
                                        engine::Vector3 position);
    static engine::Vector3 RandomSpawnPoint();
    engine::Routine AimingRoutine(int pointerId, std::function<void(engine::Vector3)> callback);

    // Downed and defeated enemies of this map: reclaimed at its teardown unless they left already.
    std::vector<Fallen> fallenEnemies;
    bool isStarted = false;
};
