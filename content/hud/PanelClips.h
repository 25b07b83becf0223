#pragma once
// The look of the game's panels opening and closing: an animator controller whose "Open" clip
// fades the panel in while its card grows to full size, and whose "Close" clip fades it out, and
// the set-up of a UIPanel that plays them.
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class SceneObject;
}  // namespace engine

namespace uikit {
class UIPanel;
}

namespace content {

class PanelClips {
public:
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.15f;

    // `cardPath`: the child (a path below the panel) that grows while opening; empty for none.
    static std::shared_ptr<const engine::AnimatorController> Controller(
        const std::string& cardPath);
    // Adds a canvas group, an animator with Controller(cardPath) and a UIPanel playing it.
    static uikit::UIPanel& AddPanel(engine::SceneObject& object, const std::string& cardPath);
};

}  // namespace content
