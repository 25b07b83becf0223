#pragma once
// A drag-scrolled strip that always comes to rest with one element centred in its viewport.
//
// The elements are the direct children of `content`, which is a child of `viewport`. The
// player drags the content along `direction`; on release it glides to an element: in Free mode
// the one nearest the centre once each element is moved by ten times the pointer's last frame
// movement (a throw carries further), in OneStep mode the next or previous one when the last
// movement was more than 10 pixels, else the nearest. The glide approaches the element
// exponentially on real time (`smoot`: larger is slower, 0 jumps), so it keeps its pace at any
// game speed. `OnCenterElement` announces each newly centred element by its index.
//
// Nothing moves until both `viewport` and `content` are set (the snap is ready). The element
// list is taken once before the first frame (the current index, 0 unless set, is jumped to) and
// again on UpdateItemList. Per frame it allocates nothing.
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/RectNode.h"

namespace uikit {

class ScrollRectSnap : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };
    enum class TransitionMode { Free = 0, OneStep = 1 };

    // Pointer movement (pixels in the release frame) above which a OneStep release steps.
    static constexpr float kStepThreshold = 10.0f;
    // How far ahead a release looks: the element centres move by this many last-frame deltas.
    static constexpr float kThrowFrames = 10.0f;

    bool IsDragging() const { return isDragging; }
    engine::RectNode* CurrentElement() const { return currentElement.Get(); }
    int CurrentElementIndex() const { return currentItemIndex; }
    // The element to start on (before the first frame) or jump to at the next UpdateItemList.
    void SetCurrentElementIndex(int index) { currentItemIndex = index; }
    float Smoot() const { return smoot; }
    void SetSmoot(float value) { smoot = value > 0.0f ? value : 0.0f; }
    engine::RectNode* Viewport() const { return viewport; }
    void SetViewport(engine::RectNode* node) { viewport = node; }
    engine::RectNode* Content() const { return content; }
    void SetContent(engine::RectNode* node) { content = node; }
    // The elements in sibling order as last listed; one destroyed since reads as null.
    const std::vector<engine::Handle<engine::RectNode>>& Items() const { return items; }

    void CenterTo(int elementIndex) { CenterTo(elementIndex, true); }
    void CenterTo(int elementIndex, bool isSmoot);
    void CenterTo(engine::RectNode* item, bool isSmoot);
    // Jumps to the current element.
    void CenterTo() { CenterTo(currentItemIndex, false); }
    void Next();
    void Previous();
    void UpdateItemList();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void OnStart() override;
    void OnFrame() override;

    Direction direction = Direction::Horizontal;
    TransitionMode transitionMode = TransitionMode::Free;
    engine::Event<int> OnCenterElement;

private:
    bool IsReady() const { return viewport != nullptr && content != nullptr; }
    // The content's anchored position that puts the element's centre on the viewport's middle.
    engine::Vec2 TargetFor(const engine::RectNode& item) const;
    // The element nearest the viewport's centre once every centre is moved by `shift`; ties go
    // to the later element.
    engine::RectNode* Nearest(engine::Vec3 shift) const;

    engine::Handle<engine::RectNode> currentElement;  // none until the first centring
    engine::Vec2 targetPos{0.0f};
    float smoot = 1.0f;
    int currentItemIndex = 0;
    engine::RectNode* viewport = nullptr;
    engine::RectNode* content = nullptr;
    std::vector<engine::Handle<engine::RectNode>> items;
    bool isDragging = false;
};

}  // namespace uikit
