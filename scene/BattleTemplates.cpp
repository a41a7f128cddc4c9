// Reach of each effect is the size of its trigger area; clips are short single states whose names the
// effects play by.
#include "scene/BattleTemplates.h"

#include <memory>

#include "Projectile/MolotovCocktailFire.h"
#include "Projectile/ProjectileBase.h"
#include "SpecialEffect/SpecialEffectBase.h"
#include "View/ResourcePaths.h"
#include "Weapon/Bullet/BulletBase.h"
#include "Weapon/Bullet/BulletCollider.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/BattleLayers.h"

using engine::GameObject;

void SetUpBattleLayers(engine::Scene& scene) {
    engine::Physics2D* physics = &scene.Service<engine::Physics2D>();
    if (!physics) return;
    engine::PhysicsLayers& layers = physics->Layers();
    layers.SetLayerName(BattleLayers::kRoleHit, "RoleHit");
    layers.SetLayerName(BattleLayers::kBarrier, "Barrier");
    layers.SetLayerName(BattleLayers::kBulletHit, "BulletHit");
    // Walks the whole layer table so that pairs not wanted are switched off as well. A bullet's
    // hit area meets roles and barriers and nothing else, not even another bullet's hit area.
    for (int l = 0; l < engine::PhysicsLayers::kLayerCount; ++l)
        layers.SetLayersCollide(BattleLayers::kBulletHit, l,
                                l == BattleLayers::kRoleHit || l == BattleLayers::kBarrier);
}

namespace {

// One state playing one clip; an event at `eventTime` of it when named.
std::shared_ptr<engine::AnimatorController> OneClipController(const std::string& stateName, float length,
                                                              bool isLoop,
                                                              const std::string& eventName = {}) {
    // Clip, motion, state and controller all take stateName, so a caller needs to know one name to
    // play the effect.
    auto clip = std::make_shared<engine::AnimationClip>(stateName, length, isLoop);
    // Placed at 95% of the clip, just before its end: a clip of 0.4 seconds raises the event at
    // 0.38. An empty eventName leaves the clip without events.
    if (!eventName.empty()) clip->AddEvent(eventName, length * 0.95f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = stateName;
    controller->motions.push_back({stateName, clip, length, isLoop});
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.states.push_back({stateName, 0, 1.0f});
    controller->layers.push_back(layer);
    return controller;
}

engine::SpriteRenderer* Sprite(GameObject& object, const std::string& path, engine::Vector2 size,
                               engine::Color color, const char* layer) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite->spritePath = path;
    sprite->size = size;
    sprite->color = color;
    sprite->SetSortingLayerName(layer);
    return sprite;
}

void RegisterBullet(engine::Scene& scene) {
    GameObject* bullet = scene.CreateTemplate("Prefabs/Projectile/子弹", "子弹");
    Sprite(*bullet, "Projectile/bullet", {0.35f, 0.06f}, engine::Color::FromBytes(255, 226, 120), "Effect");
    // The streak is drawn along x: no quarter turn.
    bullet->AddComponent<ProjectileBase>()->angleOffset = 0.0f;
    bullet->AddComponent<BulletBase>();

    // The hit area is a template apart from the flying bullet. The collision pairs set in
    // SetUpBattleLayers apply to this object through its layer, while the bullet's picture carries
    // no collider.
    GameObject* hit = scene.CreateTemplate("Prefabs/Obj/BulletCollider", "BulletCollider");
    hit->layer = BattleLayers::kBulletHit;
    // Wide enough to meet a role's hit capsule from the muzzle height of every rig.
    engine::Collider2D::AddCircle(*hit, 0.3f, true);
    hit->AddComponent<BulletCollider>();
}

void RegisterThrowables(engine::Scene& scene) {
    struct Flying {
        const char* name;
        int iconType;
    };
    for (Flying f : {Flying{"燃烧瓶", 1}, Flying{"闪光弹", 2}, Flying{"手雷", 3}, Flying{"摔炮", 4},
                     Flying{"震撼弹", 5}}) {
        // The name ends the template path and also names the object, so renaming a throwable here
        // changes the path it must be asked for by.
        GameObject* thrown = scene.CreateTemplate(std::string("Prefabs/Projectile/") + f.name, f.name);
        Sprite(*thrown, ResourcePaths::AmmunitionIconSprite(f.iconType), {0.4f, 0.4f},
               engine::Color::FromBytes(255, 255, 255), "Effect");
        // angleOffset keeps its default here, unlike the bullet and the areas, which set it to
        // zero.
        thrown->AddComponent<ProjectileBase>();
    }
    // The grenade lying on the ground (its flying template is "手雷" too: one pool serves both).
}

void RegisterAreas(engine::Scene& scene) {
    struct Area {
        const char* name;
        float radius;
        engine::Color color;
    };
    for (Area a : {Area{"闪光弹爆炸", 3.0f, engine::Color::FromBytes(255, 255, 230, 170)},
                   Area{"手雷爆炸", 1.6f, engine::Color::FromBytes(255, 150, 40, 190)},
                   Area{"震撼弹爆炸", 2.2f, engine::Color::FromBytes(150, 190, 255, 170)}}) {
        GameObject* area = scene.CreateTemplate(std::string("Prefabs/Projectile/") + a.name, a.name);
        // One radius drives both picture and trigger, so what is seen matches what is hit. A
        // radius of 1.6 gives a sprite 3.2 units wide and high around a circle of 1.6.
        Sprite(*area, std::string("Projectile/") + a.name, {a.radius * 2.0f, a.radius * 2.0f}, a.color,
               "Effect");
        engine::Collider2D::AddCircle(*area, a.radius, true);
        area->AddComponent<ProjectileBase>()->angleOffset = 0.0f;
    }

    GameObject* fire = scene.CreateTemplate("Prefabs/Projectile/燃烧瓶火焰", "燃烧瓶火焰");
    Sprite(*fire, "Projectile/燃烧瓶火焰", {3.0f, 2.0f}, engine::Color::FromBytes(255, 110, 30, 180),
           "Effect");
    // The circle is as wide as the picture, 3.0 units, but taller than its 2.0, so the fire
    // reaches half a unit past the picture above and below.
    engine::Collider2D::AddCircle(*fire, 1.5f, true);
    // Kept in a variable because it is used twice: as the controller the Animator starts with and
    // as the first entry of the list below. Both hold the same shared object.
    auto burst = OneClipController("燃烧瓶火焰_爆燃", 0.4f, false, "OnCompleteBomb");
    fire->AddComponent<engine::Animator>()->SetController(burst);
    auto* burning = fire->AddComponent<MolotovCocktailFire>();
    burning->angleOffset = 0.0f;
    // The order is flare-up, burning, going out. The middle clip loops and has no event, so its
    // end cannot be learnt from the clip; the other two each announce theirs, the last at 0.475 of
    // its 0.5 seconds.
    burning->animatorController = {burst, OneClipController("燃烧瓶火焰_燃烧", 1.0f, true),
                                   OneClipController("燃烧瓶火焰_熄灭", 0.5f, false, "OnCompleteFadingAway")};
}

void RegisterEffects(engine::Scene& scene) {
    // Each name is the end of the template path, the sprite's key, the state name and the
    // animationName to play. The last two must stay equal or the effect would ask for a state its
    // controller lacks.
    for (const char* name : {"人物受击", "障碍物受击"}) {
        GameObject* effect = scene.CreateTemplate(std::string("Prefabs/SpecialEffect/") + name, name);
        Sprite(*effect, ResourcePaths::EffectSprite(name), {0.6f, 0.6f},
               engine::Color::FromBytes(255, 255, 255), "Effect");
        effect->AddComponent<engine::Animator>()->SetController(OneClipController(name, 0.2f, false));
        effect->AddComponent<SpecialEffectBase>()->animationName = name;
    }
}

}  // namespace

const std::vector<std::string>& SpecialEffectTemplatePaths() {
    // These paths repeat the names in RegisterEffects by hand, so a new effect has to be added in
    // both places. The list is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::vector<std::string> paths{"Prefabs/SpecialEffect/人物受击",
                                                "Prefabs/SpecialEffect/障碍物受击"};
    return paths;
}

void RegisterBattleTemplates(engine::Scene& scene) {
    SetUpBattleLayers(scene);
    RegisterBullet(scene);
    RegisterThrowables(scene);
    RegisterAreas(scene);
    RegisterEffects(scene);
}
