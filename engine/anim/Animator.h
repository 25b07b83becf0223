#pragma once
// Plays a shared AnimatorController on a scene object: per-object parameter values, the
// playback of each layer (current state, cross-fade into the next), the state behaviours'
// instances, clip events and the poses written onto the object's nodes.
//
// Every enabled animator on an active object is advanced once a frame by AnimatorSystem,
// after the routines (see engine/app/Runtime.h). Per layer and frame:
//   1. the playing states' normalized times advance (clip events they pass fire);
//   2. a cross-fade that has run its duration ends: its source state is exited;
//   3. outside a cross-fade, the any-state transitions and then the current state's are
//      tested in order, and the first that holds is taken (its triggers are cleared);
//      a cross-fade is not interrupted by another transition;
//   4. the behaviours of the playing states get OnStateUpdate.
// Then the clips are sampled and blended onto the nodes.
//
// A disabled animator keeps its state and pose and does not advance; its parameters can still
// be set. An animator whose object is deactivated and activated again restarts every layer at
// its default state (parameters keep their values).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventInfo.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorNameHash.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    enum class UpdateMode {
        Normal,        // scaled game time: follows the time scale
        UnscaledTime,  // real time: ignores the time scale, so it also plays while paused
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Hash once, then pass the id to the setters and getters in hot code.
    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // Starts over with `controller`: default parameter values, default states, new behaviour
    // instances. Null leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Setting or reading a parameter the controller does not have, or of another type, is
    // reported once per name and changes nothing (getters then return 0 / false).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    void SetInteger(std::string_view name, int value) {
        SetInteger(StringToHash(name), value, name);
    }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    // A trigger stays set until a transition takes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name) { SetTriggerFlag(StringToHash(name), true, name); }
    void SetTrigger(int id) { SetTriggerFlag(id, true, {}); }
    void ResetTrigger(std::string_view name) { SetTriggerFlag(StringToHash(name), false, name); }
    void ResetTrigger(int id) { SetTriggerFlag(id, false, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int id) const { return GetInteger(id, {}); }
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }

    // Playback speed of the whole animator (states and cross-fades); negative counts as 0.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1; layer 0 always counts fully.
    void SetLayerWeight(int layer, float weight);

    // The state a layer plays (during a cross-fade: the one it fades out of). An empty info
    // (no name) for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The state a cross-fade leads into; an empty info outside a cross-fade.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Jumps to a state now, ending any cross-fade: the states left get OnStateExit, the new
    // one OnStateEnter. False (and a warning) for an unknown state or layer.
    bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    bool Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);

    // Fired when playback passes an event of a playing clip (both clips of a cross-fade).
    Event<const AnimationEventInfo&>& OnAnimationEvent() { return onAnimationEvent_; }

    // Binds the clips' targets again (children added or renamed since). Position offsets are
    // measured from the nodes' positions at this call, so make it while they are at rest.
    void Rebind() { bindPending_ = true; }

    // Advances by `deltaSeconds` (before playback speed). AnimatorSystem calls it once a
    // frame; calling it from within the animator's own callbacks does nothing.
    void Update(float deltaSeconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimatorSystem;

    struct Playback {
        int state = -1;
        double normalizedTime = 0.0;
    };
    struct LayerPlayback {
        Playback current;
        Playback next;  // state -1: no cross-fade
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        bool entered = false;
        // Bumped by jumps (Play, restart), so a frame's evaluation stops when a callback jumps.
        uint32_t generation = 0;
        // The state whose transitions were last tested and none held, none of them waiting on
        // time, with the parameters as they were then: while both stay so, none holds still.
        struct {
            int state = -1;
            uint64_t valuesRevision = 0;
        } quiet;
    };
    enum class Call { Enter, Update, Exit };
    // What the pose samples and blends for one layer at an evaluation.
    struct PoseInput {
        int current = -1;  // -1: the layer poses nothing
        float currentSeconds = 0.0f;
        int next = -1;  // -1: no cross-fade
        float nextSeconds = 0.0f;
        float fade = 0.0f;
        float weight = 0.0f;
    };
    static_assert(sizeof(PoseInput) == 6 * sizeof(float), "compared bitwise: no padding");

    bool Play(int stateHash, std::string_view stateName, int layer, float normalizedTime);
    void SetFloat(int id, float value, std::string_view name);
    void SetInteger(int id, int value, std::string_view name);
    void SetBool(int id, bool value, std::string_view name);
    void SetTriggerFlag(int id, bool value, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    int GetInteger(int id, std::string_view name) const;
    bool GetBool(int id, std::string_view name) const;
    // The value of parameter `id` when it has type `type` (Bool also accepts Trigger).
    AnimatorValue* FindValue(int id, AnimatorParameterType type, std::string_view name) const;
    enum class WarningKind { Parameter, Layer };
    bool FirstWarning(WarningKind kind, int id) const;
    void WarnParameter(int id, std::string_view name, const char* problem) const;

    const AnimatorController::State& StateOf(int layer, int state) const;
    AnimatorStateInfo Info(int layer, const Playback& playback) const;
    float EffectiveSpeed(const AnimatorController::State& state) const;
    // The normalized time `state` moves on by in a step of `step` seconds.
    double Progress(const AnimatorController::State& state, float step) const;
    bool ValidLayer(int layer) const;

    void ResetPlayback();
    void RestartLayers();
    // Whether every layer is settled as in the last settled frame, so that each moves on by
    // just what it moved then.
    bool StaysSettled(float step) const;
    void UpdateLayers(float step);
    // A settled layer (no cross-fade, no transition can hold, its state calls no code) only
    // moves its time on: that done, its state. Null, doing nothing, for any other layer.
    const AnimatorController::State* MoveSettled(int layer, float step);
    void UpdateLayer(int layer, float step);
    void Advance(int layer, Playback& playback, float step);
    void FireClipEvents(int layer, int state, double from, double to);
    bool TryTransitions(int layer, double previousTime);
    bool IsQuiet(const LayerPlayback& playback) const;
    // Whether a transition out of `state` (or from any state) has an exit time.
    bool WaitsOnTime(int layer, int state) const;
    // Writes a parameter's value, counting real changes.
    template <typename T>
    void Change(T& slot, T value) {
        if (slot != value) {
            slot = value;
            ++valuesRevision_;
        }
    }
    bool Ready(const AnimatorController::Transition& transition,
               const AnimatorController::State& source, double previousTime, double time) const;
    void Take(int layer, const AnimatorController::Transition& transition);
    void ExitPlaying(int layer);
    void CallBehaviours(Call call, int layer, const Playback& playback);
    bool PlaysAClip() const;
    float ClipSeconds(int layer, const Playback& playback) const;
    // Fills poseInputs_ for this frame; true when they are the last evaluation's, bit for bit.
    bool GatherPoseInputs();
    void EvaluatePose();

    std::shared_ptr<const AnimatorController> controller_;
    mutable std::vector<AnimatorValue> values_;
    // Goes up whenever a parameter's value changes.
    uint64_t valuesRevision_ = 0;
    std::vector<LayerPlayback> layers_;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
    // The last update, if it found every layer settled: the state each played and the time
    // it moved on by, with the parameters' revision and the step it moved by.
    struct SettledFrame {
        bool valid = false;
        bool clip = false;  // some layer's state has a clip
        float step = 0.0f;  // compared bit for bit
        uint64_t valuesRevision = 0;
    };
    struct SettledLayer {
        int state = -1;
        double progress = 0.0;
    };
    SettledFrame settledFrame_;
    std::vector<SettledLayer> settledLayers_;
    AnimatorPose pose_;
    std::vector<PoseInput> poseInputs_;  // per layer, as at the last evaluation
    Event<const AnimationEventInfo&> onAnimationEvent_;
    mutable std::vector<int64_t> warned_;
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::Normal;
    int systemSlot_ = -1;
    bool bindPending_ = false;
    bool restartPending_ = false;
    bool inCallbacks_ = false;  // evaluating, or calling behaviours
};

}  // namespace engine
