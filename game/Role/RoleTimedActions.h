// The role's actions that take a set time and hold it in place: healing, repairing armour,
// rescuing a downed ally (and being rescued), and being stunned.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class RoleController;
struct RoleAnimatorParameter;

class RoleTimedActions {
  public:
    explicit RoleTimedActions(RoleController& role) : role(&role) {}
    RoleTimedActions(const RoleTimedActions&) = delete;
    RoleTimedActions& operator=(const RoleTimedActions&) = delete;

    // Heal, repair and rescue complete at their clip's event, or this long after their bar ran out
    // when the event never came.
    static constexpr float kCompleteGraceSeconds = 0.5f;
    static constexpr float kRecoverDuration = 3.0f;
    static constexpr float kRepairDuration = 3.0f;
    static constexpr float kRescueDuration = 4.833f;

    engine::RoutineHandle recoverRoutine;
    bool isRecovering = false;
    engine::Ref<engine::AudioSource> playRecoverAudioSource;
    engine::RoutineHandle repairRoutine;
    bool isRepairing = false;
    engine::Ref<engine::AudioSource> playRepairAudioSource;
    engine::RoutineHandle rescueRoutine;
    bool isRescuing = false;
    engine::Ref<engine::GameObject> rescueTarget;
    engine::Ref<engine::AudioSource> playRescueAudioSource;
    bool isDizzied = false;
    float dizzyTimer = 0.0f;
    engine::RoutineHandle dizzyRoutine;

    void StartRecover();
    void StopRecoverRoutine();
    void OnCompleteRecover();
    void StartRepair();
    void StopRepairRoutine();
    void OnCompleteRepair();
    void StartRescue(engine::GameObject* target);
    void StopRescueRoutine(bool isCompleted);
    void OnCompleteRescue();
    void StartDizzy(float duration);
    void StopDizzy();

  private:
    engine::Routine RecoverRoutine();
    engine::Routine RepairRoutine();
    engine::Routine RescueRoutine();
    engine::Routine DizzyRoutine();
    // Counts the role's waiting bar down over duration, then waits out the grace for the clip's
    // completing event.
    engine::Routine WaitOutTimedAction(float duration);
    engine::Routine WaitThenHideProp(float waitTime);
    // What every end of a heal, repair or rescue undoes: its flag, bar and sound, and the prop in hand.
    void EndTimedAction(bool& isDoing, const RoleAnimatorParameter& flag,
                        engine::Ref<engine::AudioSource>& sound, std::string_view soundName,
                        float secondHideDelay);
    bool CanStartTimedAction(bool isDoing) const;

    RoleController* role;
};
