// The game controller, the map manager and the tutorial as the map objects see them. The first of the
// game controller and the map manager to wake puts one into the scene's table; each answer finds its
// service at the time it is asked.
#pragma once

#include "Map/MapRaidContext.h"

namespace engine {
class ServiceTable;
}

class RaidMapContext : public MapRaidContext {
  public:
    engine::GameObject* MainPlayerRole() const override;
    engine::GameObject* TeammateRole() const override;
    GameState State() const override;
    FollowingCamera* FollowCamera() const override;
    void EnterNextGameState(GameState nextGameState) override;
    void EnterTrainingRoom() override;
    const ContainerData* TeammateSearchingContainer() const override;
    bool IsTeammateSearchedContainer() const override;
    bool IsTeammateSearchedBattleReward() const override;
    void StartSearchContainer(engine::GameObject* role, ContainerData& containerData) override;
    bool IsInEncounter() const override;
    void TransferToNextMap(int exitIndex) override;
    bool BarrierDestroy(engine::GameObject* barrier) override;
    bool IsInTutorial() const override;
    void CompleteTrainingRoomTutorial() override;

    // Puts one into the table unless one is there; the table keeps it.
    static void PutInto(engine::ServiceTable& table);
};
