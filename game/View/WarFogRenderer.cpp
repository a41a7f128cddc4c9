// Flash fog timing and shader inputs.
#include "View/WarFogRenderer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

// Only stores the inputs; the material gets them at the next Update.
void WarFogRenderer::BindObj(engine::GameObject* target, float fogDuration, engine::Vector3 lightOffset,
                             float lightRadius) {
    bindTarget = target;
    duration = fogDuration;
    offset = lightOffset;
    radius = lightRadius;
    timer = duration;
}

void WarFogRenderer::OnEnable() {
    // The material is taken on the first enable only; later enables keep it.
    if (isMaterialTaken) return;
    isMaterialTaken = true;
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) fogMaterial = renderer->material;
}

void WarFogRenderer::OnDisable() {
    // Without a target Update does nothing, so the object needs a new BindObj after being
    // disabled.
    bindTarget.Reset();
}

void WarFogRenderer::Update() {
    engine::GameObject* target = bindTarget.Get();
    if (!target) return;
    // Tested before the subtraction, so the frame that uses up the time still feeds the shader and
    // the next one hides the fog. A target that goes inactive ends it early.
    if (target->activeInHierarchy() && timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        if (fogMaterial) {
            engine::Vector3 light = target->transform()->position() + offset;
            fogMaterial->SetVector("_PlayerPos", {light.x, light.y, light.z, 0.0f});
            fogMaterial->SetFloat("_LightRadius", radius);
        }
        return;
    }
    gameObject()->SetActive(false);
}

void WarFogRenderer::RemapReferences(const engine::CloneMap& map) {
    bindTarget = map.Map(bindTarget);
    // A clone that copied the taken flag would skip OnEnable's lookup, so it reads the material
    // from its own renderer here.
    if (isMaterialTaken)
        if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>())
            fogMaterial = renderer->material;
}
