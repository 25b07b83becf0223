/*
 * Runs a panel's opening and closing as routines in three stages: wait out the delay, do the Begin
 * step and wait for its clip, do the End step. Open and Close test the state and replace a pending
 * routine of their own kind, while the coroutine variants go straight to the same routines. The
 * Begin steps keep the manager's list of active panels up to date, and the End steps fix the final
 * alpha and run the callback.
 */
#include "uikit/panel/UIPanel.h"

#include <algorithm>
#include <string_view>

#include "corelib/core/animator/AnimatorExtentions.h"
#include "engine/anim/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/panel/UIManager.h"

namespace uikit {

namespace {

// Trigger names typed into scene data pick up stray blanks.
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // For " Show " first is 1 and the last non-blank is 4, so 4 - 1 + 1 = 4 characters are kept.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Does nothing for a panel that is not listed, as when CloseCoroutine runs on a closed one.
// Erasing keeps the order of the rest, on which the back key's choice of the latest panel depends.
void Leave(UIManager& manager, UIPanel& panel) {
    std::vector<UIPanel*>& panels = manager.ActivePanels;
    const auto found = std::find(panels.begin(), panels.end(), &panel);
    if (found != panels.end())
        panels.erase(found);
}

}  // namespace

void UIPanel::OnCreate() {
    animator = GetComponent<engine::Animator>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    state = UIPanelState::Closed;
    if (animator)
        animator->SetEnabled(false);
    if (canvasGroup) {
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetAlpha(0.0f);
    }
}

void UIPanel::OnDestroyed() {
    if (!IsOpen())
        return;
    // Existing rather than Instance, so that destroying a panel never creates a manager.
    if (UIManager* manager = UIManager::Existing())
        Leave(*manager, *this);
}

void UIPanel::Open(float delay, Callback onOpened) {
    if (IsOpen())
        return;
    if (delay == 0.0f)
        state = UIPanelState::Opening;
    // The callback handed to the replaced routine is not called; only the newest one can be.
    StopRoutine(openCoroutine);
    openCoroutine = StartRoutine(OpenRoutine(this, delay, std::move(onOpened)));
}

void UIPanel::Close(float delay, Callback onClosed) {
    if (!IsOpen())
        return;
    if (delay == 0.0f)
        state = UIPanelState::Closing;
    StopRoutine(closeCoroutine);
    closeCoroutine = StartRoutine(CloseRoutine(this, delay, std::move(onClosed)));
}

engine::Routine UIPanel::OpenCoroutine() {
    return OpenRoutine(this, 0.0f, Callback());
}

engine::Routine UIPanel::CloseCoroutine() {
    return CloseRoutine(this, 0.0f, Callback());
}

void UIPanel::Switch(float delay) {
    if (IsOpen())
        Close(delay);
    else
        Open(delay);
}

engine::Routine UIPanel::OpenRoutine(engine::Handle<UIPanel> self, float delay, Callback onOpened) {
    co_await engine::Wait(delay);
    // The panel may have been destroyed during the wait, so the handle is tested after each
    // co_await before the panel is touched.
    if (!self)
        co_return;
    // Without an animator there is nothing to await, and the End step follows in the same go.
    if (engine::Animator* clip = self->BeginOpening())
        co_await corelib::AnimatorExtentions::WaitNormalizedTime(*clip, 0, 1.0f);
    if (self)
        self->EndOpening(onOpened);
}

engine::Routine UIPanel::CloseRoutine(engine::Handle<UIPanel> self, float delay,
                                      Callback onClosed) {
    co_await engine::Wait(delay);
    if (!self)
        co_return;
    if (engine::Animator* clip = self->BeginClosing())
        co_await corelib::AnimatorExtentions::WaitNormalizedTime(*clip, 0, 1.0f);
    if (self)
        self->EndClosing(onClosed);
}

engine::Animator* UIPanel::BeginOpening() {
    state = UIPanelState::Opening;
    // Listeners run before the panel joins ActivePanels; in closing they run after it has left.
    onOpening.Invoke();
    if (UIManager* manager = UIManager::Instance())
        manager->ActivePanels.push_back(this);
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
        canvasGroup->SetBlocksRaycasts(true);
    }
    return PlayClip(openSpeed, openTrigger);
}

void UIPanel::EndOpening(const Callback& callback) {
    // State and alpha are final before the event and the callback run, so either may already call
    // Close on the panel.
    state = UIPanelState::Opened;
    StopClip(1.0f);
    onOpened.Invoke();
    if (callback)
        callback();
}

engine::Animator* UIPanel::BeginClosing() {
    if (UIManager* manager = UIManager::Instance())
        Leave(*manager, *this);
    state = UIPanelState::Closing;
    onClosing.Invoke();
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
        canvasGroup->SetBlocksRaycasts(false);
    }
    return PlayClip(closeSpeed, TrimBlanks(closeTrigger));
}

void UIPanel::EndClosing(const Callback& callback) {
    state = UIPanelState::Closed;
    StopClip(0.0f);
    onClosed.Invoke();
    if (callback)
        callback();
}

engine::Animator* UIPanel::PlayClip(float speed, std::string_view trigger) {
    if (!animator)
        return nullptr;
    animator->SetEnabled(true);
    animator->SetSpeed(speed);
    animator->SetTrigger(trigger);
    return animator;
}

void UIPanel::StopClip(float alpha) {
    // The animator goes off first, so that the alpha set below is the one that stays.
    if (animator)
        animator->SetEnabled(false);
    if (canvasGroup)
        canvasGroup->SetAlpha(alpha);
}

}  // namespace uikit
