// Animator playback: transitions are checked before time moves on; events fire for the window of
// clip time passed this frame, [t0, t1), loop by loop, so a skip fires several in time order.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Runs each layer of a controller as a state machine. While enabled, the animator is registered
// with AnimationSystem, whose frame calls Advance: EvaluateTransitions reads the values written by
// the parameter setters and may call StartState, then AdvanceState moves time on and calls
// handlers through FireEvent. Handlers may call back into the animator, so every state start takes
// a new playId by which AdvanceState notices the change. A copy shares the controller and override
// set but starts from default playback, with no event handlers.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      speed(other.speed),
      controller(other.controller),
      overrideController(other.overrideController) {
    ResetPlayback();
}

void Animator::OnEnable() {
    gameObject()->scene()->Service<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    gameObject()->scene()->Service<AnimationSystem>().Remove(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> newController) {
    controller = std::move(newController);
    // A set made over another base controller is dropped; one over the same base stays in use.
    if (overrideController && overrideController->Base() != controller) overrideController.reset();
    ResetPlayback();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrideSet) {
    // Only a change of base controller restarts playback. Otherwise the layers are untouched, and
    // since their time is kept as a fraction of the length, a state half way through stays half
    // way through the new clip.
    if (overrideSet && overrideSet->Base() != controller) {
        controller = overrideSet->Base();
        overrideController = std::move(overrideSet);
        ResetPlayback();
        return;
    }
    overrideController = std::move(overrideSet);
}

void Animator::ResetPlayback() {
    // parameterValues and layers are rebuilt in the controller's order, because parameter ids and
    // layer numbers index both sides. nextPlayId is not reset, so a playId held by an AdvanceState
    // in progress does not match a rebuilt layer.
    parameterValues.clear();
    reportedNames.clear();
    layers.clear();
    isPlaying = true;
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) {
        parameterValues.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    for (const AnimatorLayer& l : controller->layers) {
        LayerPlayback playback;
        playback.state = l.defaultState;
        playback.weight = l.defaultWeight;
        playback.playId = nextPlayId++;
        layers.push_back(playback);
    }
}

void Animator::Rebind() {
    ResetPlayback();
}

int Animator::ParameterId(std::string_view name) const {
    int id = controller ? controller->FindParameter(name) : -1;
    if (id >= 0) return id;
    if (std::find(reportedNames.begin(), reportedNames.end(), name) == reportedNames.end()) {
        reportedNames.emplace_back(name);
        if (controller)
            Log::Error("Animator parameter '" + std::string(name) + "' is not in controller '" +
                       controller->name + "' (" + DebugName() + ")");
        else
            Log::Error("Animator parameter '" + std::string(name) + "' is used with no controller set (" +
                       DebugName() + ")");
    }
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

void Animator::SetBool(int id, bool value) {
    if (IsParameter(id)) parameterValues[id] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(int id, float value) {
    if (IsParameter(id)) parameterValues[id] = value;
}

void Animator::SetInteger(int id, int value) {
    // Every parameter type is stored as a float. Whole numbers stay exact up to 16,777,216, which
    // matters to Equals conditions.
    if (IsParameter(id)) parameterValues[id] = float(value);
}

void Animator::SetTrigger(int id) {
    if (IsParameter(id)) parameterValues[id] = 1.0f;
}

void Animator::ResetTrigger(int id) {
    if (IsParameter(id)) parameterValues[id] = 0.0f;
}

bool Animator::GetBool(int id) const {
    return IsParameter(id) && parameterValues[id] != 0.0f;
}

float Animator::GetFloat(int id) const {
    return IsParameter(id) ? parameterValues[id] : 0.0f;
}

int Animator::GetInteger(int id) const {
    return IsParameter(id) ? int(std::lround(parameterValues[id])) : 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return GetBool(name);
}

int Animator::LayerCount() const {
    return int(layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!controller) return -1;
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        if (controller->layers[i].name == layerName) return int(i);
    }
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount()) layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers[layer].weight : 0.0f;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller) return false;
    for (int l = 0; l < LayerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        int s = controller->layers[l].FindState(stateName);
        if (s < 0) continue;
        // Set only once a state is found, so a failed call leaves a stopped animator stopped. The
        // transition time of 0 makes a cut that also ends a running transition.
        isPlaying = true;
        StartState(l, s, normalizedTime, 0.0f);
        return true;
    }
    return false;
}

void Animator::StopPlayback() {
    isPlaying = false;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return {};
    return controller->layers[layer].states[layers[layer].state].name;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers[layer].normalizedTime : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[layer].transitionLeft > 0.0f;
}

size_t Animator::GetCurrentStateFullPathHash(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return 0;
    return std::hash<std::string>{}(controller->layers[layer].name + "." + GetCurrentStateName(layer));
}

// Gives the length, looping and clip of a state as it plays now. With an override set, its answer
// for the motion name is used; without a clip the motion's placeholder values apply, and a state
// with no motion counts as a 1 second loop. The result is at least 0.0001 because AdvanceState
// divides by it.
float Animator::StateLength(int layer, int state, bool* isLoop,
                            std::shared_ptr<AnimationClip>* clipOut) const {
    const AnimatorStateInfo& info = controller->layers[layer].states[state];
    std::shared_ptr<AnimationClip> clip;
    float length = 1.0f;
    bool loop = true;
    if (info.motion >= 0) {
        const AnimatorMotion& motion = controller->motions[info.motion];
        clip = overrideController ? overrideController->GetClip(motion.name) : motion.clip;
        length = clip ? clip->length : motion.placeholderLength;
        loop = clip ? clip->isLoop : motion.isPlaceholderLoop;
    }
    if (isLoop) *isLoop = loop;
    if (clipOut) *clipOut = clip;
    return length > 1e-4f ? length : 1e-4f;
}

std::shared_ptr<AnimationClip> Animator::GetCurrentClip(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return nullptr;
    std::shared_ptr<AnimationClip> clip;
    StateLength(layer, layers[layer].state, nullptr, &clip);
    return clip;
}

std::vector<std::shared_ptr<AnimationClip>> Animator::GetAnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    if (!controller) return clips;
    for (const AnimatorMotion& m : controller->motions) {
        auto clip = overrideController ? overrideController->GetClip(m.name) : m.clip;
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    }
    return clips;
}

// An empty condition list holds, which lets a transition run on exit time alone. Greater and Less
// are strict: with a threshold of 5, a value of 5 satisfies neither. The parameter index is not
// checked here; ReadController refuses a condition whose parameter is missing.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = parameterValues[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::EvaluateTransitions(int layer) {
    const AnimatorLayer& info = controller->layers[layer];
    LayerPlayback& playback = layers[layer];
    // Transitions from any state come first, then those of the current state, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : info.transitions) {
            if (pass == 0 ? t.fromState != -1 : t.fromState != playback.state) continue;
            if (pass == 0 && t.toState == playback.state && !t.canTransitionToSelf) continue;
            // Exit time counts loops and normalizedTime keeps growing, so 1.5 is reached half way
            // through the second loop and stays reached.
            if (t.hasExitTime && playback.normalizedTime < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are cleared only when a transition is taken, so an unused one waits over
            // frames. A trigger that layer 0 uses already reads 0 when layer 1 is checked in the
            // same Advance.
            for (const AnimatorCondition& c : t.conditions) {
                if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger) {
                    parameterValues[c.parameter] = 0.0f;
                }
            }
            StartState(layer, t.toState, t.offset, t.duration);
            return true;
        }
    }
    return false;
}

// A positive transition time keeps the state being left as previousState, which goes on advancing;
// the previousState of an unfinished transition is overwritten. The new playId tells an
// AdvanceState in progress that its state was replaced.
void Animator::StartState(int layer, int state, float normalizedTime, float transitionSeconds) {
    LayerPlayback& playback = layers[layer];
    if (transitionSeconds > 0.0f) {
        playback.previousState = playback.state;
        playback.previousNormalizedTime = playback.normalizedTime;
        playback.transitionLeft = transitionSeconds;
    } else {
        playback.previousState = -1;
        playback.transitionLeft = 0.0f;
    }
    playback.state = state;
    playback.normalizedTime = std::max(0.0f, normalizedTime);
    playback.playId = nextPlayId++;
}

// With a length of 2, a time of 0.75 and 3 seconds at speed 1, the window runs from 1.5 to 4.5. An
// event at 0.5 then fires once, at 2.5 in loop 1; its turn at 4.5 is left for the next call, whose
// window starts there.
bool Animator::AdvanceState(int layer, int state, float& normalizedTime, float seconds, uint32_t playId) {
    bool isLoop = false;
    std::shared_ptr<AnimationClip> clip;
    float length = StateLength(layer, state, &isLoop, &clip);
    float stateSpeed = controller->layers[layer].states[state].speed;
    float t0 = normalizedTime * length;
    normalizedTime += seconds * stateSpeed / length;
    float t1 = normalizedTime * length;
    // Time has already moved on here, so a layer of weight 0 keeps running without firing events.
    // A negative speed fires none either.
    if (!clip || clip->Events().empty() || t1 <= t0 || layers[layer].weight <= 0.0f) return true;
    // Copy: a handler may add events to this shared clip.
    std::vector<AnimationEvent> events = clip->Events();
    // A clip that does not loop has only loop 0, so its events do not repeat as time grows past
    // the end.
    long firstLoop = isLoop ? long(std::floor(t0 / length)) : 0;
    long lastLoop = isLoop ? long(std::floor(t1 / length)) : 0;
    for (long k = firstLoop; k <= lastLoop; ++k) {
        float base = float(k) * length;
        for (const AnimationEvent& e : events) {
            float at = base + e.time;
            if (at < t0 || at >= t1) continue;
            FireEvent(e.functionName);
            // The handler may have called Play, Rebind or SetController, and a null controller
            // leaves no layers at all, so this is checked after each event. The false result keeps
            // Advance from writing the old state's time over the new one.
            if (layers.size() <= size_t(layer) || layers[layer].playId != playId) return false;
        }
    }
    return true;
}

void Animator::FireEvent(const std::string& functionName) {
    // Snapshot: a handler may register or remove handlers.
    std::vector<EventHandler> handlers;
    for (const EventHandler& h : eventHandlers) {
        if (h.functionName == functionName && h.owner.IsAlive()) handlers.push_back(h);
    }
    for (const EventHandler& h : handlers) {
        // An earlier handler in this loop may have destroyed this owner since the snapshot was
        // taken.
        if (!h.owner.IsAlive()) continue;
        // An exception stops here, so the remaining handlers still run.
        try {
            h.handler();
        } catch (const std::exception& e) {
            Log::Error("animation event " + functionName + " failed on " + h.owner->DebugName() + ": " +
                       e.what());
        } catch (...) {
            Log::Error("animation event " + functionName + " failed on " + h.owner->DebugName());
        }
    }
}

void Animator::AddEventHandler(std::string_view functionName, Component* owner,
                               std::function<void()> handler) {
    if (!owner || !handler) return;
    // Entries of dead owners are dropped at each registration, so they do not pile up. Registering
    // the same handler twice makes it run twice per event.
    std::erase_if(eventHandlers, [](const EventHandler& h) { return !h.owner.IsAlive(); });
    eventHandlers.push_back({std::string(functionName), Ref<Component>(owner), std::move(handler)});
}

void Animator::RemoveEventHandlers(Component* owner) {
    std::erase_if(eventHandlers,
                  [owner](const EventHandler& h) { return !h.owner.IsAlive() || h.owner.Get() == owner; });
}

void Animator::Advance(float deltaTime) {
    if (!controller || !isPlaying || layers.empty()) return;
    // Speed scales transitions as well as clips: a 0.5 second transition at speed 2 is over in
    // 0.25. At speed 0 time stands still, but transitions are still evaluated.
    float seconds = deltaTime * speed;
    for (int l = 0; l < LayerCount(); ++l) {
        EvaluateTransitions(l);
        LayerPlayback& playback = layers[l];
        uint32_t playId = playback.playId;
        if (playback.transitionLeft > 0.0f && playback.previousState >= 0) {
            // AdvanceState gets a local copy of the time, because a handler may rebuild layers and
            // leave a reference into it dangling.
            float previousTime = playback.previousNormalizedTime;
            // On false a handler has started another state, which keeps the start time it was
            // given and first moves in the next frame.
            if (!AdvanceState(l, playback.previousState, previousTime, seconds, playId)) continue;
            layers[l].previousNormalizedTime = previousTime;
            layers[l].transitionLeft -= seconds;
            if (layers[l].transitionLeft <= 0.0f) {
                layers[l].transitionLeft = 0.0f;
                layers[l].previousState = -1;
            }
        }
        float time = layers[l].normalizedTime;
        if (AdvanceState(l, layers[l].state, time, seconds, playId)) layers[l].normalizedTime = time;
        // A handler may have stopped playback, and the remaining layers must then stay where they
        // are.
        if (!controller || !isPlaying) return;
    }
}

}  // namespace engine
