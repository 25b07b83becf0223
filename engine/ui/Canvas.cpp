/*
 * Fits screen-space root canvases to the screen and keeps the roots in one shared list, sorted for
 * drawing. Enabling registers a root, subscribes to screen changes and fits; disabling takes back
 * the first two. Setters that change the scale call FitToScreen at once, which itself decides
 * whether the canvas qualifies. The registered flag mirrors membership in the list, so the two
 * have to change together.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    // A disabled canvas just stores the mode; OnEnabled acts on it later. A switch to world space
    // leaves the last fitted size, scale and position in place.
    if (!IsActiveAndEnabled())
        return;
    ListenToScreen(mode_ == CanvasRenderMode::ScreenSpace);
    FitToScreen();
}

void Canvas::SetReferenceResolution(Vec2 reference) {
    // Negated as a whole so that NaN, which fails each comparison, is refused too.
    if (!(reference.x > 0.0f && reference.y > 0.0f)) {
        std::fprintf(stderr, "warning: Canvas \"%s\": reference resolution %gx%g ignored\n",
                     Name().c_str(), static_cast<double>(reference.x),
                     static_cast<double>(reference.y));
        return;
    }
    reference_ = reference;
    FitToScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    if (mode_ == CanvasRenderMode::WorldSpace)
        return 1.0f;
    return ScaleFactorFor(Screen::Size(), reference_, match_);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    // Sides are paired by length, not by axis: a portrait layout in a landscape window keeps the
    // size it has on a phone held upright instead of growing with the window's width.
    const float logShorter =
        std::log2(std::min(screen.x, screen.y) / std::min(reference.x, reference.y));
    const float logLonger =
        std::log2(std::max(screen.x, screen.y) / std::max(reference.x, reference.y));
    // On a 540 x 3840 screen with a 1080 x 1920 reference the logs are -1 and 1: match 0 gives
    // 0.5, match 1 gives 2, match 0.5 gives 1.
    return std::exp2(logShorter + (logLonger - logShorter) * std::clamp(match, 0.0f, 1.0f));
}

void Canvas::SetSortOrder(int order) {
    if (order == sortOrder_)
        return;
    // The list is sorted by this number, so the canvas leaves before the number changes and
    // re-enters at its new place, behind those already holding the same order.
    const bool wasRegistered = registered_;
    Unregister();
    sortOrder_ = order;
    if (wasRegistered)
        Register();
}

bool Canvas::IsRootCanvas() const {
    const Node* parent = GetNode().Parent();
    // The search starts at the parent; from its own object it would find this canvas.
    return !parent || !parent->Object().GetComponentInParent<Canvas>(true);
}

RectNode& Canvas::GetRectNode() {
    if (!rect_)
        rect_ = GetComponent<RectNode>();
    if (!rect_)
        rect_ = &Object().AddComponent<RectNode>();
    return *rect_;
}

void Canvas::ForceUpdateCanvases() {
    LayoutRebuilder::ForceRebuild();
}

void Canvas::ForgetAll() {
    for (Canvas* canvas : roots_) canvas->registered_ = false;
    roots_.clear();
}

void Canvas::OnCreate() {
    GetRectNode();
}

void Canvas::OnEnabled() {
    EventSystem::Instance();  // the pointer needs a system as soon as there is UI
    if (IsRootCanvas())
        Register();
    ListenToScreen(mode_ == CanvasRenderMode::ScreenSpace);
    FitToScreen();
}

void Canvas::OnDisabled() {
    ListenToScreen(false);
    Unregister();
}

void Canvas::FitToScreen() {
    if (mode_ != CanvasRenderMode::ScreenSpace || !IsActiveAndEnabled() || !IsRootCanvas())
        return;
    const Vec2 screen = Screen::Size();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const float scale = ScaleFactor();
    RectNode& rect = GetRectNode();
    rect.SetPivot(Vec2(0.5f));
    // With the default reference and match 0, a 2160 x 3840 screen has scale 2: the rectangle
    // becomes 1080 x 1920 units and the node goes to (1080, 1920).
    rect.SetSizeDelta(screen / scale);
    Node& node = GetNode();
    node.SetLocalRotation(kIdentityRotation);
    node.SetLocalScale(scale);
    node.SetLocalPosition(Vec3(screen * 0.5f, 0.0f));
}

void Canvas::Register() {
    if (registered_)
        return;
    // After every canvas of the same order: equal orders draw in enable order.
    const auto at =
        std::upper_bound(roots_.begin(), roots_.end(), sortOrder_,
                         [](int order, const Canvas* c) { return order < c->sortOrder_; });
    roots_.insert(at, this);
    registered_ = true;
}

void Canvas::Unregister() {
    if (!registered_)
        return;
    std::erase(roots_, this);
    registered_ = false;
}

void Canvas::ListenToScreen(bool listen) {
    // The stored id doubles as the subscribed flag, so a repeated call neither adds a second
    // listener nor removes one twice.
    if (listen == static_cast<bool>(screenListener_))
        return;
    if (listen) {
        screenListener_ = Screen::Changed().Add([this] { FitToScreen(); });
    } else {
        Screen::Changed().Remove(screenListener_);
        screenListener_ = {};
    }
}

}  // namespace engine
