// Role object templates by resource path (the player, the teammate, every enemy kind and the
// bosses), the bullet and loot-box templates they use, and the rig clips the roles' override sets
// draw from.
#pragma once

#include <string>
#include <vector>

#include "Services/AssetManager.h"
#include "engine/core/Scene.h"

struct RoleTemplateInfo {
    std::string path;
    std::string name;
    std::string tag;
    RoleAnimationType rig;
};

// Every role template this file registers, in order.
const std::vector<RoleTemplateInfo>& RoleTemplateList();
// The roles and the bullet they fire.
void RegisterRoleTemplates(engine::Scene& scene);
// The loot box of the pool "死亡箱子".
void RegisterLootBoxTemplate(engine::Scene& scene);
// The seven rigs' clips from the animation library, into the asset manager's lists.
void SetRoleAnimationClips(AssetManager& assets);
