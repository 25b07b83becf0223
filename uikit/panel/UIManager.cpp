#include "uikit/panel/UIManager.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneObject.h"
#include "uikit/panel/UIPanel.h"

namespace uikit {

namespace {

// Room for every window of the game open at once, so opening one does not allocate.
constexpr size_t kPanelCapacity = 16;

}  // namespace

// A destroyed manager stays gone for the rest of its run only: the frame systems' reset between
// runs (shutdown, a test's fresh runtime) lets the next run make its own manager.
class UIManager::RunReset : public engine::FrameSystem {
public:
    void Step() override {}
    void Reset() override { isDestroy = false; }
};

UIManager* UIManager::Instance() {
    if (isDestroy)
        return nullptr;
    if (UIManager* manager = instance.Get())
        return manager;
    static RunReset runReset;
    engine::FrameSystems::Register(engine::FramePhase::LateSystems, runReset);
    engine::SceneObject& object = engine::SceneObject::Create(std::string(kObjectName));
    UIManager& manager = object.AddComponent<UIManager>();
    instance = &manager;
    object.MarkSurviveSceneLoads();
    return &manager;
}

UIManager* UIManager::Existing() {
    return isDestroy ? nullptr : instance.Get();
}

void UIManager::OnCreate() {
    ActivePanels.reserve(kPanelCapacity);
}

void UIManager::OnFrame() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    for (auto panel = ActivePanels.rbegin(); panel != ActivePanels.rend(); ++panel) {
        if ((*panel)->EnableEscapeClose()) {
            (*panel)->Close(0.0f);
            return;
        }
    }
}

void UIManager::OnDestroyed() {
    isDestroy = true;
}

}  // namespace uikit
