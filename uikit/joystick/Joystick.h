#pragma once
// The on-screen thumb-stick with which the player steers the avatar.
//
// Set-up: the component sits on the stick's touch area, a RectNode with a raycast-target graphic
// inside a screen-space canvas. `_background` (the base) is a child of the touch area anchored at
// one point of it; `_handle` (the knob) is a child of the base. Before the first frame the base's
// pivot and the handle's anchors and pivot are centred and the base's anchored position is kept
// as the fixed position.
//
// Value: a press, its drags and its release turn the finger's offset from the base centre,
// measured in base radii, into Direction: x to the right, y upwards, length at most 1, zero while
// the stick is not touched. Any deflection counts (no dead zone). The handle sits at
// Direction x base radius x HandleRange from the base centre.
//
// Modes: Fixed keeps the base at its fixed position; Floating puts the base centre under the
// finger at the press; Dynamic does that and also pulls the base after a finger that goes
// further than MoveThreshold radii, so the finger stays that far from it. A release puts the
// base back at its rest position: the fixed position in Fixed mode, anchored (0, 0) otherwise.
// With `_autoHide` a Floating or Dynamic base is hidden while idle and shown on the first drag
// step after the deflection reached `_visibleMagnitude`.
//
// Steering from elsewhere: desktop keys, the autopilot and tests call SetExternalDirection.
// While no finger is on the stick, Direction reports that direction (limited to length 1 and
// filtered by AxisOptions), so the avatar reads one value whoever steers; while a finger is down
// the stick's own value wins.
//
// The event system sends no release to a disabled handler, so a stick switched off mid-touch
// lets go by itself (Direction back to zero). Pointer events before the first frame, or with the
// base or the handle missing, are ignored.
#include <cstdint>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {
class Camera;
class Canvas;
class RectNode;
}  // namespace engine

namespace uikit {

enum class JoystickType : std::int32_t {
    Fixed = 0,     // the base stays at its fixed position
    Floating = 1,  // the base jumps to the touch point
    Dynamic = 2,   // as Floating, and the base follows a finger beyond MoveThreshold
};

enum class AxisOptions : std::int32_t {
    Both = 0,
    Horizontal = 1,  // the vertical component is always 0
    Vertical = 2,    // the horizontal component is always 0
};

class Joystick : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::InitializePotentialDragHandler,
                 public engine::DragHandler,
                 public engine::PointerUpHandler {
public:
    static constexpr const char* kNoCanvasMessage = "The Joystick is not placed inside a canvas";

    // Scene data, read before the first frame; change the mode later with SetMode. The base and
    // the handle must outlive the stick (they are normally its descendants).
    JoystickType _joystickType = JoystickType::Fixed;
    bool _autoHide = false;
    float _visibleMagnitude = 0.0f;  // deflection at which an auto-hidden base is shown
    engine::RectNode* _background = nullptr;
    engine::RectNode* _handle = nullptr;

    // The stick value (or the external direction while untouched); length at most 1.
    engine::Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    // In Dynamic mode, the deflection in base radii beyond which the base is pulled along.
    // Negative values are stored as their absolute value.
    float MoveThreshold() const { return _moveThreshold; }
    void SetMoveThreshold(float radii);
    // How far the handle travels at full deflection, in base radii; stored as absolute value.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float radii);
    uikit::AxisOptions AxisOptions() const { return _axisOptions; }
    void SetAxisOptions(uikit::AxisOptions options) { _axisOptions = options; }
    // Whether the base is shown; writing a different value calls SetVisible, the same value
    // does nothing.
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible);

    // Any time, also mid-touch (the value is kept). Before the first frame it only stores the
    // mode, which takes effect then.
    void SetMode(JoystickType type);
    // Activates or deactivates the base's object and remembers `visible`.
    virtual void SetVisible(bool visible);
    // Post-processing of a new deflection: pulls a Dynamic base after the finger and limits the
    // value to the unit circle. `radius` is the base's half size in canvas units; `cam` is the
    // camera of the screen conversions, always none for our screen-space canvases.
    virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                             const engine::Camera* cam);

    // The direction reported while no finger is on the stick; limited to length 1. Zero (the
    // default) lets an untouched stick rest.
    void SetExternalDirection(engine::Vec2 direction);
    engine::Vec2 ExternalDirection() const { return _externalDirection; }
    // True from a press on the stick to its release.
    bool IsTouched() const { return _isTouched; }

    void OnStart() override;
    void OnDisabled() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Drags start with the first movement: the handle must follow the finger from the press.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool Ready() const { return _baseRect != nullptr; }
    engine::Vec2 FilterAxes(engine::Vec2 value) const;
    // The base's anchored position that puts its centre under the screen point.
    engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screen) const;
    engine::Vec2 RestPosition() const;
    float ScaleFactor() const;
    // Back to idle: value zero, handle centred, base at its rest position.
    void LetGo();

    float _moveThreshold = 1.0f;
    engine::Vec2 _fixedPosition{0.0f};
    float _handleRange = 1.0f;
    uikit::AxisOptions _axisOptions = uikit::AxisOptions::Both;
    engine::RectNode* _baseRect = nullptr;  // set before the first frame when the set-up is whole
    engine::Canvas* _canvas = nullptr;
    engine::Vec2 _input{0.0f};
    bool _isVisible = false;
    bool _isTouched = false;
    engine::Vec2 _externalDirection{0.0f};
};

}  // namespace uikit
