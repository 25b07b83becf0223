#include "content/wiring/PadKit.h"

#include <map>
#include <memory>
#include <tuple>

#include "content/site/SiteLayout.h"
#include "engine/math/Math.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/points/StopPoint.h"

namespace content {

namespace {

constexpr float kDiscHeight = 0.06f;
// Above the painted lines of the lot, so a pad on a parking space is not hidden by them.
constexpr float kDiscLift = 0.09f;
constexpr float kTriggerHeight = 1.0f;

const std::shared_ptr<const engine::Mesh>& Disc() {
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::Mesh::Cylinder(0.5f * PadKit::kPadSize, kDiscHeight, 24);
    return mesh;
}

constexpr float kBoardScale = 0.01f;
constexpr engine::Vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

engine::SceneObject& PadKit::Board(const std::string& name, engine::Node& parent,
                                   engine::Vec3 local, engine::Vec2 size) {
    engine::SceneObject& board = engine::SceneObject::Create(name, &parent);
    engine::Node& node = board.GetNode();
    node.SetLocalPosition(local);
    // A canvas shows towards its -z: a quarter turn about x lays it face up with its top to the
    // north, and the camera's heading turns its top away from the viewer.
    const float heading = SiteLayout::Current().Camera.Heading;
    node.SetRotation(engine::Math::AngleAxis(heading, engine::kWorldUp) *
                     engine::Math::AngleAxis(90.0f, engine::Vec3(1.0f, 0.0f, 0.0f)));
    node.SetLocalScale(engine::Vec3(kBoardScale));
    board.AddComponent<engine::RectNode>().SetSizeDelta(size);
    board.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    return board;
}

engine::Text& PadKit::Label(engine::SceneObject& board, const std::string& name,
                            std::string_view text, int fontSize, float offset) {
    engine::SceneObject& label = engine::SceneObject::Create(name, &board.GetNode());
    auto& rect = label.AddComponent<engine::RectNode>();
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetSizeDelta({0.0f, 1.2f * static_cast<float>(fontSize)});
    rect.SetAnchoredPosition({0.0f, offset});
    auto& words = label.AddComponent<engine::Text>(text);
    words.SetFontSize(fontSize);
    words.SetAlignment(engine::Alignment::MiddleCenter);
    words.SetColor(kLabelColor);
    words.SetRaycastTarget(false);
    return words;
}

std::shared_ptr<engine::Material> PadKit::Paint(const engine::Vec4& color) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>>
        paints;
    std::shared_ptr<engine::Material>& paint = paints[{color.x, color.y, color.z, color.w}];
    if (!paint)
        paint = std::make_shared<engine::Material>("Pad", color, 0.25f);
    return paint;
}

engine::SceneObject& PadKit::MakePad(engine::SceneObject& object, const char* kind,
                                     const engine::Vec4& look) {
    object.AddComponent<engine::NavWalkableArea>(
        engine::NavShape::Box(engine::Vec3(0.0f), engine::Vec3(kReachSize, 1.0f, kReachSize)));
    return MakeMovingPad(object, kind, look);
}

engine::SceneObject& PadKit::MakeMovingPad(engine::SceneObject& object, const char* kind,
                                           const engine::Vec4& look) {
    object.SetTag(game::StopPoint::kTag);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(engine::Vec3(kPadSize, kTriggerHeight, kPadSize));
    box.SetCenter(engine::Vec3(0.0f, 0.5f * kTriggerHeight, 0.0f));
    engine::SceneObject& visual = engine::SceneObject::Create("Visual", &object.GetNode());
    visual.GetNode().SetLocalPosition(engine::Vec3(0.0f, kDiscLift, 0.0f));
    visual.AddComponent<engine::MeshRenderer>(Disc(), Paint(look));
    object.AddComponent<game::StopPoint>().PointName = kind;
    return visual;
}

game::StopPoint& PadKit::AddPad(const std::string& name, engine::Node& parent, engine::Vec2 local,
                                const char* kind, const engine::Vec4& look) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    object.GetNode().SetLocalPosition(engine::Vec3(local.x, 0.0f, local.y));
    MakePad(object, kind, look);
    return *object.GetComponent<game::StopPoint>();
}

}  // namespace content
