#include "content/site/SiteBuilder.h"

#include <string>

#include "content/site/CinemaAreaBuilder.h"
#include "content/site/RoadBuilder.h"
#include "content/site/SceneryBuilder.h"
#include "content/site/ServiceBuilder.h"
#include "content/site/SiteKit.h"
#include "content/site/StoreBuilder.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"

namespace content {

namespace {

// A warm dusk: a low orange sun from the west-south-west that lights the faces the camera
// sees, a soft violet fill from the sky, and a rosy haze over the far trees. The ground stays
// a little dim so the screens and lamps glow against it.
void ApplyEveningLight() {
    engine::RenderSettings& light = engine::RenderSettings::Active();
    light = engine::RenderSettings{};
    light.sunDirection = {0.6f, -0.6f, 0.35f};
    light.sunColor = {1.0f, 0.74f, 0.50f};
    light.ambientSky = {0.40f, 0.38f, 0.48f};
    light.ambientGround = {0.32f, 0.24f, 0.24f};
    light.shadowPlaneHeight = SiteKit::kShadowHeight;
}

engine::SceneObject& BuildCamera(const SiteLayout& layout) {
    const SiteLayout::CameraRig& rig = layout.Camera;
    engine::SceneObject& object =
        engine::SceneObject::Create(std::string(SiteBuilder::kCameraName));
    object.SetTag(engine::Camera::kMainCameraTag);
    const engine::Quat rotation = engine::Math::Euler(rig.Tilt, rig.Heading, 0.0f);
    const engine::Vec3 target = layout.PlayerStart.World();
    object.GetNode().SetPositionAndRotation(target - rotation * engine::Vec3(0, 0, rig.Distance),
                                            rotation);
    object.AddComponent<engine::Camera>().SetFieldOfView(rig.FieldOfView);
    return object;
}

}  // namespace

SitePlaces SiteBuilder::Build() {
    return Build(SiteLayout::Current());
}

SitePlaces SiteBuilder::Build(const SiteLayout& layout) {
    const SiteKit kit;
    SitePlaces places;
    ApplyEveningLight();
    SceneryBuilder::Build(layout, kit, layout.HasPlaces());
    if (layout.HasPlaces()) {
        RoadBuilder::Build(layout, kit, places);
        CinemaAreaBuilder::Build(layout, kit, places);
        StoreBuilder::Build(layout, kit, places);
        ServiceBuilder::Build(layout, kit, places);
    }
    places.Camera = &BuildCamera(layout);
    return places;
}

}  // namespace content
