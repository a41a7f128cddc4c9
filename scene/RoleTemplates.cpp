// Each role template is one tagged object with exactly one hit collider: a second collider would
// enter every trigger twice and take every swing twice.
#include "scene/RoleTemplates.h"

#include "Role/Buff/BuffMoudle.h"
#include "Role/Control/AIControl.h"
#include "Role/Control/PlayerControl.h"
#include "Role/Enemy.h"
#include "Role/MainPlayer.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/Teammate.h"
#include "Skeleton/SkeletonController.h"
#include "View/SectorMesh.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/BattleLayers.h"
#include "scene/BulletStandIn.h"

using engine::GameObject;

// The list is built on the first call and lives on, so the returned reference stays valid. Eight
// templates use seven rigs, as role1 serves both the teammate and 其他玩家.
const std::vector<RoleTemplateInfo>& RoleTemplateList() {
    // The name is more than a label: BuildRole and AITypeOf compare it to choose components and
    // behaviour, so a renamed entry needs the same change there or it silently becomes a plain
    // enemy.
    static const std::vector<RoleTemplateInfo> list{
        {"Prefabs/Role/MainPlayer", "MainPlayer", "Player", RoleAnimationType::role0},
        {"Prefabs/Role/Teammate", "Teammate", "Player", RoleAnimationType::role1},
        {"Prefabs/Enemy/基敌人", "基敌人", "Enemy", RoleAnimationType::role2},
        {"Prefabs/Enemy/盾兵", "盾兵", "Enemy", RoleAnimationType::paladin},
        {"Prefabs/Enemy/机枪兵", "机枪兵", "Enemy", RoleAnimationType::ostaVin},
        {"Prefabs/Enemy/其他玩家", "其他玩家", "Enemy", RoleAnimationType::role1},
        {"Prefabs/Enemy/岩叔", "岩叔", "Enemy", RoleAnimationType::boss0},
        {"Prefabs/Enemy/风叔", "风叔", "Enemy", RoleAnimationType::boss1},
    };
    return list;
}

namespace {

// The behaviour kind of each AI role template.
AIType AITypeOf(const std::string& name) {
    // Matches by exact name. 基敌人 and 其他玩家 are not listed and fall through to enemy; MainPlayer
    // never gets here, since BuildRole gives it PlayerControl instead of AIControl.
    if (name == "Teammate") return AIType::teammate;
    if (name == "盾兵") return AIType::盾兵;
    if (name == "机枪兵") return AIType::机枪兵;
    if (name == "岩叔") return AIType::boss0;
    if (name == "风叔") return AIType::boss1;
    return AIType::enemy;
}

// Fills a new template with the parts common to all roles, then picks the role class and the
// driver by name. The order counts: the collider's height is read from the controller's locomotion
// settings, so RoleController has to be added before it.
void BuildRole(GameObject& root, const RoleTemplateInfo& info) {
    root.tag = info.tag;
    root.layer = BattleLayers::kRoleHit;
    auto* figure = root.AddComponent<engine::SkeletonRenderer>();
    figure->SetSortingLayerName("Role");
    figure->SetSkeletonData("role");
    root.AddComponent<engine::Animator>()->SetController(engine::AnimationLibrary::GetController("Role"));
    root.AddComponent<RoleProperty>()->TestOriginalRoleConfig();
    root.AddComponent<BuffMoudle>();
    auto* look = root.AddComponent<SkeletonController>();
    // True for each role but 盾兵, the one that shows its shield.
    look->isHideShield = info.name != "盾兵";
    auto* controller = root.AddComponent<RoleController>();
    controller->SetRoleAnimationType(info.rig);
    // The hit collider: a standing capsule the crouch lowers.
    engine::Collider2D::AddCapsule(root, {0.32f, controller->locomotion.standingColliderSizeY}, true);
    if (info.name == "MainPlayer")
        root.AddComponent<MainPlayer>();
    else if (info.name == "Teammate")
        root.AddComponent<Teammate>();
    else
        root.AddComponent<Enemy>();
    // The driver: the player's input, or the AI with its path-finding agent.
    if (info.name == "MainPlayer") {
        root.AddComponent<PlayerControl>();
    } else {
        // The Seeker goes on first, so it is already on the object when AIControl is added.
        root.AddComponent<engine::Seeker>();
        root.AddComponent<AIControl>()->aiType = AITypeOf(info.name);
    }

    // The sector is a grandchild of the role: moving or turning the indicator carries it along,
    // and its centre lies 0.9 above the role's origin.
    GameObject* indicator = root.scene()->CreateObject("AttackRangeIndicator", root.transform());
    indicator->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    GameObject* sector = root.scene()->CreateObject("Sector", indicator->transform());
    auto* mesh = sector->AddComponent<SectorMesh>();
    mesh->color = engine::Color(1.0f, 0.55f, 0.1f, 0.3f);
    mesh->borderColor = engine::Color(1.0f, 0.55f, 0.1f, 0.8f);
    mesh->borderWidth = 0.03f;
}

}  // namespace

void RegisterRoleTemplates(engine::Scene& scene) {
    // Each template is registered under its resource path and carries the entry's name; BuildRole
    // fills it in place.
    for (const RoleTemplateInfo& info : RoleTemplateList())
        BuildRole(*scene.CreateTemplate(info.path, info.name), info);

    GameObject* bullet = scene.CreateTemplate("Prefabs/Projectile/子弹", "子弹");
    auto* streak = bullet->AddComponent<engine::SpriteRenderer>();
    streak->spritePath = "Projectile/bullet";
    streak->size = {0.35f, 0.06f};
    streak->color = engine::Color::FromBytes(255, 226, 120);
    streak->SetSortingLayerName("Effect");
    bullet->AddComponent<BulletStandIn>();
}

void RegisterLootBoxTemplate(engine::Scene& scene) {
    GameObject* box = scene.CreateTemplate("Prefabs/Obj/Container/死亡箱子", "死亡箱子");
    auto* crate = box->AddComponent<engine::SpriteRenderer>();
    crate->spritePath = "Container/死亡箱子";
    crate->size = {0.8f, 0.6f};
    crate->color = engine::Color::FromBytes(120, 90, 60);
    // The crate sorts on the Default layer, apart from the roles on Role and the bullet on Effect.
    crate->SetSortingLayerName("Default");
}

// Set names match the RoleAnimationType values used in the template list; a new rig there needs
// its list filled here too.
void SetRoleAnimationClips(AssetManager& assets) {
    using engine::AnimationLibrary;
    assets.role0AnimationClips = AnimationLibrary::GetClipSet("role0");
    assets.role1AnimationClips = AnimationLibrary::GetClipSet("role1");
    assets.role2AnimationClips = AnimationLibrary::GetClipSet("role2");
    assets.ostaVinAnimationClips = AnimationLibrary::GetClipSet("ostaVin");
    assets.paladinAnimationClips = AnimationLibrary::GetClipSet("paladin");
    assets.boss0AnimationClips = AnimationLibrary::GetClipSet("boss0");
    assets.boss1AnimationClips = AnimationLibrary::GetClipSet("boss1");
    // The base controller's own clips (the fall, the reload) call back like the rigs' clips.
    AssetManager::ClipList baseClips;
    // Without the controller the list stays empty, and motions that have no clip are skipped, so
    // no null clip reaches SetupAnimationEvents.
    if (auto controller = AnimationLibrary::GetController("Role"))
        for (const auto& motion : controller->motions)
            if (motion.clip) baseClips.push_back(motion.clip);
    AssetManager::SetupAnimationEvents(baseClips);
}
