#include "content/hud/HudBuilder.h"

#include <string>

#include "content/hud/SettingsBuilder.h"

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "uikit/popup/UISafeArea.h"

namespace content {

namespace {

// Sizes in reference units of the 1080 x 1920 portrait layout.
constexpr float kTopMargin = 60.0f;
constexpr float kRowHeight = 120.0f;
constexpr float kRowSpacing = 30.0f;
constexpr engine::Vec2 kCounterSize{320.0f, kRowHeight};
constexpr float kCounterPadding = 16.0f;
constexpr float kIconSize = 88.0f;
constexpr int kCountFontSize = 64;

constexpr engine::Vec4 kPanelColor{0.08f, 0.06f, 0.16f, 0.55f};
// The icon sprite carries the kind's colour.
constexpr engine::Vec4 kIconColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vec4 kCountColor{1.0f, 1.0f, 1.0f, 1.0f};

// HUD pictures and labels only show; the pointer passes through them to the joystick area.
template <typename Graphic>
Graphic& AddGraphic(engine::SceneObject& object) {
    auto& graphic = object.AddComponent<Graphic>();
    graphic.SetRaycastTarget(false);
    return graphic;
}

engine::Image& BuildIcon(engine::SceneObject& counter) {
    engine::SceneObject& icon = engine::SceneObject::Create("Icon", &counter.GetNode());
    auto& rect = icon.AddComponent<engine::RectNode>();
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({kIconSize, kIconSize});
    rect.SetAnchoredPosition({kCounterPadding, 0.0f});
    auto& image = AddGraphic<engine::Image>(icon);
    image.SetColor(kIconColor);
    return image;
}

engine::Text& BuildCount(engine::SceneObject& counter) {
    engine::SceneObject& label = engine::SceneObject::Create("Text", &counter.GetNode());
    auto& rect = label.AddComponent<engine::RectNode>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({2.0f * kCounterPadding + kIconSize, 0.0f});
    rect.SetOffsetMax({-kCounterPadding, 0.0f});
    auto& text = AddGraphic<engine::Text>(label);
    text.SetFontSize(kCountFontSize);
    text.SetAlignment(engine::Alignment::MiddleLeft);
    text.SetColor(kCountColor);
    return text;
}

// One counter: a panel that pops as a whole, the kind's icon at its left, the count beside it.
void BuildCounter(engine::SceneObject& root) {
    root.AddComponent<engine::RectNode>().SetSizeDelta(kCounterSize);
    AddGraphic<engine::Image>(root).SetColor(kPanelColor);
    auto& display = root.AddComponent<game::ItemDisplay>();
    display.body = &root.GetNode();
    display.iconImage = &BuildIcon(root);
    display.text = &BuildCount(root);
}

void BuildItemDisplays(engine::SceneObject& hud) {
    engine::SceneObject& row =
        engine::SceneObject::Create(std::string(HudBuilder::kItemDisplaysName), &hud.GetNode());
    auto& rect = row.AddComponent<engine::RectNode>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, kRowHeight});
    rect.SetAnchoredPosition({0.0f, -kTopMargin});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::Alignment::UpperCenter);
    layout.SetSpacing(kRowSpacing);
    row.AddComponent<game::ItemDisplays>().displayTemplate =
        engine::ObjectTemplate("Item Display", BuildCounter);
}

}  // namespace

engine::SceneObject& HudBuilder::Build() {
    engine::SceneObject& hud = engine::SceneObject::Create(std::string(kHudName));
    hud.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpace);
    engine::SceneObject& safeArea =
        engine::SceneObject::Create(std::string(kSafeAreaName), &hud.GetNode());
    safeArea.AddComponent<engine::RectNode>();
    safeArea.AddComponent<uikit::UISafeArea>().safeAreaSide = uikit::SafeAreaSide::Both;
    BuildItemDisplays(safeArea);
    SettingsBuilder::Build(safeArea);
    return hud;
}

}  // namespace content
