#include "content/site/CinemaAreaBuilder.h"

#include <string>
#include <vector>

#include "content/site/ScreenGlow.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kLineWidth = 0.14f;
// Between a space's placeholder and the lines round it.
constexpr float kSpaceMargin = 0.3f;
constexpr float kBulbSpacing = 1.0f;
// The ground the screen stands on, backing and posts.
constexpr float kScreenDepth = 2.4f;

// The screen stands ahead of the row, its picture (a quad, which shows towards -z) facing back
// at the spaces, in front of a dark backing on two posts. The picture is the area's own, so that
// it can show the area's film.
void BuildScreen(SitePlaces::CinemaArea& place, const SiteLayout& layout, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    engine::SceneObject& screen = engine::SceneObject::Create("Screen", &place.Root->GetNode());
    screen.GetNode().SetLocalPosition({0, 0, layout.ScreenDistance});
    engine::Node& node = screen.GetNode();
    const Vec2 size = layout.ScreenSize;
    const float middle = layout.ScreenLift + 0.5f * size.y;
    const SiteKit::MaterialPtr picture =
        paint.screenPicture->Clone(paint.screenPicture->Name() + " (" + place.Root->Name() + ")");
    SiteKit::Part(node, "Picture", shape.quad, picture, {0, middle, 0}, {size.x, size.y, 1.0f});
    screen.AddComponent<ScreenGlow>(picture, layout.ScreenScroll);
    SiteKit::Part(node, "Backing", shape.box, paint.darkFrame, {0, middle, 0.25f},
                  {size.x + 0.6f, size.y + 0.6f, 0.4f});
    const float top = layout.ScreenLift + size.y;
    for (const float side : {-1.0f, 1.0f}) {
        SiteKit::Part(node, "Post", shape.box, paint.metal,
                      {side * (0.5f * size.x - 1.5f), 0.5f * top, 0.7f}, {0.4f, top, 0.4f}, true);
    }
    place.Screen = &screen;
    place.Picture = picture.get();
}

// A row of bulbs along the top and the bottom of the screen's frame, facing the spaces.
void BuildMarquee(engine::Node& look, const SiteLayout& layout, const SiteKit& kit) {
    const Vec2 size = layout.ScreenSize;
    const int bulbs = static_cast<int>(size.x / kBulbSpacing) + 1;
    for (const float y : {layout.ScreenLift - 0.15f, layout.ScreenLift + size.y + 0.15f}) {
        for (int i = 0; i < bulbs; ++i) {
            const float x = -0.5f * size.x + kBulbSpacing * static_cast<float>(i);
            SiteKit::Part(look, "Bulb", kit.Shape().sphere, kit.Paint().lampGlow, {x, y, 0.0f},
                          Vec3(0.22f));
        }
    }
}

// A glowing pylon with a star on top at each side of the screen.
void BuildPylons(engine::Node& look, const SiteLayout& layout, const SiteKit& kit) {
    const Vec2 size = layout.ScreenSize;
    const float height = layout.ScreenLift + size.y + 1.5f;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (0.5f * size.x + 1.0f);
        SiteKit::Part(look, "Pylon", kit.Shape().box, kit.Paint().neon, {x, 0.5f * height, 0.25f},
                      {0.5f, height, 0.5f}, true);
        SiteKit::Part(look, "Star", kit.Shape().sphere, kit.Paint().yellow,
                      {x, height + 0.4f, 0.25f}, Vec3(0.9f));
    }
}

// The area's looks: the first level is the screen (which pops up when the area is built), the
// second adds a marquee round it, the third pylons beside it. The spaces are places of their own.
void BuildLooks(SitePlaces::CinemaArea& place, const SiteLayout& layout, const SiteKit& kit) {
    engine::SceneObject& area = *place.Root;
    const Vec3 screen{0.0f, 0.0f, layout.ScreenDistance};
    BuildScreen(place, layout, kit);
    engine::SceneObject& marquee = SiteKit::LevelLook(area.GetNode(), 2, screen);
    BuildMarquee(marquee.GetNode(), layout, kit);
    engine::SceneObject& pylons = SiteKit::LevelLook(area.GetNode(), 3, screen);
    BuildPylons(pylons.GetNode(), layout, kit);
    const Vec2 footprint{layout.ScreenSize.x + 1.0f, kScreenDepth};
    place.Looks = {&kit.Placeholder(area, footprint, {0.0f, layout.ScreenDistance + 0.4f}),
                   {place.Screen, &marquee, &pylons}};
}

// Lines between the spaces and at both ends; a wheel stop at the front of each space and a
// speaker post at the front of every line.
void BuildMarkings(engine::Node& spaces, int count, const SiteLayout& layout, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    const Vec2 space = layout.SpaceSize;
    const float west = -0.5f * space.x * static_cast<float>(count);
    for (int i = 0; i <= count; ++i) {
        const float x = west + space.x * static_cast<float>(i);
        SiteKit::Part(spaces, "Line", shape.plane, paint.linePaint, {x, SiteKit::kPaintHeight, 0},
                      {kLineWidth, 1.0f, space.y});
        SiteKit::Part(spaces, "Speaker Post", shape.cylinder, paint.metal,
                      {x, 0.6f, 0.5f * space.y - 0.4f}, {0.1f, 1.2f, 0.1f});
        SiteKit::Part(spaces, "Speaker", shape.roundBox, paint.darkFrame,
                      {x, 1.25f, 0.5f * space.y - 0.4f}, {0.34f, 0.3f, 0.22f});
    }
}

std::vector<SitePlaces::Space> BuildSpaces(engine::Node& area, int areaNumber,
                                           const SiteLayout::CinemaArea& data,
                                           const SiteLayout& layout, const SiteKit& kit) {
    engine::Node& spaces = engine::SceneObject::Create("Spaces", &area).GetNode();
    BuildMarkings(spaces, data.Spaces, layout, kit);
    const Vec2 size = layout.SpaceSize;
    const float west = -0.5f * size.x * static_cast<float>(data.Spaces - 1);
    std::vector<SitePlaces::Space> places;
    places.reserve(static_cast<size_t>(data.Spaces));
    for (int j = 0; j < data.Spaces; ++j) {
        engine::SceneObject& space =
            engine::SceneObject::Create(CinemaAreaBuilder::SpaceName(areaNumber, j + 1), &spaces);
        space.GetNode().SetLocalPosition({west + size.x * static_cast<float>(j), 0, 0});
        SitePlaces::BuildLooks looks{
            &kit.Placeholder(space, size - Vec2(kSpaceMargin), Vec2(0.0f), SiteKit::kSlabHeight),
            {}};
        SiteKit::Part(space.GetNode(), "Wheel Stop", kit.Shape().roundBox, kit.Paint().concrete,
                      {0, 0.08f, 0.5f * size.y - 0.7f}, {1.6f, 0.16f, 0.25f});
        engine::SceneObject& money = engine::SceneObject::Create("Money Grid", &space.GetNode());
        money.GetNode().SetLocalPosition({layout.SpaceMoneyGrid.x, 0, layout.SpaceMoneyGrid.y});
        places.push_back({&space, &money, looks});
    }
    return places;
}

}  // namespace

std::string CinemaAreaBuilder::AreaName(int area) {
    return "Cinema Area " + std::to_string(area);
}

std::string CinemaAreaBuilder::SpaceName(int area, int space) {
    return "Space " + std::to_string(area) + "." + std::to_string(space);
}

void CinemaAreaBuilder::Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places) {
    for (size_t i = 0; i < layout.CinemaAreas.size(); ++i) {
        const SiteLayout::CinemaArea& data = layout.CinemaAreas[i];
        const int number = static_cast<int>(i) + 1;
        SitePlaces::CinemaArea& area = places.CinemaAreas.emplace_back();
        area.Root = &SiteKit::Spot(AreaName(number), nullptr, data.Center);
        engine::Node& node = area.Root->GetNode();
        BuildLooks(area, layout, kit);
        area.Spaces = BuildSpaces(node, number, data, layout, kit);
        area.EntryPoint = &SiteKit::Spot("Entry Point", &node, data.Entry, data.Center.Heading);
        area.LeavePoint = &SiteKit::Spot("Leave Point", &node, data.Leave, data.Center.Heading);
        area.UpgradePoint =
            &SiteKit::Spot("Upgrade Point", &node, data.UpgradePoint, data.Center.Heading);
    }
}

}  // namespace content
