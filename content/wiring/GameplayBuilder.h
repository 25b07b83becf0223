#pragma once
// Everything the player does on the site, attached to the places the site builder named: the
// walkable ground, the pads of goods, the unlock points and upgrades, and the avatar with its
// camera and stick. Built at the end of the scene "Game", after the world and the HUD it finds.
namespace content {

class Balance;
class SiteLayout;

class GameplayBuilder {
public:
    static void Build(const Balance& balance);
    static void Build(const Balance& balance, const SiteLayout& layout);
};

}  // namespace content
