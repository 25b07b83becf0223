#pragma once
// The ground the avatar and the cars walk: the site's navigation grid laid over the layout's
// bounds, with the asphalt lot, the paved yards and the road as its walkable areas (pads add
// their own patches, see PadKit). Buildings that block the way carry their own obstacles. The
// world controller bakes all of it when it starts.
namespace content {

class SiteLayout;

class GroundBuilder {
public:
    static void Build(const SiteLayout& layout);
};

}  // namespace content
