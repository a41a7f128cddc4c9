// The scene's pools by name: one take and one return per kind of spawned object.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Tools/Frame/SceneSingleton.h"
#include "Tools/Obj/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ObjectPoolManager : public engine::ComponentOf<ObjectPoolManager, SceneSingleton<ObjectPoolManager>> {
  public:
    // The in-raid canvas; holders of bars and buff icons sit under it. Set on the scene.
    engine::Transform* battleCanvasTransform = nullptr;

    // Guarded: a missing template logs "生成障碍物"/"生成容器" + name + reason and gives nullptr.
    engine::GameObject* GetBarrier(std::string_view barrierName);
    engine::GameObject* GetContainer(std::string_view containerName);
    // Unguarded: a missing template throws, ending the calling operation.
    engine::GameObject* GetEnemy(std::string_view enemyName);
    engine::GameObject* GetProjectile(std::string_view projectileName);
    engine::GameObject* GetSpecialEffect(std::string_view specialEffectName);
    engine::GameObject* GetBulletCollider();
    engine::GameObject* GetHPBar();
    engine::GameObject* GetBuffUI();
    engine::GameObject* GetJumpText();

    // Name-keyed returns: the pool named like the object without "(Clone)". A name with no pool
    // throws std::out_of_range.
    void ReturnBarrier(engine::GameObject* obj) { ReturnByName(obj); }
    void ReturnContainer(engine::GameObject* obj) { ReturnByName(obj); }
    void ReturnEnemy(engine::GameObject* obj) { ReturnByName(obj); }
    void ReturnProjectile(engine::GameObject* obj) { ReturnByName(obj); }
    void ReturnSpecialEffect(engine::GameObject* obj) { ReturnByName(obj); }
    void ReturnBulletCollider(engine::GameObject* obj) { ReturnByName(obj); }
    void ReturnHPBar(engine::GameObject* obj);
    void ReturnBuffUI(engine::GameObject* obj);
    void ReturnJumpText(engine::GameObject* jumpText);
    void RecycleAllHPBar();

    // The pool of that name, or nullptr.
    ObjectPool* FindPool(std::string_view poolName) const;
    static std::string PoolNameOf(const engine::GameObject& obj);

  private:
    ObjectPool* GetOrCreatePool(std::string_view poolName, std::string_view holderName,
                                engine::Transform* holderParent, const std::string& templatePath);
    engine::GameObject* TakeGuarded(std::string_view name, const std::string& templatePath,
                                    const char* logPrefix);
    engine::GameObject* Take(std::string_view poolName, std::string_view holderName,
                             engine::Transform* holderParent, const std::string& templatePath);
    void SetReturnHook(engine::GameObject* obj,
                       void (ObjectPoolManager::*returnOperation)(engine::GameObject*));
    void ReturnByName(engine::GameObject* obj);
    ObjectPool& PoolOrThrow(std::string_view poolName);

    std::map<std::string, engine::Ref<ObjectPool>, std::less<>> poolDict;
};
