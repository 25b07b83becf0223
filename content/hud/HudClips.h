#pragma once
// The animator clips of the HUD's windows, info lines and buttons, made in code: a window fades
// in while its frame grows from kGrowFrom to full size, and fades out; an info line rises kRise
// units and fades away in its last third; a button shrinks to kPressScale while pressed and
// springs back through kSpringScale when let go.
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class SceneObject;
}  // namespace engine
namespace uikit {
class AnimatedButton;
class UIPanel;
}  // namespace uikit

namespace content {

class HudClips {
public:
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kCloseTrigger = "Close";
    static constexpr const char* kPlayTrigger = "Play";
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr float kGrowFrom = 0.85f;
    static constexpr float kInfoSeconds = 1.4f;
    static constexpr float kRise = 160.0f;
    static constexpr const char* kPressTrigger = "Press";
    static constexpr const char* kReleaseTrigger = "Release";
    static constexpr float kPressSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.22f;
    static constexpr float kPressScale = 0.9f;
    static constexpr float kSpringScale = 1.06f;

    // A UIPanel on object, shown and hidden by the window clips; `frame` names the child that
    // grows in (empty: nothing grows). The back key closes it when `closable`.
    static uikit::UIPanel& AddPanel(engine::SceneObject& object, const std::string& frame,
                                    bool closable);
    // The clip of an info line, started by kPlayTrigger.
    static std::shared_ptr<const engine::AnimatorController> InfoLine();
    // An AnimatedButton on object that presses in and springs back.
    static uikit::AnimatedButton& AddButton(engine::SceneObject& object);
};

}  // namespace content
