#pragma once
// What a clip track drives on its target.
namespace engine {

enum class AnimationProperty {
    // Offset from the node's local position as it was when the animator bound its targets,
    // so one clip moves every copy of a template relative to where that copy stands.
    LocalPosition,
    // Local rotation as Euler angles in degrees (z, then x, then y). Keys are interpolated as
    // angles, so 0 -> 360 turns a full circle.
    LocalRotation,
    LocalScale,
    // Alpha of the CanvasGroup on the target object; keys read their x.
    CanvasAlpha,
};

}  // namespace engine
