#pragma once
// Rolls the film's colours slowly up a cinema screen's picture, so the site looks alive at dusk.
// Each screen has a picture of its own (tinted by its film) and a glow of its own.
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace content {

class ScreenGlow : public engine::Component {
public:
    // `scroll` in texture repeats per second of game time.
    ScreenGlow(std::shared_ptr<engine::Material> picture, float scroll)
        : picture_(std::move(picture)), scroll_(scroll) {}

    void OnFrame() override;

private:
    std::shared_ptr<engine::Material> picture_;
    float scroll_;
};

}  // namespace content
