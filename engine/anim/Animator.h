// Plays an animator controller on an object: parameters, layers, transitions, an override set,
// one playback speed, and the clip events that call operations registered by the object's components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSlots.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
  public:
    Animator() = default;
    Animator(const Animator& other);

    // A new controller starts from its default states with default parameters.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
    // Swapping the override set keeps every layer's state and time. nullptr plays the base clips.
    // A set over another base controller switches to that controller.
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrideSet);
    const std::shared_ptr<AnimatorOverrideController>& OverrideController() const {
        return overrideController;
    }
    bool HasController() const { return controller != nullptr; }

    // Parameter names are resolved to ids once, after the controller is set; ids stay valid until
    // the next SetController. An unknown name (or no controller) logs one error naming it and the
    // controller, and gives -1, which every id call ignores.
    int ParameterId(std::string_view name) const;
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    // Latches until a transition consumes it.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetBool(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    // By name: a lookup each call, for tools and tests; game code keeps the ids.
    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(ParameterId(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(ParameterId(name)); }
    bool IsTriggerSet(std::string_view name) const;
    // A quiet check: no error for a missing name.
    bool HasParameter(std::string_view name) const;

    float speed = 1.0f;
    int LayerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Plays a state at once from a normalised time; layer -1 takes the first layer that has it.
    // False when no layer has the state.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Freezes playback where it is until Play, Rebind or a new controller.
    void StopPlayback();
    bool IsPlaying() const { return isPlaying; }
    // Back to the default states and parameter values, playing.
    void Rebind();

    std::string GetCurrentStateName(int layer = 0) const;
    // Loops done plus the fraction of the current one; keeps growing after a non-looping clip ends.
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Hash of "layer.state", for diagnostics.
    size_t GetCurrentStateFullPathHash(int layer = 0) const;
    // Clip now playing in the layer's current state (override first); nullptr for an empty placeholder.
    std::shared_ptr<AnimationClip> GetCurrentClip(int layer = 0) const;
    // Every clip the controller can play now, overrides applied, empty placeholders left out.
    std::vector<std::shared_ptr<AnimationClip>> GetAnimationClips() const;

    // Clip events named `functionName` call the handler while `owner` lives.
    void AddEventHandler(std::string_view functionName, Component* owner, std::function<void()> handler);
    void RemoveEventHandlers(Component* owner);

    // Advances every layer by scaled seconds (times speed); the animation system calls it each frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;
    SlotIndex animationSlot;
    struct LayerPlayback {
        int state = -1;
        float normalizedTime = 0.0f;
        int previousState = -1;
        float previousNormalizedTime = 0.0f;
        float transitionLeft = 0.0f;
        float weight = 1.0f;
        // Bumped whenever the state changes, so events of an abandoned state stop firing.
        uint32_t playId = 0;
    };
    struct EventHandler {
        std::string functionName;
        Ref<Component> owner;
        std::function<void()> handler;
    };

    void ResetPlayback();
    bool IsParameter(int id) const { return id >= 0 && static_cast<size_t>(id) < parameterValues.size(); }
    float StateLength(int layer, int state, bool* isLoop = nullptr,
                      std::shared_ptr<AnimationClip>* clip = nullptr) const;
    bool EvaluateTransitions(int layer);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void StartState(int layer, int state, float normalizedTime, float transitionSeconds);
    // Moves a state's time on and fires the clip events passed; false when a handler changed the state.
    bool AdvanceState(int layer, int state, float& normalizedTime, float seconds, uint32_t playId);
    void FireEvent(const std::string& functionName);

    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<AnimatorOverrideController> overrideController;
    std::vector<float> parameterValues;
    std::vector<LayerPlayback> layers;
    std::vector<EventHandler> eventHandlers;
    // Unknown names already reported for this controller, so a name used every frame logs once.
    mutable std::vector<std::string> reportedNames;
    bool isPlaying = true;
    uint32_t nextPlayId = 1;
};

}  // namespace engine
