/*
 * Assembles a character figure from simple meshes and animates it with one state machine shared by
 * all figures. BuildModel hangs body, head and pivoting limbs under a "Model" node, then adds the
 * animator there and the footstep controller on the character. The clips reach the limbs by node
 * name, so names and hierarchy must match the tracks. Running plays on the base layer, while
 * carrying and sweeping pose the arms on a second one.
 */
#include "content/wiring/FigureKit.h"

#include <memory>

#include "corelib/core/animator/AnimatorStateEventListener.h"
#include "corelib/core/animator/AnimatorStateEvents.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterFootstepEffectController.h"
#include "game/worker/CleanerState.h"

namespace content {

namespace {

using engine::AnimationProperty;
using engine::SceneObject;
using engine::Vec3;

constexpr float kLimbWidth = 0.16f;
constexpr float kLegLength = 0.55f;
constexpr float kArmLength = 0.55f;
// Equal to kLegLength, so a straight leg ends at height 0, the model's ground; change the two
// together.
constexpr float kHipHeight = 0.55f;
constexpr float kShoulderHeight = 1.05f;
constexpr float kLimbSpread = 0.16f;
constexpr float kRunSeconds = 0.6f;
constexpr float kLegSwing = 35.0f;
constexpr float kArmSwing = 40.0f;
// Arms held out before the chest; the column stands on the hands.
constexpr float kCarryAngle = -70.0f;
// Close to where the raised hands end: an arm of 0.55 turned by -70 degrees from shoulder height
// 1.05 reaches about y 0.86, z 0.52. Changing the arm length, shoulder height or carry angle means
// moving this too.
const Vec3 kCarryPosition{0.0f, 0.8f, 0.5f};
// Multiplied into the body colour: the limbs come out at 70% brightness, and alpha 1 leaves
// opacity as it was.
const engine::Vec4 kLimbShade{0.7f, 0.7f, 0.7f, 1.0f};

// These names serve both as the limb nodes' names and as the clips' track paths, so a limb must
// stay a direct child of the node holding the Animator.
constexpr const char* kLeftArm = "Left Arm";
constexpr const char* kRightArm = "Right Arm";
constexpr const char* kLeftLeg = "Left Leg";
constexpr const char* kRightLeg = "Right Leg";

// A swing about the limb's shoulder or hip: forward at the start, back at the half, forward
// again at the end of the loop.
void AddSwing(engine::AnimationClip& clip, const char* path, float angle) {
    // The first and last keys are equal, so the loop closes without a jump. With 0.6 s the keys
    // fall at 0, 0.3 and 0.6 s.
    clip.AddTrack(path, AnimationProperty::LocalRotation,
                  {{0.0f, Vec3(angle, 0, 0)},
                   {0.5f * kRunSeconds, Vec3(-angle, 0, 0)},
                   {kRunSeconds, Vec3(angle, 0, 0)}});
}

std::shared_ptr<const engine::AnimationClip> RunClip() {
    auto clip = std::make_shared<engine::AnimationClip>(FigureKit::kRunState, kRunSeconds);
    // Negative angles point a limb forward, as kCarryAngle does. The left leg therefore starts
    // forward together with the right arm, and the other pair starts back, giving the crossed gait
    // of a run.
    AddSwing(*clip, kLeftLeg, -kLegSwing);
    AddSwing(*clip, kRightLeg, kLegSwing);
    AddSwing(*clip, kLeftArm, kArmSwing);
    AddSwing(*clip, kRightArm, -kArmSwing);
    return clip;
}

std::shared_ptr<const engine::AnimationClip> CarryClip() {
    auto clip = std::make_shared<engine::AnimationClip>(FigureKit::kCarryState, 1.0f);
    // Two equal keys hold a still pose, so the clip's length of 1 s has no visible effect.
    for (const char* arm : {kLeftArm, kRightArm})
        clip->AddTrack(arm, AnimationProperty::LocalRotation,
                       {{0.0f, Vec3(kCarryAngle, 0, 0)}, {1.0f, Vec3(kCarryAngle, 0, 0)}});
    return clip;
}

// Both arms forward, sweeping side to side, while a cleaner clears a space.
std::shared_ptr<const engine::AnimationClip> SweepClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Sweep", kRunSeconds);
    // Both arms get the same yaw, from -40 to 40 and back within 0.6 s, so the hands move side by
    // side instead of crossing.
    for (const char* arm : {kLeftArm, kRightArm})
        clip->AddTrack(arm, AnimationProperty::LocalRotation,
                       {{0.0f, Vec3(kCarryAngle, -kArmSwing, 0)},
                        {0.5f * kRunSeconds, Vec3(kCarryAngle, kArmSwing, 0)},
                        {kRunSeconds, Vec3(kCarryAngle, -kArmSwing, 0)}});
    return clip;
}

// Between two states of a layer, both ways, on one bool.
void AddSwitch(engine::AnimatorController& controller, const char* off, const char* on,
               const char* parameter, int layer) {
    // The two conditions are opposites of one bool, so they can't both hold and make the states
    // flip back and forth. Both states must already be on the given layer under exactly these
    // names.
    controller.AddTransition(
        off, {.to = on, .conditions = {engine::AnimatorCondition::If(parameter)}, .duration = 0.1f},
        layer);
    controller.AddTransition(
        on, {.to = off, .conditions = {engine::AnimatorCondition::IfNot(parameter)}, .duration = 0.1f},
        layer);
}

std::shared_ptr<const engine::AnimatorController> BuildController() {
    auto controller = std::make_shared<engine::AnimatorController>("Figure");
    controller->AddBool("IsRunning");
    // A speed of 1 plays the run at its authored 0.6 s per cycle until something sets another
    // value.
    controller->AddFloat("RunningSpeed", 1.0f);
    controller->AddBool("Has Portable Item");
    controller->AddBool(game::CleanerState::kClearingParameter);
    controller->AddState({.name = "Idle"});
    // The feet land at the quarter and three quarters of the swing.
    controller->AddState({.name = FigureKit::kRunState,
                          .clip = RunClip(),
                          .loop = true,
                          .speedParameter = "RunningSpeed",
                          .behaviours = {corelib::AnimatorStateEvents::Factory(
                              {{std::string(game::CharacterFootstepEffectController::kLeftFootStep),
                                0.25f},
                               {std::string(game::CharacterFootstepEffectController::kRightFootStep),
                                0.75f}})}});
    AddSwitch(*controller, "Idle", FigureKit::kRunState, "IsRunning", 0);
    // The returned index must go to the later AddState and AddSwitch calls; the states above,
    // added without one, belong to layer 0.
    const int carry = controller->AddLayer("Carry");
    // It has no clip, so this state brings no arm pose of its own.
    controller->AddState({.name = "Empty Hands"}, carry);
    controller->AddState({.name = FigureKit::kCarryState, .clip = CarryClip(), .loop = true},
                         carry);
    controller->AddState({.name = "Sweep", .clip = SweepClip(), .loop = true}, carry);
    // Carrying and sweeping are both entered only from "Empty Hands", with no direct link between
    // them. A figure that starts clearing while its item bool is still true stays in the carry
    // pose until that bool drops.
    AddSwitch(*controller, "Empty Hands", FigureKit::kCarryState, "Has Portable Item", carry);
    AddSwitch(*controller, "Empty Hands", "Sweep",
              game::CleanerState::kClearingParameter, carry);
    return controller;
}

// Every figure shares one controller and one limb mesh.
const std::shared_ptr<const engine::AnimatorController>& Controller() {
    // Built on the first call and kept until the program ends. It is const, so a figure can't
    // alter it for the others.
    static const auto controller = BuildController();
    return controller;
}

// A limb pivoting at `pivot`, its box hanging below; returns the pivot.
engine::Node& AddLimb(engine::Node& model, const char* name, const Vec3& pivot, float length,
                      const std::shared_ptr<engine::Material>& material) {
    // The shared box is one unit high and each limb stretches it to its own length, which lets
    // arms and legs use one mesh.
    static const auto mesh = engine::Mesh::Box(Vec3(kLimbWidth, 1.0f, kLimbWidth));
    engine::Node& joint = SceneObject::Create(name, &model).GetNode();
    joint.SetLocalPosition(pivot);
    SceneObject& part = SceneObject::Create("Mesh", &joint);
    // Half the length down puts the top of the box at the pivot: a 0.55 limb is centred at -0.275.
    // Position and scale go on this child, so the joint stays unscaled and a foot hung on it isn't
    // stretched.
    part.GetNode().SetLocalPosition(Vec3(0.0f, -0.5f * length, 0.0f));
    part.GetNode().SetLocalScale(Vec3(1.0f, length, 1.0f));
    part.AddComponent<engine::MeshRenderer>(mesh, material);
    return joint;
}

// The sole of a leg, where its puffs start.
engine::Node& AddFoot(engine::Node& leg) {
    engine::Node& foot = SceneObject::Create("Foot", &leg).GetNode();
    foot.SetLocalPosition(Vec3(0.0f, -kLegLength, 0.0f));
    return foot;
}

// A small dust cloud that rises from the ground and fades.
engine::ObjectTemplate Puff() {
    // The lambda captures nothing, so the template can outlive this call and be used repeatedly.
    return engine::ObjectTemplate("Foot Step Puff", [](SceneObject& root) {
        auto& effect = root.AddComponent<engine::ParticleEffect>();
        effect.SetMaxParticles(6);
        effect.SetBurst(4);
        effect.SetLifetime(0.45f);
        effect.SetSpeed(0.8f);
        effect.SetSpread(70.0f);
        effect.SetGravity(-0.4f);
        effect.SetSize(0.18f);
        effect.SetEndSize(0.35f);
        effect.SetColor(engine::Vec4(0.85f, 0.8f, 0.7f, 0.7f));
    });
}

}  // namespace

// Call it once per character, since each call adds another model and footstep controller. The look
// text only names the materials.
FigureKit::Rig FigureKit::BuildModel(engine::Node& character, const std::string& look,
                                     const engine::Vec4& bodyColor) {
    SceneObject& modelObject = SceneObject::Create("Model", &character);
    engine::Node& model = modelObject.GetNode();
    SceneObject& body = SceneObject::Create("Body", &model);
    body.GetNode().SetLocalPosition(Vec3(0.0f, 0.5f * kBodyHeight + 0.25f, 0.0f));
    body.GetNode().SetLocalScale(Vec3(1.0f, 0.8f, 1.0f));
    body.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Capsule(0.5f * kBodyWidth, kBodyHeight, 12),
        std::make_shared<engine::Material>(look + " Body", bodyColor), true);
    SceneObject& head = SceneObject::Create("Head", &model);
    // Raised by half its size, the sphere rests with its lowest point at kBodyHeight.
    head.GetNode().SetLocalPosition(Vec3(0.0f, kBodyHeight + 0.5f * kHeadSize, 0.0f));
    head.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Sphere(0.5f * kHeadSize, 12),
        std::make_shared<engine::Material>(look + " Head", kHeadColor));

    // One material serves the four limbs of this figure; it is made per call, so recolouring it
    // leaves other figures alone.
    auto limb = std::make_shared<engine::Material>(look + " Limb", bodyColor * kLimbShade);
    // Half the body plus half a limb sets the arm's inner face against the body's side.
    const float armX = 0.5f * kBodyWidth + 0.5f * kLimbWidth;
    AddLimb(model, kLeftArm, Vec3(-armX, kShoulderHeight, 0.0f), kArmLength, limb);
    AddLimb(model, kRightArm, Vec3(armX, kShoulderHeight, 0.0f), kArmLength, limb);
    engine::Node& leftFoot = AddFoot(
        AddLimb(model, kLeftLeg, Vec3(-kLimbSpread, kHipHeight, 0.0f), kLegLength, limb));
    engine::Node& rightFoot = AddFoot(
        AddLimb(model, kRightLeg, Vec3(kLimbSpread, kHipHeight, 0.0f), kLegLength, limb));
    // Hung on the model rather than on an arm, so a carried load doesn't swing with the arms.
    engine::Node& carry = SceneObject::Create("Carry Bone", &model).GetNode();
    carry.SetLocalPosition(kCarryPosition);

    modelObject.AddComponent<engine::Animator>(Controller());
    modelObject.AddComponent<corelib::AnimatorStateEventListener>();
    auto& footsteps =
        character.Object().AddComponent<game::CharacterFootstepEffectController>();
    // These are plain node addresses, so the model must stay in place for as long as the
    // controller uses them. Each foot hangs on its leg's joint and follows the swing.
    footsteps.leftFoot = &leftFoot;
    footsteps.rightFoot = &rightFoot;
    footsteps.footStepParticle = Puff();
    return {model, carry};
}

}  // namespace content
