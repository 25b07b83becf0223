/*
 * Carries animated values from clips to scene nodes, with one slot per controller target. After
 * Bind has resolved the targets, a frame runs BeginFrame, then BeginLayer, Sample and EndLayer for
 * each layer, and finally Apply. A target is read from the scene when a track first samples it in
 * a frame; layers blend over that value in turn, and Apply writes back the targets that a layer
 * sampled. The list of touched targets limits clearing and comparing to what the frame used.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Rotations travel as quaternions in the x, y, z, w lanes of a Vec4.
Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

Quat ToQuat(const Vec4& v) {
    Quat q;
    q.x = v.x;
    q.y = v.y;
    q.z = v.z;
    q.w = v.w;
    return q;
}

const char* PropertyName(AnimationProperty property) {
    switch (property) {
        case AnimationProperty::LocalPosition:
            return "position";
        case AnimationProperty::LocalRotation:
            return "rotation";
        case AnimationProperty::LocalScale:
            return "scale";
        case AnimationProperty::CanvasAlpha:
            return "alpha";
    }
    return "?";
}

}  // namespace

void AnimatorPose::Bind(Node& root, const AnimatorController& controller) {
    Clear();
    const auto& targets = controller.Targets();
    bindings_.resize(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        const auto& target = targets[i];
        Binding& binding = bindings_[i];
        binding.property = target.property;
        // An empty path means the root itself. If the child is missing, the binding stays in place
        // without an object, so that later indices still match the controller's targets.
        Node* node = target.path.empty() ? &root : root.Find(target.path);
        if (!node) {
            std::fprintf(stderr, "warning: animator on \"%s\": no child \"%s\" for a %s track\n",
                         root.Object().Name().c_str(), target.path.c_str(),
                         PropertyName(target.property));
            continue;
        }
        binding.object = &node->Object();
        binding.restPosition = node->LocalPosition();
        if (target.property == AnimationProperty::CanvasAlpha) {
            binding.group = node->Object().GetComponent<CanvasGroup>();
            if (!binding.group) {
                std::fprintf(stderr, "warning: animator on \"%s\": \"%s\" has no CanvasGroup\n",
                             root.Object().Name().c_str(), node->Object().Name().c_str());
            }
        }
    }
    const size_t n = bindings_.size();
    pose_.assign(n, Vec4(0.0f));
    stored_.assign(n, Vec4(0.0f));
    for (int slot = 0; slot < 2; ++slot) {
        samples_[slot].assign(n, Vec4(0.0f));
        sampled_[slot].assign(n, 0);
    }
    reading_.assign(n, Reading::Unread);
    touched_.clear();
    touched_.reserve(n);
    written_.assign(n, 0);
}

void AnimatorPose::Clear() {
    bindings_.clear();
    pose_.clear();
    stored_.clear();
    settled_ = false;
    for (int slot = 0; slot < 2; ++slot) {
        samples_[slot].clear();
        sampled_[slot].clear();
    }
    reading_.clear();
    touched_.clear();
    written_.clear();
}

// Reads a target's present scene value into a Vec4: vectors in x, y, z and alpha in x alone. False
// means the object or its CanvasGroup cannot be reached.
bool AnimatorPose::Stored(const Binding& binding, Vec4& value) const {
    SceneObject* object = binding.object.Get();
    if (!object)
        return false;
    const Node& node = object->GetNode();
    switch (binding.property) {
        case AnimationProperty::LocalPosition:
            value = Vec4(node.LocalPosition(), 0.0f);
            return true;
        case AnimationProperty::LocalRotation:
            value = FromQuat(node.LocalRotation());
            return true;
        case AnimationProperty::LocalScale:
            value = Vec4(node.LocalScale(), 0.0f);
            return true;
        case AnimationProperty::CanvasAlpha:
            if (CanvasGroup* group = binding.group.Get()) {
                value = Vec4(group->Alpha(), 0.0f, 0.0f, 0.0f);
                return true;
            }
            return false;
    }
    return false;
}

// Reads the target once per frame, however many tracks hit it, and returns whether it can be
// animated. A second read would overwrite pose_, which may already hold the result of a lower
// layer. A missing target is marked Gone and still listed, so that its mark gets reset and its
// return is noticed.
bool AnimatorPose::Touch(size_t target) {
    Reading& reading = reading_[target];
    if (reading == Reading::Unread) {
        const Binding& binding = bindings_[target];
        Vec4& stored = stored_[target];
        reading = Stored(binding, stored) ? Reading::Live : Reading::Gone;
        if (reading == Reading::Live) {
            // Positions blend as offsets from rest, so that clips can move any placed child.
            pose_[target] = binding.property == AnimationProperty::LocalPosition
                                ? Vec4(Vec3(stored) - binding.restPosition, 0.0f)
                                : stored;
        }
        touched_.push_back(static_cast<uint32_t>(target));
    }
    return reading == Reading::Live;
}

bool AnimatorPose::Unchanged(uint32_t target) const {
    Vec4 now;
    const bool live = Stored(bindings_[target], now);
    if (live != (reading_[target] == Reading::Live))
        return false;
    return !live || SameBits(now, stored_[target]);
}

bool AnimatorPose::TouchedUnchanged() const {
    return std::all_of(touched_.begin(), touched_.end(),
                       [this](uint32_t target) { return Unchanged(target); });
}

bool AnimatorPose::Holds() const {
    // True when the last Apply left the scene as it had been read and nothing has altered those
    // targets since. Ask before BeginFrame, which empties the touched list and would leave nothing
    // to compare.
    return settled_ && TouchedUnchanged();
}

// Only targets read last frame can carry marks: clearing those leaves every mark clear.
void AnimatorPose::BeginFrame() {
    for (const uint32_t i : touched_) {
        reading_[i] = Reading::Unread;
        written_[i] = 0;
    }
    // Has to run before touched_ is emptied, since it walks that list to find the sample marks.
    BeginLayer();
    touched_.clear();
}

void AnimatorPose::BeginLayer() {
    // pose_ is kept, so the next layer blends over the result of this one. Old samples stay too;
    // the cleared marks keep them from being used.
    for (const uint32_t i : touched_) {
        sampled_[0][i] = 0;
        sampled_[1][i] = 0;
    }
}

void AnimatorPose::Sample(int slot, const AnimatorController::State& state, float clipSeconds) {
    const AnimationClip* clip = state.description.clip.get();
    if (!clip)
        return;
    const auto& tracks = clip->Tracks();
    for (size_t t = 0; t < tracks.size(); ++t) {
        const auto target = static_cast<size_t>(state.trackTargets[t]);
        if (!Touch(target))
            continue;
        const Vec3 value = tracks[t].Sample(clipSeconds);
        samples_[slot][target] = tracks[t].Property() == AnimationProperty::LocalRotation
                                     ? FromQuat(Math::Euler(value))
                                     : Vec4(value, 0.0f);
        sampled_[slot][target] = 1;
    }
}

Vec4 AnimatorPose::Blend(AnimationProperty property, const Vec4& a, const Vec4& b, float t) {
    // The ends return an input exactly, with no rounding, so a layer at full weight replaces the
    // pose below with its own value unaltered.
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    if (property == AnimationProperty::LocalRotation) {
        return FromQuat(Math::Slerp(ToQuat(a), ToQuat(b), t));
    }
    return Math::Lerp(a, b, t);
}

// Each target blends on its own, so the touched ones are visited in any order.
void AnimatorPose::EndLayer(bool fading, float fade, float layerWeight) {
    for (const uint32_t i : touched_) {
        const bool fromCurrent = sampled_[0][i] != 0;
        const bool fromNext = fading && sampled_[1][i] != 0;
        if (!fromCurrent && !fromNext)
            continue;
        const AnimationProperty property = bindings_[i].property;
        const Vec4& below = pose_[i];
        // A side with no sample falls back to the pose below. Say alpha below is 0.2, the current
        // state samples 1.0, the next has no track, fade is 0.25 and weight 0.5: the layer is 0.8
        // and the pose becomes 0.5.
        const Vec4& current = fromCurrent ? samples_[0][i] : below;
        const Vec4 layer =
            fading ? Blend(property, current, fromNext ? samples_[1][i] : below, fade) : current;
        pose_[i] = Blend(property, below, layer, layerWeight);
        written_[i] = 1;
    }
}

void AnimatorPose::Apply() {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (!written_[i])
            continue;
        const Binding& binding = bindings_[i];
        SceneObject* object = binding.object.Get();
        if (!object)
            continue;
        Node& node = object->GetNode();
        const Vec4& value = pose_[i];
        switch (binding.property) {
            case AnimationProperty::LocalPosition:
                // Adds back the rest position that Touch subtracted: with rest x = 1 and scene x =
                // 3 the pose starts at 2, and an unaltered pose writes 3 again.
                node.SetLocalPosition(binding.restPosition + Vec3(value));
                break;
            case AnimationProperty::LocalRotation:
                node.SetLocalRotation(glm::normalize(ToQuat(value)));
                break;
            case AnimationProperty::LocalScale:
                node.SetLocalScale(Vec3(value));
                break;
            case AnimationProperty::CanvasAlpha:
                if (CanvasGroup* group = binding.group.Get())
                    group->SetAlpha(value.x);
                break;
        }
    }
    // Compares the scene after writing with what was read before it. Alpha read as 1 and written
    // as 1 settles; read as 0.5 and written as 0.6 it does not.
    settled_ = TouchedUnchanged();
}

}  // namespace engine
