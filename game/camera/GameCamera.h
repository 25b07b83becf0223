#pragma once
// The one game camera: it hovers at a fixed tilt, heading and distance over a followed point
// that glides after a target (normally the avatar), and can be taken for a moment to glide to
// one or more targets in turn and hold there ("focus"), calling back when done.
//
// Angles: `Yaw` is the downward tilt about the camera's x axis and `Pitch` the heading about
// the vertical axis, i.e. the rotation is Euler(Yaw, Pitch, 0). The names are the reverse of
// the usual ones; every user (focus areas, the avatar's steering) reads them in this sense.
//
// Placement runs once a frame in OnLateFrame, after everything that moves the target, and at
// once on a cut. During any focus the followed point moves at a constant `Speed` units per
// second (MoveTowards), whatever the normal follow mode is; the mode is handed back when the
// focus ends. Focus sequences are routines owned by the camera, so the routine forms that other
// routines await only wait for the camera's own sequence to end: a caller that is stopped
// half-way never leaves the camera stuck in focus mode, and the camera may go away under a
// waiting caller without harm.
//
// The avatar's node is reached through SetMainCharacter, which the avatar's controller calls
// when it is created; until then FocusMainCharacter has no target (see there).
#include <array>
#include <functional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

class GameCamera : public engine::Component {
public:
    enum class FallowTypes { Lerp = 0, MoveTowards = 1 };
    using Action = std::function<void()>;

    // A glide ends when the followed point is this close to its target.
    static constexpr float kArrivalDistance = 0.1f;

    // The live camera (a later one replaces an earlier one); null when there is none.
    static GameCamera* Instance() { return instance; }

    // The avatar's node for FocusMainCharacter; null clears it. The avatar's controller sets
    // it when it is created. Held weakly: a destroyed avatar reads as none.
    static void SetMainCharacter(engine::Node* node);
    static engine::Node* MainCharacter();

    // Scene data. Target: the object whose node the followed point glides after; none (or
    // destroyed) leaves the camera where it is. Set it before creation for the initial cut,
    // later through SetTarget.
    engine::Handle<engine::SceneObject> Target;
    float Yaw = 45.0f;       // degrees, downward tilt
    float Pitch = 45.0f;     // degrees, heading about the vertical axis
    float Height = 0.0f;     // units along the camera's own up axis
    float Distance = 10.0f;  // units back along the view direction
    float Speed = 10.0f;     // Lerp: rate per second the gap closes at; MoveTowards: units/s
    FallowTypes LerpType = FallowTypes::Lerp;

    // A focus sequence is between its first glide and its end.
    bool IsFocusing() const { return focusCount > 0; }
    // The followed point the camera hovers over.
    const engine::Vec3& TargetPosition() const { return targetPosition; }

    // Follows `target` from now on; null is ignored. Without `smootPosition` the followed point
    // jumps onto the target and the camera is placed at once (a cut); with it, it glides there
    // in the current follow mode.
    void SetTarget(engine::Node* target, bool smootPosition);

    // Glides to `target` at constant speed, waits `delay` game seconds, then calls `action`
    // (when given). The camera keeps following `target` afterwards. A null target, or one
    // destroyed during the glide, ends the glide at once; so does another target given to the
    // camera meanwhile (SetTarget or a later focus), so no focus can wait forever.
    void FocusTarget(engine::Node* target, float delay, Action action = {});
    // The same focus for a routine to await at once: `co_await camera.FocusTargetRoutine(point,
    // 0)` starts it and ends in the first frame after the focus has ended.
    engine::Routine FocusTargetRoutine(engine::Node* target, float delay, Action action = {});

    // FocusTarget(MainCharacter(), 0, action). Without an avatar there is nothing to glide
    // to: one warning line, and the action is still called after the (zero) delay.
    void FocusMainCharacter(Action action = {});
    engine::Routine FocusMainCharacterRoutine();

    // Waits `startDelay` game seconds (the camera keeps following its old target), then glides
    // to each target in order and waits `spaceDelay` after each (also after the last), then
    // calls `action` (when given). An empty list still sets and clears IsFocusing.
    void FocusTargets(const std::vector<engine::Node*>& targets, float startDelay, float spaceDelay,
                      Action action = {});
    engine::Routine FocusTargetsRoutine(const std::vector<engine::Node*>& targets, float startDelay,
                                        float spaceDelay, Action action = {});

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    using TargetHandle = engine::Handle<engine::SceneObject>;

    // Keeps the camera in focus mode from construction to End() or destruction, so that a
    // sequence cut short (its camera deactivated) still hands the follow mode back. Overlapping
    // focuses nest: the first one remembers the follow mode, the last one to end restores it.
    class FocusScope {
    public:
        explicit FocusScope(GameCamera& camera);
        ~FocusScope() { End(); }
        FocusScope(const FocusScope&) = delete;
        FocusScope& operator=(const FocusScope&) = delete;
        void End();

    private:
        GameCamera* camera;
    };

    static TargetHandle HandleOf(engine::Node* node);
    static std::vector<TargetHandle> HandlesOf(const std::vector<engine::Node*>& nodes);
    // Starts `sequence` on the camera when awaited, and waits until it has ended.
    engine::Routine RunOnCamera(engine::Routine sequence);

    engine::Routine FocusTargetSequence(TargetHandle target, float delay, Action action);
    engine::Routine FocusTargetsSequence(std::vector<TargetHandle> targets, float startDelay,
                                         float spaceDelay, Action action);
    // Makes `target` the camera's target and waits until the followed point has reached it
    // (or the glide cannot end, see FocusTarget).
    engine::Routine GlideTo(TargetHandle target);
    bool IsGlideOver(const TargetHandle& target) const;

    float FollowShare(float deltaTime) const;
    void MoveFollowedPoint(const engine::Vec3& goal, float deltaTime);
    void PlaceCamera();
    engine::Node* TargetNode() const;

    static inline GameCamera* instance = nullptr;
    static inline TargetHandle mainCharacter;

    // The view's rotation and the offset it puts the camera at, kept for the angles and lengths
    // they were made from: these are scene data that hardly ever change, and the trigonometry
    // would otherwise run every frame.
    // Inputs are compared bit for bit.
    struct View {
        std::array<float, 4> madeFrom{};  // Yaw, Pitch, Height, Distance
        bool made = false;
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vec3 offset{0.0f};
    };
    // The follow share kept for the speed and frame time it was worked out for (an exp a frame).
    struct Share {
        std::array<float, 2> madeFrom{};  // Speed, frame time
        bool made = false;
        float share = 0.0f;
    };
    const View& CurrentView();

    engine::Vec3 targetPosition{0.0f};
    View view;
    mutable Share followShare;
    int focusCount = 0;
    FallowTypes followTypeBeforeFocus = FallowTypes::Lerp;
};

}  // namespace game
