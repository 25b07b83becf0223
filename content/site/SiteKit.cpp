#include "content/site/SiteKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace content {

namespace {

using engine::Material;
using engine::ProceduralTexture;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

SiteKit::MaterialPtr Paint(const char* name, Vec4 color, float emission = 0.0f) {
    return std::make_shared<Material>(name, color, emission);
}

SiteKit::MaterialPtr Textured(const char* name, Vec4 color,
                              std::shared_ptr<const engine::Texture> texture, Vec2 scale) {
    SiteKit::MaterialPtr material = Paint(name, color);
    material->SetMainTexture(std::move(texture));
    material->SetMainTextureScale(scale);
    return material;
}

// Cream and `stripe` in six bands across the texture's width (round an awning or a sunshade).
SiteKit::MaterialPtr Striped(const char* name, Vec4 stripe) {
    constexpr Vec4 kCream{0.98f, 0.96f, 0.92f, 1.0f};
    return Textured(name, Vec4(1.0f), ProceduralTexture::Stripes(32, kCream, stripe, 0.5f),
                    Vec2(6.0f, 1.0f));
}

// Clamping comes before the cast, because a float outside 0 to 255 has no defined value as a
// uint8_t. Rounding is to the nearest step: 0.5 gives 127.5 and so 128, while 1.3 gives 255.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The film on the screens: soft bands of dusk colours that repeat seamlessly along v, so the
// picture can scroll for ever without a seam.
std::shared_ptr<const engine::Texture> FilmTexture() {
    constexpr int kHeight = 128;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    // Each channel swings around its base, and base plus swing never passes 1, so ToByte clips
    // nothing and the bands stay smooth. Red runs from 0.24 to 1.0, green from 0.26 to 0.86, blue
    // from 0.56 to 1.0.
    const Vec3 base{0.62f, 0.56f, 0.78f};
    const Vec3 swing{0.38f, 0.30f, 0.22f};
    const Vec3 phase{0.0f, 0.22f, 0.55f};
    std::vector<uint8_t> pixels;
    pixels.reserve(kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        // v stops at 127/128 and never reaches 1. The row after the last would equal row 0, so
        // wrapping round continues the cosine by one ordinary step instead of showing the same row
        // twice.
        const float v = static_cast<float>(y) / kHeight;
        for (int c = 0; c < 3; ++c)
            pixels.push_back(ToByte(base[c] + swing[c] * std::cos(kTau * (v + phase[c]))));
        pixels.push_back(255);
    }
    // One pixel wide, since the colour changes only along v; the buffer must hold exactly 1 x 128
    // pixels of four bytes.
    return std::make_shared<engine::Texture>("Film", 1, kHeight, std::move(pixels));
}

// The values fill Shapes by position, and all its members have the same type, so a swapped pair
// would compile and draw the wrong shape. Radius 0.5 with height 1 makes the round shapes one unit
// across, which lets Part use a size directly as the scale.
SiteKit::Shapes MakeShapes() {
    return {engine::Mesh::Box(),
            engine::Mesh::BevelledBox(Vec3(1.0f), 0.12f),
            engine::Mesh::Cylinder(0.5f, 1.0f, 12),
            engine::Mesh::Cone(0.5f, 1.0f, 8),
            engine::Mesh::Sphere(0.5f, 10, 6),
            engine::Mesh::Plane(Vec2(1.0f)),
            engine::Mesh::Quad(Vec2(1.0f))};
}

SiteKit::Paints MakePaints() {
    const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    SiteKit::Paints p;
    p.grass = Textured("Grass", {0.40f, 0.66f, 0.32f, 1.0f},
                       ProceduralTexture::Noise(64, white, 0.10f, 3), Vec2(1.0f));
    p.road = Textured("Road", {0.19f, 0.19f, 0.23f, 1.0f},
                      ProceduralTexture::Noise(64, white, 0.12f, 5), Vec2(1.0f));
    p.lot = Textured("Lot", {0.23f, 0.23f, 0.28f, 1.0f},
                     ProceduralTexture::Noise(64, white, 0.10f, 7), Vec2(1.0f));
    p.paving = Textured(
        "Paving", white,
        ProceduralTexture::Checker(64, 2, {0.80f, 0.78f, 0.74f, 1.0f}, {0.76f, 0.74f, 0.70f, 1.0f}),
        Vec2(1.0f));
    p.linePaint = Paint("Line Paint", {0.96f, 0.96f, 0.92f, 1.0f}, 0.25f);
    p.concrete = Paint("Concrete", {0.74f, 0.72f, 0.70f, 1.0f});

    // The scale of 0.5 along v puts half of the film's height on the screen at a time. Emission is
    // set afterwards because Textured takes none and leaves it at 0.
    p.screenPicture = Textured("Screen Picture", white, FilmTexture(), Vec2(1.0f, 0.5f));
    p.screenPicture->SetEmission(1.0f);
    p.darkFrame = Paint("Dark Frame", {0.17f, 0.16f, 0.22f, 1.0f});
    p.metal = Paint("Metal", {0.42f, 0.43f, 0.50f, 1.0f});
    p.wall = Paint("Wall", {0.97f, 0.90f, 0.77f, 1.0f});
    p.awning = Striped("Awning", {0.90f, 0.25f, 0.25f, 1.0f});
    p.tealStripes = Striped("Teal Stripes", {0.20f, 0.66f, 0.70f, 1.0f});
    p.nightBlue = Paint("Night Blue", {0.32f, 0.30f, 0.62f, 1.0f});
    p.wood = Paint("Wood", {0.76f, 0.54f, 0.33f, 1.0f});
    p.windowGlow = Paint("Window Glow", {1.0f, 0.84f, 0.52f, 1.0f}, 1.0f);
    p.lampGlow = Paint("Lamp Glow", {1.0f, 0.88f, 0.60f, 1.0f}, 1.6f);
    p.lightPool = Textured("Light Pool", {1.0f, 0.72f, 0.32f, 0.38f},
                           ProceduralTexture::Blob(64, 0.1f), Vec2(1.0f));
    p.lightPool->SetEmission(1.0f);
    p.neon = Paint("Neon", {1.0f, 0.42f, 0.72f, 1.0f}, 1.2f);

    p.red = Paint("Red", {0.90f, 0.26f, 0.24f, 1.0f});
    p.blue = Paint("Blue", {0.24f, 0.52f, 0.94f, 1.0f});
    p.yellow = Paint("Yellow", {1.0f, 0.84f, 0.30f, 1.0f});
    p.teal = Paint("Teal", {0.22f, 0.72f, 0.74f, 1.0f});
    p.green = Paint("Green", {0.30f, 0.62f, 0.42f, 1.0f});

    p.leaves = Paint("Leaves", {0.32f, 0.62f, 0.30f, 1.0f});
    p.pine = Paint("Pine", {0.18f, 0.46f, 0.34f, 1.0f});
    p.trunk = Paint("Trunk", {0.50f, 0.34f, 0.22f, 1.0f});
    return p;
}

// The outline's strips along the slab's edges, and the sign at its corner.
constexpr float kOutlineWidth = 0.16f;
// The outline stands this high over the slab.
constexpr float kOutlineHeight = 0.04f;
const Vec3 kSignPost{0.1f, 1.6f, 0.1f};
const Vec3 kSignBoard{1.3f, 0.8f, 0.1f};

}  // namespace

// Each kit makes its own meshes and materials. Parts batch together only when they share these
// pointers, so a site should be built with a single kit handed to all builders.
SiteKit::SiteKit() : shapes_(MakeShapes()), paints_(MakePaints()) {}

engine::SceneObject& SiteKit::Spot(std::string name, engine::Node* parent, Vec2 ground,
                                   float heading) {
    engine::SceneObject& object = engine::SceneObject::Create(std::move(name), parent);
    object.GetNode().SetPositionAndRotation(Vec3(ground.x, 0.0f, ground.y),
                                            engine::Math::Euler(0.0f, heading, 0.0f));
    return object;
}

engine::SceneObject& SiteKit::Spot(std::string name, engine::Node* parent,
                                   const SiteLayout::Place& place) {
    return Spot(std::move(name), parent, place.Position, place.Heading);
}

// Step leads from the head to the tail, so its negative is the way the line moves: a Step of (0,
// -2) gives heading 0, facing north. Spot sets world poses, so the pose of the "Line" object
// doesn't shift the places. A Count of 0 still creates "Line" but returns no places; Count must
// not be negative.
std::vector<engine::SceneObject*> SiteKit::Line(engine::Node& parent, const SiteLayout::Row& row) {
    engine::SceneObject& line = engine::SceneObject::Create("Line", &parent);
    const float heading = HeadingOf(-row.Step);
    std::vector<engine::SceneObject*> places;
    places.reserve(static_cast<size_t>(row.Count));
    for (int i = 0; i < row.Count; ++i)
        places.push_back(
            &Spot("Place " + std::to_string(i + 1), &line.GetNode(), row.At(i), heading));
    return places;
}

// x comes first in atan2 because headings are measured from +z towards +x: (0, 1) gives 0, (1, 0)
// gives 90 and (-1, 0) gives -90. The length of `direction` doesn't matter.
float SiteKit::HeadingOf(Vec2 direction) {
    // Line passes a negated step, and a zero step then becomes (-0, -0), for which atan2 would
    // answer -180 degrees. Comparing first treats both zeros alike.
    if (direction == Vec2(0.0f))
        return 0.0f;
    return glm::degrees(std::atan2(direction.x, direction.y));
}

engine::SceneObject& SiteKit::Placeholder(const engine::SceneObject& place, Vec2 footprint,
                                          Vec2 center, float height) const {
    const engine::Node& at = place.GetNode();
    engine::SceneObject& object =
        engine::SceneObject::Create(place.Name() + " Placeholder", at.Parent());
    // The local pose can be copied as it is because both objects have the same parent. The scale
    // is not copied, so `footprint` and `height` keep their measure.
    object.GetNode().SetLocalPosition(at.LocalPosition());
    object.GetNode().SetLocalRotation(at.LocalRotation());
    engine::Node& stand = object.GetNode();
    const Vec3 middle{center.x, 0.0f, center.y};
    Part(stand, "Slab", shapes_.box, paints_.concrete, middle + Vec3(0, 0.5f * height, 0),
         {footprint.x, height, footprint.y});
    // Part places a shape by its centre, so the strips are pulled in by half their width to end
    // flush with the slab. With a footprint 4 wide, half.x is 1.92 and the strip covers 1.84 to
    // 2.0.
    const Vec2 half = 0.5f * (footprint - Vec2(kOutlineWidth));
    const float outline = height + kOutlineHeight;
    for (const float side : {-1.0f, 1.0f}) {
        Part(stand, "Outline", shapes_.box, paints_.yellow,
             middle + Vec3(side * half.x, 0.5f * outline, 0),
             {kOutlineWidth, outline, footprint.y});
        Part(stand, "Outline", shapes_.box, paints_.yellow,
             middle + Vec3(0, 0.5f * outline, side * half.y),
             {footprint.x, outline, kOutlineWidth});
    }
    const Vec3 corner = middle + Vec3(-half.x, 0.0f, half.y);
    Part(stand, "Sign Post", shapes_.box, paints_.metal, corner + Vec3(0, 0.5f * kSignPost.y, 0),
         kSignPost);
    // The board's top is level with the post's: its centre is at 1.6 - 0.4 = 1.2, so it spans 0.8
    // to 1.6. It is moved forward by half the post's depth to show in front of it.
    Part(stand, "Sign", shapes_.roundBox, paints_.red,
         corner + Vec3(0, kSignPost.y - 0.5f * kSignBoard.y, 0.5f * kSignPost.z), kSignBoard, true);
    return object;
}

engine::SceneObject& SiteKit::LevelLook(engine::Node& place, int level, Vec3 local) {
    engine::SceneObject& look =
        engine::SceneObject::Create("Level " + std::to_string(level), &place);
    look.GetNode().SetLocalPosition(local);
    look.SetActive(level == 1);
    return look;
}

// The size is stored as the node's scale, so a child hung under a part would be stretched with it;
// hang further parts under the same parent instead.
engine::SceneObject& SiteKit::Part(engine::Node& parent, std::string name, const MeshPtr& mesh,
                                   const MaterialPtr& material, Vec3 position, Vec3 size,
                                   bool castsShadow, float yaw) {
    engine::SceneObject& part = engine::SceneObject::Create(std::move(name), &parent);
    engine::Node& node = part.GetNode();
    node.SetLocalPosition(position);
    node.SetLocalRotation(engine::Math::Euler(0.0f, yaw, 0.0f));
    node.SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>(mesh, material, castsShadow);
    return part;
}

}  // namespace content
