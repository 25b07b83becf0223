#pragma once
// The registry of the open panels and the back key.
//
// The one manager is made on first use of Instance(), on an object "UIPanel Manager" that
// survives scene loads, and lives until the run ends. Once its object is destroyed (the run
// shutting down) Instance() yields none, so a panel going away afterwards makes no new manager.
//
// ActivePanels holds the panels that have begun opening and not yet begun closing (or been
// destroyed), oldest first; UIPanel is its only writer. Every frame in which Escape (also the
// phone's back key) goes down, the latest panel in the list whose enableEscapeClose is set is
// closed; panels without it are passed over. One press closes at most one panel.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace uikit {

class UIPanel;

class UIManager : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "UIPanel Manager";

    std::vector<UIPanel*> ActivePanels;

    // The manager, made now if there is none yet; null once it has been destroyed.
    static UIManager* Instance();
    // The manager if one lives, without making one.
    static UIManager* Existing();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    class RunReset;

    static inline engine::Handle<UIManager> instance;
    static inline bool isDestroy = false;
};

}  // namespace uikit
