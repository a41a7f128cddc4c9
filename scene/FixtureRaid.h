// A raid of fixture values under the real HUD: the game controller, the tables and the player's
// records are the game's own, prepared in memory (nothing is read from or written to the data folder):
// in battle at bullet level 3 with a bill of 25.3K, 186K coins at level 20, and two grenades, a
// molotov and three flash bombs carried. The player's role is the game's own, bare of figure and
// animation: a rifle with 12 of 30 bullets, the roll 1.2 s into a cooldown of 3 s, and a downed
// teammate in reach; the tables hold the rifle's row with its bullet prices.
#pragma once

#include <utility>
#include <vector>

#include "DataConfig/PropConfig.h"
#include "DataConfig/WeaponConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class FixtureRaid : public engine::ComponentOf<FixtureRaid> {
  public:
    static constexpr int weaponId = 10;

    void Awake() override;
    void Start() override;

    // The services the HUD reads, on one object, before the canvas: the tables, the inventory, the
    // records, the battle (its throw indicator) and the game controller (whose start-up waits for an asset
    // service this scene has not, so the fixture's state stands).
    static void BuildServices(engine::Scene& scene);
    // The carried throwables, in this order, in place of what the bullet carrier held.
    static void SetThrowables(const std::vector<std::pair<AmmunitionType, int>>& counts);
    // The rifle's row in the tables (prices and bullet pictures), put first so lookups find it.
    static WeaponConfig& WeaponRow();

  private:
    // The two roles, made before the game controller starts and handed to it.
    void BuildRoles();
};
