/*
 * Moves each layer of an animator through its controller's states, then blends the clips those
 * states play onto the bound nodes. Update is the hub: it binds targets, carries out a pending
 * restart, advances the layers and evaluates the pose. Behaviours and event listeners run in the
 * middle of this and may call Play, which bumps the layer's generation; code that called them
 * compares the generation afterwards and drops its now stale work. Parameter writes go through
 * Change, whose revision counter tells the quiet and settled shortcuts when their findings have
 * expired.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/anim/AnimatorSystem.h"
#include "engine/math/SameBits.h"

namespace engine {

namespace {

// The smallest whole number of loops k >= 0 with start + k past `from` (strictly when
// `strict`), i.e. the next time a looping state passes `start` within a loop.
double NextLoopPoint(double start, double from, bool strict) {
    // For a point at 0.25 and `from` at 2.25 the difference is exactly 2: the strict form skips to
    // k = 3 and returns 3.25, the other keeps k = 2 and returns 2.25. A point not yet reached in
    // the first loop gives k = 0.
    const double k = strict ? std::floor(from - start) + 1.0 : std::ceil(from - start);
    return start + std::max(0.0, k);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Callers up the stack hold references into the controller's states and into layers_, which a
    // swap would leave dangling. Where asserts are compiled out, the call is ignored and the old
    // controller stays.
    assert(!inCallbacks_ && "Animator::SetController called from the animator's own callbacks");
    if (inCallbacks_)
        return;
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    poseInputs_.clear();
    // The settled record refers to states of the old controller by index, so it must not survive
    // the swap; the next update then examines each layer afresh.
    settledFrame_ = {};
    settledLayers_.clear();
    behaviours_.clear();
    pose_.Clear();
    // Targets are bound at the next Update instead of here, so the nodes may still be placed
    // between this call and that frame.
    bindPending_ = controller_ != nullptr;
    restartPending_ = false;
    if (!controller_)
        return;
    for (const AnimatorParameter& parameter : controller_->Parameters()) {
        values_.push_back(parameter.defaultValue);
    }
    layers_.resize(static_cast<size_t>(controller_->LayerCount()));
    poseInputs_.assign(layers_.size(), PoseInput{});
    settledLayers_.assign(layers_.size(), SettledLayer{});
    for (int layer = 0; layer < controller_->LayerCount(); ++layer) {
        layers_[static_cast<size_t>(layer)].weight = controller_->GetLayer(layer).weight;
    }
    ResetPlayback();
    // Instances of all layers share one flat array, where a state's own start at its
    // firstBehaviour. An empty factory leaves a null slot, which keeps the indices of the others
    // right; CallBehaviours skips it.
    behaviours_.resize(static_cast<size_t>(controller_->BehaviourCount()));
    for (int layer = 0; layer < controller_->LayerCount(); ++layer) {
        for (const auto& state : controller_->GetLayer(layer).states) {
            const auto& factories = state.description.behaviours;
            for (size_t i = 0; i < factories.size(); ++i) {
                if (factories[i]) {
                    behaviours_[static_cast<size_t>(state.firstBehaviour) + i] = factories[i]();
                }
            }
        }
    }
}

void Animator::ResetPlayback() {
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        LayerPlayback& playback = layers_[layer];
        playback.current = {controller_->GetLayer(static_cast<int>(layer)).defaultState, 0.0};
        playback.next = {};
        playback.fadeElapsed = 0.0f;
        playback.fadeDuration = 0.0f;
        // The default state's OnStateEnter is left to the layer's next UpdateLayer, which calls it
        // when it finds this flag false. Weight is not touched, so a restart keeps what
        // SetLayerWeight stored.
        playback.entered = false;
        ++playback.generation;
    }
}

void Animator::OnEnabled() {
    AnimatorSystem::Instance().Add(*this);
}

void Animator::OnDisabled() {
    AnimatorSystem::Instance().Remove(*this);
    // Still enabled itself: its object left the hierarchy, so it starts over when back.
    if (Enabled())
        restartPending_ = true;
}

// ---- parameters

bool Animator::FirstWarning(WarningKind kind, int id) const {
    // Reported once each, so a per-frame setter with a misspelt name does not flood the log.
    const int64_t key = (static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(id);
    // The kind fills the upper half of the key and the id the lower. Converting the id to unsigned
    // first keeps a negative hash from sign-extending over the kind.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end())
        return false;
    warned_.push_back(key);
    return true;
}

void Animator::WarnParameter(int id, std::string_view name, const char* problem) const {
    if (!FirstWarning(WarningKind::Parameter, id))
        return;
    if (name.empty()) {
        std::fprintf(stderr, "warning: animator on \"%s\": parameter with id %d %s\n",
                     Object().Name().c_str(), id, problem);
    } else {
        std::fprintf(stderr, "warning: animator on \"%s\": parameter \"%.*s\" %s\n",
                     Object().Name().c_str(), static_cast<int>(name.size()), name.data(), problem);
    }
}

AnimatorValue* Animator::FindValue(int id, AnimatorParameterType type,
                                   std::string_view name) const {
    // Without a controller every lookup ends in the "does not exist" warning, so setters do
    // nothing and getters return their zero value.
    const int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0) {
        WarnParameter(id, name, "does not exist");
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->Parameters()[static_cast<size_t>(index)].type;
    // The allowance goes one way: SetBool and GetBool work on a trigger, while SetTrigger on a
    // Bool parameter is refused with a warning.
    const bool fits = actual == type || (type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        WarnParameter(id, name, "has another type");
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (AnimatorValue* v = FindValue(id, AnimatorParameterType::Float, name))
        Change(v->number, value);
}

void Animator::SetInteger(int id, int value, std::string_view name) {
    if (AnimatorValue* v = FindValue(id, AnimatorParameterType::Int, name))
        Change(v->integer, value);
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    if (AnimatorValue* v = FindValue(id, AnimatorParameterType::Bool, name))
        Change(v->flag, value);
}

void Animator::SetTriggerFlag(int id, bool value, std::string_view name) {
    if (AnimatorValue* v = FindValue(id, AnimatorParameterType::Trigger, name))
        Change(v->flag, value);
}

float Animator::GetFloat(int id, std::string_view name) const {
    const AnimatorValue* v = FindValue(id, AnimatorParameterType::Float, name);
    return v ? v->number : 0.0f;
}

int Animator::GetInteger(int id, std::string_view name) const {
    const AnimatorValue* v = FindValue(id, AnimatorParameterType::Int, name);
    return v ? v->integer : 0;
}

bool Animator::GetBool(int id, std::string_view name) const {
    const AnimatorValue* v = FindValue(id, AnimatorParameterType::Bool, name);
    return v ? v->flag : false;
}

// ---- layers and state info

bool Animator::ValidLayer(int layer) const {
    if (layer >= 0 && layer < LayerCount())
        return true;
    if (FirstWarning(WarningKind::Layer, layer)) {
        std::fprintf(stderr, "warning: animator on \"%s\": no layer %d (it has %d)\n",
                     Object().Name().c_str(), layer, LayerCount());
    }
    return false;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The weight matters only to the blend, not to states or transitions, so it leaves
    // valuesRevision_ alone; GatherPoseInputs picks up the new value at the next evaluation.
    if (ValidLayer(layer))
        layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

const AnimatorController::State& Animator::StateOf(int layer, int state) const {
    return controller_->GetLayer(layer).states[static_cast<size_t>(state)];
}

float Animator::EffectiveSpeed(const AnimatorController::State& state) const {
    float speed = state.description.speed;
    if (state.speedParameter >= 0)
        speed *= values_[static_cast<size_t>(state.speedParameter)].number;
    // Only the product is clamped, so a speed of -1 with a parameter of -2 plays forwards at 2. A
    // NaN fails the comparison and also stops the state.
    return speed > 0.0f ? speed : 0.0f;
}

double Animator::Progress(const AnimatorController::State& state, float step) const {
    // The step already includes the animator's own speed. With a step of 0.1 s, a state speed of 2
    // and a length of 4 s the state moves on by 0.2 / 4 = 0.05.
    return static_cast<double>(step * EffectiveSpeed(state)) / static_cast<double>(state.length);
}

AnimatorStateInfo Animator::Info(int layer, const Playback& playback) const {
    if (playback.state < 0)
        return {};
    const AnimatorController::State& state = StateOf(layer, playback.state);
    // The multiplier is reported as the parameter holds it, so a negative one shows here although
    // EffectiveSpeed stops the state. The time is not wrapped either: 2.25 means a quarter into
    // the third loop.
    const float multiplier = state.speedParameter >= 0
                                 ? values_[static_cast<size_t>(state.speedParameter)].number
                                 : 1.0f;
    return {state.description.name,
            state.nameHash,
            static_cast<float>(playback.normalizedTime),
            state.length,
            state.description.speed,
            multiplier,
            state.description.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    return ValidLayer(layer) ? Info(layer, layers_[static_cast<size_t>(layer)].current)
                             : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    return ValidLayer(layer) ? Info(layer, layers_[static_cast<size_t>(layer)].next)
                             : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers_[static_cast<size_t>(layer)].next.state >= 0;
}

// ---- jumps

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    return Play(StringToHash(stateName), stateName, layer, normalizedTime);
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
    return Play(stateHash, {}, layer, normalizedTime);
}

bool Animator::Play(int stateHash, std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_ || !ValidLayer(layer))
        return false;
    const int state = controller_->FindState(layer, stateHash);
    if (state < 0) {
        if (stateName.empty()) {
            std::fprintf(stderr, "warning: animator on \"%s\": no state with id %d in layer %d\n",
                         Object().Name().c_str(), stateHash, layer);
        } else {
            std::fprintf(stderr, "warning: animator on \"%s\": no state \"%.*s\" in layer %d\n",
                         Object().Name().c_str(), static_cast<int>(stateName.size()),
                         stateName.data(), layer);
        }
        return false;
    }
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    // Bumped before any callback runs, so an update in progress on this layer notices the jump,
    // and so does this call if an exit callback jumps: with 5 taken here, a nested Play makes it
    // 6, and its target is the one that stays.
    const uint32_t generation = ++playback.generation;
    if (playback.entered) {
        ExitPlaying(layer);
        if (playback.generation != generation)
            return true;  // an exit callback jumped again
    }
    // A negative start time counts as 0. Times above 1 are kept, so a looping state can start some
    // loops in.
    playback.current = {state, std::max(0.0, static_cast<double>(normalizedTime))};
    playback.next = {};
    // A layer that has not started yet enters its state at its first update.
    if (playback.entered)
        CallBehaviours(Call::Enter, layer, playback.current);
    return true;
}

void Animator::ExitPlaying(int layer) {
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    const uint32_t generation = playback.generation;
    // Both are copied because an exit callback that calls Play overwrites the layer's playback
    // while these calls still need the states being left. If it does, the nested Play has already
    // exited the fade's destination, so that must not be exited again here.
    const Playback current = playback.current;
    const Playback next = playback.next;
    CallBehaviours(Call::Exit, layer, current);
    if (next.state >= 0 && playback.generation == generation) {
        CallBehaviours(Call::Exit, layer, next);
    }
}

void Animator::RestartLayers() {
    // Cleared before the callbacks, so that one which takes the object out of the hierarchy again
    // can request another restart.
    restartPending_ = false;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (layers_[static_cast<size_t>(layer)].entered)
            ExitPlaying(layer);
    }
    // Resetting after all the exit callbacks puts each layer at its default state even when one of
    // them called Play.
    ResetPlayback();
}

// ---- the frame

void Animator::Update(float deltaSeconds) {
    // The flag is also set while a behaviour runs because of a Play outside the update, so an
    // Update from there is ignored as well.
    if (!controller_ || inCallbacks_)
        return;
    inCallbacks_ = true;
    if (bindPending_) {
        bindPending_ = false;
        // Binding comes before the pose is evaluated, because position offsets are measured from
        // where the nodes stand at this moment.
        pose_.Bind(GetNode(), *controller_);
    }
    if (restartPending_)
        RestartLayers();
    // Scaling the step once here makes the playback speed apply to states and cross-fades alike; a
    // negative delta becomes 0, so time does not run backwards.
    const float step = std::max(0.0f, deltaSeconds) * speed_;
    if (StaysSettled(step)) {
        const SettledLayer* kept = settledLayers_.data();
        // Both arrays have one entry per layer in the same order. The recorded progress is reused,
        // which skips the lookup of each state, its speed and its transitions.
        for (LayerPlayback& playback : layers_) playback.current.normalizedTime += (kept++)->progress;
    } else {
        UpdateLayers(step);
    }
    // With no clip playing nothing would be sampled or written (an idle figure): the marks
    // the last evaluation left are cleared by the next one all the same.
    if (!pose_.Empty() && (settledFrame_.valid ? settledFrame_.clip : PlaysAClip()))
        EvaluatePose();
    inCallbacks_ = false;
}

// Only an update that runs code (one not settled) changes what a settled layer waits on, and
// a layer's progress follows from its state, the parameters and the step: while none of these
// changed since the last update found every layer settled, each moves on as it did then.
bool Animator::StaysSettled(float step) const {
    // The step must match because the recorded progress was worked out from it. A differing one
    // costs only this shortcut: UpdateLayers can still move each layer through MoveSettled and
    // record the new progress.
    if (!settledFrame_.valid || settledFrame_.valuesRevision != valuesRevision_ ||
        !SameBits(settledFrame_.step, step)) {
        return false;
    }
    const SettledLayer* kept = settledLayers_.data();
    for (const LayerPlayback& playback : layers_) {
        // Play and a restart change playback without touching a parameter, so the revision alone
        // would miss them. The increment is reached for each layer that passes the first two
        // tests, which keeps `kept` in line with the loop.
        if (!playback.entered || playback.next.state >= 0 ||
            playback.current.state != (kept++)->state) {
            return false;
        }
    }
    return true;
}

void Animator::UpdateLayers(float step) {
    // While every layer is settled no code runs, so the states they play tell whether a clip
    // plays.
    bool settled = true;
    bool clip = false;
    const int layers = LayerCount();  // callbacks cannot swap the controller
    for (int layer = 0; layer < layers; ++layer) {
        if (const AnimatorController::State* state = MoveSettled(layer, step)) {
            // Only settled layers are counted, which is enough: when some layer is not settled,
            // `valid` is false and Update asks PlaysAClip instead.
            clip = clip || state->description.clip != nullptr;
        } else {
            settled = false;
            UpdateLayer(layer, step);
        }
    }
    settledFrame_ = {settled, clip, step, valuesRevision_};
}

const AnimatorController::State* Animator::MoveSettled(int layer, float step) {
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    // A layer qualifies only after UpdateLayer has entered its state and found its transitions
    // quiet, so its first update takes the long way.
    if (!playback.entered || playback.current.state < 0 || playback.next.state >= 0)
        return nullptr;
    const AnimatorController::State& state = StateOf(layer, playback.current.state);
    if (!state.silent || !IsQuiet(playback))
        return nullptr;
    const double progress = Progress(state, step);
    playback.current.normalizedTime += progress;
    settledLayers_[static_cast<size_t>(layer)] = {playback.current.state, progress};
    return &state;
}

void Animator::UpdateLayer(int layer, float step) {
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    if (playback.current.state < 0)
        return;  // a layer without states
    const uint32_t generation = playback.generation;
    // After a jump the rest of the layer's frame is dropped. Play has already called the exits and
    // the enter, and the new state starts to advance at the next update.
    const auto jumped = [&] { return playback.generation != generation; };
    if (!playback.entered) {
        // Set before the call, so that a Play made from OnStateEnter sees an entered layer and
        // gives this state its OnStateExit.
        playback.entered = true;
        CallBehaviours(Call::Enter, layer, playback.current);
        if (jumped())
            return;
    }
    // Kept from before the advance, since an exit time in a looping state is tested against the
    // span covered in this frame.
    double previousTime = playback.current.normalizedTime;
    Advance(layer, playback.current, step);
    if (jumped())
        return;
    if (playback.next.state >= 0) {
        const double previousNext = playback.next.normalizedTime;
        Advance(layer, playback.next, step);
        if (jumped())
            return;
        playback.fadeElapsed += step;
        // The fade's clock runs in animator time, not at either state's speed. A fade of 0.25 s
        // with steps of 0.125 s starts at 0 in the frame that takes the transition and ends two
        // updates later.
        if (playback.fadeElapsed >= playback.fadeDuration) {
            const Playback left = playback.current;
            playback.current = playback.next;
            playback.next = {};
            // The destination is now the current state, so the exit-time test below needs the span
            // that it covered. A transition out of it may be taken in this same frame.
            previousTime = previousNext;
            CallBehaviours(Call::Exit, layer, left);
            if (jumped())
                return;
        }
    }
    if (playback.next.state < 0 && !IsQuiet(playback)) {
        // With no exit time involved, the outcome depends on parameters alone, so the tests can
        // rest until one changes. A transition waiting on time could come to hold without any such
        // change, so its layer is not marked.
        if (!TryTransitions(layer, previousTime) && !WaitsOnTime(layer, playback.current.state))
            playback.quiet = {playback.current.state, valuesRevision_};
        if (jumped())
            return;
    }
    // This follows the transition test, so a state entered in this frame gets its first
    // OnStateUpdate in it too. During a cross-fade the source is called before the destination.
    CallBehaviours(Call::Update, layer, playback.current);
    if (jumped() || playback.next.state < 0)
        return;
    CallBehaviours(Call::Update, layer, playback.next);
}

void Animator::Advance(int layer, Playback& playback, float step) {
    const AnimatorController::State& state = StateOf(layer, playback.state);
    const double from = playback.normalizedTime;
    // The time moves before the events fire, so a listener that asks for the state info sees the
    // new time.
    playback.normalizedTime += Progress(state, step);
    if (state.description.clip && !state.description.clip->Events().empty()) {
        FireClipEvents(layer, playback.state, from, playback.normalizedTime);
    }
}

void Animator::FireClipEvents(int layer, int stateIndex, double from, double to) {
    // A paused or stopped state covers no span and fires nothing, even when it rests exactly on an
    // event.
    if (!(to > from))
        return;
    const uint32_t generation = layers_[static_cast<size_t>(layer)].generation;
    const AnimatorController::State& state = StateOf(layer, stateIndex);
    const bool loop = state.description.loop;
    for (const AnimationEvent& event : state.description.clip->Events()) {
        // Once per loop that passes the event's point; a frame spanning several loops fires it
        // once.
        const double at = event.normalizedTime;
        // The span includes `from` but not `to`, so an event on a frame boundary fires in the
        // later frame and not twice. For a looping clip going from 1.9 to 2.3, an event at 0.25 is
        // next due at 2.25 and fires.
        const double when = loop ? NextLoopPoint(at, from, false) : at;
        if (when < from || when >= to)
            continue;
        // The info is built from the state passed in, because during a cross-fade it may be either
        // of the layer's two states.
        AnimationEventInfo info{event.name, event.normalizedTime, layer,
                                Info(layer, {stateIndex, to})};
        onAnimationEvent_.Invoke(info);
        if (layers_[static_cast<size_t>(layer)].generation != generation)
            return;
    }
}

bool Animator::Ready(const AnimatorController::Transition& transition,
                     const AnimatorController::State& source, double previousTime,
                     double time) const {
    if (transition.hasExitTime) {
        const double exit = transition.exitTime;
        const bool everyLoop = source.description.loop && exit < 1.0;
        // The strict form keeps one pass from counting twice. With an exit time of 0.75, a frame
        // from 0.7 to 0.8 holds, while the next from 0.8 to 0.9 waits for 1.75. Without looping,
        // or from 1 upwards, the limit is a total: 2.5 means two and a half plays, and it holds
        // from then on.
        const double when = everyLoop ? NextLoopPoint(exit, previousTime, true) : exit;
        if (time < when)
            return false;
    }
    // All conditions must hold together; a transition without any depends on its exit time alone,
    // or is ready at once if it has none.
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const auto index = static_cast<size_t>(condition.parameter);
        if (!AnimatorCondition::Holds(condition.mode, condition.threshold,
                                      controller_->Parameters()[index].type, values_[index])) {
            return false;
        }
    }
    return true;
}

bool Animator::IsQuiet(const LayerPlayback& playback) const {
    // Both parts are needed: a jump or transition changes the state, a setter changes the
    // revision. The mark starts with state -1, which no playing state matches.
    return playback.quiet.state == playback.current.state &&
           playback.quiet.valuesRevision == valuesRevision_;
}

bool Animator::WaitsOnTime(int layer, int state) const {
    const auto timed = [](const AnimatorController::Transition& t) { return t.hasExitTime; };
    const auto& anyState = controller_->GetLayer(layer).anyStateTransitions;
    const auto& own = StateOf(layer, state).transitions;
    return std::any_of(anyState.begin(), anyState.end(), timed) ||
           std::any_of(own.begin(), own.end(), timed);
}

bool Animator::TryTransitions(int layer, double previousTime) {
    const LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    const int current = playback.current.state;
    const double time = playback.current.normalizedTime;
    const AnimatorController::State& source = StateOf(layer, current);
    for (const auto& transition : controller_->GetLayer(layer).anyStateTransitions) {
        // Without this test, an any-state transition whose condition stays true would restart its
        // own destination again and again.
        if (transition.to == current && !transition.canTransitionToSelf)
            continue;
        if (Ready(transition, source, previousTime, time)) {
            Take(layer, transition);
            // The first match wins, so the order of the lists is their priority. The loop must end
            // here because Take may have run callbacks that changed the layer's state.
            return true;
        }
    }
    for (const auto& transition : source.transitions) {
        if (Ready(transition, source, previousTime, time)) {
            Take(layer, transition);
            return true;
        }
    }
    return false;
}

void Animator::Take(int layer, const AnimatorController::Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const auto index = static_cast<size_t>(condition.parameter);
        if (controller_->Parameters()[index].type == AnimatorParameterType::Trigger) {
            // Triggers are cleared before any callback, so one set again from OnStateEnter
            // survives for a later transition. Layers update in index order, so a layer after this
            // one no longer sees the trigger.
            Change(values_[index].flag, false);
        }
    }
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    const Playback destination{transition.to, 0.0};
    // A fade enters the destination now and leaves the source's OnStateExit to UpdateLayer at its
    // end. A duration of 0 switches at once, and this keeps fadeDuration above 0 whenever a next
    // state is set.
    if (transition.duration > 0.0f) {
        playback.next = destination;
        playback.fadeElapsed = 0.0f;
        playback.fadeDuration = transition.duration;
        CallBehaviours(Call::Enter, layer, playback.next);
        return;
    }
    const uint32_t generation = playback.generation;
    CallBehaviours(Call::Exit, layer, playback.current);
    if (playback.generation != generation)
        return;
    playback.current = destination;
    CallBehaviours(Call::Enter, layer, playback.current);
}

void Animator::CallBehaviours(Call call, int layer, const Playback& playback) {
    const AnimatorController::State& state = StateOf(layer, playback.state);
    const size_t count = state.description.behaviours.size();
    if (count == 0)
        return;
    // Built once before the loop, since `playback` may refer to the live layer, which a behaviour
    // calling Play overwrites.
    const AnimatorStateInfo info = Info(layer, playback);
    const uint32_t generation = layers_[static_cast<size_t>(layer)].generation;
    // Also when called from Play: a behaviour must not swap the controller under its caller.
    const bool wasInCallbacks = inCallbacks_;
    inCallbacks_ = true;
    // A behaviour that jumps elsewhere makes the rest of this call stale.
    for (size_t i = 0; i < count && layers_[static_cast<size_t>(layer)].generation == generation;
         ++i) {
        StateBehaviour* behaviour =
            behaviours_[static_cast<size_t>(state.firstBehaviour) + i].get();
        if (!behaviour)
            continue;
        switch (call) {
            case Call::Enter:
                behaviour->OnStateEnter(*this, info, layer);
                break;
            case Call::Update:
                behaviour->OnStateUpdate(*this, info, layer);
                break;
            case Call::Exit:
                behaviour->OnStateExit(*this, info, layer);
                break;
        }
    }
    // Restoring the earlier value instead of clearing it keeps the guard up when a callback inside
    // Update called Play.
    inCallbacks_ = wasInCallbacks;
}

bool Animator::PlaysAClip() const {
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        const auto& states = controller_->GetLayer(static_cast<int>(layer)).states;
        for (const int state : {layers_[layer].current.state, layers_[layer].next.state}) {
            if (state >= 0 && states[static_cast<size_t>(state)].description.clip)
                return true;
        }
    }
    return false;
}

float Animator::ClipSeconds(int layer, const Playback& playback) const {
    const AnimatorController::State& state = StateOf(layer, playback.state);
    const double time = playback.normalizedTime;
    // At 2.25 a looping state of 4 s samples its clip at 1 s, while one that does not loop holds
    // its end at 4 s.
    const double within = state.description.loop ? time - std::floor(time) : std::min(time, 1.0);
    return static_cast<float>(within) * state.length;
}

bool Animator::GatherPoseInputs() {
    bool same = true;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
        PoseInput input;
        if (playback.current.state >= 0) {
            input.current = playback.current.state;
            input.currentSeconds = ClipSeconds(layer, playback.current);
            if (playback.next.state >= 0) {
                input.next = playback.next.state;
                input.nextSeconds = ClipSeconds(layer, playback.next);
                // Dividing is defined because Take starts a fade only with a positive duration.
                input.fade = std::min(1.0f, playback.fadeElapsed / playback.fadeDuration);
            }
            input.weight = layer == 0 ? 1.0f : playback.weight;
        }
        // Bitwise: a signed zero or a NaN only matches itself.
        PoseInput& kept = poseInputs_[static_cast<size_t>(layer)];
        same = same && SameBits(kept, input);
        // Stored for each layer even after a difference was found, so that the next frame compares
        // with this one throughout.
        kept = input;
    }
    return same;
}

void Animator::EvaluatePose() {
    // The pose follows from these inputs and the node values it reads: a held last frame or
    // a still clip need not be blended again while nothing else moves their nodes.
    if (GatherPoseInputs() && pose_.Holds())
        return;
    pose_.BeginFrame();
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const PoseInput& input = poseInputs_[static_cast<size_t>(layer)];
        if (input.current < 0)
            continue;
        pose_.BeginLayer();
        // Slot 0 takes the state being left or simply playing, slot 1 the destination of a fade;
        // EndLayer gets the fade and the layer's weight to combine them.
        pose_.Sample(0, StateOf(layer, input.current), input.currentSeconds);
        const bool fading = input.next >= 0;
        if (fading)
            pose_.Sample(1, StateOf(layer, input.next), input.nextSeconds);
        pose_.EndLayer(fading, input.fade, input.weight);
    }
    pose_.Apply();
}

}  // namespace engine
