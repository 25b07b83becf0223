#include "uikit/joystick/Joystick.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectNode.h"

namespace uikit {

using engine::Vec2;

namespace {

// Deflections up to this length have no usable direction.
constexpr float kMinDeflection = 0.00001f;
const Vec2 kCentre{0.5f};

// `value` shortened to length 1 when it is longer.
Vec2 LimitToUnitCircle(Vec2 value) {
    const float length = glm::length(value);
    return length > 1.0f ? value / length : value;
}

}  // namespace

Vec2 Joystick::Direction() const {
    return _isTouched ? _input : FilterAxes(_externalDirection);
}

void Joystick::SetMoveThreshold(float radii) {
    _moveThreshold = std::abs(radii);
}

void Joystick::SetHandleRange(float radii) {
    _handleRange = std::abs(radii);
}

void Joystick::SetIsVisible(bool visible) {
    if (visible != _isVisible)
        SetVisible(visible);
}

void Joystick::SetMode(JoystickType type) {
    _joystickType = type;
    if (!Ready())
        return;
    if (type == JoystickType::Fixed) {
        _background->SetAnchoredPosition(_fixedPosition);
        if (!_isVisible)
            SetVisible(true);
    } else if (_autoHide) {
        SetVisible(false);
    }
}

void Joystick::SetVisible(bool visible) {
    if (_background)
        _background->Object().SetActive(visible);
    _isVisible = visible;
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius,
                           const engine::Camera* /*cam*/) {
    if (_joystickType == JoystickType::Dynamic && magnitude > _moveThreshold && _background) {
        const Vec2 pull = normalised * (magnitude - _moveThreshold) * radius;
        _background->SetAnchoredPosition(_background->AnchoredPosition() + pull);
    }
    if (magnitude > 1.0f) {
        _input = normalised;
    } else if (magnitude <= 0.0f) {
        _input = Vec2(0.0f);
    }
}

void Joystick::SetExternalDirection(Vec2 direction) {
    _externalDirection = LimitToUnitCircle(direction);
}

void Joystick::OnStart() {
    _canvas = GetComponentInParent<engine::Canvas>();
    if (!_canvas)
        std::fprintf(stderr, "error: %s (object \"%s\")\n", kNoCanvasMessage, Name().c_str());
    auto* area = GetComponent<engine::RectNode>();
    if (!area || !_background || !_handle) {
        std::fprintf(stderr,
                     "warning: Joystick \"%s\" needs a RectNode, a background and a handle; it "
                     "ignores the pointer\n",
                     Name().c_str());
        return;
    }
    _baseRect = area;
    _background->SetPivot(kCentre);
    _handle->SetAnchors(kCentre, kCentre);
    _handle->SetPivot(kCentre);
    _handle->SetAnchoredPosition(Vec2(0.0f));
    _fixedPosition = _background->AnchoredPosition();
    SetMode(_joystickType);
}

void Joystick::OnDisabled() {
    // Only the value and the geometry: the hierarchy may be on its way out.
    if (_isTouched)
        LetGo();
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (!Ready())
        return;
    _isTouched = true;
    if (_joystickType != JoystickType::Fixed) {
        _background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        // Shown without becoming "visible": auto-hiding is off, so nothing will hide it.
        if (!_autoHide)
            _background->Object().SetActive(true);
    }
    OnDrag(eventData);
}

void Joystick::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (!_isTouched)
        return;
    // No canvas mode draws through a camera: screen pixels are the canvas's world units.
    const engine::Camera* cam = nullptr;
    // The previous step's value decides, so the base appears one step after the threshold.
    if (_joystickType != JoystickType::Fixed && _autoHide &&
        glm::length(_input) >= _visibleMagnitude && !_isVisible) {
        SetVisible(true);
    }
    const Vec2 centre(_background->GetNode().Position());
    const Vec2 radius = _background->Size() * 0.5f;
    const Vec2 radiusOnScreen = radius * ScaleFactor();
    if (radiusOnScreen.x > 0.0f && radiusOnScreen.y > 0.0f) {
        _input = FilterAxes((eventData.position - centre) / radiusOnScreen);
    } else {
        _input = Vec2(0.0f);  // a base without size has no deflection to measure
    }
    const float magnitude = glm::length(_input);
    const Vec2 normalised = magnitude > kMinDeflection ? _input / magnitude : Vec2(0.0f);
    HandleInput(magnitude, normalised, radius, cam);
    _handle->SetAnchoredPosition(_input * radius * _handleRange);
}

void Joystick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!Ready())
        return;
    if (_joystickType != JoystickType::Fixed && _autoHide && _isVisible)
        SetVisible(false);
    LetGo();
}

Vec2 Joystick::FilterAxes(Vec2 value) const {
    switch (_axisOptions) {
        case uikit::AxisOptions::Horizontal:
            return {value.x, 0.0f};
        case uikit::AxisOptions::Vertical:
            return {0.0f, value.y};
        case uikit::AxisOptions::Both:
            break;
    }
    return value;
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screen) const {
    Vec2 local;
    if (!_baseRect->ScreenPointToLocalPoint(screen, local))
        return Vec2(0.0f);
    // From the area's pivot to the base's anchor point. The area's real size, not its size
    // delta, so that an area stretched over part of the screen works too.
    const Vec2 size = _baseRect->Size();
    return local - _background->AnchorMax() * size + _baseRect->Pivot() * size;
}

Vec2 Joystick::RestPosition() const {
    return _joystickType == JoystickType::Fixed ? _fixedPosition : Vec2(0.0f);
}

float Joystick::ScaleFactor() const {
    return _canvas ? _canvas->ScaleFactor() : 1.0f;
}

void Joystick::LetGo() {
    _isTouched = false;
    _input = Vec2(0.0f);
    _handle->SetAnchoredPosition(Vec2(0.0f));
    _background->SetAnchoredPosition(RestPosition());
}

}  // namespace uikit
