/*
 * Turns what the scene's roles and battle announce into pooled jump texts and HP bars. Awake
 * subscribes both handlers with this component as their owner, and OnDestroy removes them by that
 * same owner. The handlers are static and use no state of the component.
 */
#include "scene/SceneBattleOverlay.h"

#include "Battle/BattleEvents.h"
#include "Role/RoleEvents.h"
#include "Services/ObjectPoolManager.h"
#include "View/HPBar.h"
#include "View/JumpText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void SceneBattleOverlay::Awake() {
    engine::Scene* scene = gameObject()->scene();
    RoleEvents::Of(scene)->jumpTextShown.Add(this, "ShowJumpText", &SceneBattleOverlay::ShowJumpText);
    BattleEvents::Of(*scene).OnEnemyJoining.Add(this, "BindEnemyHPBar", &SceneBattleOverlay::BindEnemyHPBar);
}

void SceneBattleOverlay::OnDestroy() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    // Find may give null, so a service that is absent at teardown is skipped.
    if (auto* roles = table.Find<RoleEvents>()) roles->jumpTextShown.RemoveAll(this);
    if (auto* battle = table.Find<BattleEvents>()) battle->OnEnemyJoining.RemoveAll(this);
}

void SceneBattleOverlay::ShowJumpText(const std::string& text, uint32_t rgba, engine::Vector3 position) {
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* object = pools ? pools->GetJumpText() : nullptr;
    // Without a pool manager, an object or its JumpText, the number is silently dropped.
    if (auto* jump = object ? object->GetComponent<JumpText>() : nullptr) jump->SetText(text, rgba, position);
}

void SceneBattleOverlay::BindEnemyHPBar(engine::GameObject* target, bool isBoss) {
    if (target) HPBar::TakeFor(target, isBoss ? HPBarType::boss : HPBarType::enemy);
}
