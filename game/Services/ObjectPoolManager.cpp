// Pools of enemies, containers, barriers, projectiles, effects, bars, buff icons and floating numbers.
#include "Services/ObjectPoolManager.h"

#include <stdexcept>

#include "Tools/Obj/PoolReturnHook.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {

// Where bars, buff icons and floating numbers are moved just before they go back to their pools.
constexpr engine::Vector3 ParkedPosition{100.0f, 100.0f, 0.0f};

}  // namespace

// Turns an object's name into its pool's key by cutting out each "(Clone)", wherever it stands:
// "Crate(Clone)(Clone)" gives "Crate".
std::string ObjectPoolManager::PoolNameOf(const engine::GameObject& obj) {
    std::string name = obj.name;
    static const std::string clone = "(Clone)";
    // The search goes on from the same index, because the erase has pulled the rest of the name
    // down to it.
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    return name;
}

ObjectPool* ObjectPoolManager::FindPool(std::string_view poolName) const {
    // The map's transparent comparison lets the view be looked up without building a string.
    auto found = poolDict.find(poolName);
    return found == poolDict.end() ? nullptr : found->second.Get();
}

// Only the first call for a pool name uses the holder name, parent and template path. Later calls
// return the registered pool and ignore the other arguments, so a changed parent or path has no
// effect on a pool that exists.
ObjectPool* ObjectPoolManager::GetOrCreatePool(std::string_view poolName, std::string_view holderName,
                                               engine::Transform* holderParent,
                                               const std::string& templatePath) {
    if (ObjectPool* pool = FindPool(poolName)) return pool;
    engine::Scene* scene = gameObject()->scene();
    engine::GameObject* holder = scene->CreateObject(std::string(holderName));
    holder->transform()->SetParent(holderParent, false);
    // Under an interface object the holder is one too, or its bars and icons would fall out of the
    // canvas's tree: it spans its parent.
    if (holderParent && engine::RectTransform::Of(holderParent->gameObject())) {
        auto* rect = holder->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0.0f, 0.0f};
    }
    auto* pool = holder->AddComponent<ObjectPool>();
    engine::GameObject* prefab = scene->FindTemplate(templatePath);
    if (!prefab) throw std::runtime_error("no object template at " + templatePath);
    pool->InitObjectPool(prefab, 1, holder->transform());
    // Registered only after the template was found and the pool set up: when either step throws,
    // the name has no entry and the next take tries again.
    poolDict.emplace(std::string(poolName), engine::Ref<ObjectPool>(pool));
    return pool;
}

// Lets the exception for a missing template through to the caller; TakeGuarded is the variant that
// turns it into a log line and nullptr.
engine::GameObject* ObjectPoolManager::Take(std::string_view poolName, std::string_view holderName,
                                            engine::Transform* holderParent,
                                            const std::string& templatePath) {
    return GetOrCreatePool(poolName, holderName, holderParent, templatePath)->GetObject();
}

// The name serves as both pool key and holder name, and the holder sits under this manager. Only
// finding or creating the pool is guarded; an exception from GetObject below still reaches the
// caller.
engine::GameObject* ObjectPoolManager::TakeGuarded(std::string_view name, const std::string& templatePath,
                                                   const char* logPrefix) {
    try {
        GetOrCreatePool(name, name, transform(), templatePath);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(logPrefix) + std::string(name) + error.what());
        return nullptr;
    }
    // The lookup cannot miss here: the call above either left a pool under this name or threw and
    // returned early.
    return FindPool(name)->GetObject();
}

// The name is also the last part of the template path: "Crate" is loaded from
// "Prefabs/Obj/Barrier/Crate". Callers must check for nullptr.
engine::GameObject* ObjectPoolManager::GetBarrier(std::string_view barrierName) {
    return TakeGuarded(barrierName, "Prefabs/Obj/Barrier/" + std::string(barrierName), "生成障碍物");
}

engine::GameObject* ObjectPoolManager::GetContainer(std::string_view containerName) {
    return TakeGuarded(containerName, "Prefabs/Obj/Container/" + std::string(containerName), "生成容器");
}

// No return hook is set here, unlike for projectiles, effects and bullet colliders.
engine::GameObject* ObjectPoolManager::GetEnemy(std::string_view enemyName) {
    return Take(enemyName, enemyName, transform(), "Prefabs/Enemy/" + std::string(enemyName));
}

namespace {

// The action a pooled object runs when it is switched off: back to its pool while both live.
struct ReturnToPool {
    engine::Ref<ObjectPoolManager> self;
    engine::Ref<engine::GameObject> handle;
    // Held as a member pointer so that one action type serves the different return methods.
    void (ObjectPoolManager::*returnOperation)(engine::GameObject*);

    void operator()() const {
        if (self.IsAlive() && handle.IsAlive()) (self.Get()->*returnOperation)(handle.Get());
    }
    // True only when the action would do exactly the same: same manager, same object, same return
    // method. A dead reference on either side gives false, so such an action is replaced.
    bool IsSame(const ObjectPoolManager* manager, const engine::GameObject* obj,
                void (ObjectPoolManager::*operation)(engine::GameObject*)) const {
        return self.IsAlive() && self.Get() == manager && handle.IsAlive() && handle.Get() == obj &&
               returnOperation == operation;
    }
};

}  // namespace

// Binds the return to the PoolReturnHook components the object already has. None is added, so an
// object without one does not go back by itself when it is switched off.
void ObjectPoolManager::SetReturnHook(engine::GameObject* obj,
                                      void (ObjectPoolManager::*returnOperation)(engine::GameObject*)) {
    if (!obj) return;
    // Each take replaces the previous action, so a reused object never returns twice; an action
    // that is already this one is kept as it is.
    for (auto& component : obj->Components()) {
        if (auto* hook = dynamic_cast<PoolReturnHook*>(component.get())) {
            // target() gives nullptr when the hook is empty or holds some other callable; both
            // cases fall through to the assignment.
            if (const auto* bound = hook->onDisableAction.target<ReturnToPool>();
                bound && bound->IsSame(this, obj, returnOperation))
                continue;
            hook->onDisableAction = ReturnToPool{engine::Ref<ObjectPoolManager>(this),
                                                 engine::Ref<engine::GameObject>(obj), returnOperation};
        }
    }
}

engine::GameObject* ObjectPoolManager::GetProjectile(std::string_view projectileName) {
    // Once the pool exists it is used directly, which spares building the template path on each
    // shot; only the first take goes through Take.
    ObjectPool* pool = FindPool(projectileName);
    engine::GameObject* obj = pool ? pool->GetObject()
                                   : Take(projectileName, projectileName, transform(),
                                          "Prefabs/Projectile/" + std::string(projectileName));
    SetReturnHook(obj, &ObjectPoolManager::ReturnProjectile);
    return obj;
}

engine::GameObject* ObjectPoolManager::GetSpecialEffect(std::string_view specialEffectName) {
    // Same shortcut as for projectiles: the path string is built only while the pool does not
    // exist yet.
    ObjectPool* pool = FindPool(specialEffectName);
    engine::GameObject* obj = pool ? pool->GetObject()
                                   : Take(specialEffectName, specialEffectName, transform(),
                                          "Prefabs/SpecialEffect/" + std::string(specialEffectName));
    SetReturnHook(obj, &ObjectPoolManager::ReturnSpecialEffect);
    return obj;
}

engine::GameObject* ObjectPoolManager::GetBulletCollider() {
    engine::GameObject* obj =
        Take("BulletCollider", "BulletCollider", transform(), "Prefabs/Obj/BulletCollider");
    // The return goes by the object's name, so that name must still reduce to "BulletCollider"
    // when the object is switched off.
    SetReturnHook(obj, &ObjectPoolManager::ReturnBulletCollider);
    return obj;
}

engine::GameObject* ObjectPoolManager::GetHPBar() {
    // The pool's key is "HPBar", while "HPBarPool" only names the holder object. The canvas is
    // read when the pool is created, so it must be set before the first bar is taken.
    engine::GameObject* obj = Take("HPBar", "HPBarPool", battleCanvasTransform, "Prefabs/BattleUI/HPBar");
    // First among its siblings: newer bars draw beneath older ones.
    if (obj) obj->transform()->SetAsFirstSibling();
    return obj;
}

engine::GameObject* ObjectPoolManager::GetBuffUI() {
    engine::GameObject* obj = Take("BuffUI", "BuffUIPool", battleCanvasTransform, "Prefabs/BattleUI/BuffUI");
    if (obj) obj->transform()->SetAsFirstSibling();
    return obj;
}

engine::GameObject* ObjectPoolManager::GetJumpText() {
    // Floating numbers are held under the manager itself, not under the battle canvas as bars and
    // icons are.
    engine::GameObject* obj = Take("JumpText", "JumpTextPool", transform(), "Prefabs/Obj/JumpText");
    if (obj) obj->transform()->SetAsFirstSibling();
    return obj;
}

// For returns: a pool comes into being on the first take, so a return under a name never taken
// ends here with an exception.
ObjectPool& ObjectPoolManager::PoolOrThrow(std::string_view poolName) {
    ObjectPool* pool = FindPool(poolName);
    if (!pool) throw std::out_of_range("no object pool named " + std::string(poolName));
    return *pool;
}

// Finds the pool from the object's current name, so an object renamed after it was taken goes to
// another pool or throws. Null is ignored before any lookup.
void ObjectPoolManager::ReturnByName(engine::GameObject* obj) {
    if (!obj) return;
    // The usual "name(Clone)" is looked up as it stands, without building a string.
    constexpr std::string_view clone = "(Clone)";
    std::string_view name = obj->name;
    // Both tests together mean exactly one marker, at the very end. "Crate(Clone)" has 12
    // characters and its first marker at 5 = 12 - 7, so "Crate" is looked up.
    // "Crate(Clone)(Clone)" has 19, and 5 is not 12, so it takes the slower path through
    // PoolNameOf.
    if (name.ends_with(clone) && name.find(clone) == name.size() - clone.size())
        PoolOrThrow(name.substr(0, name.size() - clone.size())).ReturnObject(obj);
    else
        PoolOrThrow(PoolNameOf(*obj)).ReturnObject(obj);
}

// Uses the fixed pool name, so the bar's own name does not matter. The pool is looked up before
// the null check: without a pool even a null argument throws.
void ObjectPoolManager::ReturnHPBar(engine::GameObject* obj) {
    ObjectPool& pool = PoolOrThrow("HPBar");
    if (!obj) return;
    obj->transform()->SetPosition(ParkedPosition);
    pool.ReturnObject(obj);
}

void ObjectPoolManager::ReturnBuffUI(engine::GameObject* obj) {
    ObjectPool& pool = PoolOrThrow("BuffUI");
    if (!obj) return;
    // Puts the icon back under the canvas in case it was attached elsewhere while in use. This
    // comes before the parking, so that the parked position is the last one set.
    obj->transform()->SetParent(battleCanvasTransform, false);
    obj->transform()->SetPosition(ParkedPosition);
    pool.ReturnObject(obj);
}

void ObjectPoolManager::ReturnJumpText(engine::GameObject* jumpText) {
    ObjectPool& pool = PoolOrThrow("JumpText");
    if (!jumpText) return;
    jumpText->transform()->SetPosition(ParkedPosition);
    pool.ReturnObject(jumpText);
}

void ObjectPoolManager::RecycleAllHPBar() {
    // FindPool rather than PoolOrThrow: having no bar pool yet is a normal state here, and nothing
    // is done.
    if (ObjectPool* pool = FindPool("HPBar")) pool->RecycleAllObjects();
}
