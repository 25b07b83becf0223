#include "content/site/RoadBuilder.h"

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

// The dashed centre line: a dash of kDashLength every kDashPeriod units.
constexpr float kDashLength = 2.6f;
constexpr float kDashPeriod = 6.0f;
constexpr float kDashWidth = 0.18f;
constexpr float kAsphaltTile = 4.0f;

// The sign's board, and its lettering in canvas units at kLetterScale units of the world each.
constexpr engine::Vec3 kSignBoard{6.2f, 2.2f, 0.35f};
constexpr float kSignHeight = 6.0f;
constexpr float kLetterScale = 0.01f;
constexpr const char* kTitle = "STARLIGHT";
constexpr const char* kSubtitle = "DRIVE-IN";
constexpr engine::Vec4 kTitleColor{1.0f, 0.86f, 0.42f, 1.0f};
constexpr engine::Vec4 kSubtitleColor{1.0f, 0.50f, 0.76f, 1.0f};

void BuildSegment(engine::Node& road, const SiteLayout::RoadSegment& segment, int index,
                  const SiteKit& kit) {
    const Vec2 along = segment.To - segment.From;
    const float length = glm::length(along);
    const Vec2 middle = (segment.From + segment.To) * 0.5f;
    engine::SceneObject& piece = SiteKit::Spot("Segment " + std::to_string(index + 1), &road,
                                               middle, SiteKit::HeadingOf(along));
    engine::Node& node = piece.GetNode();
    // The asphalt's grain keeps its size on segments of any length.
    SiteKit::MaterialPtr asphalt = kit.Paint().road->Clone("Road (" + piece.Name() + ")");
    asphalt->SetMainTextureScale(Vec2(segment.Width, length) / kAsphaltTile);
    SiteKit::Part(node, "Surface", kit.Shape().plane, asphalt, {0, SiteKit::kPavedHeight, 0},
                  {segment.Width, 1.0f, length});
    const int dashes = static_cast<int>(length / kDashPeriod);
    for (int i = 0; i < dashes; ++i) {
        const float z = -0.5f * length + (static_cast<float>(i) + 0.5f) * kDashPeriod;
        SiteKit::Part(node, "Dash", kit.Shape().plane, kit.Paint().linePaint,
                      {0, SiteKit::kPaintHeight, z}, {kDashWidth, 1.0f, kDashLength});
    }
}

// `count` bulbs evenly from `from` to `to`.
void BulbRow(engine::Node& parent, Vec3 from, Vec3 to, int count, const SiteKit& kit) {
    constexpr float kBulbSize = 0.16f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        SiteKit::Part(parent, "Bulb", kit.Shape().sphere, kit.Paint().lampGlow,
                      glm::mix(from, to, t), Vec3(kBulbSize));
    }
}

// The booth faces the road (its front is +z): walls, a glowing ticket window with a ledge, a
// striped awning and a marquee of bulbs on the roof.
void BuildBooth(engine::Node& office, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    engine::Node& booth = engine::SceneObject::Create("Booth", &office).GetNode();
    SiteKit::Part(booth, "Walls", shape.roundBox, paint.wall, {0, 1.3f, 0}, {3.4f, 2.6f, 2.6f},
                  true);
    SiteKit::Part(booth, "Roof", shape.roundBox, paint.nightBlue, {0, 2.75f, 0},
                  {4.0f, 0.4f, 3.2f});
    SiteKit::Part(booth, "Window", shape.quad, paint.windowGlow, {0, 1.55f, 1.31f},
                  {2.2f, 1.0f, 1.0f}, false, 180.0f);
    SiteKit::Part(booth, "Ledge", shape.box, paint.wood, {0, 1.0f, 1.5f}, {2.6f, 0.12f, 0.5f});
    SiteKit::Part(booth, "Awning", shape.box, paint.awning, {0, 2.3f, 1.75f}, {3.6f, 0.1f, 0.9f});
    SiteKit::Part(booth, "Marquee", shape.roundBox, paint.darkFrame, {0, 3.45f, 0.4f},
                  {3.2f, 0.9f, 0.3f});
    SiteKit::Part(booth, "Marquee Panel", shape.quad, paint.neon, {0, 3.45f, 0.56f},
                  {2.8f, 0.55f, 1.0f}, false, 180.0f);
    BulbRow(booth, {-1.5f, 3.98f, 0.4f}, {1.5f, 3.98f, 0.4f}, 7, kit);
}

// A post at the east edge of the lane and an arm across it. The arm's node sits on the post
// so that turning it about z lifts the arm.
void BuildBarrier(engine::Node& office, Vec2 ground, float laneWidth, const SiteKit& kit) {
    engine::Node& barrier = SiteKit::Spot("Barrier", &office, ground).GetNode();
    const float postX = 0.5f * laneWidth - 0.3f;
    SiteKit::Part(barrier, "Post", kit.Shape().roundBox, kit.Paint().red, {postX, 0.55f, 0},
                  {0.4f, 1.1f, 0.4f}, true);
    engine::SceneObject& arm = engine::SceneObject::Create("Arm", &barrier);
    arm.GetNode().SetLocalPosition({postX, 0.95f, 0});
    const float armLength = laneWidth - 0.8f;
    SiteKit::Part(arm.GetNode(), "Bar", kit.Shape().box, kit.Paint().awning,
                  {-0.5f * armLength, 0, 0}, {armLength, 0.14f, 0.14f});
}

void Letter(engine::Node& canvas, const char* text, int size, engine::Vec4 color, float y) {
    engine::SceneObject& label = engine::SceneObject::Create(text, &canvas);
    auto& rect = label.AddComponent<engine::RectNode>();
    rect.SetSizeDelta({kSignBoard.x / kLetterScale, static_cast<float>(size) * 1.2f});
    rect.SetAnchoredPosition({0.0f, y});
    auto& letters = label.AddComponent<engine::Text>(text);
    letters.SetFontSize(size);
    letters.SetColor(color);
    letters.SetRaycastTarget(false);
}

// A board on a pole with a row of bulbs above and below, the name lettered on its front (+z).
void BuildEntranceSign(const SiteLayout& layout, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    engine::Node& sign = SiteKit::Spot("Entrance Sign", nullptr, layout.EntranceSign).GetNode();
    SiteKit::Part(sign, "Pole", shape.cylinder, paint.metal, {0, 0.5f * kSignHeight, -0.3f},
                  {0.35f, kSignHeight, 0.35f}, true);
    SiteKit::Part(sign, "Board", shape.roundBox, paint.darkFrame, {0, kSignHeight, 0}, kSignBoard);
    const float halfRow = 0.5f * kSignBoard.x - 0.2f;
    for (const float edge : {-0.5f, 0.5f}) {
        const float y = kSignHeight + edge * (kSignBoard.y - 0.3f);
        BulbRow(sign, {-halfRow, y, 0.5f * kSignBoard.z}, {halfRow, y, 0.5f * kSignBoard.z}, 11,
                kit);
    }
    // The lettering faces the front, as a picture quad does.
    engine::SceneObject& canvas = engine::SceneObject::Create("Lettering", &sign);
    canvas.GetNode().SetLocalPosition({0, kSignHeight, 0.5f * kSignBoard.z + 0.02f});
    canvas.GetNode().SetLocalRotation(engine::Math::Euler(0.0f, 180.0f, 0.0f));
    canvas.GetNode().SetLocalScale(kLetterScale);
    canvas.AddComponent<engine::RectNode>().SetSizeDelta(Vec2(kSignBoard.x, kSignBoard.y) /
                                                         kLetterScale);
    canvas.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    Letter(canvas.GetNode(), kTitle, 84, kTitleColor, 22.0f);
    Letter(canvas.GetNode(), kSubtitle, 48, kSubtitleColor, -52.0f);
}

SitePlaces::BoxOffice BuildBoxOffice(const SiteLayout& layout, const SiteKit& kit) {
    const SiteLayout::BoxOffice& office = layout.Office;
    SitePlaces::BoxOffice places;
    places.Root = &SiteKit::Spot("Box Office", nullptr, office.Booth);
    engine::Node& root = places.Root->GetNode();
    BuildBooth(root, kit);
    BuildBarrier(root, office.Barrier, layout.Roads.Segments.front().Width, kit);
    places.SellPoint = &SiteKit::Spot("Sell Point", &root, office.SellPoint, office.Booth.Heading);
    places.MoneyGrid = &SiteKit::Spot("Money Grid", &root, office.MoneyGrid, office.Booth.Heading);
    places.Line = SiteKit::Line(root, office.Line);
    return places;
}

}  // namespace

void RoadBuilder::Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places) {
    engine::Node& road = engine::SceneObject::Create("Road").GetNode();
    for (size_t i = 0; i < layout.Roads.Segments.size(); ++i)
        BuildSegment(road, layout.Roads.Segments[i], static_cast<int>(i), kit);

    // Cars leave the spawner heading for the tail of the box office line.
    const SiteLayout::Row& line = layout.Office.Line;
    const Vec2 tail = line.At(line.Count - 1);
    places.Spawner = &SiteKit::Spot("Spawner", nullptr, layout.Roads.Spawner,
                                    SiteKit::HeadingOf(tail - layout.Roads.Spawner));
    places.Exit = &SiteKit::Spot("Exit Point", nullptr, layout.Roads.Exit);
    BuildEntranceSign(layout, kit);
    places.Office = BuildBoxOffice(layout, kit);
}

}  // namespace content
