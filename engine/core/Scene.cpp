// Scene: object ownership, the lifecycle order, template cloning and deferred destroys.
// Awake then OnEnable as an object becomes active; Start before the first update; OnDestroy before freeing.
#include "engine/core/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/CloneMap.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Kept as a function-local static and returned by reference, so the constructor, the destructor
// and Current() read and write the same pointer, and it is ready whenever it is first asked for.
Scene*& CurrentScene() {
    static Scene* scene = nullptr;
    return scene;
}

// The component's name is only worked out when something was thrown.
template <class F>
void CallGame(const char* operation, Component& c, F&& call) {
    // Each callback is guarded on its own: a throw is reported here and the caller's loop goes on
    // to the next component.
    try {
        call();
    } catch (...) {
        ReportException(operation, c.DebugName(), std::current_exception());
    }
}

}  // namespace

// The newest scene becomes the current one, and does so before its services are created, so
// Current() already answers while they are being set up.
Scene::Scene() {
    CurrentScene() = this;
    CreateServices();
}

Scene::~Scene() {
    // Set before Clear(), which would otherwise tear the services down and build new ones. They go
    // only after the last OnDestroy has run.
    isEnding = true;
    Clear();
    DestroyServices();
    // Another scene constructed since may have taken the pointer; it is reset only if it is still
    // ours.
    if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() {
    return CurrentScene();
}

// The scene owns the object through the unique_ptr, so the raw pointer returned stays valid when
// the vector grows, until the object is erased from the list.
GameObject* Scene::NewObject(std::string name, bool isTemplate) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name), isTemplate)));
    return objects.back().get();
}

// Template status is inherited from the parent, and a template is never active in the hierarchy.
// The active flag is written directly here, without running any lifecycle callback.
GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    bool isTemplate = parent && parent->gameObject()->isTemplate;
    GameObject* object = NewObject(std::move(name), isTemplate);
    Transform* t = object->transform();
    if (parent) {
        t->parentTransform = parent;
        parent->children.push_back(t);
    } else {
        roots.push_back(t);
    }
    object->isActiveInHierarchy = !isTemplate && (!parent || parent->gameObject()->isActiveInHierarchy);
    return object;
}

GameObject* Scene::CreateTemplate(const std::string& path, std::string name) {
    if (auto it = templates.find(path); it != templates.end()) {
        GameObject* old = it->second;
        templates.erase(it);
        DestroyNow(*old);
        std::erase_if(objects, [](auto& o) { return o->isFreeing; });
    }
    GameObject* object = NewObject(std::move(name), true);
    // Template roots are kept out of the ordinary root list, so a path search through the roots
    // does not meet them.
    templateRoots.push_back(object->transform());
    templates[path] = object;
    return object;
}

GameObject* Scene::FindTemplate(std::string_view path) const {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second;
}

GameObject* Scene::Instantiate(std::string_view templatePath, Transform* parent) {
    GameObject* original = FindTemplate(templatePath);
    if (!original) {
        Log::Error("No object template is registered under " + std::string(templatePath));
        return nullptr;
    }
    return Instantiate(*original, parent);
}

// Works in a fixed order: clone the whole tree inactive, attach it, remap references, and only
// then refresh its active state. Waking any earlier would let an Awake see references that still
// point into the original.
GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    if (parent && parent->gameObject()->isTemplate) {
        Log::Error("Cannot instantiate '" + original.name + "' into a template");
        return nullptr;
    }
    // Moving the spare map out leaves the member null, so an Instantiate nested in cloning or
    // remapping makes a map of its own instead of wiping this one.
    std::unique_ptr<CloneMap> mapHolder =
        spareCloneMap ? std::move(spareCloneMap) : std::make_unique<CloneMap>();
    CloneMap& map = *mapHolder;
    map.Clear();
    // No parent is passed, so the copy joins no child list until it is complete. When an object is
    // instantiated under itself, linking first would add the copy to the very list of children
    // being walked.
    GameObject* copy = CloneTree(original, nullptr, map);
    copy->name = original.name + "(Clone)";
    Transform* t = copy->transform();
    t->parentTransform = parent;
    (parent ? parent->children : roots).push_back(t);
    // References inside the copied tree are pointed at the copies before anything wakes.
    std::vector<GameObject*> stack{copy};
    // The order of this walk does not matter: the map already holds every pair, so a reference to
    // a sibling or to an ancestor in the tree resolves equally well.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components) CallGame("RemapReferences", *c, [&] { c->RemapReferences(map); });
        for (Transform* child : o->transform()->children) stack.push_back(child->gameObject());
    }
    map.Clear();
    // Handed back before the refresh below, so an Awake that instantiates something can reuse the
    // map's storage.
    spareCloneMap = std::move(mapHolder);
    copy->RefreshActive();
    return copy;
}

// Copies the parent before its children and enters each object, transform and component in the map
// as it goes. The copy is an ordinary object even when the original is a template, and it stays
// inactive until Instantiate refreshes it.
GameObject* Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
    GameObject* o = NewObject(original.name, false);
    o->tag = original.tag;
    o->layer = original.layer;
    o->isActiveSelf = original.isActiveSelf;
    o->isActiveInHierarchy = false;
    const Transform* from = original.transform();
    Transform* to = o->transform();
    to->localPositionValue = from->localPositionValue;
    to->localRotationValue = from->localRotationValue;
    to->localScaleValue = from->localScaleValue;
    if (parent) {
        to->parentTransform = parent;
        parent->children.push_back(to);
    }
    map.Add(&original, o);
    map.Add(from, to);
    o->components.reserve(original.components.size());
    to->children.reserve(from->children.size());
    for (auto& c : original.components) {
        // A component already waiting to be destroyed is not copied, so the map has no entry for
        // it either.
        if (c->isDestroyQueued) continue;
        std::unique_ptr<Component> clone = c->Clone();
        if (!clone) continue;
        // Catches a class that inherits its base's Clone: if B derives from A without a Clone of
        // its own, the copy is a plain A. This is only logged; the copy is still added.
        if (typeid(*clone) != typeid(*c))
            Log::Error("Component " + c->DebugName() +
                       " is copied as a base type; derive it from ComponentOf<Self, Base>");
        clone->owner = o;
        clone->exactType = clone->ExactTypeKey();
        Component* raw = clone.get();
        o->components.push_back(std::move(clone));
        o->componentsVersionValue = GameObject::NextComponentsVersion();
        // Must come after the owner is set, as Register reads the owner's flags.
        Register(raw);
        map.Add(c.get(), raw);
    }
    for (Transform* child : from->children) CloneTree(*child->gameObject(), to, map);
    return o;
}

// The component joins a walk list only for callbacks it overrides: one with Update and LateUpdate
// goes into two lists, one with neither into none. The lists hold plain pointers, which SweepFreed
// removes before the component is freed.
void Scene::Register(Component* component) {
    components.push_back(component);
    component->isObjectDestroyQueued = component->owner->isDestroyQueued;
    component->RefreshUpdatable();
    const uint8_t callbacks = component->OverriddenCallbacks();
    if (callbacks & Component::kFixedUpdateBit) fixedUpdaters.push_back(component);
    if (callbacks & Component::kUpdateBit) updaters.push_back(component);
    if (callbacks & Component::kLateUpdateBit) lateUpdaters.push_back(component);
}

// The flag goes up before the call, so an Awake that toggles its own object does not run twice,
// and one that throws is not tried again.
void Scene::WakeComponent(Component& c) {
    if (c.isAwake) return;
    c.isAwake = true;
    CallGame("Awake", c, [&] { c.Awake(); });
}

// OnEnable runs only for a component that is awake, enabled, not being freed and on an active
// object, and once until the matching OnDisable.
void Scene::EnableComponent(Component& c) {
    if (c.isEnableCalled || !c.isAwake || !c.isEnabled || c.isFreeing || !c.owner->isActiveInHierarchy)
        return;
    // Set before the callback: if OnEnable deactivates its own object, DisableComponent sees the
    // flag and OnDisable still follows.
    c.isEnableCalled = true;
    c.RefreshUpdatable();
    CallGame("OnEnable", c, [&] { c.OnEnable(); });
    QueueStart(c);
}

void Scene::DisableComponent(Component& c) {
    if (!c.isEnableCalled) return;
    c.isEnableCalled = false;
    c.RefreshUpdatable();
    CallGame("OnDisable", c, [&] { c.OnDisable(); });
}

// The pending flag keeps a component that is switched off and on again before its Start from being
// queued twice.
void Scene::QueueStart(Component& c) {
    if (c.isStarted || c.isStartPending) return;
    c.isStartPending = true;
    pendingStarts.push_back(&c);
}

// The count is fixed at entry, so components added by these callbacks are not visited by this
// loop. It stops as soon as a callback deactivates the object. During a load it does nothing, as
// EndLoad does the waking.
void Scene::OnBecameActive(GameObject& object) {
    if (isLoading) return;
    const size_t count = object.components.size();
    for (size_t i = 0; i < count && object.isActiveInHierarchy; ++i) {
        Component& c = *object.components[i];
        if (c.isFreeing) continue;
        WakeComponent(c);
        if (object.isActiveInHierarchy) EnableComponent(c);
    }
}

// Disables each component before stopping its routines, so routines started from OnDisable are
// stopped as well. The loop ends early if a callback makes the object active again.
void Scene::OnBecameInactive(GameObject& object) {
    ++object.generationValue;
    const size_t count = object.components.size();
    for (size_t i = 0; i < count && !object.isActiveInHierarchy; ++i) {
        Component& c = *object.components[i];
        DisableComponent(c);
        routines.StopAll(&c);
    }
}

void Scene::BeginLoad() {
    isLoading = true;
}

// The loading flag is dropped first, so objects activated from an Awake wake at once. The loop
// reads the size each round and so reaches components registered meanwhile; those already awake
// and enabled pass through without a second call.
void Scene::EndLoad() {
    if (!isLoading) return;
    isLoading = false;
    // Every Awake of the loaded scene, in creation order, before any Start (Starts run with the frame).
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.isFreeing || !c.owner->isActiveInHierarchy) continue;
        WakeComponent(c);
        if (c.owner->isActiveInHierarchy) EnableComponent(c);
    }
}

// Repeats until the queue is empty, so a Start that enables further components has their Starts
// run in the same call.
void Scene::RunStarts() {
    while (!pendingStarts.empty()) {
        // The queue and the batch trade storage, so a big screen's thousands of Starts do not
        // regrow the queue from nothing each frame; a nested call finds the spare taken.
        std::vector<Component*> batch;
        batch.swap(spareStartBatch);
        batch.swap(pendingStarts);
        for (Component* c : batch) {
            // Cleared even when the Start is skipped: a component disabled before its turn can
            // then be queued again by its next OnEnable.
            c->isStartPending = false;
            if (c->isFreeing || c->isStarted || !c->isEnableCalled) continue;
            c->isStarted = true;
            c->RefreshUpdatable();
            CallGame("Start", *c, [c] { c->Start(); });
        }
        batch.clear();
        // Keeps the larger buffer. With room for 3000 entries here and 16 left behind by a nested
        // call, the 3000 are kept and the 16 are released.
        if (batch.capacity() > spareStartBatch.capacity()) spareStartBatch.swap(batch);
    }
}

// Components added during a walk wait for the next one (their Start comes first).
void Scene::RunFixedUpdate() {
    RunStarts();
    // Read after the Starts, so components they registered already take part in this walk.
    const size_t count = fixedUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = fixedUpdaters[i];
        if (c->isUpdatable) CallGame("FixedUpdate", *c, [c] { c->FixedUpdate(); });
    }
}

void Scene::RunUpdate() {
    RunStarts();
    const size_t count = updaters.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetches four entries ahead; with ten updaters the last fetch is made at index 5, for
        // entry 9.
        if (i + 4 < count) __builtin_prefetch(updaters[i + 4]);
        Component* c = updaters[i];
        if (c->isUpdatable) CallGame("Update", *c, [c] { c->Update(); });
    }
}

void Scene::RunLateUpdate() {
    RunStarts();
    const size_t count = lateUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters[i];
        if (c->isUpdatable) CallGame("LateUpdate", *c, [c] { c->LateUpdate(); });
    }
}

// Only marks and queues; the object stays in place until ProcessDestroys. Just its own components
// are flagged here, while children are reached when DestroyNow walks the tree. A second call for
// the same object has no effect.
void Scene::Destroy(GameObject* object) {
    if (!object || object->isDestroyQueued || object->isFreeing) return;
    if (object->isTemplate) {
        Log::Error("Templates are not destroyed: '" + object->name + "'");
        return;
    }
    object->isDestroyQueued = true;
    for (auto& c : object->components) {
        c->isObjectDestroyQueued = true;
        c->RefreshUpdatable();
    }
    destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->isDestroyQueued || component->isFreeing || !component->owner) return;
    if (component->owner->isTemplate) {
        Log::Error("Template components are not destroyed: " + component->DebugName());
        return;
    }
    component->isDestroyQueued = true;
    component->RefreshUpdatable();
    componentDestroyQueue.push_back(component);
}

// The component is marked as freeing only after its callbacks, and its memory stays until
// SweepFreed, so callers further up the stack can still hold the pointer. OnDestroy is skipped for
// one that never woke.
void Scene::DestroyComponentNow(Component& c) {
    if (c.isFreeing) return;
    DisableComponent(c);
    routines.StopAll(&c);
    if (c.isAwake && !c.owner->isTemplate) CallGame("OnDestroy", c, [&] { c.OnDestroy(); });
    c.isFreeing = true;
    hasRemovedComponents = true;
}

void Scene::DestroyNow(GameObject& object) {
    if (object.isFreeing) return;
    bool isTemplate = object.isTemplate;
    if (!isTemplate) {
        // Callbacks first, parent before children, while the whole tree still exists. Children are
        // read after their parent's callbacks: one that moves a child out (a pool taking its objects
        // back) keeps that child alive and untouched.
        std::vector<GameObject*> order{&object};
        for (size_t index = 0; index < order.size(); ++index) {
            GameObject* o = order[index];
            if (o->isActiveInHierarchy) {
                // Cleared before the callbacks, so EnableComponent refuses any component of this
                // object from here on.
                o->isActiveInHierarchy = false;
                ++o->generationValue;
            }
            // The size is read each round, so a component added by one of these callbacks is dealt
            // with too.
            for (size_t i = 0; i < o->components.size(); ++i) {
                Component& c = *o->components[i];
                if (c.isFreeing) continue;
                DisableComponent(c);
                routines.StopAll(&c);
                if (c.isAwake) CallGame("OnDestroy", c, [&] { c.OnDestroy(); });
            }
            for (Transform* child : o->transform()->children) order.push_back(child->gameObject());
        }
    }
    Transform* t = object.transform();
    auto* siblings = t->SiblingList();
    siblings->erase(std::remove(siblings->begin(), siblings->end(), t), siblings->end());
    t->parentTransform = nullptr;
    // Mark the tree as it is now; it is freed in one sweep.
    std::vector<GameObject*> tree{&object};
    // The tree is walked afresh instead of reusing the order above, since callbacks may have moved
    // objects in or out after they were listed.
    for (size_t i = 0; i < tree.size(); ++i) {
        GameObject* o = tree[i];
        o->isFreeing = true;
        for (auto& c : o->components) c->isFreeing = true;
        for (Transform* child : o->transform()->children) tree.push_back(child->gameObject());
    }
    hasRemovedComponents = true;
}

void Scene::ProcessDestroys() {
    if (destroyQueue.empty() && componentDestroyQueue.empty()) return;
    // OnDestroy may destroy more; settle it within this frame.
    for (int round = 0; round < 16 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++round) {
        // Each queue is taken whole, so destroys requested by callbacks go to the next round. An
        // object whose parent went earlier in the batch is already marked and is skipped; its
        // pointer is still good, as nothing is freed before the sweep.
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* c : comps)
            if (!c->isFreeing) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        for (GameObject* o : objs)
            if (!o->isFreeing) DestroyNow(*o);
    }
    SweepFreed();
}

// Frees what was marked, in an order that matters: finished routine frames first, as they may
// still refer to their owners, then the plain pointers in the lists, and last the components and
// objects themselves.
void Scene::SweepFreed() {
    if (!hasRemovedComponents) return;
    hasRemovedComponents = false;
    routines.CollectFinished();
    auto isFreeing = [](Component* c) { return c->isFreeing; };
    std::erase_if(components, isFreeing);
    std::erase_if(fixedUpdaters, isFreeing);
    std::erase_if(updaters, isFreeing);
    std::erase_if(lateUpdaters, isFreeing);
    std::erase_if(pendingStarts, [](Component* c) { return c->isFreeing; });
    // The version moves on only for surviving objects that really lost a component.
    for (auto& o : objects)
        if (!o->isFreeing && std::erase_if(o->components, [](auto& c) { return c->isFreeing; }))
            o->componentsVersionValue = GameObject::NextComponentsVersion();
    std::erase_if(objects, [](auto& o) { return o->isFreeing; });
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        // For "/UI/Panel" the leading slash is already gone, so first is "UI" and rest is "Panel".
        // A root that matches by name but has no active "Panel" does not end the search; later
        // roots of that name are tried too.
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        for (Transform* root : roots) {
            GameObject* r = root->gameObject();
            if (r->name != first || r->isFreeing) continue;
            GameObject* found = rest.empty() ? r : r->Find(rest);
            if (found && found->isActiveInHierarchy) return found;
        }
        return nullptr;
    }
    // A plain name is looked for at any depth, and the oldest active match wins.
    for (auto& o : objects)
        if (!o->isTemplate && !o->isFreeing && o->isActiveInHierarchy && o->name == nameOrPath)
            return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects)
        if (!o->isTemplate && !o->isFreeing && o->isActiveInHierarchy && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto& o : objects)
        if (!o->isTemplate && !o->isFreeing && o->isActiveInHierarchy && o->tag == tag)
            found.push_back(o.get());
    return found;
}

// Inactive objects count, and so do those queued for destruction until they are marked as freeing.
size_t Scene::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects.begin(), objects.end(),
                                             [](auto& o) { return !o->isTemplate && !o->isFreeing; }));
}

void Scene::KeepAcrossReload(GameObject* root) {
    if (!root || root->isTemplate || root->isFreeing) return;
    if (root->transform()->parent()) {
        Log::Error("Only a root object outlives a reload: '" + root->name + "' has a parent");
        return;
    }
    root->isKeptAcrossReload = true;
}

// Only the root carries the flag, so the search climbs until it finds it or runs out of parents.
// Null gives false.
bool Scene::IsKeptAcrossReload(const GameObject* object) const {
    while (object && !object->isKeptAcrossReload) {
        const Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    return object != nullptr;
}

void Scene::Unload() {
    // An OnDestroy that calls Unload or Clear again returns here instead of starting a second
    // teardown.
    if (isClearing) return;
    isClearing = true;
    // Destroys queued during the frame first, then every root that is not kept, then the templates.
    ProcessDestroys();
    // Walks a copy, because DestroyNow takes each root out of the list it sits in.
    auto liveRoots = roots;
    for (Transform* root : liveRoots)
        if (!root->gameObject()->isKeptAcrossReload) DestroyNow(*root->gameObject());
    auto templateList = templateRoots;
    for (Transform* root : templateList) DestroyNow(*root->gameObject());
    templates.clear();
    templateRoots.clear();
    // OnDestroy may queue more; those go in the same sweep.
    ProcessDestroys();
    // Needed besides the call above, which returns before sweeping when both queues are empty.
    SweepFreed();
    gameServices.Clear();
    isClearing = false;
}

// Unlike Unload, this spares no kept root, and it drops the templates without running their
// callbacks.
void Scene::Clear() {
    if (isClearing) return;
    isClearing = true;
    routines.Clear();
    auto liveRoots = roots;
    for (Transform* root : liveRoots) DestroyNow(*root->gameObject());
    // Run again because an OnDestroy may have started routines; their frames must go before the
    // objects do.
    routines.Clear();
    components.clear();
    fixedUpdaters.clear();
    updaters.clear();
    lateUpdaters.clear();
    pendingStarts.clear();
    destroyQueue.clear();
    componentDestroyQueue.clear();
    templates.clear();
    roots.clear();
    templateRoots.clear();
    objects.clear();
    hasRemovedComponents = false;
    // A cleared scene starts again with fresh services (a scene that ends keeps them to the last).
    if (!isEnding) {
        DestroyServices();
        CreateServices();
    }
    isClearing = false;
}

}  // namespace engine
