/*
 * Keeps a tree of transforms whose world values are computed on demand. A local setter that really
 * changes something marks its subtree dirty, and reading a matrix rebuilds the dirty chain from
 * the top down. World setters convert into the parent's space and go through the local setters, so
 * marking happens in one place. Reparenting moves the node between sibling lists, marks it again
 * and passes the new parent's active and dying state to its object.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/SameBits.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Node::SetLocalPosition(const Vec3& position) {
    if (SameBits(position, localPosition_)) return;
    localPosition_ = position;
    MarkDirty();
}

void Node::SetLocalRotation(const Quat& rotation) {
    // Normalized before the comparison, so the held value stays unit length and a scaled copy of
    // it counts as no change: a quaternion with only w = 2 becomes w = 1, the identity.
    const Quat normalized = glm::normalize(rotation);
    if (SameBits(normalized, localRotation_)) return;
    localRotation_ = normalized;
    MarkDirty();
}

void Node::SetLocalScale(const Vec3& scale) {
    if (SameBits(scale, localScale_)) return;
    localScale_ = scale;
    MarkDirty();
}

void Node::MarkDirty() {
    if (dirty_) return;  // descendants of a dirty node are dirty (and changed) already
    dirty_ = true;
    rotationDirty_ = true;
    inverseDirty_ = true;
    ++moveCount_;
    MarkChanged();
    // Asked before the call: most children are still dirty, no one having read them since.
    for (Node* child : children_) {
        if (!child->dirty_) child->MarkDirty();
    }
}

// The early return keeps a watched node from being listed again until its flag is cleared.
void Node::MarkChanged() {
    if (changed_) return;
    changed_ = true;
    if (watcher_ != kNoWatcher) changedWatched_.push_back(owner_->GetHandleId());
}

const Mat4& Node::LocalToWorld() const {
    if (dirty_) {
        // Translation times rotation times scale, written out: the rotation's columns scaled,
        // the position beside them (two full matrix products cost far more).
        const glm::mat3 rotation = glm::mat3_cast(localRotation_);
        const Mat4 local(Vec4(rotation[0] * localScale_.x, 0.0f),
                         Vec4(rotation[1] * localScale_.y, 0.0f),
                         Vec4(rotation[2] * localScale_.z, 0.0f), Vec4(localPosition_, 1.0f));
        // Asking the parent cleans every ancestor first, so a clean node never sits under a dirty
        // one. MarkDirty relies on this when it stops at a node that is already dirty.
        localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

const Mat4& Node::WorldToLocal() const {
    // LocalToWorld leaves the matrix clean, so the inverse keeps until the next move.
    const Mat4& toWorld = LocalToWorld();
    if (inverseDirty_) {
        worldToLocal_ = glm::inverse(toWorld);
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vec3 Node::Position() const { return Vec3(LocalToWorld()[3]); }

// While the matrix is dirty the result is worked out through the parents on each call and not
// kept.
Quat Node::Rotation() const {
    if (!parent_) return localRotation_;
    if (!dirty_ && !rotationDirty_) return rotation_;
    const Quat rotation = glm::normalize(parent_->Rotation() * localRotation_);
    // A clean matrix means nothing up the chain has moved since it was built, and any move
    // from now on marks this node again: only then does the rotation keep.
    if (!dirty_) {
        rotation_ = rotation;
        rotationDirty_ = false;
    }
    return rotation;
}

// Multiplies scales axis by axis and ignores rotation, so the skew from a rotated child under a
// non-uniform parent does not show.
Vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Node::SetPosition(const Vec3& position) {
    // With a parent at (5, 0, 0), unrotated and scaled by 2, world (9, 0, 0) is stored as local
    // (2, 0, 0).
    SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(position, 1.0f)) : position);
}

void Node::SetRotation(const Quat& rotation) {
    // Takes the parent's turn out first: under a parent turned 90 degrees about y, a world turn of
    // 120 about y is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Node::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Node::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

// Leaves scale out, so a direction keeps its length.
Vec3 Node::TransformDirection(const Vec3& local) const { return Rotation() * local; }

Vec3 Node::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

Vec3 Node::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 Node::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Node::Up() const { return Rotation() * Vec3(0, 1, 0); }

void Node::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 forward = target - Position();
    // Compares squared length, so a target within about 1e-6 units gives no usable direction and
    // leaves the rotation alone.
    if (glm::dot(forward, forward) < 1e-12f) return;
    const Vec3 f = glm::normalize(forward);
    Vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) u = Vec3(0, 0, 1);
    // quatLookAtLH makes +z face the direction in a left-handed sense, which is
    // what a y-up, +z-forward, +x-right world is.
    SetRotation(glm::quatLookAtLH(f, u));
}

// The list depends on parent_: a root uses its scene's list, and a root without a scene has none,
// so callers must handle null.
std::vector<Node*>* Node::Siblings() {
    if (parent_) return &parent_->children_;
    Scene* scene = owner_->GetScene();
    return scene ? &scene->roots_ : nullptr;
}

void Node::Detach() {
    // From the back: teardown frees the last child (or root) first.
    if (std::vector<Node*>* siblings = Siblings()) {
        const auto at = std::find(siblings->rbegin(), siblings->rend(), this);
        // A reverse iterator's base is one element further on, so it is advanced first: in [A, B,
        // C] with B found, base() is C and next(at).base() is B.
        if (at != siblings->rend()) siblings->erase(std::next(at).base());
    }
    parent_ = nullptr;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A node counts as its own child here, so this refuses self-parenting too; a cycle would make
    // every walk up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        std::fprintf(stderr, "warning: cannot parent \"%s\" under its own descendant\n",
                     owner_->Name().c_str());
        return;
    }
    // Read while the old parent is still linked, since Detach clears parent_.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    Detach();
    parent_ = parent;
    if (parent && parent->owner_->GetScene() != owner_->GetScene()) {
        owner_->MoveToScene(*parent->owner_->GetScene());
    }
    if (std::vector<Node*>* siblings = Siblings()) siblings->push_back(this);

    dirty_ = false;  // force MarkDirty to walk this subtree
    MarkDirty();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // Undoes the new parent's scale per axis: world scale 3 under a parent scale of 2 gives
        // local 1.5. A zero parent axis cannot be divided out, so the world value is stored as is.
        SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    owner_->UpdateHierarchyActive(parent ? parent->owner_->ActiveInHierarchy() : true);
    // A node joining a tree already being destroyed must go with it.
    if (parent && parent->owner_->IsDestroyed()) Lifecycle::MarkDestroyPending(*owner_);
}

int Node::SiblingIndex() const {
    auto* self = const_cast<Node*>(this);
    const std::vector<Node*>* siblings = self->Siblings();
    if (!siblings) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void Node::SetSiblingIndex(int index) {
    std::vector<Node*>* siblings = Siblings();
    if (!siblings || siblings->empty()) return;
    std::erase(*siblings, this);
    // The index counts places after the node is taken out: moving A to 1 in [A, B, C] gives [B, A,
    // C]. SetAsLastSibling passes 3 there and is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()));
    siblings->insert(siblings->begin() + index, this);
}

void Node::SetAsLastSibling() {
    std::vector<Node*>* siblings = Siblings();
    if (siblings) SetSiblingIndex(static_cast<int>(siblings->size()));
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

Node& Node::Root() {
    Node* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

// An empty path returns the node itself, and empty parts are skipped, so "/A//B" equals "A/B".
// There is no backtracking: if the first A lacks a B, a second A is not tried.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Node* next = nullptr;
        for (const Node* child : node->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Node*>(node);
}

}  // namespace engine
