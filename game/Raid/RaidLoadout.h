// The player's loadout as the roles and the menu figures wear it: the weapon (or the sabre), the armour
// kept in step with the worn slot, the backpack, and what the base's facilities add to the player's
// speed and to the loot.
#pragma once

class ArmorPropertyData;
class BackpackPropertyData;
class GameManager;
class HeroSkeletonUIController;
class WeaponPropertyData;

class RaidLoadout {
  public:
    explicit RaidLoadout(GameManager& owner) : game(&owner) {}
    // A copy (a cloned controller) serves its own controller once that wakes.
    void Bind(GameManager& owner) { game = &owner; }

    bool isUseSabre = false;
    float dropRateInfluence = 0.0f;

    void SwitchWeapon();
    // The worn armour slot takes the armour the player has left.
    void SynArmor();
    void RefreshMainPlayerRoleAppearanceAndProperty();
    static void RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure);
    static void SetRoleUIAppearance(HeroSkeletonUIController* figure, const WeaponPropertyData& weapon,
                                    const ArmorPropertyData& armor, const BackpackPropertyData& backpack);
    void RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence();
    void RefreshDropRateInfluence();

  private:
    GameManager* game;
};
