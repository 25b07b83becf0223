#pragma once
// The look of the whole scene: one sun, ambient light from sky and ground, the sky gradient,
// the evening haze and the blob shadows. One set for the process, written by the scene that
// sets the mood and read by the renderer every frame. The defaults are a warm dusk.
#include "engine/math/Types.h"

namespace engine {

struct RenderSettings {
    // Direction the sunlight travels (from the sun towards the ground); any length.
    Vec3 sunDirection{-0.45f, -0.75f, 0.5f};
    Vec3 sunColor{1.0f, 0.78f, 0.58f};
    // Ambient light on surfaces facing up and facing down; blended by the normal's height.
    Vec3 ambientSky{0.42f, 0.42f, 0.62f};
    Vec3 ambientGround{0.30f, 0.22f, 0.26f};

    // Sky: overhead, at the horizon, and below it (what a camera sees under the horizon line).
    Vec3 skyZenith{0.16f, 0.17f, 0.42f};
    Vec3 skyHorizon{0.98f, 0.58f, 0.42f};
    Vec3 skyGround{0.32f, 0.22f, 0.30f};

    // Haze: surfaces fade towards fogColor from fogStart to fogEnd units from the camera.
    Vec3 fogColor{0.62f, 0.42f, 0.48f};
    float fogStart = 40.0f;
    float fogEnd = 140.0f;

    // Blob shadows lie on the plane y = shadowPlaneHeight; their darkness at ground contact,
    // fading to nothing at shadowFadeHeight above it; the blob is shadowScale times the
    // renderer's footprint.
    float shadowPlaneHeight = 0.0f;
    float shadowStrength = 0.45f;
    float shadowFadeHeight = 6.0f;
    float shadowScale = 1.5f;

    // The settings in use; content writes them when it builds a scene.
    static RenderSettings& Active() {
        static RenderSettings settings;
        return settings;
    }
};

}  // namespace engine
