// Drag-to-throw: the throw uses the kind held when the pointer lifts.
#include "UI/Widget/DragAmmunition.h"

#include "Battle/BattleManager.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "engine/core/Log.h"

namespace {

// The carried count of a kind, in a raid's scene (one with the game controller); else none.
int CountOf(AmmunitionType type) {
    // Zero covers both a missing kind and a missing scene object, so callers need no separate
    // check.
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!MainCanvas::Instance() || !GameManager::Instance() || !storage) return 0;
    for (auto& [kind, count] : storage->GetAmmunitionTypeCountDict())
        if (kind == type) return count;
    return 0;
}

}  // namespace

const UiPicture* DragAmmunition::GetAmmunitionIconSprite(AmmunitionType type) const {
    // The enum value is the index; a kind beyond the list gives null, and RenderDragAmmunition
    // then leaves the old icon in place.
    size_t i = static_cast<size_t>(type);
    return i < ammunitionIconSprites.size() ? &ammunitionIconSprites[i] : nullptr;
}

void DragAmmunition::RenderDragAmmunition() {
    if (engine::Image* icon = ammunitionIcon.Get())
        if (const UiPicture* p = GetAmmunitionIconSprite(ammunitionType)) p->ApplyTo(*icon);
    if (engine::Text* t = countText.Get()) t->text = std::to_string(CountOf(ammunitionType));
}

void DragAmmunition::OnBeginDrag(engine::PointerEventData& data) {
    // The count is tested here alone; PreviewAmmunition itself starts aiming without looking at
    // it.
    if (CountOf(ammunitionType) <= 0) return;
    PreviewAmmunition(data.pointerId);
}

void DragAmmunition::PreviewAmmunition(int pointerId) {
    if (!MainCanvas::Instance() || !GameManager::Instance()) return;
    BattleManager* battle = BattleManager::Instance();
    if (!battle) {
        engine::Log::Warning("没有战斗管理器,投掷取消");
        return;
    }
    // The indicator calls back later, when this control may be gone. The callback therefore holds
    // a Ref and fetches the battle manager and player again, dropping the throw if one is missing.
    engine::Ref<DragAmmunition> self(this);
    battle->ThrowIndicator(pointerId, [self](engine::Vector3 point) {
        DragAmmunition* drag = self.Get();
        BattleManager* throws = BattleManager::Instance();
        engine::GameObject* player = MainCanvas::PlayerRole();
        if (!drag || !throws || !player) return;
        // The kind is read from the control at this moment, not captured when the drag began.
        throws->StartThrowAmmunition(player, point, drag->ammunitionType);
    });
}
