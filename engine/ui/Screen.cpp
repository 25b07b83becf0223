/*
 * Holds one shared set of screen values and raises a single event when they change. A setter
 * stores its value first and then raises the event, so a listener that reads back sees the new
 * state. A setter that finds nothing different stays silent, whereas Reset raises the event even
 * if the defaults were already in place.
 */
#include "engine/ui/Screen.h"

#include <cstdio>

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width < 0 || height < 0) {
        std::fprintf(stderr, "warning: Screen::SetSize(%d, %d): negative sizes are taken as 0\n",
                     width, height);
    }
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    changed_.Invoke();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    changed_.Invoke();
}

void Screen::SetDpi(float dpi) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(dpi > 0.0f)) {
        std::fprintf(stderr, "warning: Screen::SetDpi(%g) ignored: the density must be positive\n",
                     static_cast<double>(dpi));
        return;
    }
    if (dpi == dpi_)
        return;
    dpi_ = dpi;
    changed_.Invoke();
}

Rect Screen::SafeArea() {
    if (safeAreaSet_)
        return safeArea_;
    return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(const Rect& area) {
    // Compared before the store below. The first call counts as a change even when the area equals
    // the full screen, because the area stops following the size.
    const bool same = safeAreaSet_ && area == safeArea_;
    safeArea_ = area;
    safeAreaSet_ = true;
    if (!same)
        changed_.Invoke();
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kDefaultDpi;
    orientation_ = ScreenOrientation::Portrait;
    safeArea_ = {};
    safeAreaSet_ = false;
    changed_.Invoke();
}

}  // namespace engine
