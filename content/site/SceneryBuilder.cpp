#include "content/site/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kKerbHeight = 0.14f;
constexpr float kKerbWidth = 0.3f;
// Yards whose edges lie this close meet.
constexpr float kTouching = 1e-3f;
// Ground textures repeat once per this many units.
constexpr float kGrassTile = 4.0f;
constexpr float kPavingTile = 3.0f;
constexpr float kLotTile = 5.0f;
// Of the trees, the share of pines; bushes are this part of a tree's height.
constexpr float kPineShare = 0.45f;
constexpr float kBushScale = 0.25f;
// Width of the pool of light under a lamp.
constexpr float kLightPool = 6.0f;
// The grass of a layout without places.
constexpr float kBareGround = 200.0f;

// A flat area with its texture tiled `tile` units a repeat: the material is made for this area
// alone, as the tiling belongs to its size.
void LayFlat(engine::Node& scenery, const char* name, const SiteLayout::Rect& rect, float height,
             const engine::Material& look, float tile, const SiteKit& kit) {
    const Vec2 size = rect.Size();
    const Vec2 center = rect.Center();
    SiteKit::MaterialPtr material = look.Clone(look.Name() + " (" + name + ")");
    material->SetMainTextureScale(size / tile);
    SiteKit::Part(scenery, name, kit.Shape().plane, material, {center.x, height, center.y},
                  {size.x, 1.0f, size.y});
}

void Kerb(engine::Node& kerbs, Vec2 from, Vec2 to, const SiteKit& kit) {
    const Vec2 middle = (from + to) * 0.5f;
    const float length = glm::length(to - from) + kKerbWidth;
    SiteKit::Part(kerbs, "Kerb", kit.Shape().box, kit.Paint().concrete,
                  {middle.x, 0.5f * kKerbHeight, middle.y}, {kKerbWidth, kKerbHeight, length},
                  false, SiteKit::HeadingOf(to - from));
}

// The stretches along the edge of `yard` on its `high` (or low) side across `axis` that no other
// yard continues beyond: where two yards meet, the paving runs on without a kerb between them.
// Each stretch is its ends along the other axis.
std::vector<Vec2> OpenStretches(const SiteLayout::Rect& yard, int axis, bool high,
                                const std::vector<SiteLayout::Rect>& yards) {
    const int along = 1 - axis;
    const float edge = high ? yard.Max[axis] : yard.Min[axis];
    std::vector<Vec2> shared;
    for (const SiteLayout::Rect& other : yards) {
        const float facing = high ? other.Min[axis] : other.Max[axis];
        const float from = std::max(yard.Min[along], other.Min[along]);
        const float to = std::min(yard.Max[along], other.Max[along]);
        if (std::abs(facing - edge) < kTouching && from < to)
            shared.emplace_back(from, to);
    }
    std::sort(shared.begin(), shared.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    std::vector<Vec2> open;
    float start = yard.Min[along];
    for (const Vec2 stretch : shared) {
        if (stretch.x > start)
            open.emplace_back(start, stretch.x);
        start = std::max(start, stretch.y);
    }
    if (start < yard.Max[along])
        open.emplace_back(start, yard.Max[along]);
    return open;
}

// Paved yards, edged with kerbs where they meet the grass, and the kerb along the lot's east
// side (its west side is the road, its north side the exit lane, and cars drive across both).
void BuildPaving(engine::Node& scenery, const SiteLayout& layout, const SiteKit& kit) {
    engine::Node& kerbs = engine::SceneObject::Create("Kerbs", &scenery).GetNode();
    for (const SiteLayout::Rect& yard : layout.Paving) {
        LayFlat(scenery, "Paving", yard, SiteKit::kPavedHeight, *kit.Paint().paving, kPavingTile,
                kit);
        for (const int axis : {0, 1}) {
            for (const bool high : {false, true}) {
                const float edge = high ? yard.Max[axis] : yard.Min[axis];
                for (const Vec2 stretch : OpenStretches(yard, axis, high, layout.Paving)) {
                    Vec2 from(edge), to(edge);
                    from[1 - axis] = stretch.x;
                    to[1 - axis] = stretch.y;
                    Kerb(kerbs, from, to, kit);
                }
            }
        }
    }
    const SiteLayout::Rect& lot = layout.Lot;
    Kerb(kerbs, {lot.Max.x, lot.Min.y}, lot.Max, kit);
}

enum class Plant { Round, Pine, Bush };

void Grow(engine::Node& plant, Plant kind, float height, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    if (kind == Plant::Bush) {
        SiteKit::Part(plant, "Bush", shape.sphere, paint.leaves, {0, 0.4f * height, 0},
                      {1.3f * height, height, 1.3f * height}, true);
        return;
    }
    SiteKit::Part(plant, "Trunk", shape.cylinder, paint.trunk, {0, 0.2f * height, 0},
                  {0.3f, 0.4f * height, 0.3f});
    if (kind == Plant::Pine) {
        SiteKit::Part(plant, "Crown", shape.cone, paint.pine, {0, 0.45f * height, 0},
                      Vec3(0.55f * height, 0.5f * height, 0.55f * height), true);
        SiteKit::Part(plant, "Top", shape.cone, paint.pine, {0, 0.75f * height, 0},
                      Vec3(0.4f * height, 0.45f * height, 0.4f * height));
    } else {
        SiteKit::Part(plant, "Crown", shape.sphere, paint.leaves, {0, 0.62f * height, 0},
                      Vec3(0.6f * height), true);
    }
}

// Along each row, round trees and pines (or bushes) at random, shifted off the row a little.
// The same seed grows the same woods.
void BuildTrees(engine::Node& scenery, const SiteLayout::Trees& woods, const SiteKit& kit) {
    engine::Node& trees = engine::SceneObject::Create("Trees", &scenery).GetNode();
    std::minstd_rand random(woods.Seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int number = 0;
    for (const SiteLayout::TreeRow& row : woods.Rows) {
        for (int i = 0; i < row.Count; ++i) {
            const float t = row.Count > 1 ? static_cast<float>(i) / (row.Count - 1) : 0.5f;
            const Vec2 shift = (Vec2(unit(random), unit(random)) * 2.0f - 1.0f) * woods.Jitter;
            const float height = glm::mix(woods.Height.x, woods.Height.y, unit(random));
            const Plant kind = row.Bushes                  ? Plant::Bush
                               : unit(random) < kPineShare ? Plant::Pine
                                                           : Plant::Round;
            const Vec2 ground = glm::mix(row.From, row.To, t) + (row.Bushes ? 0.25f : 1.0f) * shift;
            engine::Node& plant = SiteKit::Spot("Tree " + std::to_string(++number), &trees, ground,
                                                360.0f * unit(random))
                                      .GetNode();
            Grow(plant, kind, row.Bushes ? kBushScale * height : height, kit);
        }
    }
}

void BuildLamps(engine::Node& scenery, const SiteLayout& layout, const SiteKit& kit) {
    engine::Node& lamps = engine::SceneObject::Create("Lamps", &scenery).GetNode();
    for (size_t i = 0; i < layout.Lamps.size(); ++i) {
        engine::Node& lamp =
            SiteKit::Spot("Lamp " + std::to_string(i + 1), &lamps, layout.Lamps[i]).GetNode();
        SiteKit::Part(lamp, "Post", kit.Shape().cylinder, kit.Paint().metal, {0, 1.8f, 0},
                      {0.18f, 3.6f, 0.18f});
        SiteKit::Part(lamp, "Cap", kit.Shape().cone, kit.Paint().darkFrame, {0, 4.05f, 0},
                      {0.8f, 0.35f, 0.8f});
        SiteKit::Part(lamp, "Light", kit.Shape().sphere, kit.Paint().lampGlow, {0, 3.75f, 0},
                      Vec3(0.55f));
        SiteKit::Part(lamp, "Pool", kit.Shape().plane, kit.Paint().lightPool,
                      {0, SiteKit::kShadowHeight + 0.01f, 0}, {kLightPool, 1.0f, kLightPool});
    }
}

// A wooden table between two benches, under a striped sunshade.
void BuildPicnicTables(engine::Node& scenery, const SiteLayout& layout, const SiteKit& kit) {
    const SiteKit::Shapes& shape = kit.Shape();
    const SiteKit::Paints& paint = kit.Paint();
    engine::Node& tables = engine::SceneObject::Create("Picnic Tables", &scenery).GetNode();
    for (size_t i = 0; i < layout.PicnicTables.size(); ++i) {
        engine::Node& table =
            SiteKit::Spot("Picnic Table", &tables, layout.PicnicTables[i]).GetNode();
        SiteKit::Part(table, "Top", shape.roundBox, paint.wood, {0, 0.75f, 0}, {1.8f, 0.1f, 0.9f},
                      true);
        for (const float side : {-1.0f, 1.0f}) {
            SiteKit::Part(table, "Bench", shape.roundBox, paint.wood, {0, 0.42f, side * 0.75f},
                          {1.8f, 0.08f, 0.32f});
            SiteKit::Part(table, "Legs", shape.box, paint.darkFrame, {side * 0.7f, 0.36f, 0},
                          {0.08f, 0.72f, 1.7f});
        }
        SiteKit::Part(table, "Pole", shape.cylinder, paint.metal, {0, 1.3f, 0},
                      {0.07f, 2.6f, 0.07f});
        SiteKit::Part(table, "Shade", shape.cone, i % 2 ? paint.tealStripes : paint.awning,
                      {0, 2.55f, 0}, {2.6f, 0.6f, 2.6f});
    }
}

}  // namespace

void SceneryBuilder::Build(const SiteLayout& layout, const SiteKit& kit, bool withPlaces) {
    engine::SceneObject& scenery = engine::SceneObject::Create("Scenery");
    engine::Node& node = scenery.GetNode();
    const float ground = withPlaces ? layout.GroundSize : kBareGround;
    LayFlat(node, "Grass", {Vec2(-0.5f * ground), Vec2(0.5f * ground)}, 0.0f, *kit.Paint().grass,
            kGrassTile, kit);
    if (!withPlaces)
        return;
    LayFlat(node, "Lot", layout.Lot, SiteKit::kPavedHeight, *kit.Paint().lot, kLotTile, kit);
    BuildPaving(node, layout, kit);
    BuildTrees(node, layout.Woods, kit);
    BuildLamps(node, layout, kit);
    BuildPicnicTables(node, layout, kit);
}

}  // namespace content
