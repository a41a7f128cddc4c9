// The burning patch a molotov cocktail leaves: a burst, then three ticks of fire damage with the
// burning buff one second apart on every role standing in it (either side), combustible barriers set
// alight, then the fading, and back to its pool.
#pragma once

#include <memory>
#include <vector>

#include "Projectile/ProjectileBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

class MolotovCocktailFire : public engine::ComponentOf<MolotovCocktailFire, ProjectileBase> {
  public:
    static constexpr int kBodyAttack = 10;
    static constexpr int kBurningBuffId = 2;

    MolotovCocktailFire() = default;
    MolotovCocktailFire(const MolotovCocktailFire& other)
        : ComponentOf<MolotovCocktailFire, ProjectileBase>(other),
          animatorController(other.animatorController) {}

    engine::Animator* animator = nullptr;
    // Set on the template: 0 the burst, 1 the burning, 2 the fading.
    std::vector<std::shared_ptr<engine::AnimatorController>> animatorController;
    std::vector<engine::Ref<engine::GameObject>> impactingRoleObjs;
    std::vector<engine::Ref<engine::GameObject>> impactingBarrierObjs;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void StartBurning();
    void OnCompleteBomb();
    void OnCompleteFadingAway();
    // 0 burst, 1 burning, 2 fading; -1 before StartBurning.
    int Phase() const { return phase; }

  protected:
    void OnTriggerContact(engine::Collider2D& other) override;

  private:
    engine::Routine BurningRoutine();
    void Tick();
    void SetController(int index);
    int phase = -1;
};
