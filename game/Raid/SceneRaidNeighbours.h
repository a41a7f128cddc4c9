// The neighbouring services of the game scene: the level builder is the scene's MapManager, the
// tutorial its TutorialManager, the hub and the training room the maps GameManager holds, the battle
// its BattleManager.
#pragma once

#include "Raid/RaidNeighbours.h"

class SceneRaidNeighbours : public RaidNeighbours {
  public:
    bool IsBattleManagerReady() const override;
    void SetAppearBossLevelIndex(int levelIndex) override;
    void ResetLastAppearBoss() override;
    void CancelBattle() override;
    void GenerateEnemy() override;
    void GenerateEncounterEnemy() override;
    bool IsMapManagerReady() const override;
    int GetLevelIndex() const override;
    void SetLevelIndex(int index) override;
    int GetMapId() const override;
    void SetMap(int id) override;
    bool IsInEncounter() const override;
    void StartWarFog(engine::GameObject* target, float duration, engine::Vector3 offset,
                     float radius) override;
    bool CheckIsNewHand() override;
    void StartTutorial() override;
    void RefreshTraningRoom() override;
    void ShowAllInteractBtn() override;
    void RenderFacility() override;
    void RenderCollectionCabinet() override;
    void HideAllInteractBtn() override;
};
