#include "content/wiring/GroundBuilder.h"

#include <glm/common.hpp>

#include "content/site/SiteLayout.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavGridSettings.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/scene/SceneObject.h"

namespace content {

namespace {

constexpr float kAreaHeight = 1.0f;

void AddArea(engine::SceneObject& ground, const SiteLayout::Rect& rect) {
    const engine::Vec2 center = rect.Center();
    const engine::Vec2 size = rect.Size();
    ground.AddComponent<engine::NavWalkableArea>(engine::NavShape::Box(
        engine::Vec3(center.x, 0.0f, center.y), engine::Vec3(size.x, kAreaHeight, size.y)));
}

// Cars drive the road on the same grid: a road segment runs along x or z.
SiteLayout::Rect RoadArea(const SiteLayout::RoadSegment& segment) {
    const engine::Vec2 half(0.5f * segment.Width);
    return {glm::min(segment.From, segment.To) - half, glm::max(segment.From, segment.To) + half};
}

}  // namespace

void GroundBuilder::Build(const SiteLayout& layout) {
    engine::NavGridSettings settings;
    const engine::Vec2 center = layout.Bounds.Center();
    settings.center = engine::Vec3(center.x, 0.0f, center.y);
    settings.size = layout.Bounds.Size();
    // A walk from one end of the whole site to the other opens more cells than the default
    // bound: let a search open every cell so far pads stay reachable.
    settings.maxSearchNodes = 0;
    engine::NavGrid::Instance().Configure(settings);
    engine::SceneObject& ground = engine::SceneObject::Create("Walkable Ground");
    AddArea(ground, layout.Lot);
    for (const SiteLayout::Rect& yard : layout.Paving) AddArea(ground, yard);
    for (const SiteLayout::RoadSegment& segment : layout.Roads.Segments)
        AddArea(ground, RoadArea(segment));
}

}  // namespace content
