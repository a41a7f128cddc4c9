// The flash fog: while its time runs it feeds the fog material the light's centre (the target's
// position plus an offset) and radius every frame, then hides its own object.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class WarFogRenderer : public engine::ComponentOf<WarFogRenderer> {
  public:
    engine::Ref<engine::GameObject> bindTarget;
    std::shared_ptr<engine::Material> fogMaterial;
    float duration = 1.0f;
    float timer = 0.0f;
    engine::Vector3 offset;
    float radius = 5.0f;

    // The caller activates the fog object first; a call during a fog restarts its time.
    void BindObj(engine::GameObject* target, float fogDuration, engine::Vector3 lightOffset,
                 float lightRadius);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool isMaterialTaken = false;
};
