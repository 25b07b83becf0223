#pragma once
// The scene's description of its navigation grid: where it lies and how fine
// it is. The world's owner keeps one and builds through it after the scene is
// loaded and whenever the site changes (an unlock reveals a building).
#include "engine/nav/NavGridSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSurface : public Component {
public:
    NavSurface() = default;
    explicit NavSurface(const NavGridSettings& settings) : settings_(settings) {}

    const NavGridSettings& Settings() const { return settings_; }
    void SetSettings(const NavGridSettings& settings) { settings_ = settings; }

    // Applies the settings and rebuilds the grid from the scene now (blocking).
    // False, with the grid left as it was, when the settings are unusable.
    bool Build();

private:
    NavGridSettings settings_;
};

}  // namespace engine
