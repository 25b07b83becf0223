#pragma once
// The value one animation drives: a property of a scene node, a canvas group's
// alpha, or a float reached through accessors the caller gives. Node and
// canvas group targets are held by Handle, so an animation can tell that its
// target was destroyed instead of writing into freed memory. Values travel as
// Vec3; one-number properties use x.
#include <cstdint>
#include <functional>

#include "engine/math/Types.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Node;

class TweenTarget {
public:
    enum class Property : uint8_t {
        None,  // nothing to write (sequences, callbacks)
        LocalScale,
        Position,  // world position
        LocalPosition,
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        Alpha,
        Float,
    };

    TweenTarget() = default;
    static TweenTarget OfNode(Node& node, Property property);
    static TweenTarget OfAlpha(CanvasGroup& group);
    static TweenTarget OfFloat(std::function<float()> getter, std::function<void(float)> setter);

    Property GetProperty() const { return property_; }
    // Whether the value is one number (carried in x).
    bool IsScalar() const;
    // False once the node's object or the canvas group is destroyed or marked for destruction.
    bool Alive() const;
    // Whether writing this target touches `object` (its node or a component on it).
    bool Touches(const SceneObject& object) const;

    // Only on an alive target.
    Vec3 Read() const;
    void Write(const Vec3& value) const;

private:
    int Axis() const {
        return static_cast<int>(property_) - static_cast<int>(Property::LocalPositionX);
    }

    Property property_ = Property::None;
    Handle<SceneObject> object_;
    Handle<CanvasGroup> group_;
    std::function<float()> getter_;
    std::function<void(float)> setter_;
};

}  // namespace engine
