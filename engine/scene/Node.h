#pragma once
// The place of a scene object: local position, rotation and scale relative to
// its parent, and its ordered children. World values are derived from a cached
// local-to-world matrix, rebuilt lazily after a change up the chain, and a
// world rotation and inverse matrix kept while that matrix is clean. Setting a local value to the
// one held, bit for bit, is no change: nothing is marked, so a pose written
// again every frame costs nothing.
//
// Besides the caches' own dirty flags a node carries a changed flag for one
// consumer (the contact system): set when the node or an ancestor moves, or
// its object starts being destroyed; cleared by that consumer once it has read
// the node. A node the consumer watches lists its object in ChangedWatched()
// the moment the flag goes up, so the consumer visits only what changed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/HandleTable.h"

namespace engine {

class SceneObject;

class Node {
public:
    explicit Node(SceneObject& owner) : owner_(&owner) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    SceneObject& Object() const { return *owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }

    // World-space values.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;  // rotation only
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 Forward() const;  // world +z of this node
    Vec3 Right() const;    // world +x
    Vec3 Up() const;       // world +y

    // Turns the node so that +z points at `target`.
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    Node* Parent() const { return parent_; }
    // Moves the node under `parent` (nullptr: scene root), as the last child.
    // With `keepWorld` the world position, rotation and scale stay as they were.
    void SetParent(Node* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Node*>& Children() const { return children_; }
    // Makes room for `count` children, so parenting that many in play allocates nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node& ancestor) const;  // true for the node itself too
    Node& Root();

    // The descendant at a '/'-separated path of child names ("Arrows/Vertical Area"),
    // or nullptr. The first child with a matching name is taken at each step.
    Node* Find(std::string_view path) const;

    // Goes up at a move of the node or an ancestor that follows a read of its world matrix
    // (LocalToWorld, Position and the like): a value derived from the world pose, taken with
    // such a read, holds while the count stays as it was then.
    uint32_t MoveCount() const { return moveCount_; }

    static constexpr uint32_t kNoWatcher = ~uint32_t{0};
    bool Changed() const { return changed_; }
    // Only right after reading LocalToWorld, so that a dirty node always reads as changed.
    void ClearChanged() { changed_ = false; }
    // Raises the changed flag without a move (what the node carries changed).
    void MarkChanged();
    // The watching consumer's own tag for this node (kNoWatcher: not watched).
    uint32_t Watcher() const { return watcher_; }
    void SetWatcher(uint32_t watcher) { watcher_ = watcher; }
    // Objects of watched nodes whose flag went up since the consumer last cleared the list.
    static std::vector<HandleId>& ChangedWatched() { return changedWatched_; }

private:
    friend class SceneObject;
    friend class Lifecycle;

    void MarkDirty();
    void Detach();
    std::vector<Node*>* Siblings();

    SceneObject* owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Mat4 worldToLocal_{1.0f};
    uint32_t watcher_ = kNoWatcher;
    uint32_t moveCount_ = 0;
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool inverseDirty_ = true;
    bool changed_ = true;

    static inline std::vector<HandleId> changedWatched_;
};

}  // namespace engine
