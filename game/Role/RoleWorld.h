// What the roles, their controls, bullets and throws need done or answered by the layers above them:
// the raid's state and the two friendly roles, spending props on heal, repair and throws, a fallen
// enemy's loot; routing hits, the sides and area queries, rescues and throws through the battle; the
// current map's level, barriers and containers. One object of the raid answers it in the scene's
// service table; what roles only tell of goes out as RoleEvents.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/WarType.h"
#include "Role/AttackInfo.h"
#include "Role/Control/BarrierSprite.h"
#include "Role/Control/MapContainer.h"
#include "Role/DamageResult.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}
class ContainerData;
class ItemGridEntity;

class RoleWorld {
  public:
    virtual ~RoleWorld() = default;

    // The game controller. gameState is battle.
    virtual bool IsInBattle() const = 0;
    virtual bool IsRelifing() const = 0;
    virtual WarType GetWarType() const = 0;
    virtual engine::GameObject* MainPlayerRole() const = 0;
    virtual engine::GameObject* TeammateRole() const = 0;
    // GameManager.IsCanRecover shows its own shortage tips; IsCanRepair shows none.
    virtual bool IsCanRecover() = 0;
    virtual bool IsCanRepair() = 0;
    virtual void DoRecover(engine::GameObject* role) = 0;
    virtual void DoRepair(engine::GameObject* role) = 0;
    virtual void ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) = 0;
    virtual std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(
        const EnemyConfig& enemyConfig, int containerKind, int containerLevel, int armorLeft,
        bool isWithoutGun, bool isWithoutAccessories) = 0;
    // The teammate is searching a container now; or has searched this map's containers or rewards.
    virtual bool IsTeammateSearchingContainer() const = 0;
    virtual bool IsTeammateSearchedContainer() const = 0;
    virtual bool IsTeammateSearchedBattleReward() const = 0;

    // The battle.
    virtual DamageResult TakeDamage(const AttackInfo& attackInfo) = 0;
    virtual std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* role) = 0;
    virtual std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                               std::string_view tag) = 0;
    // BattleManager.enemyList, in the order they were generated.
    virtual std::vector<engine::GameObject*> EnemyList() const = 0;
    // The player for a "Player" role; the other enemies for an "Enemy" role.
    virtual std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) const = 0;
    virtual bool IsRoleBehindAnyBarrier(engine::GameObject* role) const = 0;
    virtual void TryToRescue(engine::GameObject* target) = 0;
    virtual void PauseResuce(engine::GameObject* target) = 0;
    virtual void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) = 0;
    virtual void CheckOnKillAllEnemy() = 0;
    // A role's throw starts on its controller; the AI throws through it.
    virtual void StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                      AmmunitionType ammunitionType) = 0;
    // A throw by the player warns every enemy's AI and the teammate's of where it will land.
    virtual void OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                                   engine::Vector3 landingPoint) = 0;

    // The current map.
    virtual int LevelIndex() const = 0;
    virtual bool IsIndoor() const = 0;
    // The data of the first entry of containerList, or nullptr when the list is empty.
    virtual const ContainerData* FirstContainerData() const = 0;
    // ContainerEntity.Init on the box with the data, then the box joins containerList.
    virtual void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) = 0;
    // MapManager.barrierList.
    virtual std::vector<engine::GameObject*> BarrierList() const = 0;
    virtual BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const = 0;
    // MapManager.containerList, in list order.
    virtual std::vector<MapContainer> ContainerList() const = 0;
};
