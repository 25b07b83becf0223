#pragma once
// The shareable description of an animated object: parameters, layers of states, the
// transitions between them and the clips they play. Content builds one in code, then hands
// it to any number of animators as std::shared_ptr<const AnimatorController>; animators
// keep their own parameter values, playback and behaviour instances.
//
//   auto panel = std::make_shared<AnimatorController>("Panel");
//   panel->AddTrigger("Open");
//   panel->AddState({.name = "Closed", .clip = closedClip});
//   panel->AddState({.name = "Open", .clip = openClip});
//   panel->AddAnyStateTransition({.to = "Open", .conditions = {AnimatorCondition::If("Open")}});
//
// Every Add* checks its input against what is already there (so add parameters and states
// before the transitions that use them); a bad entry is reported on stderr, left out, and
// the call returns false.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

class AnimatorController {
public:
    // A transition resolved to indices.
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    // A state with what its description implies.
    struct State {
        AnimatorState description;
        int nameHash;
        float length;        // the clip's, or the description's without a clip
        int speedParameter;  // parameter index or -1
        int firstBehaviour;  // index of its first behaviour among all of the controller's
        bool silent;         // no behaviours and no clip events: playing it calls no code
        std::vector<int> trackTargets;  // per clip track: index into Targets()
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        float weight;
        int defaultState = -1;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
    };
    // A (child path, property) pair that some clip of the controller animates.
    struct Target {
        std::string path;
        AnimationProperty property;
    };

    // Starts with one layer, "Base Layer", at index 0.
    explicit AnimatorController(std::string name = "Controller");

    const std::string& Name() const { return name_; }

    bool AddFloat(std::string name, float defaultValue = 0.0f);
    bool AddInt(std::string name, int defaultValue = 0);
    bool AddBool(std::string name, bool defaultValue = false);
    bool AddTrigger(std::string name);

    // A layer above the existing ones; its weight (0..1) is how much it overrides them.
    // Returns its index. The weight of layer 0 is always 1.
    int AddLayer(std::string name, float weight = 1.0f);
    // The first state of a layer is its default state until SetDefaultState says otherwise.
    bool AddState(AnimatorState state, int layer = 0);
    bool SetDefaultState(std::string_view stateName, int layer = 0);
    bool AddTransition(std::string_view from, AnimatorTransition transition, int layer = 0);
    // Checked before the current state's own transitions, in the order they were added.
    bool AddAnyStateTransition(AnimatorTransition transition, int layer = 0);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    // Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    const Layer& GetLayer(int layer) const { return layers_[static_cast<size_t>(layer)]; }
    // Index of the state with this name hash in `layer`, or -1.
    int FindState(int layer, int nameHash) const;
    const std::vector<Target>& Targets() const { return targets_; }
    int BehaviourCount() const { return behaviourCount_; }

private:
    bool AddParameter(std::string name, AnimatorParameterType type, AnimatorValue defaultValue);
    bool ValidLayer(int layer, std::string_view what) const;
    bool Resolve(int layer, const AnimatorTransition& transition, std::string_view from,
                 Transition& out) const;
    int TargetIndex(const AnimationTrack& track);
    void Warn(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<Layer> layers_;
    std::vector<Target> targets_;
    int behaviourCount_ = 0;
};

}  // namespace engine
