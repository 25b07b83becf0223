/*
 * Builds ground planes from a template and compares the texture scale of their material with their
 * size in world units. That size is the plane's own extent times the scales of its node and its
 * parent, and it is applied when the piece is built or when Calculate is called. One material is
 * handed to the renderers, so a test can also tell whether the tiling has leaked into it.
 */
#include "game/auto_tile/AutoTile.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class AutoTileTest : public ::testing::Test {
protected:
    // A ground piece as the scene builds it, under a parent scaled by parentScale.
    engine::SceneObject& BuildGround(Vec2 planeSize, Vec3 scale, float parentScale, bool x,
                                     bool y) {
        engine::Node& parent = engine::SceneObject::Create("Site").GetNode();
        parent.SetLocalScale(parentScale);
        const engine::ObjectTemplate ground("Ground", [&](engine::SceneObject& root) {
            root.GetNode().SetLocalScale(scale);
            auto& tile = root.AddComponent<AutoTile>();
            // The flags are set inside the builder because the piece tiles itself as it is built;
            // the tests that use this helper read the result without calling Calculate first.
            tile.X = x;
            tile.Y = y;
            root.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(planeSize), shared);
        });
        return ground.Instantiate(&parent);
    }
    static Vec2 Tiling(const engine::SceneObject& ground) {
        return ground.GetComponent<engine::MeshRenderer>()->GetMaterial()->MainTextureScale();
    }

    engine::testing::TestWorld world;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Asphalt");
};

TEST_F(AutoTileTest, OneRepeatPerWorldUnitAlongTheTiledAxesWhenTheGroundIsBuilt) {
    struct Case {
        const char* name;
        Vec2 planeSize;  // x, z
        Vec3 scale;
        float parentScale;
        bool x;
        bool y;
        Vec2 want;
    };
    // The wanted repeats are plane size x node scale x parent scale, or 1 where the axis is off.
    // In the last case that is 2 x 3 x 2 = 12 along x and 4 x 0.5 x 2 = 4 along z. In the third,
    // the node's y scale of 7 plays no part.
    const Case cases[] = {
        {"2 wide by 3, x tiled", {2.0f, 4.0f}, {3.0f, 1.0f, 1.0f}, 1.0f, true, false, {6, 1}},
        {"x not tiled", {2.0f, 4.0f}, {3.0f, 1.0f, 1.0f}, 1.0f, false, false, {1, 1}},
        {"second axis follows z", {2.0f, 4.0f}, {3.0f, 7.0f, 0.5f}, 1.0f, false, true, {1, 2}},
        {"world scale counts", {2.0f, 4.0f}, {3.0f, 1.0f, 0.5f}, 2.0f, true, true, {12, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SceneObject& ground =
            BuildGround(c.planeSize, c.scale, c.parentScale, c.x, c.y);
        EXPECT_EQ(Tiling(ground), c.want);
    }
    // Every piece tiles its own copy: the shared material is left as it was.
    EXPECT_EQ(shared->MainTextureScale(), Vec2(1.0f));
}

TEST_F(AutoTileTest, RecalculatingAfterARescaleRetilesTheSameCopy) {
    engine::SceneObject& ground = BuildGround({2.0f, 2.0f}, Vec3(1.0f), 1.0f, true, true);
    // Kept to compare addresses: a later Calculate has to write to this same material instead of
    // cloning again.
    engine::Material* copy = ground.GetComponent<engine::MeshRenderer>()->GetMaterial();
    ground.GetNode().SetLocalScale(Vec3(5.0f, 1.0f, 3.0f));
    ground.GetComponent<AutoTile>()->Calculate();
    EXPECT_EQ(ground.GetComponent<engine::MeshRenderer>()->GetMaterial(), copy);
    EXPECT_EQ(Tiling(ground), Vec2(10.0f, 6.0f));
    EXPECT_EQ(copy->Name(), shared->Name());
}

// Each call meets the next gap in turn: no renderer, a renderer without a mesh, then a mesh
// without a material. Without a mesh there is no size to tile by, so the renderer must still hold
// the shared material and not a copy.
TEST_F(AutoTileTest, WithoutARendererMeshOrMaterialNothingHappens) {
    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    bare.AddComponent<AutoTile>().Calculate();
    auto& renderer = bare.AddComponent<engine::MeshRenderer>(nullptr, shared);
    bare.GetComponent<AutoTile>()->Calculate();
    EXPECT_EQ(renderer.SharedMaterial(), shared);
    renderer.SetMesh(engine::Mesh::Plane());
    renderer.SetMaterial(nullptr);
    bare.GetComponent<AutoTile>()->Calculate();
    EXPECT_EQ(renderer.GetMaterial(), nullptr);
}

}  // namespace
}  // namespace game
