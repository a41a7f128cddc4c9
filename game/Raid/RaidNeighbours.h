// What the raid flow asks of the services built beside it: the battle (enemies and the boss draw), the
// level builder, the new-player tutorial and the hub and training-room maps. SceneRaidNeighbours
// reaches the scene's own services; tests give their own.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class RaidNeighbours {
  public:
    virtual ~RaidNeighbours() = default;

    // The start-up waits for these two services.
    virtual bool IsBattleManagerReady() const = 0;
    virtual bool IsMapManagerReady() const = 0;

    // BattleManager.
    virtual void SetAppearBossLevelIndex(int levelIndex) = 0;
    virtual void ResetLastAppearBoss() = 0;  // lastAppearBossEnemyId and lastAppearBossLevelIndex = -1
    virtual void CancelBattle() = 0;
    // The level's enemies (and its tip), and the two enemies of an encounter.
    virtual void GenerateEnemy() = 0;
    virtual void GenerateEncounterEnemy() = 0;

    // MapManager.
    virtual int GetLevelIndex() const = 0;
    virtual void SetLevelIndex(int levelIndex) = 0;
    virtual int GetMapId() const = 0;
    virtual void SetMap(int mapId) = 0;
    virtual bool IsInEncounter() const = 0;
    virtual void StartWarFog(engine::GameObject* target, float duration, engine::Vector3 offset,
                             float radius) = 0;

    // TutorialManager: true for a new player, who then has the fresh start records.
    virtual bool CheckIsNewHand() = 0;
    virtual void StartTutorial() = 0;

    // The hub and the training room.
    virtual void RefreshTraningRoom() = 0;
    virtual void ShowAllInteractBtn() = 0;
    virtual void RenderFacility() = 0;
    virtual void RenderCollectionCabinet() = 0;
    virtual void HideAllInteractBtn() = 0;
};
