#pragma once
// The few meshes and materials the whole site is made of, and the two ways the site builders
// make objects: a named place (an empty object at a ground point, for the game's components to
// attach to) and a visible part under it. The renderer batches by material and mesh, so every
// part is one of the unit shapes below, sized by its node's scale: the site draws in one call
// per shape and material pair that it uses, however many parts it has.
#include <memory>
#include <string>
#include <vector>

#include "content/site/SiteLayout.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace content {

class SiteKit {
public:
    using MeshPtr = std::shared_ptr<const engine::Mesh>;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // Unit shapes centred on the origin (the plane and quad 1 x 1, the rest 1 x 1 x 1).
    struct Shapes {
        MeshPtr box;
        MeshPtr roundBox;
        MeshPtr cylinder;
        MeshPtr cone;
        MeshPtr sphere;
        MeshPtr plane;
        MeshPtr quad;
    };
    struct Paints {
        // Ground. Grass, road, lot and paving are looks that each area clones with the tiling
        // of its own size.
        MaterialPtr grass;
        MaterialPtr road;
        MaterialPtr lot;
        MaterialPtr paving;
        MaterialPtr linePaint;
        MaterialPtr concrete;
        // Structures.
        MaterialPtr screenPicture;
        MaterialPtr darkFrame;
        MaterialPtr metal;
        MaterialPtr wall;
        MaterialPtr awning;
        MaterialPtr tealStripes;
        MaterialPtr nightBlue;
        MaterialPtr wood;
        MaterialPtr windowGlow;
        MaterialPtr lampGlow;
        // The soft pool of lamplight on the ground (blended).
        MaterialPtr lightPool;
        MaterialPtr neon;
        // Goods and signs.
        MaterialPtr red;
        MaterialPtr blue;
        MaterialPtr yellow;
        MaterialPtr teal;
        MaterialPtr green;
        // Trees.
        MaterialPtr leaves;
        MaterialPtr pine;
        MaterialPtr trunk;
    };

    // Heights of the flat layers, which keep them apart in the depth buffer: the grass at 0,
    // the paved surfaces, the paint on them, and the blob shadows over everything flat.
    static constexpr float kPavedHeight = 0.03f;
    static constexpr float kPaintHeight = 0.06f;
    static constexpr float kShadowHeight = 0.08f;
    // The top of a placeholder's slab: over the paving, under the paint and any pad on it; a
    // building's foundation, which no pad lies on, over the paint of the lot and the road.
    static constexpr float kSlabHeight = 0.05f;
    static constexpr float kFoundationHeight = 0.07f;

    SiteKit();

    const Shapes& Shape() const { return shapes_; }
    const Paints& Paint() const { return paints_; }

    // An empty object named `name` under `parent` (the scene root when null), at a ground point
    // facing `heading` degrees, whatever the parent's placement.
    static engine::SceneObject& Spot(std::string name, engine::Node* parent, engine::Vec2 ground,
                                     float heading = 0.0f);
    static engine::SceneObject& Spot(std::string name, engine::Node* parent,
                                     const SiteLayout::Place& place);

    // A line of waiting places: "Line" under `parent` holding "Place 1" (the head) to
    // "Place n", each facing the way the line moves (from its tail towards its head). Returns
    // the places, the head first.
    static std::vector<engine::SceneObject*> Line(engine::Node& parent, const SiteLayout::Row& row);
    // The heading that turns north (+z) to `direction` on the ground; 0 for no direction.
    static float HeadingOf(engine::Vec2 direction);

    // A visible part under `parent`: a unit shape at `position` in the parent's frame, turned by
    // `yaw` degrees about its own y axis and sized `size`.
    static engine::SceneObject& Part(engine::Node& parent, std::string name, const MeshPtr& mesh,
                                     const MaterialPtr& material, engine::Vec3 position,
                                     engine::Vec3 size, bool castsShadow = false, float yaw = 0.0f);

    // The stand-in of a place that is not built yet: a low concrete slab of `footprint`, its top
    // at `height`, marked out by a yellow outline, with a small sign on a post at one corner. It
    // stands beside `place` (under the same parent, in its frame, centred at `center` there) and
    // is named after it ("Store 2 Placeholder").
    engine::SceneObject& Placeholder(const engine::SceneObject& place, engine::Vec2 footprint,
                                     engine::Vec2 center = engine::Vec2(0.0f),
                                     float height = kFoundationHeight) const;
    // The empty object under `place` holding the parts level `level` (from 1) shows, at
    // `local`: "Level 1", "Level 2" ...; a later level's starts hidden.
    static engine::SceneObject& LevelLook(engine::Node& place, int level,
                                          engine::Vec3 local = engine::Vec3(0.0f));

private:
    Shapes shapes_;
    Paints paints_;
};

}  // namespace content
