// Controller lookups and the JSON reader.
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/io/JsonText.h"

namespace engine {

// Turns controller JSON into an AnimatorController whose parts refer to each other by index.
// FromJson runs ReadController, which resolves parameter, motion and state names through the Find
// functions and throws on one it cannot resolve, so Animator can index directly during playback.
// Parameters and motions are read before layers, and a layer's states before its transitions,
// whatever their order in the text, because the later parts refer to the earlier ones. The Find
// functions compare exactly, give -1 for no match and take the first of duplicate names.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return int(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return int(i);
    }
    return -1;
}

int AnimatorController::FindMotion(std::string_view motionName) const {
    for (size_t i = 0; i < motions.size(); ++i) {
        if (motions[i].name == motionName) return int(i);
    }
    return -1;
}

namespace {

// An unknown name gives nullopt rather than an error, so the caller can name the parameter in its
// message.
std::optional<AnimatorParameterType> ParseType(const std::string& s) {
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    if (s == "Bool") return AnimatorParameterType::Bool;
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> ParseMode(const std::string& s) {
    if (s == "If") return ConditionMode::If;
    if (s == "IfNot") return ConditionMode::IfNot;
    if (s == "Greater") return ConditionMode::Greater;
    if (s == "Less") return ConditionMode::Less;
    if (s == "Equals") return ConditionMode::Equals;
    if (s == "NotEqual") return ConditionMode::NotEqual;
    return std::nullopt;
}

// Not derived from std::exception, so FromJson needs a separate catch for it.
struct ParseError {
    std::string message;
};

// Throws ParseError or the tree's own error on anything the controller cannot be made of.
template <class Json>
void ReadController(const Json& j, AnimatorController& controller) {
    controller.name = j.value("name", std::string());
    if (j.contains("parameters"))
        for (const auto& p : j.at("parameters")) {
            AnimatorParameter parameter;
            parameter.name = p.at("name").template get<std::string>();
            auto type = ParseType(p.value("type", std::string("Bool")));
            if (!type) throw ParseError{"parameter '" + parameter.name + "' has an unknown type"};
            parameter.type = *type;
            parameter.defaultValue = p.value("default", 0.0f);
            controller.parameters.push_back(parameter);
        }
    if (j.contains("motions"))
        for (const auto& m : j.at("motions")) {
            AnimatorMotion motion;
            motion.name = m.at("name").template get<std::string>();
            motion.placeholderLength = m.value("length", 1.0f);
            motion.isPlaceholderLoop = m.value("loop", true);
            // A motion without a clip path is allowed and stays a placeholder, which plays with
            // the length and loop flag read above. A path that finds no clip is an error.
            std::string clipPath = m.value("clip", std::string());
            if (!clipPath.empty()) {
                motion.clip = AnimationLibrary::GetClip(clipPath);
                if (!motion.clip)
                    throw ParseError{"motion '" + motion.name + "' names the missing clip " + clipPath};
            }
            controller.motions.push_back(motion);
        }
    if (j.contains("layers"))
        for (const auto& l : j.at("layers")) {
            AnimatorLayer layer;
            layer.name = l.value("name", std::string());
            layer.defaultWeight = l.value("weight", 1.0f);
            if (l.contains("states"))
                for (const auto& s : l.at("states")) {
                    AnimatorStateInfo state;
                    state.name = s.at("name").template get<std::string>();
                    state.speed = s.value("speed", 1.0f);
                    std::string motionName = s.value("motion", std::string());
                    if (!motionName.empty()) {
                        state.motion = controller.FindMotion(motionName);
                        if (state.motion < 0) {
                            // A state may name a clip directly instead of a declared motion.
                            AnimatorMotion motion;
                            motion.name = motionName;
                            motion.clip = AnimationLibrary::GetClip(motionName);
                            if (!motion.clip)
                                throw ParseError{"state '" + state.name + "' names the missing motion " +
                                                 motionName};
                            // Override sets are asked for clips by motion name, so the motion
                            // takes the clip's own name here and not the path.
                            motion.name = motion.clip->name;
                            controller.motions.push_back(motion);
                            // The motion was just appended, so its index is the last one: after 3
                            // earlier motions it is 3.
                            state.motion = int(controller.motions.size()) - 1;
                        }
                    }
                    layer.states.push_back(state);
                }
            // This has to come before front() is used for the default state. Animator also indexes
            // a layer's states without checking that there are some.
            if (layer.states.empty()) throw ParseError{"layer '" + layer.name + "' has no states"};
            std::string defaultState = l.value("defaultState", layer.states.front().name);
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0)
                throw ParseError{"layer '" + layer.name + "' has no state " + defaultState};
            if (l.contains("transitions"))
                for (const auto& t : l.at("transitions")) {
                    AnimatorTransition transition;
                    std::string from = t.value("from", std::string("Any"));
                    std::string to = t.at("to").template get<std::string>();
                    // -1 means any state, but it is also what FindState gives for a missing one,
                    // so the check below looks at the name too. A transition with no "from" counts
                    // as "Any".
                    transition.fromState = from == "Any" ? -1 : layer.FindState(from);
                    transition.toState = layer.FindState(to);
                    if ((from != "Any" && transition.fromState < 0) || transition.toState < 0) {
                        throw ParseError{"transition " + from + " -> " + to + " names a missing state"};
                    }
                    // The presence of the key switches the wait on, whatever its value.
                    transition.hasExitTime = t.contains("exitTime");
                    transition.exitTime = t.value("exitTime", 1.0f);
                    // Duration is in seconds, while offset is the normalised time at which the
                    // target state starts: 0.25 begins a quarter of the way in.
                    transition.duration = t.value("duration", 0.0f);
                    transition.offset = t.value("offset", 0.0f);
                    transition.canTransitionToSelf = t.value("toSelf", false);
                    if (t.contains("conditions"))
                        for (const auto& c : t.at("conditions")) {
                            AnimatorCondition condition;
                            std::string parameterName = c.at("parameter").template get<std::string>();
                            // This index into parameters is the same number that
                            // Animator::ParameterId gives out.
                            condition.parameter = controller.FindParameter(parameterName);
                            if (condition.parameter < 0)
                                throw ParseError{"condition names the missing parameter " + parameterName};
                            auto mode = ParseMode(c.value("mode", std::string("If")));
                            if (!mode)
                                throw ParseError{"condition on " + parameterName + " has an unknown mode"};
                            condition.mode = *mode;
                            condition.threshold = c.value("threshold", 0.0f);
                            transition.conditions.push_back(condition);
                        }
                    // With neither, nothing would hold the transition back, and
                    // EvaluateTransitions could take it as soon as its source state was current.
                    if (transition.conditions.empty() && !transition.hasExitTime) {
                        throw ParseError{"transition " + from + " -> " + to +
                                         " has neither condition nor exit time"};
                    }
                    layer.transitions.push_back(transition);
                }
            controller.layers.push_back(std::move(layer));
        }
}

}  // namespace

// Gives nullptr on failure and, when error is not null, fills it with the controller's name and
// the reason; the name is empty if reading failed before it was read. On success error is left
// alone.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
    auto controller = std::make_shared<AnimatorController>();
    try {
        JsonText::ReadFlatFirst(text, [&](const auto& j) {
            // Each call starts from a fresh controller, so nothing read by an attempt that failed
            // part way stays in the result.
            controller = std::make_shared<AnimatorController>();
            ReadController(j, *controller);
        });
    } catch (const ParseError& e) {
        if (error) *error = controller->name + ": " + e.message;
        return nullptr;
    } catch (const std::exception& e) {
        if (error) *error = controller->name + ": " + e.what();
        return nullptr;
    }
    return controller;
}

}  // namespace engine
