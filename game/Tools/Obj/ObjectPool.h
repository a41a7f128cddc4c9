// Keeps the objects made from one template: hands out hidden ones, takes returned ones back after
// one second of game time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class ObjectPool : public engine::ComponentOf<ObjectPool> {
  public:
    static constexpr float ReuseDelaySeconds = 1.0f;

    void InitObjectPool(engine::GameObject* prefab, int initialSize, engine::Transform* parent);
    // Never nothing: makes a new object when none is available.
    engine::GameObject* GetObject();
    // Hidden at once, available again after ReuseDelaySeconds of scaled time.
    void ReturnObject(engine::GameObject* obj);
    void RecycleAllObjects();
    void ClearPool();

    size_t AllCount() const { return allObjects.size(); }
    size_t AvailableCount() const { return availableObjects.size(); }
    const std::vector<engine::Ref<engine::GameObject>>& AllObjects() const { return allObjects; }

  private:
    void CreateNewObject();
    engine::Routine ReturnAfterDelay(engine::Ref<engine::GameObject> obj);

    engine::Ref<engine::GameObject> prefabObject;
    engine::Ref<engine::GameObject> parentObject;
    std::vector<engine::Ref<engine::GameObject>> availableObjects;  // used as a stack
    std::vector<engine::Ref<engine::GameObject>> allObjects;
};
