/*
 * Tests a screen point against the object's RectNode; without one, every point passes.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"

namespace engine {

bool RectMask::ContainsScreenPoint(Vec2 screen) const {
    const RectNode* rect = GetComponent<RectNode>();
    return !rect || rect->ContainsScreenPoint(screen);
}

}  // namespace engine
