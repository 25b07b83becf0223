/*
 * Builds the service corner of the site from the layout: a car wash if there is one, the workers'
 * hut, a bin and an upgrade board. Build runs the helpers in turn; each creates a named object
 * without a parent, hangs its parts below it in local coordinates, and the resulting pointers end
 * up in SitePlaces. The car wash is also split into one look per level, so its shell and its
 * decorations are separate objects, apart from its points and its waiting line.
 */
#include "content/site/ServiceBuilder.h"

#include "engine/scene/SceneObject.h"

namespace content {

namespace {

using engine::Vec3;

// The ground the tunnel stands on, wall to wall and end to end.
const engine::Vec2 kTunnelFootprint{6.0f, 6.6f};

// A drive-through tunnel along its z axis: two walls, a roof with a sign and soap bubbles,
// and two brushes inside, which run along the tunnel together: their group is returned.
engine::SceneObject& BuildTunnel(engine::Node& wash, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    // Only the two brushes go under this group, so moving its node carries both and leaves the
    // walls and roof still.
    engine::SceneObject& brushes = engine::SceneObject::Create("Brushes", &wash);
    for (const float side : {-1.0f, 1.0f}) {
        SiteKit::Part(wash, "Wall", shape.roundBox, paint.teal, {side * 2.6f, 1.6f, 0},
                      {0.5f, 3.2f, 6.0f}, true);
        SiteKit::Part(brushes.GetNode(), "Brush", shape.cylinder, paint.blue,
                      {side * 1.6f, 1.45f, 0}, {0.75f, 2.7f, 0.75f});
    }
    SiteKit::Part(wash, "Roof", shape.roundBox, paint.wall, {0, 3.45f, 0}, {6.0f, 0.5f, 6.6f});
    SiteKit::Part(wash, "Sign", shape.roundBox, paint.blue, {0, 4.25f, 0}, {0.3f, 1.0f, 4.0f});
    // Positions and sizes pair up by index, so a bubble added here needs a size and a higher loop
    // bound too.
    const Vec3 bubbles[] = {{0.9f, 4.3f, 2.6f}, {-0.8f, 4.1f, -2.5f}, {0.4f, 4.8f, -1.8f}};
    const float sizes[] = {0.9f, 0.7f, 0.5f};
    for (int i = 0; i < 3; ++i)
        SiteKit::Part(wash, "Bubble", shape.sphere, paint.teal, bubbles[i], Vec3(sizes[i]));
    // The walls' inner faces are at x = 2.6 - 0.25 = 2.35 either side, so a floor 4.6 wide just
    // fits between them.
    SiteKit::Part(wash, "Floor", shape.plane, paint.concrete, {0, SiteKit::kPaintHeight, 0},
                  {4.6f, 1.0f, 6.0f});
    return brushes;
}

// The second level's decorations: glowing strips along the walls, bulbs along the roof's ends
// and more bubbles.
void Decorate(engine::Node& look, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    for (const float side : {-1.0f, 1.0f}) {
        // The wall's outer face is at 2.6 + 0.25 = 2.85 and the strip spans 2.87 to 2.93, so it
        // stays visible outside the wall.
        SiteKit::Part(look, "Neon Strip", shape.box, paint.neon, {side * 2.9f, 2.9f, 0},
                      {0.06f, 0.16f, 5.6f});
        constexpr int kBulbs = 6;
        for (int i = 0; i < kBulbs; ++i) {
            // Both end bulbs count: i from 0 to 5 gives x = -2.5, -1.5 and so on to 2.5. Here side
            // picks the end of the roof along z, not a wall; the roof ends at 3.3, so bulbs
            // centred at 3.38 stand half out of it.
            const float x = -2.5f + 5.0f * static_cast<float>(i) / (kBulbs - 1);
            SiteKit::Part(look, "Bulb", shape.sphere, paint.lampGlow, {x, 3.45f, side * 3.38f},
                          Vec3(0.22f));
        }
    }
    const Vec3 bubbles[] = {{-1.1f, 4.5f, 1.4f}, {1.3f, 4.0f, -0.6f}};
    const float sizes[] = {0.8f, 0.6f};
    for (int i = 0; i < 2; ++i)
        SiteKit::Part(look, "Bubble", shape.sphere, paint.teal, bubbles[i], Vec3(sizes[i]));
}

// The shell and the decorations hang under their level looks, while the points and the line hang
// directly under the root, so they don't depend on which look is showing.
SitePlaces::CarWash BuildCarWash(const SiteLayout& layout, const SiteKit& kit) {
    const SiteLayout::CarWash& data = layout.Wash;
    SitePlaces::CarWash places;
    places.Root = &SiteKit::Spot("Car Wash", nullptr, data.Tunnel);
    engine::Node& wash = places.Root->GetNode();
    engine::SceneObject& tunnel = SiteKit::LevelLook(wash, 1);
    places.Brushes = &BuildTunnel(tunnel.GetNode(), kit);
    engine::SceneObject& decorated = SiteKit::LevelLook(wash, 2);
    Decorate(decorated.GetNode(), kit);
    // The looks are listed in level order, the first level's at index 0. The footprint matches the
    // roof's 6.0 by 6.6.
    places.Looks = {&kit.Placeholder(*places.Root, kTunnelFootprint), {&tunnel, &decorated}};
    places.WashPoint = &SiteKit::Spot("Wash Point", &wash, data.Tunnel);
    places.SupplyPoint =
        &SiteKit::Spot("Supply Point", &wash, data.SupplyPoint, data.Tunnel.Heading);
    places.MoneyGrid = &SiteKit::Spot("Money Grid", &wash, data.MoneyGrid, data.Tunnel.Heading);
    places.Line = SiteKit::Line(wash, data.Line);
    return places;
}

void BuildWorkers(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    places.WorkersHut = &SiteKit::Spot("Workers", nullptr, layout.WorkersHut);
    engine::Node& hut = places.WorkersHut->GetNode();
    SiteKit::Part(hut, "Walls", shape.roundBox, paint.wall, {0, 1.2f, 0}, {3.2f, 2.4f, 2.4f}, true);
    SiteKit::Part(hut, "Roof", shape.roundBox, paint.green, {0, 2.55f, 0}, {3.6f, 0.4f, 2.8f});
    // A quad shows towards -z, so the half turn makes it face the hut's front. At z = 1.21 it lies
    // just ahead of the wall's face at 1.2; at the same depth the two would flicker.
    SiteKit::Part(hut, "Door", shape.quad, paint.darkFrame, {-0.7f, 0.95f, 1.21f},
                  {0.9f, 1.9f, 1.0f}, false, 180.0f);
    SiteKit::Part(hut, "Window", shape.quad, paint.windowGlow, {0.7f, 1.4f, 1.21f},
                  {1.0f, 0.8f, 1.0f}, false, 180.0f);
    // Places are appended in the order of layout.Workers, so an index means the same worker in
    // both lists as long as WorkerPlaces starts empty.
    for (const SiteLayout::Worker& worker : layout.Workers) {
        places.WorkerPlaces.push_back(
            &SiteKit::Spot(worker.Name, &hut, worker.Position, layout.WorkersHut.Heading));
    }
}

engine::SceneObject& BuildBin(const SiteLayout& layout, const SiteKit& kit) {
    engine::SceneObject& object = SiteKit::Spot("Bin", nullptr, layout.Bin);
    engine::Node& bin = object.GetNode();
    SiteKit::Part(bin, "Body", kit.Shape().cylinder, kit.Paint().green, {0, 0.55f, 0},
                  {1.0f, 1.1f, 1.0f}, true);
    // The body's top is at 1.1 and the lid is 0.12 thick, so a centre at 1.16 rests it exactly on
    // the rim.
    SiteKit::Part(bin, "Lid", kit.Shape().cylinder, kit.Paint().darkFrame, {0, 1.16f, 0},
                  {1.12f, 0.12f, 1.12f});
    return object;
}

// A board on two posts whose glowing panel faces its front (+z).
engine::SceneObject& BuildUpgradeBoard(const SiteLayout& layout, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    engine::SceneObject& object = SiteKit::Spot("Upgrade Board", nullptr, layout.UpgradeBoard);
    engine::Node& board = object.GetNode();
    for (const float side : {-1.0f, 1.0f}) {
        // Set back by 0.1, the posts end at z = -0.02, behind the board's front face at 0.1, so
        // they don't show through the panel.
        SiteKit::Part(board, "Post", shape.box, paint.metal, {side * 1.3f, 1.3f, -0.1f},
                      {0.16f, 2.6f, 0.16f}, true);
    }
    SiteKit::Part(board, "Board", shape.roundBox, paint.darkFrame, {0, 2.1f, 0},
                  {3.0f, 1.8f, 0.2f});
    SiteKit::Part(board, "Panel", shape.quad, paint.neon, {0, 2.1f, 0.11f}, {2.6f, 1.4f, 1.0f},
                  false, 180.0f);
    return object;
}

}  // namespace

void ServiceBuilder::Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places) {
    // Without a car wash places.Wash is left as the caller passed it.
    if (layout.HasCarWash())
        places.Wash = BuildCarWash(layout, kit);
    BuildWorkers(layout, kit, places);
    places.Bin = &BuildBin(layout, kit);
    places.UpgradeBoard = &BuildUpgradeBoard(layout, kit);
    // This spot isn't recorded in places; only its name identifies it.
    SiteKit::Spot("Player Start", nullptr, layout.PlayerStart);
    places.StartMoney = &SiteKit::Spot("Start Money", nullptr, layout.StartMoney);
}

}  // namespace content
