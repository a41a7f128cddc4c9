// A state machine description: parameters, layers of states with their motions, and transitions
// on parameter conditions or exit times. Motions name clips; a motion without a clip is a placeholder
// that an override set fills per role.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;
};

enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    // -1: from any state.
    int fromState = -1;
    int toState = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state at which an exit-time transition may fire.
    float exitTime = 1.0f;
    // Seconds during which the source keeps playing beside the destination.
    float duration = 0.0f;
    // Normalised time the destination starts from.
    float offset = 0.0f;
    bool canTransitionToSelf = false;
};

// A motion slot: the clip it plays by default (none for an empty placeholder) and the length it
// plays for while it has no clip.
struct AnimatorMotion {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float placeholderLength = 1.0f;
    bool isPlaceholderLoop = true;
};

struct AnimatorStateInfo {
    std::string name;
    int motion = -1;
    float speed = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorStateInfo> states;
    std::vector<AnimatorTransition> transitions;
    int FindState(std::string_view stateName) const;
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorMotion> motions;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
    int FindMotion(std::string_view motionName) const;

    // Parses the JSON form (assets/Animation/Controllers); clips named "set/name" come from the
    // animation library. Errors name the controller and the broken entry.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
