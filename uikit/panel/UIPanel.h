#pragma once
// A window of the game shown and hidden through an animator clip, its look and its capture of
// pointer input driven through the CanvasGroup on the same object.
//
// Set-up: the panel's object carries an Animator whose controller has the triggers named by
// `openTrigger` and `closeTrigger` (each leads into a clip that shows or hides the panel) and a
// CanvasGroup. Creation hides the panel whatever its object shows: Closed, animator off, alpha
// 0, pointer input let through.
//
// Open(delay): ignored while Opening or Opened. A delay of exactly 0 makes the panel Opening at
// once (so a second Open in the same frame is ignored); a positive delay keeps the state until
// it has passed, and a further Open restarts the wait. After the delay (scaled game time, at
// least one frame) the panel is Opening, raises OnOpening, joins UIManager's ActivePanels,
// captures input and plays its open clip with the animator at `openSpeed`; once layer 0 has
// played its clip to the end it is Opened, the animator is off again, alpha is 1, OnOpened is
// raised and the caller's callback runs. Close mirrors it: it leaves ActivePanels and lets input
// through as soon as the close clip starts, and ends Closed at alpha 0. The close trigger's name
// is used without surrounding blanks, the open trigger's exactly as stored.
//
// An Open and a Close are independent: each stops only the earlier routine of its own kind, so
// opening a panel whose close clip still plays leaves both routines to finish.
//
// A panel without an animator shows and hides without a clip. A panel destroyed while open
// leaves ActivePanels.
#include <functional>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "uikit/panel/UIPanelState.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace uikit {

class UIPanel : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Scene data.
    bool enableEscapeClose = false;  // the back key may close this panel
    bool editMode = false;           // for the design tools; play ignores it
    std::string openTrigger;
    float openSpeed = 1.0f;
    std::string closeTrigger;
    float closeSpeed = 1.0f;

    UIPanelState State() const { return state; }
    bool IsOpen() const { return state == UIPanelState::Opening || state == UIPanelState::Opened; }
    bool EnableEscapeClose() const { return enableEscapeClose; }
    const std::string& OpenAnimationName() const { return openTrigger; }
    void SetOpenAnimationName(std::string name) { openTrigger = std::move(name); }
    const std::string& CloseAnimationName() const { return closeTrigger; }
    void SetCloseAnimationName(std::string name) { closeTrigger = std::move(name); }

    engine::Event<>& OnOpening() { return onOpening; }
    engine::Event<>& OnOpened() { return onOpened; }
    engine::Event<>& OnClosing() { return onClosing; }
    engine::Event<>& OnClosed() { return onClosed; }

    void Open(float delay) { Open(delay, Callback()); }
    void Open(Callback onOpened) { Open(0.0f, std::move(onOpened)); }
    void Open(float delay, Callback onOpened);
    // The open sequence without delay, callback or state test, for another routine to await.
    engine::Routine OpenCoroutine();

    void Close(float delay) { Close(delay, Callback()); }
    void Close(Callback onClosed) { Close(0.0f, std::move(onClosed)); }
    void Close(float delay, Callback onClosed);
    engine::Routine CloseCoroutine();

    // Opens a panel that is Closing or Closed, closes any other.
    void Switch(float delay);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // Both take a handle: a routine awaited by another component's routine outlives a panel
    // destroyed meanwhile.
    static engine::Routine OpenRoutine(engine::Handle<UIPanel> self, float delay,
                                       Callback onOpened);
    static engine::Routine CloseRoutine(engine::Handle<UIPanel> self, float delay,
                                        Callback onClosed);
    // The steps at the start and at the end of each clip; the start returns the animator to wait
    // on, if there is one.
    engine::Animator* BeginOpening();
    void EndOpening(const Callback& callback);
    engine::Animator* BeginClosing();
    void EndClosing(const Callback& callback);
    engine::Animator* PlayClip(float speed, std::string_view trigger);
    void StopClip(float alpha);

    engine::Animator* animator = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    UIPanelState state = UIPanelState::Closed;
    engine::Event<> onOpening;
    engine::Event<> onOpened;
    engine::Event<> onClosing;
    engine::Event<> onClosed;
    engine::RoutineHandle closeCoroutine;
    engine::RoutineHandle openCoroutine;
};

}  // namespace uikit
