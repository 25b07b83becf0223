#pragma once
// Everything the player does on the site, attached to the places the site builder made: the
// walkable ground, the pads of goods, the unlock points and upgrades, the avatar with its
// camera and stick, and the sounds of the HUD's shows. Built at the end of the scene "Game",
// after the world and the HUD it finds.
namespace content {

class Balance;
class SiteLayout;
struct SitePlaces;

class GameplayBuilder {
public:
    static void Build(const Balance& balance, const SitePlaces& places);
    static void Build(const Balance& balance, const SiteLayout& layout, const SitePlaces& places);
};

}  // namespace content
