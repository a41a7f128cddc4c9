// A node of the scene: name, tag, layer, active flags, a Transform and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;
    // From the block pool, beside the components.
    static void* operator new(size_t size) { return BlockPool::Shared().Take(size); }
    static void operator delete(void* pointer, size_t size) noexcept {
        BlockPool::Shared().Give(pointer, size);
    }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transformPart; }
    const Transform* transform() const { return &transformPart; }
    Scene* scene() const { return owner; }
    // Template objects sit in the template registry: no lifecycle calls, no updates.
    bool IsTemplate() const { return isTemplate; }
    // True while this object or one above it is queued for destruction or being freed, and while its
    // scene is clearing: what it holds is going away with it.
    bool IsBeingDestroyed() const;

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    // false runs OnDisable on this object and its active descendants and stops their routines.
    void SetActive(bool value);
    // Goes up each time the object leaves the active hierarchy, so a reused (pooled) object is new.
    uint32_t generation() const { return generationValue; }
    // A new value, never used by any object before, whenever a component is added to or removed
    // from the list, so lookups can be cached against it.
    uint64_t componentsVersion() const { return componentsVersionValue; }
    bool CompareTag(std::string_view value) const { return tag == value; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // The tag compare only for a final class that carries its own tag; any other is cast.
        if constexpr (std::is_final_v<T> &&
                      requires { requires std::is_same_v<typename T::TaggedType, T>; }) {
            for (auto& c : components)
                if (c->exactTypeKey() == &detail::componentTypeKey<T> && !c->isDestroyQueued)
                    return static_cast<T*>(c.get());
            return nullptr;
        }
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyQueued) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyQueued) found.push_back(t);
        return found;
    }
    // The same into the caller's buffer (cleared first): no allocation once it has grown.
    template <class T>
    void GetComponents(std::vector<T*>& found) const {
        found.clear();
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyQueued) found.push_back(t);
    }
    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy && !isTemplate) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transformPart.Children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transformPart.parent() ? o->transformPart.parent()->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Child by path of names, "a/b/c".
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Leaf" from the top of the hierarchy.
    std::string Path() const;

    // Conveniences on the current scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class RoutineScheduler;

    GameObject(Scene* scene, std::string objectName, bool isTemplateObject);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !isActiveInHierarchy && !isTemplate) return;
        for (auto* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transformPart.Children())
            child->gameObject()->CollectInChildren<T>(found, includeInactive);
    }
    // Re-evaluates active-in-hierarchy here and below after a flag or parent change.
    void RefreshActive();

    Scene* owner = nullptr;
    Transform transformPart;
    std::vector<std::unique_ptr<Component>> components;
    bool isTemplate = false;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false;
    bool isDestroyQueued = false;
    bool isFreeing = false;
    bool isKeptAcrossReload = false;
    uint32_t generationValue = 0;
    uint64_t componentsVersionValue = NextComponentsVersion();

    static uint64_t NextComponentsVersion();
};

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace engine
