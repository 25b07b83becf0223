/*
 * Builds the store kiosks and supply stands of the layout as scene objects and appends them to the
 * places handed on to the wiring. A store gets its root spot first, then a look for each of its
 * two levels, then the placeholder and the points where goods go in and out. A supply gets a root
 * spot and the shape its look names. Part positions are relative to the place, with +z as its
 * front.
 */
#include "content/site/StoreBuilder.h"

#include <cctype>

#include "engine/scene/SceneObject.h"

namespace content {

namespace {

using engine::Vec3;

// The ground a kiosk stands on, under its roof and clear of the pads before its counter.
const engine::Vec2 kFootprint{4.6f, 3.3f};
// Shifted back by 0.1, the depth of 3.3 runs from z = -1.75 to 1.55: just past the walls' front at
// 1.5 and short of the counter's front edge at 2.1.
const engine::Vec2 kFootprintCenter{0.0f, -0.1f};

// The product's sign on the roof: a striped popcorn bucket heaped with puffs, or a soda cup
// with its lid and straw. Other products get no sign.
void BuildSign(engine::Node& store, const std::string& product, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    if (product == "popcorn") {
        SiteKit::Part(store, "Bucket", shape.cylinder, paint.awning, {0, 3.75f, 0},
                      {1.3f, 1.4f, 1.3f});
        // The bucket ends at a height of 4.45, so puffs of radius 0.31 centred near 4.5 sink into
        // its rim and look heaped.
        const Vec3 puffs[] = {{0, 4.65f, 0},
                              {0.38f, 4.5f, 0.2f},
                              {-0.36f, 4.5f, 0.24f},
                              {0.1f, 4.5f, -0.4f},
                              {-0.3f, 4.48f, -0.25f}};
        for (const Vec3& puff : puffs)
            SiteKit::Part(store, "Puff", shape.sphere, paint.yellow, puff, Vec3(0.62f));
    } else if (product == "soda") {
        SiteKit::Part(store, "Cup", shape.cylinder, paint.blue, {0, 3.8f, 0}, {1.15f, 1.5f, 1.15f});
        SiteKit::Part(store, "Lid", shape.cylinder, paint.wall, {0, 4.6f, 0},
                      {1.25f, 0.16f, 1.25f});
        SiteKit::Part(store, "Straw", shape.cylinder, paint.red, {0.2f, 5.1f, 0},
                      {0.14f, 1.0f, 0.14f});
    }
}

const SiteKit::MaterialPtr& RoofPaint(const std::string& product, const SiteKit& kit) {
    if (product == "popcorn")
        return kit.Paint().red;
    if (product == "soda")
        return kit.Paint().blue;
    return kit.Paint().yellow;
}

// The second level's decorations: a marquee of bulbs over the serving window and a glowing
// band under the roof's edge.
void Decorate(engine::Node& look, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    SiteKit::Part(look, "Marquee", shape.roundBox, paint.darkFrame, {0, 3.35f, 1.45f},
                  {3.6f, 0.7f, 0.16f});
    constexpr int kBulbs = 8;
    for (int i = 0; i < kBulbs; ++i) {
        // Dividing by kBulbs - 1 puts a bulb at both ends: i = 0 gives -1.5 and i = 7 gives 1.5,
        // about 0.43 apart.
        const float x = -1.5f + 3.0f * static_cast<float>(i) / (kBulbs - 1);
        SiteKit::Part(look, "Bulb", shape.sphere, paint.lampGlow, {x, 3.35f, 1.56f}, Vec3(0.2f));
    }
    SiteKit::Part(look, "Neon Band", shape.box, paint.neon, {0, 2.55f, 0}, {4.5f, 0.1f, 3.5f});
}

// A kiosk whose front (+z) has a glowing serving window over a counter under an awning; the
// second level decorates it.
SitePlaces::Store BuildStore(int number, const SiteLayout::Store& data, const SiteLayout& layout,
                             const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    SitePlaces::Store places;
    places.Root = &SiteKit::Spot(StoreBuilder::StoreName(number), nullptr, data.Counter);
    engine::Node& store = places.Root->GetNode();
    engine::Node& kiosk = SiteKit::LevelLook(store, 1).GetNode();
    SiteKit::Part(kiosk, "Walls", shape.roundBox, paint.wall, {0, 1.3f, 0}, {4.0f, 2.6f, 3.0f},
                  true);
    SiteKit::Part(kiosk, "Roof", shape.roundBox, RoofPaint(data.Product, kit), {0, 2.8f, 0},
                  {4.4f, 0.4f, 3.4f});
    // Sits 0.01 ahead of the walls' front face at z = 1.5, so the two surfaces don't flicker
    // through each other.
    SiteKit::Part(kiosk, "Window", shape.quad, paint.windowGlow, {0, 1.65f, 1.51f},
                  {3.0f, 1.1f, 1.0f}, false, 180.0f);
    SiteKit::Part(kiosk, "Counter", shape.roundBox, paint.wood, {0, 0.5f, 1.8f},
                  {3.6f, 1.0f, 0.6f});
    SiteKit::Part(kiosk, "Awning", shape.box, paint.awning, {0, 2.4f, 2.05f}, {4.4f, 0.1f, 1.1f});
    BuildSign(kiosk, data.Product, kit);
    engine::SceneObject& decorated = SiteKit::LevelLook(store, 2);
    Decorate(decorated.GetNode(), kit);
    // The first entry must be level 1's look; a further level needs its own look appended after
    // these two.
    places.Looks = {&kit.Placeholder(*places.Root, kFootprint, kFootprintCenter),
                    {&kiosk.Object(), &decorated}};
    const float heading = data.Counter.Heading;
    // The layout gives both points in the store's frame, while Spot is passed world coordinates
    // and the world heading, even with the store as parent. At heading 90 a local [0, 3] lands 3
    // units east of the counter.
    const engine::Vec3 input = data.Counter.ToWorld(layout.StoreInput);
    const engine::Vec3 output = data.Counter.ToWorld(layout.StoreOutput);
    places.InputPoint = &SiteKit::Spot("Input Point", &store, {input.x, input.z}, heading);
    places.OutputPoint = &SiteKit::Spot("Output Point", &store, {output.x, output.z}, heading);
    return places;
}

void BuildCrates(engine::Node& stand, const SiteKit& kit) {
    // Crates are 0.9 wide with centres 1.0 apart, leaving a gap of 0.1; the fifth rests on the
    // others, as 1.35 - 0.45 = 0.9.
    const Vec3 crates[] = {{-0.5f, 0.45f, -0.5f},
                           {0.5f, 0.45f, -0.5f},
                           {-0.5f, 0.45f, 0.5f},
                           {0.5f, 0.45f, 0.5f},
                           {0.0f, 1.35f, 0.0f}};
    for (const Vec3& crate : crates) {
        SiteKit::Part(stand, "Crate", kit.Shape().roundBox, kit.Paint().wood, crate, Vec3(0.9f),
                      true);
        SiteKit::Part(stand, "Corn", kit.Shape().roundBox, kit.Paint().yellow,
                      crate + Vec3(0, 0.45f, 0), {0.72f, 0.12f, 0.72f});
    }
}

void BuildBarrels(engine::Node& stand, const SiteKit& kit) {
    const Vec3 barrels[] = {{-0.5f, 0.55f, -0.35f}, {0.5f, 0.55f, -0.35f}, {0.0f, 0.55f, 0.5f}};
    for (const Vec3& barrel : barrels) {
        SiteKit::Part(stand, "Barrel", kit.Shape().cylinder, kit.Paint().red, barrel,
                      {0.85f, 1.1f, 0.85f}, true);
        SiteKit::Part(stand, "Lid", kit.Shape().cylinder, kit.Paint().darkFrame,
                      barrel + Vec3(0, 0.57f, 0), {0.8f, 0.06f, 0.8f});
    }
}

void BuildShelf(engine::Node& stand, const SiteKit& kit) {
    for (const float side : {-1.0f, 1.0f}) {
        SiteKit::Part(stand, "Side", kit.Shape().box, kit.Paint().wood, {side * 0.95f, 0.9f, 0},
                      {0.1f, 1.8f, 0.7f}, true);
    }
    for (int level = 0; level < 3; ++level) {
        const float y = 0.2f + 0.6f * static_cast<float>(level);
        SiteKit::Part(stand, "Board", kit.Shape().box, kit.Paint().wood, {0, y, 0},
                      {1.8f, 0.08f, 0.7f});
        for (int i = 0; i < 3; ++i) {
            const float x = -0.55f + 0.55f * static_cast<float>(i);
            // 0.22 is half the board's 0.08 plus half the soap's 0.36, so the soap stands on its
            // board; on the top one, at 1.4, it ends level with the sides at 1.8.
            SiteKit::Part(stand, "Soap", kit.Shape().roundBox, kit.Paint().teal, {x, y + 0.22f, 0},
                          {0.32f, 0.36f, 0.32f});
        }
    }
}

engine::SceneObject& BuildSupply(const SiteLayout::Supply& supply, const SiteKit& kit) {
    engine::SceneObject& object =
        SiteKit::Spot(StoreBuilder::SupplyName(supply.Item), nullptr, supply.Stand);
    engine::Node& stand = object.GetNode();
    // The look, not the item, picks the shape, so crates show corn whatever they supply. Any
    // string but the first two ends at the shelf.
    if (supply.Look == "Crates")
        BuildCrates(stand, kit);
    else if (supply.Look == "Barrels")
        BuildBarrels(stand, kit);
    else
        BuildShelf(stand, kit);
    return object;
}

}  // namespace

// SitePlaces::Building compares a store's name with this exact text, so a change here must reach
// the names passed to it.
std::string StoreBuilder::StoreName(int store) {
    return "Store " + std::to_string(store);
}

std::string StoreBuilder::SupplyName(const std::string& item) {
    std::string name = "Supply " + item;
    // For "corn" the name is "Supply Corn": 11 - 4 = 7 is the item's first letter. An empty item
    // makes `first` equal the size, and nothing is written.
    const size_t first = name.size() - item.size();
    if (first < name.size())
        name[first] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[first])));
    return name;
}

void StoreBuilder::Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places) {
    // Numbers start at 1 and follow the layout's order, so reordering the table's stores renames
    // them. Both lists are appended to, so a second call would add everything again.
    for (size_t i = 0; i < layout.Stores.size(); ++i)
        places.Stores.push_back(BuildStore(static_cast<int>(i) + 1, layout.Stores[i], layout, kit));
    for (const SiteLayout::Supply& supply : layout.Supplies)
        places.Supplies.push_back({supply.Item, &BuildSupply(supply, kit)});
}

}  // namespace content
