// The game scene's neighbours, counting the enemy generations the level builder asks for.
#pragma once

#include "Raid/SceneRaidNeighbours.h"

class CountingSceneNeighbours : public SceneRaidNeighbours {
  public:
    int generateEnemyCount = 0;
    int generateEncounterEnemyCount = 0;

    void GenerateEnemy() override {
        ++generateEnemyCount;
        SceneRaidNeighbours::GenerateEnemy();
    }
    void GenerateEncounterEnemy() override {
        ++generateEncounterEnemyCount;
        SceneRaidNeighbours::GenerateEncounterEnemy();
    }
};
