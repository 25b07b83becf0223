#pragma once
// The part of an animator that writes clips onto nodes: it binds the controller's targets
// below the animator's node once, then each frame blends the samples of the playing states
// layer by layer and writes the result.
//
// Blending: within a layer, the current and the next state of a cross-fade are mixed by the
// fade's progress; a layer then overrides the layers below it by its weight. A state whose
// clip does not animate a target leaves that target at the value it had below (for the base
// layer: the value on the node), so targets no playing clip animates are not written at all
// and stay free for game code.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Types.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class AnimatorPose {
public:
    // Resolves every target of `controller` below `root`, capturing rest positions for
    // position offsets. Missing children or canvas groups are reported once and skipped.
    void Bind(Node& root, const AnimatorController& controller);
    void Clear();
    bool Empty() const { return bindings_.empty(); }

    // One frame: BeginFrame, then per layer BeginLayer / Sample... / EndLayer, then Apply.
    void BeginFrame();
    void BeginLayer();
    // `slot` 0 is the layer's current state, 1 the state it fades into.
    void Sample(int slot, const AnimatorController::State& state, float clipSeconds);
    // `fade`: the weight of slot 1 (ignored when `fading` is false).
    void EndLayer(bool fading, float fade, float layerWeight);
    void Apply();

    // Whether the last evaluation, made again on the same samples, would write nothing new:
    // it left every value it read as it found it, and those values are still the same.
    bool Holds() const;

private:
    struct Binding {
        Handle<SceneObject> object;
        Handle<CanvasGroup> group;
        AnimationProperty property = AnimationProperty::LocalScale;
        Vec3 restPosition{0.0f};
    };

    enum class Reading : uint8_t { Unread, Live, Gone };

    // The target's value as the node keeps it; false when the target is gone.
    bool Stored(const Binding& binding, Vec4& value) const;
    // Whether the target still holds what it held when this frame's evaluation read it.
    bool Unchanged(uint32_t target) const;
    // Unchanged for every target read this frame.
    bool TouchedUnchanged() const;
    // Reads a target's value on the node the first time a clip samples it this frame; false
    // when the target is gone. Targets no playing clip animates are never read.
    bool Touch(size_t target);
    static Vec4 Blend(AnimationProperty property, const Vec4& a, const Vec4& b, float t);

    std::vector<Binding> bindings_;
    std::vector<Vec4> pose_;
    std::vector<Vec4> stored_;  // the targets' values as read, before any layer blended
    std::vector<Vec4> samples_[2];
    std::vector<uint8_t> sampled_[2];
    std::vector<Reading> reading_;   // whether the target was read this frame, and found
    std::vector<uint32_t> touched_;  // the targets read this frame, in the order read
    std::vector<uint8_t> written_;   // some layer animated it this frame
    bool settled_ = false;           // the last Apply changed no value it had read
};

}  // namespace engine
