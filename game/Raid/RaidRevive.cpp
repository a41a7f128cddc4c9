// The loadout snapshot of a death, and the revive that gives it back.
#include "Raid/RaidRevive.h"

#include <string>

#include "Camera/FollowingCamera.h"
#include "Grid/EquipmentSlot.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/InventoryEvents.h"
#include "Raid/GameManager.h"
#include "Raid/PlayerRoleLink.h"
#include "Raid/RaidFlowView.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"

// Copies everything into a local record before the live grids are emptied; the other order would
// save an empty loadout. A new snapshot replaces the last one, and without storage the old one
// stays. The safe box is neither recorded nor emptied here.
void RaidRevive::TakeLoadoutSnapshot() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    TempRecordMainPlayerData record;
    record.backpackItemGridEntity = *storage->backpackItemGridEntity;
    record.bulletCarrierItemGridEntity = *storage->bulletCarrierItemGridEntity;
    record.weaponCarrierItemGridEntity = *storage->weaponItemGridEntity;
    // An empty slot leaves the record's default-constructed EquipmentSlot in place, so Relife
    // later creates a slot object even where none was worn.
    if (storage->armorSlot) record.armorSlot = *storage->armorSlot;
    if (storage->helmetSlot) record.helmetSlot = *storage->helmetSlot;
    if (storage->cuishSlot) record.cuishSlot = *storage->cuishSlot;
    if (storage->backpackSlot) record.backpackSlot = *storage->backpackSlot;
    tempRecordMainPlayerData = std::move(record);
    storage->bulletCarrierItemGridEntity->RemoveAllItem();
    storage->backpackItemGridEntity->RemoveAllItem();
    storage->weaponItemGridEntity->RemoveAllItem();
    for (EquipmentType type :
         {EquipmentType::armor, EquipmentType::helmet, EquipmentType::cuish, EquipmentType::backpack})
        storage->SetEquipment(type, nullptr);
}

// All three must hold: the settlement state, a raid that did not end in evacuation, and a snapshot
// to restore.
bool RaidRevive::IsRelifeAvailable() const {
    return game->gameState() == GameState::settlement && !game->isSucceedEvacuate() &&
           tempRecordMainPlayerData.has_value();
}

void RaidRevive::Relife() {
    // Only the settlement screen of a death has a loadout to give back.
    if (!IsRelifeAvailable()) return;
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    // The booking is undone before the loadout returns, so the save below includes neither the
    // experience nor the rank change of this death.
    game->settlement.RestoreBookedRecords();
    if (storage) {
        const TempRecordMainPlayerData& record = *tempRecordMainPlayerData;
        // Fresh objects are built from the record, so later changes to the live loadout leave the
        // snapshot alone. Code still holding an older shared pointer would keep looking at the
        // emptied grid.
        storage->bulletCarrierItemGridEntity =
            std::make_shared<ItemGridEntity>(record.bulletCarrierItemGridEntity);
        storage->backpackItemGridEntity = std::make_shared<ItemGridEntity>(record.backpackItemGridEntity);
        storage->weaponItemGridEntity = std::make_shared<ItemGridEntity>(record.weaponCarrierItemGridEntity);
        storage->armorSlot = std::make_shared<EquipmentSlot>(record.armorSlot);
        storage->helmetSlot = std::make_shared<EquipmentSlot>(record.helmetSlot);
        storage->cuishSlot = std::make_shared<EquipmentSlot>(record.cuishSlot);
        storage->backpackSlot = std::make_shared<EquipmentSlot>(record.backpackSlot);
    }
    // Raised after all grids and slots are replaced, so listeners that read the storage find the
    // restored loadout.
    InventoryEvents::Raise(&InventoryEvents::backpackCountChanged);
    if (local) local->SaveAllData();
    game->StartRoutine(RelifeCountdown());
    game->ExitState(game->gameState());
    game->EnterState(GameState::battle);
    if (RaidFlowView* view = game->View()) view->HideAllBattlePanel();
    // A death in the search view closed it without its slide; the camera glides back as after a close.
    if (auto* camera = game->followingCamera().Get();
        camera && camera->cameraFollowingType == CameraFollowingType::search)
        camera->SetFollowingType(CameraFollowingType::exitSearch);
}

// Holds the player still and invincible through the countdown, then restores them. Components are
// looked up again after each wait instead of being kept across it, as the role may have changed
// meanwhile.
engine::Routine RaidRevive::RelifeCountdown() {
    isRelifing = true;
    game->StopPlayerRoleControl();
    if (RoleProperty* property = game->MainPlayerProperty()) property->isInvincible = true;
    int n = GameManager::relifeCountdownSeconds;
    // A starting value of 3 shows 3, 2 and 1, a second apart. Being a do-while, it shows one tip
    // and waits a second even for 0.
    do {
        game->ShowUpTip("复活倒计时：" + std::to_string(n));
        co_await engine::WaitSeconds(1.0f);
        --n;
    } while (n > 0);
    if (BuffMoudle* buffs = game->MainPlayerBuffs()) buffs->RemoveAllBuff();
    if (RoleProperty* property = game->MainPlayerProperty()) {
        property->currentHp = property->maxHp;
        property->currentCollaspHp = property->maxCollaspHp;
        property->currentArmor = property->maxArmor;
    }
    game->role->ResetStatus();
    // Comes after the refill so that the armour being synchronised is the full value.
    game->SynArmor();
    game->StartPlayerRoleControl();
    if (game->isWatchedAutoAimAd() && game->isUsingAutoAim()) game->role->StartAutoAiming();
    // The revive counts as over here, but invincibility lasts one more second, giving the player
    // time to react after control returns.
    isRelifing = false;
    co_await engine::WaitSeconds(1.0f);
    if (RoleProperty* property = game->MainPlayerProperty()) property->isInvincible = false;
}
