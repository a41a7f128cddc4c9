// GameObject: activation, components, lookups; the lifecycle rules themselves live in Scene.
#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string objectName, bool isTemplateObject)
    : name(std::move(objectName)), owner(scene), transformPart(this), isTemplate(isTemplateObject) {}

GameObject::~GameObject() = default;

uint64_t GameObject::NextComponentsVersion() {
    // One counter serves all objects and starts at 1, so 0 is never handed out. Relaxed order is
    // enough because only uniqueness matters.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool GameObject::IsBeingDestroyed() const {
    if (owner && owner->isClearing) return true;
    // Destruction is flagged on the object it was asked for, so the walk goes up to the root and
    // one flagged ancestor is enough.
    for (const GameObject* o = this; o;
         o = o->transformPart.parent() ? o->transformPart.parent()->gameObject() : nullptr)
        if (o->isDestroyQueued || o->isFreeing) return true;
    return false;
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (isTemplate || isFreeing) return;
    Transform* parent = transformPart.parent();
    bool shouldBeActive = isActiveSelf && (!parent || parent->gameObject()->isActiveInHierarchy);
    // With an inactive parent, SetActive(true) changes only isActiveSelf: shouldBeActive stays
    // false, and the walk ends here without callbacks. Children depend on this result, so they
    // need no visit either.
    if (shouldBeActive == isActiveInHierarchy) return;
    // Set before the scene is told, so code run from there already reads the new state.
    isActiveInHierarchy = shouldBeActive;
    if (shouldBeActive)
        owner->OnBecameActive(*this);
    else
        owner->OnBecameInactive(*this);
    // A callback above may have changed the hierarchy; walk what is there now.
    auto children = transformPart.Children();
    for (Transform* child : children) child->gameObject()->RefreshActive();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    // Read once attached rather than in Component's constructor, where the virtual call would not
    // reach the derived class. GetComponent compares this key for final classes.
    raw->exactType = raw->ExactTypeKey();
    components.push_back(std::move(component));
    componentsVersionValue = NextComponentsVersion();
    if (isTemplate) return raw;
    owner->Register(raw);
    if (isActiveInHierarchy && !owner->isLoading) {
        owner->WakeComponent(*raw);
        // Tested again because waking the component may have disabled it, deactivated the object
        // or started freeing it.
        if (raw->isEnabled && isActiveInHierarchy && !raw->isFreeing) owner->EnableComponent(*raw);
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transformPart.Find(path);
    return t ? t->gameObject() : nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Parents are put in front while climbing: "Leaf" becomes "Child/Leaf", then
    // "Root/Child/Leaf".
    for (const Transform* t = transformPart.parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = Scene::Current();
    return scene ? scene->CreateObject(std::move(name), parent) : nullptr;
}

GameObject* GameObject::Instantiate(std::string_view templatePath, Transform* parent) {
    Scene* scene = Scene::Current();
    return scene ? scene->Instantiate(templatePath, parent) : nullptr;
}

void GameObject::Destroy(GameObject* object) {
    // Goes to the object's own scene, not Scene::Current(), which Create and Instantiate use; null
    // is ignored.
    if (object) object->owner->Destroy(object);
}

void GameObject::Destroy(Component* component) {
    // A component not attached to an object has no scene to ask, so it is left alone.
    if (component && component->gameObject()) component->gameObject()->owner->Destroy(component);
}

}  // namespace engine
