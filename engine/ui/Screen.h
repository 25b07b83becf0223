#pragma once
// The device screen as the UI sees it: size in pixels, orientation, pixel density and the safe
// area (the part not covered by notches or rounded corners), all in screen pixels with the
// origin at the bottom left. Backends write these when the window or device changes; tests
// write them directly. Until a safe area is set it follows the full screen.
//
// Screen-space canvases listen to Changed() and re-fit themselves at once.
#include "engine/event/Event.h"
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    Screen() = delete;

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Negative sizes are reported and taken as 0 (a minimised window has a zero size).
    static void SetSize(int width, int height);

    static ScreenOrientation Orientation() { return orientation_; }
    static void SetOrientation(ScreenOrientation orientation);

    // Pixels per inch; 0 or less is reported and ignored.
    static float Dpi() { return dpi_; }
    static void SetDpi(float dpi);

    static Rect SafeArea();
    // The safe area in pixels; from now on it no longer follows the screen size.
    static void SetSafeArea(const Rect& area);

    // Raised after any of the values above has changed.
    static Event<>& Changed() { return changed_; }

    // Back to a 1080 x 1920 portrait screen at 160 dpi with a full-screen safe area. Listeners
    // stay attached.
    static void Reset();

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kDefaultDpi;
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline Rect safeArea_{};
    static inline bool safeAreaSet_ = false;
    static inline Event<> changed_;
};

}  // namespace engine
