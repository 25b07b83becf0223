#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <cassert>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Lifecycle::Attached(Component& component) {
    component.sequence_ = nextSequence_++;
    component.handleId_ = HandleTable::Acquire(&component);
    if (!component.Object().ActiveInHierarchy()) return;
    if (Building()) {
        pendingCreates_.push_back(&component);
    } else {
        Create(component);
    }
}

void Lifecycle::Create(Component& component) {
    if (component.created_ || component.destroyPending_) return;
    component.created_ = true;
    component.OnCreate();
    if (ShouldBeLive(component)) MakeLive(component);
}

bool Lifecycle::ShouldBeLive(const Component& component) {
    return component.created_ && component.enabled_ && !component.destroyPending_ &&
           component.Object().ActiveInHierarchy();
}

void Lifecycle::MakeLive(Component& component) {
    if (component.live_) return;
    component.live_ = true;
    if (!component.started_) {
        component.startSlot_ = static_cast<int>(starts_.size());
        starts_.push_back(&component);
    }
    if (!component.noFrameHook_) AddToBucket(frame_, component, false);
    if (!component.noLateFrameHook_) AddToBucket(late_, component, true);
    component.OnEnabled();
}

void Lifecycle::MakeNotLive(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    if (component.startSlot_ >= 0) {
        starts_[static_cast<size_t>(component.startSlot_)] = nullptr;
        component.startSlot_ = -1;
    }
    RemoveFromBucket(component, false);
    RemoveFromBucket(component, true);
    component.OnDisabled();
}

void Lifecycle::ObjectActivated(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!object.ActiveInHierarchy()) return;  // a hook deactivated it again
        if (!component.created_) {
            if (Building()) {
                pendingCreates_.push_back(&component);
            } else {
                Create(component);
            }
        } else if (ShouldBeLive(component)) {
            MakeLive(component);
        }
    }
}

void Lifecycle::ObjectDeactivated(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        MakeNotLive(component);
        if (component.routineCount_ > 0) RoutineScheduler::StopAll(&component);
    }
}

void Lifecycle::EnabledChanged(Component& component) {
    if (ShouldBeLive(component)) {
        MakeLive(component);
    } else {
        MakeNotLive(component);
    }
}

void Lifecycle::BeginBuild() { ++buildDepth_; }

void Lifecycle::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    // Hooks may build again (a pool filling itself): take the list first.
    std::vector<Component*> creates;
    creates.swap(pendingCreates_);
    std::sort(creates.begin(), creates.end(), [](const Component* a, const Component* b) {
        const int oa = a->ExecutionOrder();
        const int ob = b->ExecutionOrder();
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    // A component destroyed by an earlier hook is still allocated until frame end.
    for (Component* component : creates) {
        if (component->Object().ActiveInHierarchy()) Create(*component);
    }
}

void Lifecycle::AddToBucket(FrameBuckets& lists, Component& component, bool late) {
    FrameBucket& bucket = BucketOf(lists, component.ExecutionOrder());
    // Holes left between passes are closed here only when the list would have to grow past
    // them; else the next pass closes them all at once.
    if (passDepth_ == 0 && bucket.hasHoles && bucket.slots.size() == bucket.slots.capacity())
        CompactBucket(bucket, late);
    const auto slot = static_cast<uint32_t>(bucket.slots.size());
    bucket.slots.push_back({&component, !late && component.frameRest_});
    if (late) {
        component.lateBucket_ = &bucket;
        component.lateSlot_ = slot;
    } else {
        component.frameBucket_ = &bucket;
        component.frameSlot_ = slot;
    }
}

FrameBucket& Lifecycle::BucketOf(FrameBuckets& lists, int order) {
    const auto at = std::lower_bound(
        lists.begin(), lists.end(), order,
        [](const std::unique_ptr<FrameBucket>& bucket, int key) { return bucket->order < key; });
    if (at != lists.end() && (*at)->order == order) return **at;
    auto bucket = std::make_unique<FrameBucket>();
    bucket->order = order;
    return **lists.insert(at, std::move(bucket));
}

void Lifecycle::RemoveFromBucket(Component& component, bool late) {
    FrameBucket*& bucket = late ? component.lateBucket_ : component.frameBucket_;
    if (!bucket) return;
    const uint32_t slot = late ? component.lateSlot_ : component.frameSlot_;
    bucket->slots[slot] = {};
    bucket->hasHoles = true;
    bucket = nullptr;
}

void Lifecycle::SetFrameRest(Component& component, bool resting) {
    component.frameRest_ = resting;
    if (component.frameBucket_)
        component.frameBucket_->slots[component.frameSlot_].resting = resting;
}

void Lifecycle::Compact(FrameBuckets& lists, bool late) {
    for (const std::unique_ptr<FrameBucket>& bucket : lists) {
        if (bucket->hasHoles) CompactBucket(*bucket, late);
    }
}

void Lifecycle::CompactBucket(FrameBucket& bucket, bool late) {
    size_t out = 0;
    for (const FrameBucket::Slot& slot : bucket.slots) {
        if (!slot.component) continue;
        (late ? slot.component->lateSlot_ : slot.component->frameSlot_) = static_cast<uint32_t>(out);
        bucket.slots[out++] = slot;
    }
    bucket.slots.resize(out);
    bucket.hasHoles = false;
}

void Lifecycle::RunStarts() {
    ++passDepth_;
    std::sort(starts_.begin(), starts_.end(), [](const Component* a, const Component* b) {
        if (!a || !b) return a != nullptr && b == nullptr;
        const int oa = a->ExecutionOrder();
        const int ob = b->ExecutionOrder();
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    for (size_t i = 0; i < starts_.size(); ++i) {
        if (starts_[i]) starts_[i]->startSlot_ = static_cast<int>(i);
    }
    // OnStart may make more components live; they start in this same pass.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Component* component = starts_[i];
        if (!component) continue;
        starts_[i] = nullptr;
        component->startSlot_ = -1;
        component->started_ = true;
        component->OnStart();
    }
    starts_.clear();
    --passDepth_;
}

void Lifecycle::RunBuckets(FrameBuckets& lists, bool late) {
    // Components that left since the last pass left holes: a pass walks a closed list.
    if (passDepth_ == 0) Compact(lists, late);
    ++passDepth_;
    // By index: a hook may add a bucket of a new order, which shifts the ones after it.
    for (size_t b = 0; b < lists.size(); ++b) {
        FrameBucket& bucket = *lists[b];
        const size_t count = bucket.slots.size();
        for (size_t i = 0; i < count; ++i) {
            const FrameBucket::Slot& slot = bucket.slots[i];
            if (slot.resting) continue;
            Component* component = slot.component;
            // Components that became live this frame wait for their OnStart.
            if (!component || !component->started_) continue;
            if (late) {
                component->OnLateFrame();
                if (component->noLateFrameHook_) RemoveFromBucket(*component, true);
            } else {
                component->OnFrame();
                if (component->noFrameHook_) RemoveFromBucket(*component, false);
            }
        }
        // A bucket added before this one was passed already: go on after this one.
        while (lists[b].get() != &bucket) ++b;
    }
    --passDepth_;
    if (passDepth_ == 0) Compact(lists, late);
}

void Lifecycle::RunFrame() { RunBuckets(frame_, false); }

void Lifecycle::RunLateFrame() { RunBuckets(late_, true); }

size_t Lifecycle::LiveFrameCount() {
    size_t count = 0;
    for (const std::unique_ptr<FrameBucket>& bucket : frame_) {
        for (const FrameBucket::Slot& slot : bucket->slots) count += slot.component ? 1 : 0;
    }
    return count;
}

void Lifecycle::QueueDestroy(SceneObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyPending(object);
    destroyObjects_.push_back(object.GetHandleId());
}

void Lifecycle::MarkDestroyPending(SceneObject& object) {
    // The whole subtree reads as destroyed from now on, not only its root.
    object.destroyPending_ = true;
    // What the node carries leaves with it: its watcher must look again.
    object.node_.MarkChanged();
    for (Node* child : object.node_.children_) MarkDestroyPending(child->Object());
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.destroyPending_) return;
    destroyComponents_.push_back(component.GetHandleId());
    // Marked after queuing: the flag also keeps it from being created later.
    component.destroyPending_ = true;
    component.Object().node_.MarkChanged();
}

void Lifecycle::EndPass() {
    if (--passDepth_ > 0) return;
    Compact(frame_, false);
    Compact(late_, true);
}

void Lifecycle::ApplyDestroys() {
    BeginPass();
    ApplyComponentDestroys();
    ApplyObjectDestroys();
    EndPass();
}

void Lifecycle::ApplyComponentDestroys() {
    // Destroy hooks may destroy more; the loop picks those up in this same pass.
    for (size_t i = 0; i < destroyComponents_.size(); ++i) {
        auto* component = static_cast<Component*>(HandleTable::Resolve(destroyComponents_[i]));
        if (!component) continue;
        MakeNotLive(*component);
        if (component->routineCount_ > 0) RoutineScheduler::StopAll(component);
        if (component->created_) component->OnDestroyed();
        FreeComponent(*component);
    }
    destroyComponents_.clear();
}

void Lifecycle::ApplyObjectDestroys() {
    // The hooks of every queued tree first, in queue order (hooks may queue more, picked up
    // here too); then the trees leave their parents, one sweep of each sibling list, and are
    // freed. Taking them out one by one would shift a long sibling list once per object.
    for (size_t i = 0; i < destroyObjects_.size(); ++i) {
        auto* object = static_cast<SceneObject*>(HandleTable::Resolve(destroyObjects_[i]));
        if (object && !object->destroyHooksRun_) RunDestroyHooks(*object);
    }
    dyingTrees_.clear();
    for (const HandleId id : destroyObjects_) {
        auto* object = static_cast<SceneObject*>(HandleTable::Resolve(id));
        if (!object || UnderDyingTree(*object)) continue;
        object->leavingParent_ = true;
        dyingTrees_.push_back(object);
    }
    destroyObjects_.clear();
    DetachDyingTrees();
    for (SceneObject* object : dyingTrees_) FreeTree(*object);
    dyingTrees_.clear();
}

bool Lifecycle::UnderDyingTree(const SceneObject& object) {
    for (const Node* node = object.node_.parent_; node; node = node->parent_) {
        if (node->Object().destroyHooksRun_) return true;
    }
    return false;
}

void Lifecycle::DetachDyingTrees() {
    sweeps_.clear();
    for (SceneObject* object : dyingTrees_) {
        if (std::vector<Node*>* siblings = object->node_.Siblings()) sweeps_.push_back(siblings);
    }
    std::sort(sweeps_.begin(), sweeps_.end());
    sweeps_.erase(std::unique(sweeps_.begin(), sweeps_.end()), sweeps_.end());
    for (std::vector<Node*>* siblings : sweeps_) {
        std::erase_if(*siblings, [](const Node* node) { return node->Object().leavingParent_; });
    }
    sweeps_.clear();
    for (SceneObject* object : dyingTrees_) object->node_.parent_ = nullptr;
}

void Lifecycle::DestroyScene(Scene& scene) {
    BeginPass();
    while (!scene.roots_.empty()) DestroyNow(scene.roots_.back()->Object());
    // Objects that were detached mid-build have no root entry; free them too.
    while (!scene.objects_.empty()) DestroyNow(*scene.objects_.back());
    EndPass();
}

void Lifecycle::DisableTree(SceneObject& object) {
    ObjectDeactivated(object);
    for (size_t i = 0; i < object.node_.children_.size(); ++i) {
        DisableTree(object.node_.children_[i]->Object());
    }
}

void Lifecycle::DestroyHooksTree(SceneObject& object) {
    object.destroyPending_ = true;
    object.destroyHooksRun_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        component.destroyPending_ = true;
        if (component.created_) component.OnDestroyed();
    }
    for (size_t i = 0; i < object.node_.children_.size(); ++i) {
        DestroyHooksTree(object.node_.children_[i]->Object());
    }
}

void Lifecycle::StopLeftRoutines(Component& component) {
    // A destroy hook may have started a routine on a component of the dying tree (a hook that
    // hands something back to the camera, say); it must not outlive the component it counts on.
    if (component.routineCount_ > 0) RoutineScheduler::StopAll(&component);
}

void Lifecycle::FreeComponent(Component& component) {
    SceneObject& object = component.Object();
    StopLeftRoutines(component);
    HandleTable::Release(component.handleId_);
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            break;
        }
    }
}

void Lifecycle::DestroyNow(SceneObject& object) {
    RunDestroyHooks(object);
    object.node_.Detach();
    FreeTree(object);
}

void Lifecycle::RunDestroyHooks(SceneObject& object) {
    DisableTree(object);
    DestroyHooksTree(object);
    // Pending creates of this tree (a build destroyed mid-way) must not run.
    std::erase_if(pendingCreates_,
                  [&](Component* c) { return c->Object().GetNode().IsChildOf(object.GetNode()); });
}

void Lifecycle::FreeTree(SceneObject& object) {
    while (!object.node_.children_.empty()) {
        SceneObject& child = object.node_.children_.back()->Object();
        child.node_.Detach();
        FreeTree(child);
    }
    for (auto& component : object.components_) {
        StopLeftRoutines(*component);
        HandleTable::Release(component->handleId_);
    }
    HandleTable::Release(object.handleId_);
    std::unique_ptr<SceneObject> owned = object.scene_->Release(object);
}

void Lifecycle::Reset() {
    frame_.clear();
    late_.clear();
    starts_.clear();
    pendingCreates_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    dyingTrees_.clear();
    sweeps_.clear();
    buildDepth_ = 0;
    passDepth_ = 0;
}

void Lifecycle::Reserve(size_t components) {
    BucketOf(frame_, 0).slots.reserve(components);
    BucketOf(late_, 0).slots.reserve(components);
    starts_.reserve(components);
    destroyObjects_.reserve(64);
    destroyComponents_.reserve(64);
    dyingTrees_.reserve(64);
    sweeps_.reserve(64);
}

}  // namespace engine
