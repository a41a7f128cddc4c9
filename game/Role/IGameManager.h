// What roles and the battle ask of the game controller: the raid's state, the two friendly roles,
// spending props on heal, repair and throws, the bullet bill, rescues, pausing, the flash fog, a lost
// raid and a fallen enemy's loot. Kills and assists reach it as the battle's events.
#pragma once

#include <memory>
#include <vector>

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/WarType.h"

namespace engine {
class GameObject;
}
class EnemyConfig;
class ItemGridEntity;

class IGameManager {
  public:
    virtual ~IGameManager() = default;

    // gameState is battle.
    virtual bool IsInBattle() const = 0;
    virtual bool IsRelifing() const = 0;
    virtual WarType GetWarType() const = 0;
    virtual engine::GameObject* MainPlayerRole() const = 0;
    virtual engine::GameObject* TeammateRole() const = 0;

    virtual void DoRecover(engine::GameObject* role) = 0;
    virtual void DoRepair(engine::GameObject* role) = 0;
    virtual void Fail() = 0;
    virtual void OnPlayerShotBullet(engine::GameObject* role, int weaponId) = 0;
    virtual void OnRescue() = 0;
    virtual std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(
        const EnemyConfig& enemyConfig, int containerKind, int containerLevel, int armorLeft,
        bool isWithoutGun, bool isWithoutAccessories) = 0;

    // gameState is trainingRoom; then the six training dummies are the player's opponents.
    virtual bool IsInTrainingRoom() const = 0;
    virtual std::vector<engine::GameObject*> TrainingRoomDummies() const = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    virtual void FlashBomb() = 0;
    virtual void ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) = 0;
};
