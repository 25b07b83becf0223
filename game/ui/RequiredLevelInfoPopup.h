#pragma once
// The sign that stands over a locked unlock point while the avatar is on it: "Reach level N to
// unlock" with the level N in a badge. It lives in the world (on a world-space canvas) at a
// fixed height and moves over the point it is shown for.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}
namespace uikit {
class UIPanel;
}

namespace game {

class RequiredLevelInfoPopup : public engine::Component {
public:
    static constexpr const char* kDescriptionFormat = "Reach level {0} to unlock";

    // The popup created last; null when there is none.
    static RequiredLevelInfoPopup* Instance() { return instance; }

    // Scene data.
    engine::Text* descriptionText = nullptr;
    engine::Text* levelText = nullptr;
    uikit::UIPanel* panel = nullptr;

    // Tells `level` and opens the popup over targetPos (at the popup's own height).
    void Show(const engine::Vec3& targetPos, int level);
    void Hide();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline RequiredLevelInfoPopup* instance = nullptr;
};

}  // namespace game
