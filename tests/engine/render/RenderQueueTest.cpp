/*
 * Checks how a RenderQueue turns the registered mesh renderers into instanced batches and ground
 * shadows. AddRenderer creates scene objects whose renderers enter the global RenderRegistry;
 * Build then reads that list with a frustum and settings. Each batch is a range of the shared
 * Instances() array with one mesh and one material. The registry outlives a single test and is
 * emptied between worlds, so counts refer to the current TestWorld. A queue does not follow later
 * scene changes until it is built again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Mesh and material may be null, which a test below uses for incomplete renderers. Shadows are off
// unless asked for.
MeshRenderer& AddRenderer(Vec3 position, std::shared_ptr<const Mesh> mesh,
                          std::shared_ptr<Material> material, bool shadow = false) {
    SceneObject& object = SceneObject::Create("Renderer");
    object.GetNode().SetPosition(position);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material), shadow);
}

// With the default Frustum nothing is culled, so tests that do not care about visibility can place
// renderers anywhere.
RenderQueue BuildQueue(const Frustum& frustum = Frustum()) {
    RenderQueue queue;
    queue.Build(RenderRegistry::Instance().MeshRenderers(), frustum, RenderSettings());
    return queue;
}

TEST(RenderQueueTest, RenderersWithTwoMaterialsMakeTwoBatches) {
    TestWorld world;
    const auto box = Mesh::Box();
    const auto red = std::make_shared<Material>("Red", Vec4(1, 0, 0, 1));
    const auto blue = std::make_shared<Material>("Blue", Vec4(0, 0, 1, 1));
    constexpr int kCount = 50;
    for (int i = 0; i < kCount; ++i) {
        // The materials alternate, so two batches can only come from grouping and not from the
        // order of adding. The x position records the index for the check below.
        AddRenderer(Vec3(static_cast<float>(i), 0, 0), box, i % 2 == 0 ? red : blue);
    }
    const RenderQueue queue = BuildQueue();
    ASSERT_EQ(queue.Batches().size(), 2u);
    EXPECT_EQ(queue.OpaqueBatchCount(), 2u);
    EXPECT_EQ(queue.Batches()[0].instanceCount + queue.Batches()[1].instanceCount,
              static_cast<uint32_t>(kCount));
    EXPECT_NE(queue.Batches()[0].material, queue.Batches()[1].material);
    // Each batch's instances are the world matrices of its own renderers.
    for (const RenderQueue::Batch& batch : queue.Batches()) {
        for (uint32_t i = 0; i < batch.instanceCount; ++i) {
            // Each row keeps its part of the translation in w. The x translation is therefore the
            // index given at creation, and its parity tells which material the instance must be
            // drawn with.
            const auto& rows = queue.Instances()[batch.firstInstance + i].rows;
            const int index = static_cast<int>(rows[0].w);  // x translation
            EXPECT_EQ(batch.material, index % 2 == 0 ? red.get() : blue.get()) << index;
        }
    }
}

TEST(RenderQueueTest, BatchesSplitByMeshAndPutTransparentLast) {
    TestWorld world;
    const auto box = Mesh::Box();
    const auto ball = Mesh::Sphere();
    // An alpha of 0.5 makes the material transparent. It is added first, so its place at the end
    // must come from sorting.
    const auto glass = std::make_shared<Material>("Glass", Vec4(1, 1, 1, 0.5f));
    const auto paint = std::make_shared<Material>("Paint");
    AddRenderer({0, 0, 0}, box, glass);
    AddRenderer({1, 0, 0}, box, paint);
    AddRenderer({2, 0, 0}, ball, paint);
    AddRenderer({3, 0, 0}, box, paint);
    const RenderQueue queue = BuildQueue();
    // The paint boxes at x = 1 and x = 3 share a batch although the ball was added between them.
    // With the ball and the glass box that makes three.
    ASSERT_EQ(queue.Batches().size(), 3u);
    EXPECT_EQ(queue.OpaqueBatchCount(), 2u);
    EXPECT_EQ(queue.Batches()[2].material, glass.get());
}

TEST(RenderQueueTest, OnlyLiveCompleteRenderersInViewAreQueued) {
    TestWorld world;
    const auto box = Mesh::Box();
    const auto paint = std::make_shared<Material>();
    MeshRenderer& disabled = AddRenderer({0, 0, 5}, box, paint);
    MeshRenderer& inactive = AddRenderer({0, 0, 5}, box, paint);
    MeshRenderer& destroyed = AddRenderer({0, 0, 5}, box, paint);
    AddRenderer({0, 0, 5}, nullptr, paint);  // no mesh
    AddRenderer({0, 0, 5}, box, nullptr);    // no material
    AddRenderer({0, 0, -50}, box, paint);    // behind the camera
    AddRenderer({0, 0, 5}, box, paint);      // the one that is drawn
    disabled.SetEnabled(false);
    inactive.Object().SetActive(false);
    SceneObject::Destroy(&destroyed.Object());
    // The step comes before the registry is counted, so that the destruction has been carried out
    // by then.
    world.Step();

    // A camera at the origin looking along +z.
    const Mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    const RenderQueue queue = BuildQueue(Frustum(viewProjection));
    // Seven were added, and the disabled, inactive and destroyed ones have left the registry.
    // Those without a mesh or material stay registered; it is Build that passes over them.
    EXPECT_EQ(RenderRegistry::Instance().MeshRendererCount(), 4u);
    ASSERT_EQ(queue.Batches().size(), 1u);
    EXPECT_EQ(queue.Batches()[0].instanceCount, 1u);
    // Only the renderer behind the camera counts as culled, not the incomplete ones.
    EXPECT_EQ(queue.CulledCount(), 1u);

    // Coming back to life joins the queue again.
    disabled.SetEnabled(true);
    inactive.Object().SetActive(true);
    // The one drawn before plus the two brought back.
    EXPECT_EQ(BuildQueue(Frustum(viewProjection)).Instances().size(), 3u);
}

// A site whose renderers come one by one (cars arriving, goods laid out) grows the queue's
// buffers now and then, not on every frame that has one renderer more than the last.
TEST(RenderQueueTest, RenderersAddedOneAtATimeGrowTheBuffersOnlyNowAndThen) {
    TestWorld world;
    const auto box = Mesh::Box();
    const auto paint = std::make_shared<Material>();
    constexpr int kFirst = 100;
    constexpr int kAdded = 100;
    for (int i = 0; i < kFirst; ++i) AddRenderer({0, 0, 5}, box, paint);
    RenderQueue queue;
    // This first build sizes the buffers for 100 renderers, and its allocations are not counted.
    queue.Build(RenderRegistry::Instance().MeshRenderers(), Frustum(), RenderSettings());
    long allocations = 0;
    for (int i = 0; i < kAdded; ++i) {
        AddRenderer({0, 0, 5}, box, paint);
        // Counting covers Build alone, leaving out what creating the scene object allocates. The
        // same queue is used throughout, because a new one would start with empty buffers each
        // time.
        testing::AllocationCounter::Start();
        queue.Build(RenderRegistry::Instance().MeshRenderers(), Frustum(), RenderSettings());
        allocations += testing::AllocationCounter::Stop();
    }
    // One growth of its six buffers at most while the renderers double.
    EXPECT_LE(allocations, 6);
}

TEST(RenderQueueTest, ShadowsFadeWithHeightAboveThePlane) {
    TestWorld world;
    // Half the height is 1, so a box's bottom lies one below its position. With a fade height of
    // 4, the second box's bottom at 2 gives 0.5 * (1 - 2 / 4) = 0.25. The third has its bottom at
    // 8, beyond the fade, and gets no shadow.
    const auto box = Mesh::Box(Vec3(2, 2, 4));
    const auto paint = std::make_shared<Material>();
    RenderSettings settings;
    settings.shadowStrength = 0.5f;
    settings.shadowFadeHeight = 4.0f;
    settings.shadowScale = 1.0f;
    AddRenderer({5, 1, 0}, box, paint, true);   // standing on the ground
    AddRenderer({0, 3, 0}, box, paint, true);   // bottom 2 above the ground
    AddRenderer({0, 9, 0}, box, paint, true);   // too high for a shadow
    AddRenderer({0, 1, 0}, box, paint, false);  // casts none
    RenderQueue queue;
    queue.Build(RenderRegistry::Instance().MeshRenderers(), Frustum(), settings);
    ASSERT_EQ(queue.Shadows().size(), 2u);
    // The shadow lies on the ground under the box, so y is 0 although the box sits at 1. The
    // fourth component is the opacity, here the full strength.
    EXPECT_EQ(queue.Shadows()[0].centerAlpha, Vec4(5, 0, 0, 0.5f));
    // The box's footprint along x and z, at a scale of 1.
    EXPECT_EQ(queue.Shadows()[0].size, Vec4(2, 4, 0, 0));
    EXPECT_FLOAT_EQ(queue.Shadows()[1].centerAlpha.w, 0.25f);
}

TEST(RenderQueueTest, RegistryForgetsEverythingOnReset) {
    {
        // The inner scope ends this world before the next one is created.
        TestWorld world;
        AddRenderer({0, 0, 0}, Mesh::Box(), std::make_shared<Material>());
        EXPECT_EQ(RenderRegistry::Instance().MeshRendererCount(), 1u);
    }
    TestWorld next;
    EXPECT_EQ(RenderRegistry::Instance().MeshRendererCount(), 0u);
}

TEST(RenderQueueTest, MaterialChangesMoveARendererToAnotherBatch) {
    TestWorld world;
    const auto box = Mesh::Box();
    const auto a = std::make_shared<Material>("A");
    // The clone has the same colour but its own serial. Two batches below show that materials are
    // told apart by identity, not by looks.
    const auto b = a->Clone("B");
    AddRenderer({0, 0, 0}, box, a);
    MeshRenderer& switched = AddRenderer({1, 0, 0}, box, a);
    EXPECT_EQ(BuildQueue().Batches().size(), 1u);
    switched.SetMaterial(b);
    EXPECT_EQ(BuildQueue().Batches().size(), 2u);
    EXPECT_NE(a->Serial(), b->Serial());
    EXPECT_EQ(b->Color(), a->Color());
}

}  // namespace
}  // namespace engine
