// Healing, surgery and armour repair of the player from the carried props, and of the teammate.
#include "Raid/RaidRecovery.h"

#include <algorithm>
#include <string>

#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/RaidFlowView.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Adds up stacks, not buffs: two stacks of id 1 and one of id 4 need three operations. The four
// ids must match those in DoOperation, or the player would be charged for operations that remove
// nothing.
int RaidRecovery::GetCurrentNeedOperationCount() {
    BuffMoudle* buffs = game->MainPlayerBuffs();
    if (!buffs) return 0;
    int count = 0;
    for (const BuffInfo& buff : buffs->buffList) {
        int id = buff.BuffId();
        if (id == 1 || id == 3 || id == 4 || id == 5) count += buff.curStack;
    }
    return count;
}

// True as soon as one kind of treatment is possible, so the other may still be out of supplies. It
// also has a visible effect: a refusal for lack of supplies shows a tip, while a player with
// nothing to treat is refused silently.
bool RaidRecovery::IsCanRecover() {
    RoleProperty* property = game->MainPlayerProperty();
    auto* storage = GameDataStorage::Instance();
    if (!property || !storage) return false;
    int missing = property->maxHp - property->currentHp;
    int need = GetCurrentNeedOperationCount();
    if (missing <= 0 && need <= 0) return false;
    // Supplies count from both the bullet carrier and the safe box; DoRecover has to total the
    // same two grids.
    int heal = storage->bulletCarrierItemGridEntity->GetRecoverValue() +
               storage->safeBoxItemGridEntity->GetRecoverValue();
    int ops = storage->bulletCarrierItemGridEntity->GetOperationCount() +
              storage->safeBoxItemGridEntity->GetOperationCount();
    if ((missing > 0 && heal > 0) || (need > 0 && ops > 0)) return true;
    // With 30 health missing, one wound and no supplies, both tips appear. With no wound, only the
    // first does.
    if (missing > 0 && heal <= 0) game->ShowUpTip("治疗量不足");
    if (need > 0 && ops <= 0) game->ShowUpTip("手术次数不足");
    return false;
}

void RaidRecovery::DoRecover(engine::GameObject* targetObj) {
    if (!targetObj) return;
    if (game->IsMainPlayer(targetObj)) {
        // Success here also proves that the property and the storage exist, which is why neither
        // is tested again below.
        if (!IsCanRecover()) return;
        RoleProperty* property = game->MainPlayerProperty();
        auto* storage = GameDataStorage::Instance();
        int heal = storage->bulletCarrierItemGridEntity->GetRecoverValue() +
                   storage->safeBoxItemGridEntity->GetRecoverValue();
        int ops = storage->bulletCarrierItemGridEntity->GetOperationCount() +
                  storage->safeBoxItemGridEntity->GetOperationCount();
        // Healing is capped by what is missing and by what is carried: 40 missing with 25 carried
        // heals 25. Either amount here may be 0, as when the player is at full health but wounded.
        int h = std::min(std::max(property->maxHp - property->currentHp, 0), heal);
        storage->UseRecoverValue(h);
        property->currentHp += h;
        // The count is taken before DoOperation removes the wounds; afterwards it would be too low
        // to charge for.
        int o = std::min(GetCurrentNeedOperationCount(), ops);
        storage->UseOperationCount(o);
        DoOperation(targetObj, o);
        game->ShowUpTip("消耗" + std::to_string(h) + "点治疗量及" + std::to_string(o) + "点手术次数");
    } else {
        if (auto* property = targetObj->GetComponent<RoleProperty>()) property->currentHp = property->maxHp;
        // The teammate pays nothing. The 99 is just an upper bound, since DoOperation returns once
        // it finds no wound.
        DoOperation(targetObj, 99);
    }
    game->Raise(&RaidEvents::recoverChanged);
    if (RaidFlowView* view = game->View()) view->RenderBackpackPanel();
}

void RaidRecovery::DoOperation(engine::GameObject* targetObj, int operationCount) {
    BuffMoudle* buffs = targetObj ? targetObj->GetComponent<BuffMoudle>() : nullptr;
    if (!buffs) return;
    for (int i = 0; i < operationCount; ++i) {
        int found = 0;
        // The search starts again from id 1 on every pass, so id 3 is reached only when 1, 5 and 4
        // have no stacks left.
        for (int id : {1, 5, 4, 3}) {
            BuffInfo* buff = buffs->FindBuff(id);
            if (buff && buff->curStack > 0) {
                found = id;
                break;
            }
        }
        if (found == 0) return;
        buffs->RemoveBuff(found);
    }
}

// Requires enough for at least one armour point: at a price of 6 per point, 5 carried is refused
// and 6 is accepted. It shows no tip itself; DoRepair does that.
bool RaidRecovery::IsCanRepair() {
    auto* storage = GameDataStorage::Instance();
    auto* config = DataConfigManager::Instance();
    if (!storage || !config) return false;
    int carried = storage->bulletCarrierItemGridEntity->GetArmorRepairValue() +
                  storage->safeBoxItemGridEntity->GetArmorRepairValue();
    const auto& slot = storage->armorSlot;
    if (carried <= 0 || !slot || !slot->IsValidData() || slot->equipmentType != EquipmentType::armor)
        return false;
    const ArmorConfig* armor = config->GetArmorConfig(slot->equipmentId);
    return armor && carried >= armor->armorRepairConsume;
}

void RaidRecovery::DoRepair(engine::GameObject* targetObj) {
    if (!targetObj) return;
    if (!game->IsMainPlayer(targetObj)) {
        auto* property = targetObj->GetComponent<RoleProperty>();
        if (property && property->maxArmor > 0) {
            // The teammate's repair costs one point of maximum armour instead of props: 50 becomes
            // 49, filled to 49. The floor of 1 keeps the armour from vanishing, and a maximum of 0
            // is skipped altogether.
            property->maxArmor = std::max(property->maxArmor - 1, 1);
            property->currentArmor = property->maxArmor;
        }
        return;
    }
    if (!IsCanRepair()) {
        game->ShowUpTip("护甲维修量不足");
        return;
    }
    RoleProperty* property = game->MainPlayerProperty();
    auto* storage = GameDataStorage::Instance();
    const ArmorConfig* armor = DataConfigManager::Instance()->GetArmorConfig(storage->armorSlot->equipmentId);
    int missing = property->maxArmor - property->currentArmor;
    int c = armor->armorRepairConsume;
    int carried = storage->bulletCarrierItemGridEntity->GetArmorRepairValue() +
                  storage->safeBoxItemGridEntity->GetArmorRepairValue();
    int points = missing;
    int cost = c * missing;
    if (cost > carried) {
        // Supplies fall short, so only whole points are bought. With 30 missing at 2 each and 50
        // carried, the cost of 60 becomes 25 points for 50; at 3 each, 16 points use 48 and 2
        // remain.
        points = c > 0 ? carried / c : 0;
        cost = points * c;
    }
    engine::Log::Info("使用 " + std::to_string(cost) + " 点护甲修复 获得 " + std::to_string(points) +
                      " 点护甲");
    storage->UseArmorRepairValue(cost);
    property->currentArmor += points;
    game->ShowUpTip("消耗" + std::to_string(cost) + "点护甲维修量");
    // Every repair wears the armour down a little.
    EquipmentSlot& slot = *storage->armorSlot;
    // The loss comes off after the points are added, so the current value must be clamped again:
    // armour at 95 of 100 with a loss of 10 ends at 90 of 90.
    slot.maxEquipmentValue = std::max(slot.maxEquipmentValue - armor->armorRepairLoss, 1);
    property->maxArmor = slot.maxEquipmentValue;
    slot.equipmentValue = std::min(slot.equipmentValue, slot.maxEquipmentValue);
    property->currentArmor = std::min(property->currentArmor, property->maxArmor);
    game->Raise(&RaidEvents::armorChanged);
    if (RaidFlowView* view = game->View()) view->RenderBackpackPanel();
}
