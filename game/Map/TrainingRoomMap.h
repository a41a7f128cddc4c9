// The training room: six dummies set up from fixed records, barriers at 10000 hit points, its own
// flash-fog view and the exit zone the tutorial hides and shows.
#pragma once

#include <vector>

#include "DataConfig/EnemyConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TrainingRoomMap : public engine::ComponentOf<TrainingRoomMap> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Set on the scene: role objects with Enemy, marked as training dummies.
    ObjectRef dummyEnemy1, dummyEnemy2, dummyEnemy3, dummyEnemy4, dummyEnemy5, dummyEnemy6;
    // Each with a BarrierBase.
    std::vector<ObjectRef> barrierList;
    ObjectRef warFogRenderer;
    ObjectRef exitArea;

    // Every entry into the room: the barriers back at full strength, the dummies set up anew, each
    // with a new overhead bar.
    void RefreshTraningRoom();
    // The six dummies in order; missing ones are left out.
    std::vector<engine::GameObject*> Dummies() const;

    // The records: dummies 1 to 3 share the first.
    static EnemyConfig DummyConfig(int level, int helmetId, int armorId, int cuishId, int armor);
};
