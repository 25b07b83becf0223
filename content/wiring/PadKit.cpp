/*
 * Builds the pads and the world-space signs from engine primitives. A pad is an object with a
 * trigger box and a StopPoint, plus a disc as a child; Sign later finds that disc by its name and
 * lays an icon on it, so the pad has to be made first. Ring instead hangs its segments on the
 * progress point's own node. Boards are canvases scaled down to metres, either lying flat or
 * turned to the camera, and Label puts text on them. Meshes and pad paints are made once and
 * shared.
 */
#include "content/wiring/PadKit.h"

#include <map>
#include <memory>
#include <tuple>

#include "content/hud/HudKit.h"
#include "content/site/SiteLayout.h"
#include "content/tables/ItemCatalog.h"
#include "engine/math/Math.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/markers/LookToCamera.h"
#include "game/points/ProgressRing.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"

namespace content {

namespace {

// With its centre lifted by 0.09, the 0.06 thick disc runs from 0.06 to 0.12 above the pad's
// origin.
constexpr float kDiscHeight = 0.06f;
// Above the painted lines of the lot, so a pad on a parking space is not hidden by them.
constexpr float kDiscLift = 0.09f;
constexpr float kTriggerHeight = 1.0f;

// One mesh serves every pad, so all discs have the same radius of 0.8.
const std::shared_ptr<const engine::Mesh>& Disc() {
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::Mesh::Cylinder(0.5f * PadKit::kPadSize, kDiscHeight, 24);
    return mesh;
}

// A sign covers most of the disc and lies just above it.
constexpr float kSignSize = 1.1f;
// Measured from the disc's centre: 0.03 reaches its top face and the extra 0.01 keeps the icon
// from flickering against it.
constexpr float kSignLift = 0.5f * kDiscHeight + 0.01f;
// The ring's segments lie just outside the disc.
constexpr float kRingRadius = 0.5f * PadKit::kPadSize + 0.12f;
// The ring's radius is 0.92 and a segment is 0.12 deep, so its inner edge lies at 0.86, clear of
// the disc's 0.8. The circle is about 5.78 long, which gives each of 24 segments some 0.24; at
// 0.16 wide they leave visible gaps.
const engine::Vec3 kSegmentSize{0.16f, 0.04f, 0.12f};
constexpr engine::Vec4 kRingColor{1.0f, 1.0f, 1.0f, 1.0f};

// The turn about the up axis that sets a flat thing's top away from the camera.
engine::Quat CameraHeading() {
    return engine::Math::AngleAxis(SiteLayout::Current().Camera.Heading, engine::kWorldUp);
}

constexpr float kBoardScale = 0.01f;
constexpr engine::Vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

// In canvas units: at a scale of 0.01 the sign is 1.7 by 0.72 in the world.
constexpr engine::Vec2 kMaxSignSize{170.0f, 72.0f};
// A white rim keeps the red pill apart from a column of red goods under it.
constexpr float kMaxSignRim = 6.0f;
constexpr int kMaxFontSize = 50;
constexpr engine::Vec4 kMaxSignColor{0.92f, 0.2f, 0.24f, 1.0f};

}  // namespace

engine::SceneObject& PadKit::Board(const std::string& name, engine::Node& parent,
                                   engine::Vec3 local, engine::Vec2 size) {
    engine::SceneObject& board = engine::SceneObject::Create(name, &parent);
    engine::Node& node = board.GetNode();
    node.SetLocalPosition(local);
    // A canvas shows towards its -z: a quarter turn about x lays it face up with its top to the
    // north, and the camera's heading turns its top away from the viewer.
    const float heading = SiteLayout::Current().Camera.Heading;
    // The right-hand turn is applied first, so the canvas is laid flat before it is turned about
    // the up axis. In the other order the heading would be tilted along with it. The rotation is
    // set in world space, so the parent's own turn doesn't skew the text.
    node.SetRotation(engine::Math::AngleAxis(heading, engine::kWorldUp) *
                     engine::Math::AngleAxis(90.0f, engine::Vec3(1.0f, 0.0f, 0.0f)));
    node.SetLocalScale(engine::Vec3(kBoardScale));
    board.AddComponent<engine::RectNode>().SetSizeDelta(size);
    board.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    return board;
}

// Builds two nodes: an outer one that faces the camera at normal scale, and inside it the canvas
// at 0.01. Callers get the inner board and reach the billboard through its parent.
engine::SceneObject& PadKit::FacingBoard(const std::string& name, engine::Node* parent,
                                         engine::Vec3 local, engine::Vec2 size) {
    engine::SceneObject& sign = engine::SceneObject::Create(name, parent);
    sign.GetNode().SetLocalPosition(local);
    sign.AddComponent<game::LookToCamera>();
    engine::SceneObject& board = engine::SceneObject::Create("Board", &sign.GetNode());
    board.GetNode().SetLocalScale(engine::Vec3(kBoardScale));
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
    // A label is only to be read, so it must not catch touches.
    words.SetRaycastTarget(false);
    return words;
}

engine::SceneObject& PadKit::MaxSign(engine::Node& parent) {
    engine::SceneObject& board =
        FacingBoard(kMaxSignName, &parent, engine::Vec3(0.0f), kMaxSignSize);
    // FacingBoard returns the inner canvas, but showing, hiding and scaling belong to the
    // billboard, so its parent is what gets switched off and returned.
    engine::SceneObject& sign = board.GetNode().Parent()->Object();
    HudKit::Round(board.AddComponent<engine::Image>(), 0.5f * kMaxSignSize.y).SetColor(kLabelColor);
    // The rim is taken off on both sides: 170 x 72 becomes 158 x 60. Each shape is rounded by half
    // its own height, 36 and 30, so the ends are half circles and the rim keeps an even width.
    const engine::Vec2 inner = kMaxSignSize - engine::Vec2(2.0f * kMaxSignRim);
    engine::Image& pill =
        HudKit::Panel("Pill", board.GetNode(), {.size = inner}, kMaxSignColor, 0.5f * inner.y);
    Label(pill.Object(), "Text", "MAX", kMaxFontSize, 0.0f);
    sign.SetActive(false);
    return sign;
}

// The key is the exact four floats, so colours that differ at all get separate materials. The map
// keeps its own reference, so a paint outlives the pads that use it. As the material is shared,
// altering it would recolour every pad of that colour.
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
    // The patch is 3.0 wide against the pad's 1.6, so it reaches 0.7 past the pad on each side.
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
    // Raising the centre by half the height puts the box's bottom at the object's origin, so it
    // fills 0 to 1.0 above the ground.
    box.SetCenter(engine::Vec3(0.0f, 0.5f * kTriggerHeight, 0.0f));
    // Created before anything else is hung on the pad, because the disc is expected to be the
    // first child. An object handed in with children of its own would break that.
    engine::SceneObject& visual = engine::SceneObject::Create(kVisualName, &object.GetNode());
    visual.GetNode().SetLocalPosition(engine::Vec3(0.0f, kDiscLift, 0.0f));
    visual.AddComponent<engine::MeshRenderer>(Disc(), Paint(look));
    object.AddComponent<game::StopPoint>().PointName = kind;
    return visual;
}

engine::SceneObject* PadKit::Sign(engine::SceneObject& pad, std::string_view itemName) {
    static const std::shared_ptr<const engine::Mesh> mesh =
        engine::Mesh::Plane(engine::Vec2(kSignSize));
    std::shared_ptr<engine::Material> paint = ItemCatalog::Current().IconPaint(itemName);
    if (!paint)
        return nullptr;
    // The sign becomes a child of the disc, not of the pad, so it moves and scales with the disc
    // when that pops.
    engine::Node* visual = pad.GetNode().Find(kVisualName);
    if (!visual)
        return nullptr;
    engine::SceneObject& sign = engine::SceneObject::Create(kSignName, visual);
    sign.GetNode().SetLocalPosition(engine::Vec3(0.0f, kSignLift, 0.0f));
    // Set in world space, so the icon stays upright for the camera however the pad's parent is
    // turned.
    sign.GetNode().SetRotation(CameraHeading());
    sign.AddComponent<engine::MeshRenderer>(mesh, std::move(paint));
    return &sign;
}

// Hung on the point's node beside the disc, so the ring doesn't follow the disc's pop.
void PadKit::Ring(game::TimeProggressPoint& point) {
    static const std::shared_ptr<const engine::Mesh> mesh = engine::Mesh::Box(kSegmentSize);
    static const auto paint = std::make_shared<engine::Material>("Pad Ring", kRingColor, 1.0f);
    engine::SceneObject& ring = engine::SceneObject::Create(kRingName, &point.GetNode());
    ring.GetNode().SetLocalPosition(engine::Vec3(0.0f, kDiscLift, 0.0f));
    ring.GetNode().SetRotation(CameraHeading());
    auto& display = ring.AddComponent<game::ProgressRing>();
    display.Point = &point;
    // Clockwise from the top as the player sees it.
    for (int i = 0; i < kRingSegments; ++i) {
        // Steps of 15 degrees: segment 0 is at the top, and segment 6 at 90 degrees, a quarter of
        // the way round. The same turn both rotates the segment and carries it out to the radius,
        // so its long side follows the circle.
        const float angle = 360.0f * static_cast<float>(i) / kRingSegments;
        engine::SceneObject& segment = engine::SceneObject::Create("Segment", &ring.GetNode());
        const engine::Quat turn = engine::Math::AngleAxis(-angle, engine::kWorldUp);
        segment.GetNode().SetLocalRotation(turn);
        segment.GetNode().SetLocalPosition(turn * engine::Vec3(0.0f, 0.0f, kRingRadius));
        segment.AddComponent<engine::MeshRenderer>(mesh, paint);
        // The list's order is the clockwise order, so the segments must be added as they are
        // placed.
        display.Segments.push_back(&segment);
    }
}

game::StopPoint& PadKit::AddPad(const std::string& name, engine::Node& parent, engine::Vec2 local,
                                const char* kind, const engine::Vec4& look) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    // The second part of `local` goes to z, as the pad lies on the ground plane.
    object.GetNode().SetLocalPosition(engine::Vec3(local.x, 0.0f, local.y));
    MakePad(object, kind, look);
    // MakePad has just added the StopPoint, so the lookup cannot come back null.
    return *object.GetComponent<game::StopPoint>();
}

}  // namespace content
