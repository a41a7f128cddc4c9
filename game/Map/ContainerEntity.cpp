// Markers and picture of a container.
#include "Map/ContainerEntity.h"

#include "Services/DataConfigManager.h"
#include "Tools/Util/StringSetting.h"
#include "engine/core/CloneMap.h"

// Shows a container's state on the map: Init stores the loot record, hides both markers and picks
// the picture, and ShowSearchObj later shows the marker that fits isSearched. Awake fetches the
// renderer the picture is written to, so it has to run before Init for the sprite to appear.
void ContainerEntity::Awake() {
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void ContainerEntity::RemapReferences(const engine::CloneMap& map) {
    // Passes each reference through the clone map, so that a copy works with its own markers and
    // renderer.
    canSearchObj = map.Map(canSearchObj);
    searchedObj = map.Map(searchedObj);
    spriteRenderer = map.Map(spriteRenderer);
}

void ContainerEntity::Init(ContainerData data) {
    // Must come first, since RenderSprite reads the kind and quality from this record.
    containerData = std::move(data);
    HideSearchObj();
    RenderSprite();
}

void ContainerEntity::HideSearchObj() {
    if (auto* obj = canSearchObj.Get()) obj->SetActive(false);
    if (auto* obj = searchedObj.Get()) obj->SetActive(false);
}

void ContainerEntity::ShowSearchObj() {
    if (auto* obj = canSearchObj.Get()) obj->SetActive(!containerData.isSearched);
    if (auto* obj = searchedObj.Get()) obj->SetActive(containerData.isSearched);
}

void ContainerEntity::RenderSprite() {
    if (auto* renderer = spriteRenderer.Get()) renderer->spritePath = GetSprite(containerData.quality);
}

std::string ContainerEntity::GetSprite(int quality) const {
    auto* config = DataConfigManager::Instance();
    const ContainerConfig* kind =
        config ? config->GetContainerConfig(containerData.containerConfigId) : nullptr;
    // RenderSprite then assigns an empty path, clearing the previous picture.
    if (!kind) return {};
    return "Sprites/容器/" + kind->templateName + "/" + StringSetting::GetQualityColorName(quality);
}
