// The player's loadout put on the role and the menu figures, and the facilities' bonuses.
#include "Raid/RaidLoadout.h"

#include "Battle/LootGenerator.h"
#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/PlayerRoleLink.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "Skeleton/HeroSkeletonUIController.h"

// Flips between the carried weapon and the sabre, then dresses the role again. SynArmor comes
// first because the refresh builds its armour data from the worn slots, and a slot left behind
// would bring back armour already lost.
void RaidLoadout::SwitchWeapon() {
    SynArmor();
    isUseSabre = !isUseSabre;
    game->role->StopAttack();
    RefreshMainPlayerRoleAppearanceAndProperty();
}

// Copies the role's remaining armour into the worn slot: with 35 points left, the slot then holds
// 35. It does nothing when the storage, the slot or the player's property is absent.
void RaidLoadout::SynArmor() {
    auto* storage = GameDataStorage::Instance();
    RoleProperty* property = game->MainPlayerProperty();
    if (storage && storage->armorSlot && property)
        storage->armorSlot->equipmentValue = property->currentArmor;
}

void RaidLoadout::RefreshMainPlayerRoleAppearanceAndProperty() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    WeaponPropertyData weapon(storage->weaponItemGridEntity.get());
    // Only this local description turns into the sabre. The weapon grid is left alone, so the next
    // switch finds the gun there again.
    if (isUseSabre) weapon.weaponType = WeaponType::军刀;
    ArmorPropertyData armor(storage->helmetSlot.get(), storage->armorSlot.get(), storage->cuishSlot.get());
    BackpackPropertyData backpack(storage->backpackSlot.get());
    game->role->SetBackpackSkeleton(backpack);
    game->role->HideProp();
    game->role->UseWeapon(weapon);
    game->role->UseArmor(armor);
    // These two follow UseWeapon so that the check and the event's listeners run with the new
    // weapon already on the role.
    game->CheckBulletLevel();
    game->Raise(&RaidEvents::usingBulletChanged);
}

// Static, so it can't see isUseSabre: the figure is given the weapon from the grid even while the
// role holds the sabre.
void RaidLoadout::RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) {
    auto* storage = GameDataStorage::Instance();
    if (!storage || !figure) return;
    WeaponPropertyData weapon(storage->weaponItemGridEntity.get());
    ArmorPropertyData armor(storage->helmetSlot.get(), storage->armorSlot.get(), storage->cuishSlot.get());
    BackpackPropertyData backpack(storage->backpackSlot.get());
    SetRoleUIAppearance(figure, weapon, armor, backpack);
    figure->SetMainPlayerAppearance();
}

void RaidLoadout::SetRoleUIAppearance(HeroSkeletonUIController* figure, const WeaponPropertyData& weapon,
                                      const ArmorPropertyData& armor, const BackpackPropertyData& backpack) {
    if (!figure) return;
    figure->SetWeaponSkeleton(weapon);
    figure->SetArmorSkeleton(armor);
    figure->SetBackpackSkeleton(backpack);
    figure->HideProp();
}

void RaidLoadout::RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence() {
    auto* local = LocalStorage::Instance();
    if (!local) return;
    game->role->SetFitnessAreaBasicMoveSpeedInfluence(
        FacilityData::GetBasicMoveSpeedPrecentageBonus(local->facilityData.fitnessAreaLevel));
}

// Keeps the previous value when there is no LocalStorage; before any refresh that is 0.
void RaidLoadout::RefreshDropRateInfluence() {
    if (auto* local = LocalStorage::Instance())
        dropRateInfluence = LootGenerator::RefreshDropRateInfluence(local->facilityData);
}
