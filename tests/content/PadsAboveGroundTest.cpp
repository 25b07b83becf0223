// Pads and the boards lying beside them in the scene "Game" sit above whatever is under them:
// the grass, the lot, the paved yards, their kerbs and the placeholders of unbuilt places. A
// pad or a board whose lowest point is below a surface under it is drawn cut off there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/SceneCatalog.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "game/markers/LookToCamera.h"
#include "game/points/StopPoint.h"
#include "game/unlock/UnlockPoint.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

// What a flat thing may lie on: a visible opaque surface no higher than this.
constexpr float kGroundTop = 0.3f;
// Heights this close are one: a board laid on a pad's top is not under it.
constexpr float kSameHeight = 1e-4f;

struct Flat {
    // What the thing's own parts are under (a pad's disc, sign and ring lie on it).
    const engine::Node* owner = nullptr;
    engine::Bounds bounds;
};

template <typename T>
std::vector<T*> AllInScene(bool includeInactive) {
    std::vector<T*> found;
    for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
        root->Object().GetComponentsInChildren(found, includeInactive);
    return found;
}

bool Overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
}

bool IsUnder(const engine::Node& node, const engine::Node& root) {
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        if (at == &root)
            return true;
    }
    return false;
}

std::string Path(const engine::Node& node) {
    return node.Parent() ? Path(*node.Parent()) + "/" + node.Object().Name() : node.Object().Name();
}

// Under the point of a place whose every level is paid, which never shows again.
bool IsSoldOut(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        if (const auto* point = at->Object().GetComponent<game::UnlockPoint>())
            return point->PointData().LevelIndex >= static_cast<int>(point->Levels.size());
    }
    return false;
}

// Under a sign that turns to face the camera, which stands up wherever it is shown.
bool IsBillboard(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->Parent())
        if (at->Object().GetComponent<game::LookToCamera>())
            return true;
    return false;
}

// Every pad's disc, and every board lying flat near the ground, with its extent.
std::vector<Flat> PadsAndBoards() {
    std::vector<Flat> things;
    for (const game::StopPoint* pad : AllInScene<game::StopPoint>(true)) {
        // A pad that travels with what carries it lies on whatever that stops on.
        if (!pad->GetComponent<engine::NavWalkableArea>() || IsSoldOut(pad->GetNode()))
            continue;
        const engine::Node* visual = pad->GetNode().Find("Visual");
        const auto* disc = visual ? visual->Object().GetComponent<engine::MeshRenderer>() : nullptr;
        if (disc)
            things.push_back({&pad->GetNode(), disc->WorldBounds()});
    }
    for (const engine::Canvas* canvas : AllInScene<engine::Canvas>(true)) {
        const auto* rect = canvas->Object().GetComponent<engine::RectNode>();
        if (!rect || canvas->RenderMode() != engine::CanvasRenderMode::WorldSpace ||
            IsBillboard(canvas->GetNode()))
            continue;
        const auto corners = rect->WorldCorners();
        engine::Bounds bounds{corners[0], corners[0]};
        for (const engine::Vec3& corner : corners) bounds.Encapsulate(corner);
        if (bounds.min.y < kGroundTop && !IsSoldOut(canvas->GetNode()))
            things.push_back({&canvas->GetNode(), bounds});
    }
    return things;
}

TEST(PadsAboveGroundTest, EveryPadAndBoardLiesAboveTheSurfaceUnderIt) {
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
    world.Step();
    const std::vector<Flat> things = PadsAndBoards();
    ASSERT_GT(things.size(), 20u);
    std::vector<const engine::MeshRenderer*> ground;
    for (const engine::MeshRenderer* part : AllInScene<engine::MeshRenderer>(false)) {
        if (part->WorldBounds().max.y <= kGroundTop && part->GetMaterial() &&
            !part->GetMaterial()->IsTransparent())
            ground.push_back(part);
    }
    for (const Flat& thing : things) {
        for (const engine::MeshRenderer* part : ground) {
            const engine::Bounds surface = part->WorldBounds();
            if (Overlaps(thing.bounds, surface) &&
                surface.max.y > thing.bounds.min.y + kSameHeight &&
                !IsUnder(part->GetNode(), *thing.owner))
                ADD_FAILURE() << Path(*thing.owner) << " (lowest " << thing.bounds.min.y << " at "
                              << thing.bounds.Center().x << ", " << thing.bounds.Center().z
                              << ") is under " << part->Object().Name() << " (top " << surface.max.y
                              << ")";
        }
    }
}

}  // namespace
}  // namespace content
