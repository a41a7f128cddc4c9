// The one scene: owns every object, the template registry by resource path, the component lists
// walked by the frame, deferred destroys and the routines.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneService.h"
#include "engine/core/ServiceTable.h"

namespace engine {

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running Application (the last one made).
    static Scene* Current();

    // The scene's engine service of type T (Physics2D, PathService, AnimationSystem, AudioSystem,
    // WorldRenderer, UiSystem): made with the scene, in ServiceSlot order, and alive until it ends.
    template <class T>
    T& Service() const {
        return *static_cast<T*>(services[static_cast<size_t>(T::kSlot)].get());
    }
    // The game's services and ports of this scene, by type; cleared when the scene ends.
    ServiceTable& GameServices() { return gameServices; }
    const ServiceTable& GameServices() const { return gameServices; }
    // Class names of the services in the order they were made.
    const std::vector<std::string>& ServiceCreationOrder() const { return serviceOrder; }

    // A live object; under a template parent it becomes part of that template.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Root of a template registered under a resource path ("Prefabs/Obj/JumpText"); replaces an older one.
    GameObject* CreateTemplate(const std::string& path, std::string name);
    GameObject* FindTemplate(std::string_view path) const;
    // A copy of the registered template named "name(Clone)"; nullptr with an error log when unknown.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // Deferred to the end of the frame (OnDisable, OnDestroy, then freed with its descendants).
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // Active object by name, or by path "Root/Child" from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->isDestroyQueued && (includeInactive || c->isActiveAndEnabled()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->isDestroyQueued && (includeInactive || c->isActiveAndEnabled()))
                found.push_back(t);
        return found;
    }

    const std::vector<Transform*>& Roots() const { return roots; }
    size_t ObjectCount() const;
    size_t ComponentCount() const { return components.size(); }

    // While loading, lifecycle calls wait; EndLoad runs every Awake (and OnEnable) before any Start.
    void BeginLoad();
    void EndLoad();
    bool IsLoading() const { return isLoading; }

    // Frame steps, called by the Application.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();

    RoutineScheduler& Routines() { return routines; }
    // Ends everything now: OnDisable and OnDestroy of every awake component, then frees all.
    void Clear();

    // A root object that a reload leaves as it is, with its routines (what lives for the whole run).
    void KeepAcrossReload(GameObject* root);
    bool IsKeptAcrossReload(const GameObject* object) const;
    // Ends every object that is not kept, the templates and the game services now (their routines
    // stop, Refs to them read empty); the engine services and the kept objects go on, so a builder
    // can fill the scene again. The Application calls it between frames.
    void Unload();

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    GameObject* NewObject(std::string name, bool isTemplate);
    GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
    void Register(Component* component);
    // Defined beside the services so that core/ needs none of their headers.
    void CreateServices();
    void DestroyServices();
    // Lifecycle of one object when it becomes active or inactive in the hierarchy.
    void OnBecameActive(GameObject& object);
    void OnBecameInactive(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    // Frees what was marked for freeing and the frames of the routines that ended with it.
    void SweepFreed();

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Transform*> templateRoots;
    std::map<std::string, GameObject*, std::less<>> templates;
    std::vector<Component*> components;
    // Components whose class overrides the callback, in creation order; the frame walks only these.
    std::vector<Component*> fixedUpdaters;
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> pendingStarts;
    std::vector<Component*> spareStartBatch;
    std::vector<GameObject*> pendingAwake;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    RoutineScheduler routines;
    // Kept between instantiations so copying a template tree reuses the list's storage.
    std::unique_ptr<CloneMap> spareCloneMap;
    std::array<std::unique_ptr<SceneService>, kServiceCount> services;
    std::vector<std::string> serviceOrder;
    ServiceTable gameServices;
    bool isLoading = false;
    bool isClearing = false;
    bool isEnding = false;
    bool hasRemovedComponents = false;
};

}  // namespace engine
