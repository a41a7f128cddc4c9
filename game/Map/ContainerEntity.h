// A container or loot box on the map: its loot record, its two search markers and its picture by kind
// and quality.
#pragma once

#include <string>

#include "DataConfig/ContainerConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class ContainerEntity : public engine::ComponentOf<ContainerEntity> {
  public:
    ContainerData containerData;
    engine::Ref<engine::GameObject> canSearchObj;
    engine::Ref<engine::GameObject> searchedObj;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(ContainerData data);
    void HideSearchObj();
    void ShowSearchObj();
    void RenderSprite();
    // "Sprites/容器/" + the kind's template name + "/" + the quality's colour word; empty without a record.
    std::string GetSprite(int quality) const;
};
