// What the battle tells whoever listens in its scene: a kill, an assist or a rescue the player earned, an
// enemy that joins the map (the overlay gives it its bar). The list lives in the scene's game services, made
// by whichever side reaches it first.
#pragma once

#include <memory>

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}

class BattleEvents {
  public:
    // The enemy's level and kind, and the throwable that killed it (none for a gun or a sabre).
    engine::Event<int, EnemyType, AmmunitionType> OnKillBooked;
    engine::Event<int, EnemyType> OnAssistBooked;
    // The enemy taken from its pool, before it is placed; a boss wears the boss bar.
    engine::Event<engine::GameObject*, bool> OnEnemyJoining;
    // The player finished a rescue.
    engine::Event<> OnRescueBooked;

    static BattleEvents& Of(engine::Scene& scene) {
        if (auto* events = scene.GameServices().Find<BattleEvents>()) return *events;
        return *scene.GameServices().Own(std::make_unique<BattleEvents>());
    }
};
