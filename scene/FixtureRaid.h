// A raid of fixture values under the real HUD: the game controller, the tables and the player's
// records are the game's own, prepared in memory (nothing is read from or written to the data folder):
// in battle at bullet level 3 with a bill of 25.3K, 186K coins at level 20, and two grenades, a
// molotov and three flash bombs carried. The player's role is a stand-in: a rifle with 12 of 30
// bullets and a teammate in reach.
#pragma once

#include <utility>
#include <vector>

#include "DataConfig/PropConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "scene/FixtureHudPlayer.h"

class FixtureRaid : public engine::ComponentOf<FixtureRaid> {
  public:
    FixtureHudPlayer player;

    FixtureRaid();
    FixtureRaid(const FixtureRaid& other);
    void Awake() override;
    void Start() override;

    // The services the HUD reads, on one object, before the canvas: the tables, the inventory, the
    // records, the battle (its throw indicator) and the game controller (whose start-up waits for an asset
    // service this scene has not, so the fixture's state stands).
    static void BuildServices(engine::Scene& scene);
    // The carried throwables, in this order, in place of what the bullet carrier held.
    static void SetThrowables(const std::vector<std::pair<AmmunitionType, int>>& counts);
};
