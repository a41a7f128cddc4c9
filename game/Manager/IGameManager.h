// What roles ask of the game controller: the raid's state, the two friendly roles, spending props
// on heal and repair, the bullet bill, rescues, a lost raid and a fallen enemy's loot.
#pragma once

#include <memory>

#include "DataConfig/WarType.h"

namespace engine {
class GameObject;
}
class EnemyConfig;
class ItemGridEntity;

class IGameManager {
  public:
    virtual ~IGameManager() = default;

    // The installed game controller, or nullptr.
    static IGameManager* Get();
    static void Install(IGameManager* gameManager);
    static void Uninstall(IGameManager* gameManager);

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
};
