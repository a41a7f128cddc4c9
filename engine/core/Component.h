// Base of every behaviour placed on a GameObject: lifecycle callbacks, routines, cloning for templates.
// Concrete components derive from ComponentOf<Self> (or ComponentOf<Self, Base>) so templates can copy them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
  public:
    Component() = default;
    // Copies the settings of a component, not its place in the scene or its routines.
    Component(const Component& other) : Object(other), families(other.families), isEnabled(other.isEnabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Which of FixedUpdate, Update and LateUpdate the class overrides: the scene walks only those.
    static constexpr uint8_t kFixedUpdateBit = 1;
    static constexpr uint8_t kUpdateBit = 2;
    static constexpr uint8_t kLateUpdateBit = 4;
    virtual uint8_t OverriddenCallbacks() const { return kFixedUpdateBit | kUpdateBit | kLateUpdateBit; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // A tag unique to the component's own class when that class is a ComponentOf, else null; kept
    // in exactType so looking up a final class is a pointer compare instead of a dynamic cast.
    virtual const void* ExactTypeKey() const { return nullptr; }
    const void* exactTypeKey() const { return exactType; }

    // Base classes that walks look for, marked by their constructors, so finding them tests a bit
    // instead of a dynamic cast (which compares type names up the hierarchy).
    static constexpr uint8_t kUiFamily = 1;
    bool IsInFamily(uint8_t family) const { return (families & family) != 0; }

    // Components come from pools by size, so the components of one type sit together in memory
    // and the per-frame walks over them stream instead of chasing the heap.
    static void* operator new(size_t size);
    static void operator delete(void* pointer, size_t size) noexcept;
    // After a template tree was copied: point references into the original tree at the copies.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    size_t RunningRoutineCount() const { return routineTasks.size(); }

    // "TypeName on 'object name'" for logs.
    std::string DebugName() const;

  protected:
    void JoinFamily(uint8_t family) { families |= family; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* owner = nullptr;
    const void* exactType = nullptr;
    uint8_t families = 0;
    bool isEnabled = true;
    bool isAwake = false;
    bool isEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool isStarted = false;
    bool isStartPending = false;
    bool isDestroyQueued = false;
    bool isObjectDestroyQueued = false;  // the owner's flag, kept here so the update walk reads one object
    bool isFreeing = false;
    // Started, enabled and not queued for destroy (its own or its object's): the one flag the
    // update walks read, refreshed whenever one of those changes.
    bool isUpdatable = false;
    std::vector<RoutineTask*> routineTasks;

    void RefreshUpdatable() {
        isUpdatable = isStarted && isEnableCalled && !isDestroyQueued && !isObjectDestroyQueued;
    }
};

namespace detail {
template <class T>
inline constexpr char componentTypeKey = 0;

// True unless T's nearest declaration of the callback is Component's own; a callback that cannot be
// named from here (declared private) counts as overridden.
#define RAID_OVERRIDES(T, name) \
    (!requires { requires std::is_same_v<decltype(&T::name), void (Component::*)()>; })
template <class T>
constexpr uint8_t CallbackMaskOf() {
    return (RAID_OVERRIDES(T, FixedUpdate) ? Component::kFixedUpdateBit : 0) |
           (RAID_OVERRIDES(T, Update) ? Component::kUpdateBit : 0) |
           (RAID_OVERRIDES(T, LateUpdate) ? Component::kLateUpdateBit : 0);
}
#undef RAID_OVERRIDES
}  // namespace detail

// Implements Clone() by copy for T; use ComponentOf<T, Base> when T derives from another component.
template <class T, class Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    // The class whose tag ExactTypeKey hands out; a class derived from T without a ComponentOf of its
    // own inherits T here, so lookups can tell it has no tag.
    using TaggedType = T;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    // A class derived from T without ComponentOf of its own may override anything: walk it always.
    uint8_t OverriddenCallbacks() const override {
        if (typeid(*this) != typeid(T)) return Component::OverriddenCallbacks();
        return detail::CallbackMaskOf<T>();
    }
    const void* ExactTypeKey() const override {
        return typeid(*this) == typeid(T) ? &detail::componentTypeKey<T> : nullptr;
    }
};

}  // namespace engine
