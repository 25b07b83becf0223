#pragma once
// The drive-in site of the scene "Game", laid out from the "Site" table of the balance file
// (SiteLayout): scenery, road and box office, cinema areas, stores and supplies, the services,
// the evening light and the main camera over the player's start. Every place the game's
// components attach to is an empty object named after it, at the scene root or under its
// place ("Cinema Area 1/Spaces/Space 1.1", "Box Office/Line/Place 1"); the builders' headers
// list them. Build hands them to the wiring as SitePlaces.
//
// The camera is "Main Camera", tagged "MainCamera", placed once at the layout's tilt, heading
// and distance around the player's start; whatever steers it later moves it from there.
#include <string_view>

#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"

namespace content {

class SiteBuilder {
public:
    static constexpr std::string_view kCameraName = "Main Camera";

    // Builds at the active scene's root from SiteLayout::Current().
    static SitePlaces Build();
    // From `layout`; a layout without places gives the grass, the light and the camera.
    static SitePlaces Build(const SiteLayout& layout);
};

}  // namespace content
