#pragma once
// A small site for the avatar's tests, built as the game scene builds one: the item managers
// (pools, world record, game controller), the player's record, a walkable navigation grid, the
// camera following the avatar, the movement joystick on a screen canvas and the avatar itself:
//
//   Avatar (tag "Player"; NavAgent, Character, CharacterController, trigger sphere)
//     Model (Animator, AnimatorStateEventListener)
//       Spine (the bone the column rides on)
//       Stack (CharacterItemStackController on Spine)
//     States (StateMachineController, IdleState) / Move (MoveState)
//     Collector (trigger sphere, CharacterItemCollector)
//
// Tests steer only through the joystick's external direction, as the keys and the autopilot do.
#include <memory>

#include <gtest/gtest.h>

#include "corelib/core/animator/AnimatorStateEventListener.h"
#include "corelib/state_machine/State.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/camera/GameCamera.h"
#include "game/character/Character.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterItemCollector.h"
#include "game/character/CharacterItemStackController.h"
#include "game/data/GameDataController.h"
#include "game/state_machine/MoveState.h"
#include "game/state_machine/StateMachineController.h"
#include "testkit/UiTestSupport.h"
#include "testkit/game/ItemTestKit.h"
#include "uikit/joystick/Joystick.h"

namespace game::testing {

class IdleState final : public corelib::State {};

// The animator parameters the character components drive.
inline std::shared_ptr<engine::AnimatorController> CharacterAnimatorController() {
    auto controller = std::make_shared<engine::AnimatorController>("Character");
    controller->AddFloat("RunningSpeed", 1.0f);
    controller->AddBool("IsRunning");
    controller->AddBool(CharacterItemStackController::kHasPortableItem);
    controller->AddState({.name = "Idle", .loop = true});
    return controller;
}

// The parts of a walking character: the model with its animator, the state machine with an idle
// base state and a move state, under root.
struct CharacterRig {
    engine::Animator* animator = nullptr;
    StateMachineController* machine = nullptr;
    IdleState* idle = nullptr;
    MoveState* move = nullptr;
};

inline CharacterRig BuildCharacterRig(engine::SceneObject& root) {
    CharacterRig rig;
    engine::SceneObject& model = engine::SceneObject::Create("Model", &root.GetNode());
    rig.animator = &model.AddComponent<engine::Animator>(CharacterAnimatorController());
    model.AddComponent<corelib::AnimatorStateEventListener>();
    engine::SceneObject& states = engine::SceneObject::Create("States", &root.GetNode());
    rig.machine = &states.AddComponent<StateMachineController>();
    rig.idle = &states.AddComponent<IdleState>();
    rig.move = &engine::SceneObject::Create("Move", &states.GetNode()).AddComponent<MoveState>();
    rig.machine->Layers.resize(1);
    rig.machine->Layers[0].BaseState = rig.idle;
    return rig;
}

class AvatarSiteTest : public ItemSceneTest {
protected:
    static constexpr float kStackSpace = 0.1f;
    static constexpr float kCollectorRadius = 1.0f;
    inline static const engine::Vec3 kStackOffset{0.0f, 0.5f, -0.4f};

    AvatarSiteTest() {
        engine::Screen::Reset();
        engine::NavGrid::Instance().Rebuild();  // default bounds, all walkable
        BuildScene = [this] {
            BuildPlayerRecord();
            BuildAvatar();
            BuildCamera();
            BuildJoystick();
            if (BuildMore)
                BuildMore();
        };
    }
    ~AvatarSiteTest() override { engine::Screen::Reset(); }

    // Loads the site; the avatar stands at the origin facing +z.
    void LoadSite() {
        LoadItemScene();
        Game().MovementJoystick = stick;
        ASSERT_EQ(CharacterController::Instance(), controller);
    }

    void Push(engine::Vec2 direction) { stick->SetExternalDirection(direction); }
    void Release() { stick->SetExternalDirection(engine::Vec2(0.0f)); }

    engine::Node& AvatarNode() const { return controller->GetNode(); }
    engine::Vec3 AvatarPosition() const { return AvatarNode().Position(); }
    static BagData& Bag() { return GameDataController::Instance()->Data().BagData; }
    static std::int32_t BagCount(const ItemType& kind) {
        return Bag().GetItem(kind.ItemName).ItemCount();
    }
    std::size_t LightImpulses() const {
        return services.haptics.Count(engine::HapticImpulse::Light);
    }

    // More objects for one test, built after the site.
    std::function<void()> BuildMore;

    CharacterController* controller = nullptr;
    Character* character = nullptr;
    CharacterRig rig;
    engine::Node* spine = nullptr;
    CharacterItemStackController* stack = nullptr;
    CharacterItemCollector* collector = nullptr;
    GameCamera* camera = nullptr;
    uikit::Joystick* stick = nullptr;

private:
    static void BuildPlayerRecord() {
        engine::SceneObject::Create("Game Data")
            .AddComponent<GameDataController>()
            .SetDataName("GameData");
    }

    void BuildAvatar() {
        engine::SceneObject& avatar = engine::SceneObject::Create("Avatar");
        avatar.SetTag(CharacterController::kPlayerTag);
        avatar.AddComponent<engine::NavAgent>();
        rig = BuildCharacterRig(avatar);
        engine::SceneObject& model = rig.animator->Object();
        spine = &engine::SceneObject::Create("Spine", &model.GetNode()).GetNode();
        spine->SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
        stack = &engine::SceneObject::Create("Stack", &model.GetNode())
                     .AddComponent<CharacterItemStackController>();
        stack->Space = kStackSpace;
        stack->referenceBone = spine;
        stack->offset = kStackOffset;

        engine::SceneObject& pocket = engine::SceneObject::Create("Collector", &avatar.GetNode());
        auto& volume = pocket.AddComponent<engine::SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(kCollectorRadius);
        collector = &pocket.AddComponent<CharacterItemCollector>();

        auto& body = avatar.AddComponent<engine::SphereCollider>();
        body.SetIsTrigger(true);
        character = &avatar.AddComponent<Character>();
        controller = &avatar.AddComponent<CharacterController>();
        controller->ItemCollector = collector;
        controller->VerticalItemStack = stack;
    }

    void BuildCamera() {
        engine::SceneObject& object = engine::SceneObject::Create("Main Camera");
        camera = &object.AddComponent<GameCamera>();
        camera->Target = &controller->Object();
    }

    void BuildJoystick() {
        using engine::uitest::MakeImage;
        engine::Node& canvas = engine::uitest::MakeCanvas("HUD").GetNode();
        engine::Image& area = MakeImage(
            "Joystick", &canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
        engine::RectNode& base =
            MakeImage("Background", &area.GetNode(), {.size = engine::Vec2(200.0f)}).GetRectNode();
        engine::RectNode& knob =
            MakeImage("Handle", &base.GetNode(), {.size = engine::Vec2(80.0f)}).GetRectNode();
        stick = &area.Object().AddComponent<uikit::Joystick>();
        stick->_background = &base;
        stick->_handle = &knob;
    }
};

}  // namespace game::testing
