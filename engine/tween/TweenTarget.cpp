/*
 * Reads and writes one animated value, whatever kind it is. A factory fills just the fields its
 * property needs, and later calls switch on that property to pick them: node properties go through
 * the object handle, alpha through the group handle, a float through the two accessors. Read and
 * Write use the handles without a check, so Alive has to be asked first.
 */
#include "engine/tween/TweenTarget.h"

#include <cassert>
#include <utility>

#include "engine/scene/Node.h"

namespace engine {

TweenTarget TweenTarget::OfNode(Node& node, Property property) {
    // The range check leans on the enum's order: a new node property has to be declared between
    // these two. Builds with NDEBUG drop the check.
    assert(property >= Property::LocalScale && property <= Property::LocalPositionZ &&
           "TweenTarget::OfNode takes a node property; use OfAlpha or OfFloat for the others");
    TweenTarget target;
    target.property_ = property;
    target.object_ = &node.Object();
    return target;
}

TweenTarget TweenTarget::OfAlpha(CanvasGroup& group) {
    TweenTarget target;
    target.property_ = Property::Alpha;
    // Alpha is read and written through the group; the object is kept so that Touches can match
    // it.
    target.object_ = &group.Object();
    target.group_ = &group;
    return target;
}

TweenTarget TweenTarget::OfFloat(std::function<float()> getter, std::function<void(float)> setter) {
    assert(getter && setter && "TweenTarget::OfFloat needs both a getter and a setter");
    TweenTarget target;
    target.property_ = Property::Float;
    target.getter_ = std::move(getter);
    target.setter_ = std::move(setter);
    return target;
}

bool TweenTarget::IsScalar() const {
    switch (property_) {
        case Property::LocalScale:
        case Property::Position:
        case Property::LocalPosition:
            return false;
        // None counts as a scalar too; a new three-axis property needs its own case above.
        default:
            return true;
    }
}

bool TweenTarget::Alive() const {
    switch (property_) {
        case Property::None:
        // There is no handle to ask here: whatever the accessors capture has to stay valid while
        // the target is in use.
        case Property::Float:
            return true;
        case Property::Alpha: {
            const CanvasGroup* group = group_.Get();
            // A group can be destroyed while its object lives on, so both are asked.
            return group && !group->IsDestroyed() && !group->Object().IsDestroyed();
        }
        default: {
            const SceneObject* object = object_.Get();
            return object && !object->IsDestroyed();
        }
    }
}

bool TweenTarget::Touches(const SceneObject& object) const {
    return object_.Get() == &object;
}

Vec3 TweenTarget::Read() const {
    switch (property_) {
        case Property::None:
            return Vec3(0.0f);
        case Property::LocalScale:
            return object_->GetNode().LocalScale();
        case Property::Position:
            return object_->GetNode().Position();
        case Property::LocalPosition:
            return object_->GetNode().LocalPosition();
        case Property::LocalPositionX:
        case Property::LocalPositionY:
        case Property::LocalPositionZ:
            return Vec3(object_->GetNode().LocalPosition()[Axis()]);
        case Property::Alpha:
            return Vec3(group_->Alpha());
        case Property::Float:
            return Vec3(getter_());
    }
    return Vec3(0.0f);
}

void TweenTarget::Write(const Vec3& value) const {
    switch (property_) {
        case Property::None:
            return;
        case Property::LocalScale:
            object_->GetNode().SetLocalScale(value);
            return;
        case Property::Position:
            object_->GetNode().SetPosition(value);
            return;
        case Property::LocalPosition:
            object_->GetNode().SetLocalPosition(value);
            return;
        case Property::LocalPositionX:
        case Property::LocalPositionY:
        case Property::LocalPositionZ: {
            Node& node = object_->GetNode();
            Vec3 position = node.LocalPosition();
            // The other two axes come from the node at the moment of writing, so animations of X
            // and Y can run on one node without undoing each other. For LocalPositionY, Axis() is
            // 1.
            position[Axis()] = value.x;
            node.SetLocalPosition(position);
            return;
        }
        case Property::Alpha:
            group_->SetAlpha(value.x);
            return;
        case Property::Float:
            setter_(value.x);
            return;
    }
}

}  // namespace engine
