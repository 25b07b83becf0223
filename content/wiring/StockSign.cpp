/*
 * Assembles the sign from a pill, a red panel of the same shape, an icon and a text, then ties its
 * visibility to the venue's builder. The display component gets its parts before Init is given the
 * item. The red panel is only made here and returned with the sign and the display, for the caller
 * to switch.
 */
#include "content/wiring/StockSign.h"

#include "content/hud/HudKit.h"
#include "content/wiring/PadKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/ui/ItemDisplay.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace content {

namespace {

const engine::Vec2 kSize{300.0f, 110.0f};
constexpr float kPadding = 14.0f;
// The pill's height less a padding above and below: 110 - 2 * 14 = 82.
constexpr float kIconSize = 82.0f;
constexpr int kFontSize = 62;
constexpr engine::Vec4 kEmptyColor{0.9f, 0.2f, 0.22f, 0.95f};

}  // namespace

StockSign::Parts StockSign::Build(engine::SceneObject& parent, engine::Vec3 local,
                                  const game::ItemType* item, game::UnlockableObject& builder) {
    engine::SceneObject& board = PadKit::FacingBoard("Stock Sign", &parent.GetNode(), local, kSize);
    // FacingBoard returns the inner board; its parent is the object that is scaled, hidden and
    // returned as the sign.
    engine::SceneObject& sign = board.GetNode().Parent()->Object();
    HudKit::Round(board.AddComponent<engine::Image>(), 0.5f * kSize.y)
        .SetColor(HudKit::kWindowColor);
    engine::Image& empty =
        HudKit::Panel("Empty", board.GetNode(), {.size = kSize}, kEmptyColor, 0.5f * kSize.y);

    auto& display = board.AddComponent<game::ItemDisplay>();
    // The pop scales its body from 1, so it is the sign, not the board at canvas scale.
    display.body = &sign.GetNode();
    display.iconImage = &HudKit::Picture("Icon", board.GetNode(),
                                         {.anchor = {0.0f, 0.5f},
                                          .pivot = {0.0f, 0.5f},
                                          .position = {kPadding, 0.0f},
                                          .size = engine::Vec2(kIconSize)},
                                         HudKit::kWhite);
    engine::Text& count = HudKit::Label("Text", board.GetNode(), "", kFontSize, HudKit::kWhite);
    // The text starts right of the icon: 14 + 82 + 14 = 110 units from the left edge.
    count.GetRectNode().SetOffsetMin({2.0f * kPadding + kIconSize, 0.0f});
    count.GetRectNode().SetOffsetMax({-kPadding, 0.0f});
    display.text = &count;
    display.Init(item);

    // A venue that is already built shows its sign at once; otherwise the first variant change
    // does. The handler holds a reference to the sign, so the sign must live as long as the
    // builder can raise this event.
    sign.SetActive(builder.IsUnlock());
    builder.OnChangedVariant.Add([&sign](game::UnlockableObjectVariant&) { sign.SetActive(true); });
    return {sign, display, empty};
}

}  // namespace content
