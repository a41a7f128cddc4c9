// Object pool of one template.
#include "Tools/Obj/ObjectPool.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

// Stores the template and parent first, because CreateNewObject reads both on each pass. A zero or
// negative initialSize makes nothing, and GetObject then creates on demand.
void ObjectPool::InitObjectPool(engine::GameObject* prefab, int initialSize, engine::Transform* parent) {
    prefabObject = engine::Ref<engine::GameObject>(prefab);
    parentObject = engine::Ref<engine::GameObject>(parent ? parent->gameObject() : nullptr);
    for (int i = 0; i < initialSize; ++i) CreateNewObject();
}

// Without a live template, a scene or a made copy it returns early and leaves both lists as they
// were, which GetObject relies on to notice the failure.
void ObjectPool::CreateNewObject() {
    engine::GameObject* prefab = prefabObject.Get();
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!prefab || !scene) return;
    engine::Transform* parent = parentObject ? parentObject->transform() : nullptr;
    engine::GameObject* made = scene->Instantiate(*prefab, parent);
    if (!made) return;
    made->transform()->SetPosition({-200.0f, -200.0f, 0.0f});
    made->SetActive(false);
    availableObjects.emplace_back(made);
    allObjects.emplace_back(made);
}

// Each pass pops one handle, so stale entries are dropped for good until a usable one turns up or
// a new object has to be made.
engine::GameObject* ObjectPool::GetObject() {
    for (;;) {
        if (availableObjects.empty()) {
            size_t before = allObjects.size();
            CreateNewObject();
            if (allObjects.size() == before) return nullptr;  // no template left to copy
        }
        engine::Ref<engine::GameObject> top = availableObjects.back();
        availableObjects.pop_back();
        // Destroyed objects, and objects pushed twice and already handed out, are skipped.
        if (!top.IsAlive() || top->activeSelf()) continue;
        top->SetActive(true);
        return top.Get();
    }
}

void ObjectPool::ReturnObject(engine::GameObject* obj) {
    if (!obj) return;
    engine::Ref<engine::GameObject> handle(obj);
    obj->SetActive(false);
    StartRoutine(ReturnAfterDelay(handle));
}

engine::Routine ObjectPool::ReturnAfterDelay(engine::Ref<engine::GameObject> obj) {
    co_await engine::WaitSeconds(ReuseDelaySeconds);
    // The object may have been destroyed during the wait; its handle is then dropped.
    if (obj.IsAlive()) availableObjects.push_back(obj);
}

// Recycled objects still go through the delay, so a GetObject right afterwards may create new
// ones. Hidden objects are skipped, so those already waiting are not queued twice.
void ObjectPool::RecycleAllObjects() {
    // A copy: returning may run disable hooks that touch the pool.
    std::vector<engine::Ref<engine::GameObject>> snapshot = allObjects;
    for (auto& obj : snapshot)
        if (obj.IsAlive() && obj->activeSelf()) ReturnObject(obj.Get());
}

// Without a scene the handles are only forgotten, not destroyed. The template and parent stay set.
void ObjectPool::ClearPool() {
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    for (auto& obj : allObjects)
        if (obj.IsAlive() && scene) scene->Destroy(obj.Get());
    allObjects.clear();
    availableObjects.clear();
}
