// The dummies' records are built here, not read from the enemy table: they are the room's own.
#include "Map/TrainingRoomMap.h"

#include "Map/BarrierBase.h"
#include "Role/Enemy.h"
#include "Skeleton/SkeletonController.h"
#include "View/HPBar.h"

namespace {

void SetUpDummy(engine::GameObject* dummy, const EnemyConfig& record) {
    // An unset dummy is skipped here, so RefreshTraningRoom can pass each reference unchecked; a
    // missing component skips just its own step.
    if (!dummy) return;
    if (auto* enemy = dummy->GetComponent<Enemy>()) enemy->Init(&record);
    if (auto* look = dummy->GetComponent<SkeletonController>()) look->SetDummyAppearance();
    HPBar::TakeFor(dummy, HPBarType::enemy);
}

}  // namespace

// The dummies differ in level, gear and armor only: type, weapon 1 and 100 hit points are the same
// for each, and fields not set here keep EnemyConfig's defaults.
EnemyConfig TrainingRoomMap::DummyConfig(int level, int helmetId, int armorId, int cuishId, int armor) {
    EnemyConfig record;
    record.level = level;
    record.enemyType = EnemyType::普通;
    record.weaponId = 1;
    record.helmetId = helmetId;
    record.armorId = armorId;
    record.cuishId = cuishId;
    record.hp = 100;
    record.armor = armor;
    return record;
}

void TrainingRoomMap::RefreshTraningRoom() {
    for (auto it = barrierList.rbegin(); it != barrierList.rend(); ++it) {
        engine::GameObject* barrier = it->Get();
        if (!barrier) continue;
        // Switched on before InitTraining, so a barrier that was inactive is back in the scene
        // when it is set up.
        barrier->SetActive(true);
        if (auto* base = barrier->GetComponent<BarrierBase>()) base->InitTraining();
        HPBar::TakeFor(barrier, HPBarType::barrier);
    }
    EnemyConfig plain = DummyConfig(1, 0, 0, 0, 0);
    for (const ObjectRef* dummy : {&dummyEnemy1, &dummyEnemy2, &dummyEnemy3}) SetUpDummy(dummy->Get(), plain);
    // Level and armor rise together over the last three: 2 with 50, 4 with 85, 6 with 130.
    SetUpDummy(dummyEnemy4.Get(), DummyConfig(2, 14, 2, 20, 50));
    SetUpDummy(dummyEnemy5.Get(), DummyConfig(4, 15, 3, 21, 85));
    SetUpDummy(dummyEnemy6.Get(), DummyConfig(6, 16, 4, 22, 130));
}

// A missing dummy leaves no gap, so an index is not a dummy number: without dummyEnemy2,
// dummyEnemy3 is at index 1.
std::vector<engine::GameObject*> TrainingRoomMap::Dummies() const {
    std::vector<engine::GameObject*> dummies;
    for (const ObjectRef* dummy :
         {&dummyEnemy1, &dummyEnemy2, &dummyEnemy3, &dummyEnemy4, &dummyEnemy5, &dummyEnemy6})
        if (engine::GameObject* o = dummy->Get()) dummies.push_back(o);
    return dummies;
}
