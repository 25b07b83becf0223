/*
 * Builds the level-up and type-select windows on a canvas of their own and connects the game
 * components to the widgets they drive. Both begin with the same shell: a stretched root with the
 * panel and its animator, a dimmed backdrop and a rounded frame. The game component goes on the
 * root, and its pointers are then filled with labels, displays and nodes made below the frame.
 * Taps run the other way, from button listeners that hold a component by reference and call its
 * method. The film type entries are handed over as a template instead of being created along with
 * the window.
 */
#include "content/hud/HudWindows.h"

#include <string>

#include "content/hud/HudClips.h"
#include "content/hud/HudKit.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/ui/ItemDisplay.h"
#include "game/unlock/CinemaTypeSelectDisplay.h"
#include "game/unlock/TypeSelectPanel.h"
#include "game/world/LevelUpPanel.h"
#include "uikit/scroll/ScrollRectSnap.h"
#include "uikit/scroll/SnapStripBuilder.h"
#include "uikit/widgets/AnimatedButton.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec4;

// Serves both as the frame object's name and as the name the grow clip looks for; Window uses this
// one constant for both, so that they can't drift apart.
constexpr const char* kFrameName = "Window";
constexpr Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kButtonColor{0.2f, 0.75f, 0.35f, 1.0f};
constexpr Vec4 kPreviewColor{0.35f, 0.45f, 0.8f, 1.0f};
constexpr Vec4 kBadgeTextColor{0.25f, 0.12f, 0.02f, 1.0f};
constexpr Vec2 kLevelUpSize{820.0f, 980.0f};
constexpr Vec2 kTypeSelectSize{1000.0f, 860.0f};
constexpr Vec2 kEntrySize{300.0f, 560.0f};
constexpr float kEntrySpacing = 30.0f;
// The size of the entries beside the centred one, which the strip draws at full size.
constexpr float kSideEntryScale = 0.7f;
constexpr Vec2 kButtonSize{480.0f, 140.0f};
constexpr Vec2 kEntryButtonSize{260.0f, 100.0f};
constexpr float kRewardIconSize = 110.0f;

// A window: a full-screen panel whose dimmed backdrop takes every tap, with a framed window in
// the middle (the part that grows in). Returns the window's frame.
engine::Node& Window(const std::string& name, engine::Node& hud, Vec2 size,
                     engine::RectNode*& root) {
    // Handed back through the parameter because callers need two things: the root for the game
    // component and the returned frame for the contents.
    root = &HudKit::Fill(name, hud);
    HudClips::AddPanel(root->Object(), kFrameName, false);
    // The empty Place makes a 100-unit square in the centre; the corner anchors and the zero size
    // delta then spread it over the root.
    engine::Image& dim = HudKit::Picture("Dim", root->GetNode(), {}, kDimColor);
    dim.GetRectNode().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.GetRectNode().SetSizeDelta({0.0f, 0.0f});
    // Picture turned this off; without it taps beside the frame would pass through the backdrop.
    dim.SetRaycastTarget(true);
    return HudKit::Panel(kFrameName, root->GetNode(), {.size = size}, HudKit::kWindowColor,
                         HudKit::kWindowRadius)
        .GetNode();
}

engine::Text& Line(const std::string& name, engine::Node& frame, float y, float height,
                   std::string_view text, int fontSize, const Vec4& color) {
    // `y` counts downwards from the frame's top edge, hence the top anchor and pivot and the minus
    // sign. A line with y 50 and height 130 takes the band from 50 to 180 below the top.
    engine::RectNode& rect = HudKit::Rect(name, frame,
                                          {.anchor = {0.5f, 1.0f},
                                           .pivot = {0.5f, 1.0f},
                                           .position = {0.0f, -y},
                                           .size = {900.0f, height}});
    return HudKit::Label("Text", rect.GetNode(), text, fontSize, color);
}

// Stacks its pieces by fixed offsets in the 980-unit frame. Measured from the top, the title takes
// 50 to 180, the badge 210 to 470, the reward heading 500 to 580 and the reward row 590 to 720.
// The button hangs from the bottom edge instead, 60 units up and 140 high, which is 780 to 920
// from the top. A change to one height or to kLevelUpSize has to be checked against the
// neighbours.
game::LevelUpPanel& BuildLevelUp(engine::Node& hud) {
    engine::RectNode* root = nullptr;
    engine::Node& frame = Window(std::string(HudWindows::kLevelUpName), hud, kLevelUpSize, root);
    // Goes on the same object as the UIPanel, which Window has already added.
    auto& window = root->Object().AddComponent<game::LevelUpPanel>();
    Line("Title", frame, 50.0f, 130.0f, "LEVEL UP!", 104, HudKit::kGold);
    engine::Image& badge = HudKit::Picture("Badge", frame,
                                           {.anchor = {0.5f, 1.0f},
                                            .pivot = {0.5f, 1.0f},
                                            .position = {0.0f, -210.0f},
                                            .size = Vec2(260.0f)},
                                           HudKit::kGold, "Circle");
    window.levelText = &HudKit::Label("Level", badge.GetNode(), "", 130, kBadgeTextColor);
    Line("Reward Title", frame, 500.0f, 80.0f, "Reward", 56, HudKit::kWhite);

    engine::RectNode& reward = HudKit::Rect("Reward", frame,
                                            {.anchor = {0.5f, 1.0f},
                                             .pivot = {0.5f, 1.0f},
                                             .position = {0.0f, -590.0f},
                                             .size = {360.0f, 130.0f}});
    // The display sits on the reward row and takes that row as its body. Its icon gets no sprite
    // here and its count no text.
    auto& display = reward.Object().AddComponent<game::ItemDisplay>();
    display.body = &reward.GetNode();
    display.iconImage = &HudKit::Picture(
        "Icon", reward.GetNode(),
        {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .size = Vec2(kRewardIconSize)},
        HudKit::kWhite);
    display.text = &HudKit::Label("Count", reward.GetNode(), "", 90, HudKit::kWhite);
    // The label covers the whole row at first. Moving its left edge in by the icon's 110 units and
    // a gap of 20 leaves 360 - 130 = 230 units for the count.
    display.text->GetRectNode().SetOffsetMin({kRewardIconSize + 20.0f, 0.0f});
    display.text->SetAlignment(engine::Alignment::MiddleLeft);
    window.rewardItemDisplay = &display;

    uikit::AnimatedButton& collect =
        HudKit::Button(std::string(HudWindows::kRewardButtonName), frame,
                       {.anchor = {0.5f, 0.0f},
                        .pivot = {0.5f, 0.0f},
                        .position = {0.0f, 60.0f},
                        .size = kButtonSize},
                       kButtonColor, "COLLECT", 64);
    // `window` is a reference, so the capture is bound to the component and not to a local that
    // ends with this function. The button lies below the object that carries the component.
    collect.OnClick().Add([&window] { window.GetRewardButton(); });
    return window;
}

// One film type: its picture and ticket price, a preview button and a choose button.
void BuildTypeEntry(SceneObject& root) {
    // This is the template's build function, so it works only on the root it is given. The size
    // has to stay the strip's element size; both use kEntrySize.
    root.AddComponent<engine::RectNode>().SetSizeDelta(kEntrySize);
    auto& entry = root.AddComponent<game::CinemaTypeSelectDisplay>();
    entry.icon = &HudKit::Picture(
        "Icon", root.GetNode(),
        {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = Vec2(kEntrySize.x)},
        HudKit::kWhite);
    engine::RectNode& price = HudKit::Rect("Price", root.GetNode(),
                                           {.anchor = {0.5f, 1.0f},
                                            .pivot = {0.5f, 1.0f},
                                            .position = {0.0f, -kEntrySize.x - 10.0f},
                                            .size = {kEntrySize.x, 90.0f}});
    entry.moneyText = &HudKit::Label("Text", price.GetNode(), "", 72, HudKit::kGold);
    // One button height plus a gap of 10 above the bottom, so it spans 110 to 210 and clears the
    // choose button, which takes 0 to 100.
    HudKit::Button("Preview", root.GetNode(),
                   {.anchor = {0.5f, 0.0f},
                    .pivot = {0.5f, 0.0f},
                    .position = {0.0f, kEntryButtonSize.y + 10.0f},
                    .size = kEntryButtonSize},
                   kPreviewColor, "Preview", 44)
        .OnClick()
        .Add([&entry] { entry.PrevievClick(); });
    HudKit::Button(std::string(HudWindows::kSelectButtonName), root.GetNode(),
                   {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .size = kEntryButtonSize},
                   kButtonColor, "Choose", 44)
        .OnClick()
        .Add([&entry] { entry.SelectClick(); });
}

game::TypeSelectPanel& BuildTypeSelect(engine::Node& hud) {
    engine::RectNode* root = nullptr;
    engine::Node& frame =
        Window(std::string(HudWindows::kTypeSelectName), hud, kTypeSelectSize, root);
    auto& panel = root->Object().AddComponent<game::TypeSelectPanel>();
    // Created empty; the panel gets the label through headerText.
    panel.headerText = &Line("Title", frame, 40.0f, 110.0f, "", 80, HudKit::kGold);
    // The viewport is 1000 - 60 = 940 units wide, 30 less than the frame on each side, and exactly
    // one entry high.
    uikit::SnapStripBuilder types(frame, {.name = "Types",
                                          .size = {kTypeSelectSize.x - 60.0f, kEntrySize.y},
                                          .elementSize = kEntrySize,
                                          .spacing = kEntrySpacing,
                                          .smoot = 0.5f,
                                          .minScale = kSideEntryScale});
    engine::RectNode& strip = *types.Snap().Viewport();
    // The pivot stays centred: the strip centres its elements on the viewport's pivot.
    strip.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // With a centred pivot the position is that of the strip's middle, so half its height is
    // added: 50 + 280 = 330. The strip then spans 50 to 610 from the bottom, which leaves 250
    // units above it for the title.
    strip.SetAnchoredPosition({0.0f, 50.0f + kEntrySize.y / 2.0f});
    // The entries come from the panel's template, so the content lays them out itself, as one
    // block centred on its origin.
    engine::RectNode& content = *types.Snap().Content();
    auto& layout = content.Object().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::Alignment::MiddleCenter);
    // The same spacing the strip was given. Entries 300 wide with gaps of 30 have centres 330
    // apart, and the strip must reckon with that same step to bring an entry to the middle.
    layout.SetSpacing(kEntrySpacing);
    panel.layout = &content.GetNode();
    panel.strip = &types.Snap();
    // The panel receives the recipe for an entry, and this function creates none itself. Each
    // entry's buttons are wired inside BuildTypeEntry, to the component on that entry's own root.
    panel.typeSelectDisplayPrefab = engine::ObjectTemplate("Type Entry", BuildTypeEntry);
    return panel;
}

}  // namespace

HudWindows HudWindows::Build() {
    // Made without a safe area, unlike HudKit::SafeScreen, so that the dimmed backdrops also cover
    // the screen beside the notches.
    SceneObject& canvas = SceneObject::Create(std::string(kCanvasName));
    canvas.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpace)
        .SetSortOrder(kSortOrder);
    // Returned by value, but it holds plain pointers to components that belong to the scene's
    // objects, so they are good only as long as those objects exist.
    HudWindows windows;
    windows.levelUp = &BuildLevelUp(canvas.GetNode());
    windows.typeSelect = &BuildTypeSelect(canvas.GetNode());
    return windows;
}

}  // namespace content
