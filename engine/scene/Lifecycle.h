#pragma once
// Drives the component hooks: creation in execution-order groups, enable and
// disable, the start queue, the per-frame lists and deferred destruction.
//
// The per-frame lists hold exactly the live components (created, enabled, on
// an object active in the hierarchy) in buckets by execution order; inside a
// bucket, in the order they became live. Removal during a pass leaves a hole
// that is compacted after the pass, so the lists never reallocate in a steady
// frame. Builds (scene loads and template copies) defer creation hooks to
// their end so every field is set before OnCreate sees the object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/HandleTable.h"

namespace engine {

class Component;
class Node;
class Scene;
class SceneObject;

class FrameBucket {
public:
    // A component (null: a hole left by one that went) and whether it rests, kept side by side
    // so a pass skips a resting one without touching it.
    struct Slot {
        Component* component = nullptr;
        bool resting = false;
    };
    int order = 0;
    std::vector<Slot> slots;
    bool hasHoles = false;
};

// The buckets of one per-frame list, by ascending order; a bucket keeps its address (the
// components point at theirs), and the list is walked without a tree's pointer chasing.
using FrameBuckets = std::vector<std::unique_ptr<FrameBucket>>;

class Lifecycle {
public:
    static void Attached(Component& component);
    static void ObjectActivated(SceneObject& object);
    static void ObjectDeactivated(SceneObject& object);
    static void EnabledChanged(Component& component);
    static void SetFrameRest(Component& component, bool resting);

    static void BeginBuild();
    static void EndBuild();
    static bool Building() { return buildDepth_ > 0; }

    static void RunStarts();
    static void RunFrame();
    static void RunLateFrame();

    static void QueueDestroy(SceneObject& object);
    static void QueueDestroy(Component& component);
    static void ApplyDestroys();
    // Runs the hooks of every object of the scene and frees them now (scene unloads).
    static void DestroyScene(Scene& scene);
    // Marks a subtree as going with an object queued for destruction.
    static void MarkDestroyPending(SceneObject& object);

    static size_t LiveFrameCount();
    static void Reset();
    static void Reserve(size_t components);

private:
    static void Create(Component& component);
    static void MakeLive(Component& component);
    static void MakeNotLive(Component& component);
    static bool ShouldBeLive(const Component& component);
    static void AddToBucket(FrameBuckets& lists, Component& component, bool late);
    static void RemoveFromBucket(Component& component, bool late);
    static void RunBuckets(FrameBuckets& lists, bool late);
    static void Compact(FrameBuckets& lists, bool late);
    static void CompactBucket(FrameBucket& bucket, bool late);
    // Frame lists are compacted once, when the outermost pass or teardown ends.
    static void BeginPass() { ++passDepth_; }
    static void EndPass();
    static void ApplyComponentDestroys();
    static void ApplyObjectDestroys();
    // Runs the hooks of a whole tree and frees it now.
    static void DestroyNow(SceneObject& object);
    static void RunDestroyHooks(SceneObject& object);
    static bool UnderDyingTree(const SceneObject& object);
    static void DetachDyingTrees();
    static void DisableTree(SceneObject& object);
    static void DestroyHooksTree(SceneObject& object);
    // Stops the routines a dying component still owns, just before it is freed.
    static void StopLeftRoutines(Component& component);
    static void FreeComponent(Component& component);
    static void FreeTree(SceneObject& object);

    static FrameBucket& BucketOf(FrameBuckets& lists, int order);

    static inline FrameBuckets frame_;
    static inline FrameBuckets late_;
    static inline std::vector<Component*> starts_;
    static inline std::vector<Component*> pendingCreates_;
    static inline std::vector<HandleId> destroyObjects_;
    static inline std::vector<HandleId> destroyComponents_;
    // Top objects of the trees an object pass frees, and the sibling lists they leave.
    static inline std::vector<SceneObject*> dyingTrees_;
    static inline std::vector<std::vector<Node*>*> sweeps_;
    static inline int buildDepth_ = 0;
    static inline int passDepth_ = 0;
    static inline uint32_t nextSequence_ = 1;
};

}  // namespace engine
