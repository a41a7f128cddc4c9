#include "scene/SceneBattleOverlay.h"

#include <utility>

#include "Services/ObjectPoolManager.h"
#include "View/HPBar.h"
#include "View/JumpText.h"
#include "engine/core/GameObject.h"

void SceneBattleOverlay::ShowJumpText(std::string text, uint32_t rgba, engine::Vector3 position) {
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* object = pools ? pools->GetJumpText() : nullptr;
    if (auto* jump = object ? object->GetComponent<JumpText>() : nullptr)
        jump->SetText(std::move(text), rgba, position);
}

void SceneBattleOverlay::BindEnemyHPBar(engine::GameObject* target, bool isBoss) {
    if (target) HPBar::TakeFor(target, isBoss ? HPBarType::boss : HPBarType::enemy);
}
