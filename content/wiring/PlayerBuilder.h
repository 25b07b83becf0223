#pragma once
// The player's side of the scene "Game": the avatar at "Player Start" (a low-poly figure with
// its pick-up volume, carried column and the abilities for every kind of pad), the game camera
// on "Main Camera" following it, and the movement stick on the HUD (the keys steer the same
// stick), handed to the game controller.
//
//   Avatar (tag "Player"; NavAgent, trigger sphere, Character, InteractionController,
//           CharacterController with the speed and capacity upgrades)
//     Model      capsule body and sphere head
//     Collector  trigger sphere, CharacterItemCollector
//     Stack      CharacterItemStackController
//     Abilities  pay and events at unlock pads, take at sources, give at receivers, events
//                at upgrade pads
//
// Built after the site, the game controller and the HUD; it finds the last two by name.
namespace game {
class CharacterController;
}

namespace content {

class SiteLayout;
struct SitePlaces;

class PlayerBuilder {
public:
    static constexpr const char* kAvatarName = "Avatar";
    static constexpr const char* kJoystickName = "Joystick";

    // The avatar's controller, which reaches its collector, column and abilities.
    static game::CharacterController& Build(const SiteLayout& layout, const SitePlaces& places);
};

}  // namespace content
