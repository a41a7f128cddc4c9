// The level builder: builds each level of a raid on the one raid scene (map pictures, containers,
// barriers, exits, enemies, spawn places), knows the level record that applies, moves the raid to the
// next level through an exit, asks for a painkiller when the relief has run out, routes the flash fog
// and rescans the path graph when the walkable area changes.
#pragma once

#include <memory>
#include <vector>

#include "Battle/EncounterRoll.h"
#include "DataConfig/LevelConfig.h"
#include "Map/ExitType.h"
#include "Role/Control/BarrierSprite.h"
#include "Role/Control/MapContainer.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/app/StateProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

class ContainerData;
class MapFlowView;
namespace engine {
class PathService;
}

// The roles, the AI and the battle read it through the raid's answer to their ports (RaidWorld).
class MapManager : public engine::ComponentOf<MapManager, SceneSingleton<MapManager>>,
                   public engine::StateProvider {
  public:
    // The "map" section of dump-state.
    void WriteState(nlohmann::json& state) const override;
    static constexpr engine::Vector3 playerSpawnPosition{-16.0f, -2.2f, 0.0f};
    static constexpr engine::Vector3 teammateSpawnPosition{-16.0f, -1.2f, 0.0f};
    static constexpr float transferCutToDuration = 2.0f;
    static constexpr float transferFirstWait = 1.0f;
    static constexpr float transferSecondWait = 1.5f;
    static constexpr float refreshPathWait = 0.1f;

    int levelIndex = 0;
    int currentMapId = 1;
    bool isIndoor = false;
    engine::Ref<engine::SpriteRenderer> mapSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> outerWallSpriteRenderer;
    std::vector<engine::Ref<engine::GameObject>> exitGameObjectList;
    std::vector<ExitType> exitTypeList;
    // The raid's flash-fog view (an object with a WarFogRenderer).
    engine::Ref<engine::GameObject> warFogRenderer;
    engine::Ref<engine::GameObject> containerWall;
    // checkEncounterInterval, willNotEncounterTimer, encounterTimer, isInEncounter, isAlreadyEncounterEnemy.
    EncounterRoll encounterRoll;
    bool isExistTeammateWhileEnterMap = false;
    std::vector<engine::Ref<engine::GameObject>> barrierList;
    std::vector<engine::Ref<engine::GameObject>> containerList;

    // The map a running transfer goes to; 0 while none runs.
    int transferringMapId = 0;
    // The painkiller question is open: the game stays paused until it is answered.
    bool isAskingRelievePain = false;

    // The interface's answer in the scene's service table, or nullptr (nothing is shown).
    MapFlowView* View() const;

    void Awake() override;

    // What the roles and the AI read of the level.
    int LevelIndex() const { return levelIndex; }
    bool IsIndoor() const { return isIndoor; }
    const ContainerData* FirstContainerData() const;
    void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData);
    std::vector<engine::GameObject*> BarrierList() const;
    BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const;
    std::vector<MapContainer> ContainerList() const;

    // What the fight changes on the level when its enemies fall or an encounter starts.
    void ShowAllContainerSearchObj();
    void ShowContainerSearchObj(engine::GameObject* box);
    void HideContainerWall();
    void SetIsInEncounter(bool value) { encounterRoll.SetIsInEncounter(value); }
    bool IsExistTeammateWhileEnterMap() const { return isExistTeammateWhileEnterMap; }
    void SetIsExistTeammateWhileEnterMap(bool isExist) { isExistTeammateWhileEnterMap = isExist; }

    bool IsInEncounter() const { return encounterRoll.isInEncounter(); }
    const LevelConfig* GetCurrentLevelConfig() const;

    void SetMap(int mapId);
    void GenerateContainer();
    void GenerateBarrier();
    void GenerateExit();

    void TransferToNextMap(int exitIndex);
    void TransferToMap(int mapId);
    engine::Routine TransferMapRoutine(int mapId);
    engine::Routine RefreshAstarPath(float waitTime);
    engine::Routine CheckRelievePain(float waitTime);

    void BarrierDestroy(engine::GameObject* barrier);
    void StartWarFog(engine::GameObject* targetObj, float duration, engine::Vector3 offset, float radius);

    // Rescans every graph of the scene's path service now.
    void ScanPath();

  private:
    // The one way to the scene's path-finding service.
    engine::PathService* Paths() const;
    void BindWarFog(engine::GameObject* fog, engine::GameObject* targetObj, float duration,
                    engine::Vector3 offset, float radius);
    void AskRelievePain();
    void AnswerRelievePain();
};
