/*
 * Builds the description that animators play, checking entries as they arrive. Names are hashed
 * and resolved to indices when they are added, so a transition needs its states and parameters in
 * place beforehand. Parameters, states, layers and targets are only appended, which keeps stored
 * indices valid. A rejected entry leaves these lists as they were: the checks run first, Warn
 * reports the reason and the call returns false. Clip tracks from all layers share one target
 * list, so tracks that animate the same property of the same child meet at one index.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "engine/anim/AnimatorNameHash.h"

namespace engine {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    layers_.push_back({"Base Layer", 1.0f});
}

void AnimatorController::Warn(const char* format, ...) const {
    std::fprintf(stderr, "warning: animator controller \"%s\": ", name_.c_str());
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

bool AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, {.number = defaultValue});
}

bool AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Int, {.integer = defaultValue});
}

bool AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, {.flag = defaultValue});
}

bool AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, {});
}

bool AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                      AnimatorValue defaultValue) {
    if (name.empty()) {
        Warn("a parameter needs a name");
        return false;
    }
    // The hash is taken before the name is moved into the list. Lookups compare hashes alone, so a
    // different name with the same hash is refused too, and the warning then adds "(hash
    // collision)".
    const int hash = AnimatorNameHash(name);
    if (const int existing = FindParameter(hash); existing >= 0) {
        Warn("parameter \"%s\" is already defined%s", name.c_str(),
             parameters_[static_cast<size_t>(existing)].name == name ? "" : " (hash collision)");
        return false;
    }
    parameters_.push_back({std::move(name), hash, type, defaultValue});
    return true;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == nameHash)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::AddLayer(std::string name, float weight) {
    // The weight is clamped to 0..1: 1.5 is stored as 1 and -0.2 as 0.
    layers_.push_back({std::move(name), weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight)});
    return LayerCount() - 1;
}

bool AnimatorController::ValidLayer(int layer, std::string_view what) const {
    if (layer >= 0 && layer < LayerCount())
        return true;
    Warn("no layer %d for %.*s", layer, static_cast<int>(what.size()), what.data());
    return false;
}

int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= LayerCount())
        return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash)
            return static_cast<int>(i);
    }
    return -1;
}

// Stores a state together with what can be worked out once: name hash, playing length, speed
// parameter index and the target of each clip track. Everything that can refuse the state comes
// before the target list or behaviour count is touched, so a refused state uses up no index.
bool AnimatorController::AddState(AnimatorState state, int layer) {
    if (!ValidLayer(layer, state.name))
        return false;
    if (state.name.empty()) {
        Warn("a state needs a name");
        return false;
    }
    const int hash = AnimatorNameHash(state.name);
    if (FindState(layer, hash) >= 0) {
        Warn("state \"%s\" is already in layer %d", state.name.c_str(), layer);
        return false;
    }
    // -1 stands for no speed parameter. A named one must already exist as a Float, otherwise the
    // state is refused.
    int speedParameter = -1;
    if (!state.speedParameter.empty()) {
        speedParameter = FindParameter(AnimatorNameHash(state.speedParameter));
        if (speedParameter < 0 ||
            parameters_[static_cast<size_t>(speedParameter)].type != AnimatorParameterType::Float) {
            Warn("state \"%s\": speed parameter \"%s\" is not a float parameter",
                 state.name.c_str(), state.speedParameter.c_str());
            return false;
        }
    }
    float length = state.clip ? state.clip->Length() : state.length;
    // The negated comparison catches NaN along with zero and negative lengths. A bad length is
    // replaced rather than refused: the state still goes in, lasting 1 second.
    if (!(length > 0.0f)) {
        Warn("state \"%s\" has length %g; using 1 second", state.name.c_str(),
             static_cast<double>(length));
        length = 1.0f;
    }
    // One entry per track, in track order, because AnimatorPose::Sample indexes this list by track
    // number. It is filled before the state, which holds the clip, is moved away.
    std::vector<int> trackTargets;
    if (state.clip) {
        for (const AnimationTrack& track : state.clip->Tracks()) {
            trackTargets.push_back(TargetIndex(track));
        }
    }
    // Behaviours are numbered consecutively across all layers: if the first state has two and the
    // next has one, they start at 0 and 2, and the count ends at 3.
    const int firstBehaviour = behaviourCount_;
    behaviourCount_ += static_cast<int>(state.behaviours.size());
    const bool silent = state.behaviours.empty() && !(state.clip && !state.clip->Events().empty());
    Layer& target = layers_[static_cast<size_t>(layer)];
    target.states.push_back({std::move(state), hash, length, speedParameter, firstBehaviour, silent,
                             std::move(trackTargets)});
    // The first state has index 0; later ones leave the default alone, including one chosen by
    // SetDefaultState.
    if (target.defaultState < 0)
        target.defaultState = 0;
    return true;
}

// Returns the index of the track's (path, property) pair, adding it on first sight. Two clips that
// both animate the scale of one child get the same index, which lets their samples blend in one
// slot.
int AnimatorController::TargetIndex(const AnimationTrack& track) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].property == track.Property() && targets_[i].path == track.Path()) {
            return static_cast<int>(i);
        }
    }
    targets_.push_back({track.Path(), track.Property()});
    return static_cast<int>(targets_.size()) - 1;
}

bool AnimatorController::SetDefaultState(std::string_view stateName, int layer) {
    if (!ValidLayer(layer, stateName))
        return false;
    const int state = FindState(layer, AnimatorNameHash(stateName));
    if (state < 0) {
        Warn("no state \"%.*s\" in layer %d to be the default", static_cast<int>(stateName.size()),
             stateName.data(), layer);
        return false;
    }
    layers_[static_cast<size_t>(layer)].defaultState = state;
    return true;
}

// Turns a described transition into indices, or warns and returns false at the first problem.
// `out` may be partly filled by then, so callers pass a local and store it only on success.
bool AnimatorController::Resolve(int layer, const AnimatorTransition& transition,
                                 std::string_view from, Transition& out) const {
    const auto fail = [&](const char* why) {
        Warn("transition %.*s -> %s left out: %s", static_cast<int>(from.size()), from.data(),
             transition.to.c_str(), why);
        return false;
    };
    const auto failNamed = [&](const char* why, const std::string& name) {
        Warn("transition %.*s -> %s left out: %s \"%s\"", static_cast<int>(from.size()),
             from.data(), transition.to.c_str(), why, name.c_str());
        return false;
    };
    out.to = FindState(layer, AnimatorNameHash(transition.to));
    if (out.to < 0)
        return failNamed("no state", transition.to);
    if (transition.conditions.empty() && !transition.exitTime) {
        return fail("it has neither a condition nor an exit time");
    }
    // The negated tests here and for the duration reject NaN as well as negatives; zero passes
    // both.
    if (transition.exitTime && !(*transition.exitTime >= 0.0f))
        return fail("negative exit time");
    if (!(transition.duration >= 0.0f))
        return fail("negative duration");
    out.conditions.clear();
    for (const AnimatorCondition& condition : transition.conditions) {
        const int parameter = FindParameter(AnimatorNameHash(condition.parameter));
        if (parameter < 0)
            return failNamed("no parameter", condition.parameter);
        if (!AnimatorCondition::Accepts(condition.mode,
                                        parameters_[static_cast<size_t>(parameter)].type)) {
            return failNamed("the condition does not fit the type of", condition.parameter);
        }
        out.conditions.push_back({parameter, condition.mode, condition.threshold});
    }
    // The flag keeps an exit time of 0 apart from none at all, since both store 0.0f.
    out.hasExitTime = transition.exitTime.has_value();
    out.exitTime = transition.exitTime.value_or(0.0f);
    out.duration = transition.duration;
    out.canTransitionToSelf = transition.canTransitionToSelf;
    return true;
}

bool AnimatorController::AddTransition(std::string_view from, AnimatorTransition transition,
                                       int layer) {
    if (!ValidLayer(layer, from))
        return false;
    const int source = FindState(layer, AnimatorNameHash(from));
    if (source < 0) {
        Warn("transition %.*s -> %s left out: no state \"%.*s\"", static_cast<int>(from.size()),
             from.data(), transition.to.c_str(), static_cast<int>(from.size()), from.data());
        return false;
    }
    Transition resolved;
    if (!Resolve(layer, transition, from, resolved))
        return false;
    // A state-to-state transition always may lead back into its own state.
    resolved.canTransitionToSelf = true;
    layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(source)].transitions.push_back(
        std::move(resolved));
    return true;
}

bool AnimatorController::AddAnyStateTransition(AnimatorTransition transition, int layer) {
    if (!ValidLayer(layer, "an any-state transition"))
        return false;
    Transition resolved;
    if (!Resolve(layer, transition, "(any state)", resolved))
        return false;
    // canTransitionToSelf keeps the caller's value here, where AddTransition forces it to true.
    layers_[static_cast<size_t>(layer)].anyStateTransitions.push_back(std::move(resolved));
    return true;
}

}  // namespace engine
