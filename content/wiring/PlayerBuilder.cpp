/*
 * Assembles the avatar, the camera that follows it and the on-screen stick, then ties them to the
 * HUD. The avatar is built from the inside out: figure, item column and abilities come first, and
 * its CharacterController last, as that one holds pointers to the others. The camera needs the
 * avatar as its target. The stick and the pickup counters are connected only if the HUD's objects
 * are found by name, so the HUD has to be built earlier; without it the avatar still exists but
 * has no stick.
 */
#include "content/wiring/PlayerBuilder.h"

#include "content/hud/HudBuilder.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"
#include "content/wiring/FigureKit.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/UpgradeTables.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "game/camera/GameCamera.h"
#include "game/character/Character.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterItemCollector.h"
#include "game/character/CharacterItemStackController.h"
#include "game/interaction/FillTimePorggressAbility.h"
#include "game/interaction/FullColumnSign.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/InvokeEventAbility.h"
#include "game/interaction/PayInteractionAbility.h"
#include "game/interaction/PortableItemReceiverAbility.h"
#include "game/interaction/PortableItemTransferAbility.h"
#include "game/state_machine/MoveState.h"
#include "game/state_machine/StateMachineController.h"
#include "game/ui/CollectedItemDisplayController.h"
#include "game/world/GameController.h"
#include "game/world/LevelUpPanel.h"
#include "uikit/joystick/Joystick.h"
#include "uikit/joystick/JoystickKeys.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kBodyRadius = 0.5f;
// Reaches 0.3 beyond the body's sphere, so items are touched before the body gets to them.
constexpr float kCollectorRadius = 0.8f;
constexpr float kStackSpace = 0.05f;
// The middle of the "MAX" sign above the top of a full column.
constexpr float kMaxSignLift = 0.5f;
const engine::Vec4 kBodyColor{1.0f, 0.45f, 0.1f, 1.0f};
// The stick's base and knob in the HUD's reference units, in the lower half of the screen.
constexpr float kBaseSize = 260.0f;
// The knob is much smaller than the 260 base, which leaves the ring visible round it.
constexpr float kKnobSize = 110.0f;
const Vec2 kBasePosition{0.0f, 340.0f};
// A bright ring round a faint disc, and a round knob.
const engine::Vec4 kBaseColor{1.0f, 1.0f, 1.0f, 0.7f};
const engine::Vec4 kPlateColor{1.0f, 1.0f, 1.0f, 0.18f};
const engine::Vec4 kKnobColor{1.0f, 1.0f, 1.0f, 0.85f};

// One ability per kind of pad, in the order they hear each contact.
void BuildAbilities(engine::Node& avatar, game::InteractionController& interaction,
                    game::CharacterItemStackController& stack,
                    game::PortableItemReceiverAbility*& take) {
    SceneObject& object = SceneObject::Create("Abilities", &avatar);
    // Two abilities answer to the unlock pad. Paying comes first here and in the list below, so it
    // hears a contact before the event is raised.
    auto& pay = object.AddComponent<game::PayInteractionAbility>();
    pay.pointName = PadKit::kUnlockPad;
    auto& unlockEvents = object.AddComponent<game::InvokeEventAbility>();
    unlockEvents.pointName = PadKit::kUnlockPad;
    // Handed back through the reference parameter, because the full-column sign and the character
    // controller need this same ability.
    take = &object.AddComponent<game::PortableItemReceiverAbility>();
    take->pointName = PadKit::kTakePad;
    take->ItemStack = &stack;
    // The capacity of level 0, with any fraction cut off.
    take->Capacity = static_cast<std::int32_t>(UpgradeTables::Capacity().ValueAt(0));
    auto& give = object.AddComponent<game::PortableItemTransferAbility>();
    give.pointName = PadKit::kGivePad;
    give.itemStack = &stack;
    auto& upgrade = object.AddComponent<game::InvokeEventAbility>();
    upgrade.pointName = PadKit::kUpgradePad;
    auto& fill = object.AddComponent<game::FillTimePorggressAbility>();
    fill.pointName = PadKit::kFillPad;
    // This list sets the order of hearing; an ability that is added to the object but left out
    // here is not handed to the controller.
    interaction.abilities = {&pay, &unlockEvents, take, &give, &upgrade, &fill};
}

// Builds the avatar at the layout's starting place and returns its controller, through which Build
// reaches the other parts.
game::CharacterController& BuildAvatar(const SiteLayout& layout) {
    SceneObject& avatar = SceneObject::Create(PlayerBuilder::kAvatarName);
    engine::Node& node = avatar.GetNode();
    node.SetPosition(layout.PlayerStart.World());
    node.SetRotation(layout.PlayerStart.Rotation());
    avatar.SetTag(game::CharacterController::kPlayerTag);
    avatar.AddComponent<engine::NavAgent>();
    auto& body = avatar.AddComponent<engine::SphereCollider>();
    body.SetIsTrigger(true);
    body.SetRadius(kBodyRadius);
    avatar.AddComponent<game::Character>();
    // Comes before the item column, which needs the rig's carry node.
    const FigureKit::Rig rig = FigureKit::BuildModel(node, "Avatar", kBodyColor);
    SceneObject& states = SceneObject::Create("States", &node);
    states.AddComponent<game::MoveState>();
    // There is a single state layer; the move state sits on the child made just above.
    avatar.AddComponent<game::StateMachineController>().Layers.resize(1);

    // The pickup volume gets its own child object, apart from the body's collider, so that each
    // sphere keeps its own radius and role.
    SceneObject& pocket = SceneObject::Create("Collector", &node);
    auto& volume = pocket.AddComponent<engine::SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(kCollectorRadius);
    auto& collector = pocket.AddComponent<game::CharacterItemCollector>();

    SceneObject& column = SceneObject::Create("Stack", &node);
    auto& stack = column.AddComponent<game::CharacterItemStackController>();
    // The column is an object of its own under the avatar and refers to the carry node in front of
    // the figure's chest, rather than being its child.
    stack.referenceBone = &rig.carry;
    stack.Space = kStackSpace;

    auto& interaction = avatar.AddComponent<game::InteractionController>();
    // Null until BuildAbilities fills it in, so the sign and the controller below must be set up
    // after that call.
    game::PortableItemReceiverAbility* take = nullptr;
    BuildAbilities(node, interaction, stack, take);

    auto& full = avatar.AddComponent<game::FullColumnSign>();
    full.Receiver = take;
    // MaxSign returns the billboard already hidden; FullColumnSign gets its node, the ability and
    // the lift.
    full.Sign = &PadKit::MaxSign(node).GetNode();
    full.Lift = kMaxSignLift;

    auto& controller = avatar.AddComponent<game::CharacterController>();
    // Speed starts at level 0 of the upgrade table. The controller also gets pointers to the speed
    // and capacity tables below, so those tables must outlive it.
    controller.MoveSpeed = UpgradeTables::Speed().ValueAt(0);
    controller.ItemCollector = &collector;
    controller.VerticalItemStack = &stack;
    controller.portableItemReceiverAbility = take;
    controller.moveSpeedValue = &UpgradeTables::Speed();
    controller.capacityValue = &UpgradeTables::Capacity();
    return controller;
}

// Adds the camera component to the object the site already has for it and takes its view from the
// layout. The avatar must exist first, as it becomes the target.
void BuildCamera(const SiteLayout& layout, SceneObject& object, SceneObject& avatar) {
    auto& camera = object.AddComponent<game::GameCamera>();
    camera.Yaw = layout.Camera.Tilt;
    camera.Pitch = layout.Camera.Heading;
    camera.Distance = layout.Camera.Distance;
    camera.Speed = layout.Camera.Speed;
    camera.Target = &avatar;
}

// Makes a sized, coloured image under `parent`. The anchors are left alone, so a caller that wants
// other ones sets them afterwards.
engine::Image& AddImage(const char* name, engine::Node& parent, Vec2 size,
                        const engine::Vec4& color, const char* sprite) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.AddComponent<engine::RectNode>().SetSizeDelta(size);
    auto& image = object.AddComponent<engine::Image>(sprite);
    image.SetColor(color);
    return image;
}

// The touch area is the lower half of the screen; the base rests near its bottom.
uikit::Joystick* BuildJoystick() {
    SceneObject* hud = SceneObject::Find(HudBuilder::kHudName);
    // No HUD means no stick: the caller gets null and passes it on as it is.
    if (!hud)
        return nullptr;
    SceneObject& area = SceneObject::Create(PlayerBuilder::kJoystickName, &hud->GetNode());
    auto& rect = area.AddComponent<engine::RectNode>();
    // Anchored to the full width and from the bottom to half the height; the zero size delta below
    // adds no margin.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // A fully transparent image gives the area a surface to touch without showing anything.
    area.AddComponent<engine::Image>().SetColor(engine::Vec4(0.0f));
    engine::Image& base = AddImage("Background", area.GetNode(), Vec2(kBaseSize), kBaseColor,
                                   engine::SpriteLibrary::kRing);
    engine::RectNode& baseRect = base.GetRectNode();
    // Anchored to the middle of the area's bottom edge, so the base position is counted from
    // there: 340 units up.
    baseRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    baseRect.SetAnchoredPosition(kBasePosition);
    // The plate is added before the knob and both are children of the base, so they travel with it
    // and the knob lies over the plate.
    AddImage("Plate", base.GetNode(), Vec2(kBaseSize), kPlateColor, engine::SpriteLibrary::kCircle);
    engine::Image& knob = AddImage("Handle", base.GetNode(), Vec2(kKnobSize), kKnobColor,
                                   engine::SpriteLibrary::kCircle);
    auto& stick = area.AddComponent<uikit::Joystick>();
    // The base shows under the finger only while it steers, so the idle screen stays clear.
    stick._joystickType = uikit::JoystickType::Floating;
    stick._autoHide = true;
    // The stick works on these two nodes directly, so they must stay alive as long as it does.
    stick._background = &baseRect;
    stick._handle = &knob.GetRectNode();
    // The keys component drives the same stick, so there is one source of movement for the game
    // controller to read.
    area.AddComponent<uikit::JoystickKeys>().Target = &stick;
    return &stick;
}

}  // namespace

// places.Camera must be set, as it is used without a test. The HUD's parts are optional and each
// is tested before use.
game::CharacterController& PlayerBuilder::Build(const SiteLayout& layout,
                                                const SitePlaces& places) {
    game::CharacterController& avatar = BuildAvatar(layout);
    BuildCamera(layout, *places.Camera, avatar.Object());
    uikit::Joystick* stick = BuildJoystick();
    // BuildAvatar always sets this pointer, so it can be used without a test.
    game::CharacterItemCollector& collector = *avatar.ItemCollector;
    if (SceneObject* manager = SceneObject::Find(HudBuilder::kGameControllerName)) {
        if (auto* controller = manager->GetComponent<game::GameController>()) {
            controller->MovementJoystick = stick;
            // The level-up panel is given the same collector that feeds the counters below.
            if (controller->levelUpPanel)
                controller->levelUpPanel->itemCollector = &collector;
        }
    }
    // What the avatar picks up is counted in the HUD's "+N" counters.
    if (SceneObject* counters = SceneObject::Find(HudBuilder::kCollectedItemsName)) {
        if (auto* display = counters->GetComponent<game::CollectedItemDisplayController>()) {
            // The handler keeps a plain pointer to the display, so the display must live as long
            // as the collector can report pickups.
            collector.OnCollectedItemEvent.Add(
                [display](const game::ItemType& type, std::int32_t count) {
                    display->Add(type, count);
                });
        }
    }
    return avatar;
}

}  // namespace content
