#pragma once
// The root of a UI tree.
//
// A screen-space canvas covers the screen: its world units are screen pixels (origin bottom
// left), and it fits itself to the screen whenever the screen changes. Layouts are authored
// for a reference resolution (1080 x 1920 portrait); the scale factor maps reference units to
// pixels, matching the screen's shorter side to the reference's shorter side (match 0), the
// longer to the longer (match 1) or a blend between the two, interpolated in log space so that
// halving one side and doubling the other cancel out. Pairing the sides by length rather than
// by axis scales a layout alike in portrait and landscape: with match 0 a 1920 x 1080 window
// shows the 1080 x 1920 layout at scale 1, as a 1080 x 1920 phone does.
// The canvas's RectNode is then screen size / scale factor reference units, pivot at its centre,
// and its Node sits at the screen centre with that uniform scale. A zero-sized screen leaves the
// canvas as it was.
//
// A world-space canvas is an ordinary rectangle in the world (its RectNode's size in its own
// units, placed by its Node), for labels over the site; it is drawn by the 3D camera and takes no
// pointer input.
//
// Root canvases (no canvas above them) are drawn in sort order, lowest first; equal orders in
// the order they were enabled. A canvas below another canvas is part of that canvas's tree
// (whether a canvas is a root is settled when it is enabled).
// The canvas needs a RectNode on its object and adds one if there is none.
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class RectNode;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpace) : mode_(mode) {}

    CanvasRenderMode RenderMode() const { return mode_; }
    void SetRenderMode(CanvasRenderMode mode);

    Vec2 ReferenceResolution() const { return reference_; }
    // Both sides must be positive; other values are reported and ignored.
    void SetReferenceResolution(Vec2 reference);
    // 0 matches the shorter sides (the width of a portrait layout on a portrait screen), 1 the
    // longer sides; clamped to [0, 1].
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit: from the current screen for screen-space canvases (1 for a
    // zero-sized screen), 1 for world-space canvases.
    float ScaleFactor() const;
    // The scale factor of a screen of `screen` pixels for a layout made for `reference`.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    // True when no canvas is above this one.
    bool IsRootCanvas() const;
    RectNode& GetRectNode();

    // Live root canvases in draw order (the last one is drawn on top).
    static const std::vector<Canvas*>& RootCanvases() { return roots_; }
    // Brings every layout up to date now.
    static void ForceUpdateCanvases();
    // Forgets the registry (between runs; live canvases leave it by being disabled).
    static void ForgetAll();

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void FitToScreen();
    void Register();
    void Unregister();
    void ListenToScreen(bool listen);

    static inline std::vector<Canvas*> roots_;

    CanvasRenderMode mode_;
    Vec2 reference_ = kReferenceResolution;
    float match_ = 0.0f;
    int sortOrder_ = 0;
    RectNode* rect_ = nullptr;
    ListenerId screenListener_;
    bool registered_ = false;
};

}  // namespace engine
