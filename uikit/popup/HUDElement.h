#pragma once
// Keeps a UI element of a screen-space canvas over a point of the 3D world: every frame the
// target's position plus TargetOffset is projected with Camera and the element's node is put on
// that screen point; with EnableClamp the element is then kept inside its canvas (see
// UIUtility::ClampRect, ClampOffset letting it stand out or keeping a margin).
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Node;
class RectNode;
}  // namespace engine

namespace uikit {

class HUDElement : public engine::Component {
public:
    // Scene data; the camera and the target must outlive the element or be cleared.
    engine::Camera* Camera = nullptr;
    engine::Node* Target = nullptr;
    engine::Vec3 TargetOffset{0.0f};
    bool EnableClamp = false;
    engine::Vec2 ClampOffset{0.0f};

    void OnCreate() override;
    void OnFrame() override;

protected:
    virtual void Clamp(const engine::RectNode& canvasRect, engine::RectNode& rect,
                       engine::Vec2 offset);

private:
    engine::RectNode* rect = nullptr;
    engine::RectNode* canvasRect = nullptr;
};

}  // namespace uikit
