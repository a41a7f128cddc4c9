// The neighbouring services of the game scene: the level builder is the scene's MapManager; the battle,
// the tutorial and the hub keep their stand-ins until they land (each then overrides its share here).
#pragma once

#include "Manager/RaidNeighboursStandIn.h"

class SceneRaidNeighbours : public RaidNeighboursStandIn {
  public:
    bool IsMapManagerReady() const override;
    int GetLevelIndex() const override;
    void SetLevelIndex(int index) override;
    int GetMapId() const override;
    void SetMap(int id) override;
    bool IsInEncounter() const override;
    void StartWarFog(engine::GameObject* target, float duration, engine::Vector3 offset,
                     float radius) override;
};
