/*
 * Puts three corner buttons into the HUD's safe area and a settings window on a canvas of its own,
 * then joins them with click handlers. The Add helpers make child objects from a Box and hand back
 * the object or component, which the Build functions assemble into finished controls. The window
 * is built first, because the settings button's handler holds a reference to its panel. The music
 * source arrives later through SetMusic, which looks the window up by name, as no pointer to it is
 * kept here.
 */
#include "content/hud/SettingsBuilder.h"

#include <string>

#include "content/hud/HudClips.h"
#include "content/hud/HudKit.h"
#include "content/tables/Balance.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/GameSpeedButton.h"
#include "game/ui/SettingsWindow.h"
#include "game/world/GameController.h"
#include "uikit/panel/UIPanel.h"
#include "uikit/widgets/AnimatedButton.h"
#include "uikit/widgets/VersionText.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec4;

// Sizes in reference units of the 1080 x 1920 portrait layout. The level bar and the bag
// counters take the whole top strip (HudBuilder: 40 from the top, 110 high), so the corner
// buttons start under it.
constexpr float kMargin = 60.0f;
// The strip ends at 40 + 110 = 150, so this leaves a gap of 30 above the first button, equal to
// kButtonSpacing. A taller strip needs a larger value here.
constexpr float kFirstButtonTop = 180.0f;
constexpr float kButtonSize = 130.0f;
constexpr float kButtonSpacing = 30.0f;
constexpr Vec2 kMenuBarSize{64.0f, 10.0f};
constexpr float kMenuBarSpacing = 20.0f;
constexpr int kSpeedFontSize = 52;
constexpr float kFocusRingSize = 76.0f;
constexpr float kFocusDotSize = 24.0f;

// The height has to hold what is stacked in it: the title's 150, three rows of 170 and the
// version's 60 make 720, which leaves 10 to spare. A fourth row needs a taller card.
constexpr Vec2 kCardSize{840.0f, 730.0f};
constexpr float kCardPadding = 60.0f;
constexpr float kTitleHeight = 150.0f;
constexpr int kTitleFontSize = 80;
constexpr float kRowHeight = 170.0f;
constexpr int kRowFontSize = 60;
constexpr float kCheckBoxSize = 110.0f;
constexpr float kCheckMarkSize = 70.0f;
constexpr float kCloseSize = 110.0f;
constexpr int kCloseFontSize = 56;
constexpr float kVersionHeight = 60.0f;
constexpr int kVersionFontSize = 34;

constexpr const char* kRoundSprite = engine::SpriteLibrary::kCircle;
constexpr const char* kBoxSprite = engine::SpriteLibrary::kRoundedBox;
constexpr float kCheckBoxRadius = 26.0f;
constexpr float kCheckMarkRadius = 16.0f;
constexpr Vec4 kButtonColor{0.08f, 0.06f, 0.16f, 0.7f};
constexpr Vec4 kBackdropColor{0.02f, 0.01f, 0.06f, 0.65f};
constexpr Vec4 kCardColor{0.13f, 0.10f, 0.26f, 0.97f};
constexpr Vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kTitleColor{1.0f, 0.84f, 0.36f, 1.0f};
constexpr Vec4 kCheckBoxColor{0.28f, 0.24f, 0.44f, 1.0f};
constexpr Vec4 kCheckMarkColor{0.40f, 0.88f, 0.45f, 1.0f};
constexpr Vec4 kCloseColor{0.86f, 0.30f, 0.36f, 1.0f};
constexpr Vec4 kVersionColor{1.0f, 1.0f, 1.0f, 0.45f};

// Where a rect sits in its parent. The defaults give a point at the centre, so callers name only
// the fields that differ. Where the two anchors are apart, the size is added to the span between
// them: zero fills the span and a negative value insets it.
struct Box {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{0.0f};
};

// The base of AddImage, AddLabel and the plain rows: a new child object under the parent, with the
// box copied onto its rect.
engine::RectNode& AddRect(SceneObject& parent, std::string_view name, const Box& box) {
    SceneObject& object = SceneObject::Create(std::string(name), &parent.GetNode());
    auto& rect = object.AddComponent<engine::RectNode>();
    rect.SetAnchors(box.anchorMin, box.anchorMax);
    rect.SetPivot(box.pivot);
    rect.SetSizeDelta(box.size);
    rect.SetAnchoredPosition(box.position);
    return rect;
}

// A picture that takes touches only where it is meant to be pressed.
engine::Image& AddImage(SceneObject& parent, std::string_view name, const Box& box, Vec4 color,
                        bool touchable, const char* sprite = "") {
    auto& image = AddRect(parent, name, box).Object().AddComponent<engine::Image>(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(touchable);
    return image;
}

// The text gets a child object of its own, stretched over the whole parent, so the parent can
// carry a picture as well. It is no touch target, which leaves the press to the picture under it.
engine::Text& AddLabel(SceneObject& parent, std::string_view text, int fontSize, Vec4 color,
                       engine::Alignment alignment) {
    auto& label = AddRect(parent, "Text", {.anchorMin = Vec2(0.0f), .anchorMax = Vec2(1.0f)})
                      .Object()
                      .AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

// A rounded button in the top-right corner, `row` buttons below and `column` buttons left of
// the first. Its pivot is its centre, so that it presses in about it.
SceneObject& AddCornerButton(SceneObject& safeArea, std::string_view name, int row,
                             int column = 0) {
    constexpr float kStep = kButtonSize + kButtonSpacing;
    // Both offsets are negative because they run left and down from the top-right anchor. With a
    // step of 130 + 30 = 160, row 0 is centred at (-125, -245), row 1 at (-125, -405), and column
    // 1 of row 0 at (-285, -245).
    const Vec2 centre{-kMargin - static_cast<float>(column) * kStep - kButtonSize / 2.0f,
                      -kFirstButtonTop - static_cast<float>(row) * kStep - kButtonSize / 2.0f};
    SceneObject& button = HudKit::Round(AddImage(safeArea, name,
                                                 {.anchorMin = Vec2(1.0f),
                                                  .anchorMax = Vec2(1.0f),
                                                  .position = centre,
                                                  .size = Vec2(kButtonSize)},
                                                 kButtonColor, true),
                                        HudKit::kButtonRadius)
                              .Object();
    // The callers fetch the AnimatedButton from the returned object and use it without a null
    // check, so it has to be added before the return.
    HudClips::AddButton(button);
    return button;
}

// Three bars, the menu sign everyone reads as "settings".
void AddMenuSign(SceneObject& button) {
    // The bars sit at -20, 0 and 20 around the button's centre; each is 10 high, which leaves gaps
    // of 10. They take no touches, so the whole button stays pressable.
    for (int bar = -1; bar <= 1; ++bar) {
        HudKit::Round(AddImage(button, "Bar",
                               {.position = Vec2(0.0f, static_cast<float>(bar) * kMenuBarSpacing),
                                .size = kMenuBarSize},
                               kTextColor, false),
                      kMenuBarSize.y / 2.0f);
    }
}

void BuildSpeedButton(SceneObject& safeArea) {
    SceneObject& button = AddCornerButton(safeArea, SettingsBuilder::kSpeedButtonName, 1);
    auto& speed = button.AddComponent<game::GameSpeedButton>();
    speed.Background = button.GetComponent<engine::Image>();
    speed.Text = &AddLabel(button, "", kSpeedFontSize, kTextColor, engine::Alignment::MiddleCenter);
    // One level for each speed in the balance table, in the table's order, all with the same
    // sprite.
    for (float level : Balance::Current().GameSpeeds)
        speed.Levels.push_back({.sprite = kBoxSprite, .speed = level});
    // Capturing the reference binds to the component itself and not to the local name, so the
    // handler stays valid after this function returns, for as long as the component lives.
    button.GetComponent<uikit::AnimatedButton>()->OnClick().Add([&speed] { speed.OnClick(); });
}

// One row of the card: the setting's name at the left, its check box at the right.
engine::Toggle& AddSwitch(SceneObject& card, std::string_view name, std::string_view label,
                          int row) {
    // Rows follow one another down from the title: row 0 starts at -150, row 1 at -320 and row 2
    // at -490, ending at -660. The width is inset by the padding on both sides, 840 - 120 = 720.
    const float top = -kTitleHeight - static_cast<float>(row) * kRowHeight;
    SceneObject& line = AddRect(card, name,
                                {.anchorMin = Vec2(0.0f, 1.0f),
                                 .anchorMax = Vec2(1.0f, 1.0f),
                                 .pivot = Vec2(0.5f, 1.0f),
                                 .position = Vec2(0.0f, top),
                                 .size = Vec2(-2.0f * kCardPadding, kRowHeight)})
                            .Object();
    AddLabel(line, label, kRowFontSize, kTextColor, engine::Alignment::MiddleLeft);
    engine::Image& box = HudKit::Round(AddImage(line, "Toggle",
                                                {.anchorMin = Vec2(1.0f, 0.5f),
                                                 .anchorMax = Vec2(1.0f, 0.5f),
                                                 .pivot = Vec2(1.0f, 0.5f),
                                                 .size = Vec2(kCheckBoxSize)},
                                                kCheckBoxColor, true),
                                       kCheckBoxRadius);
    engine::Image& mark = HudKit::Round(
        AddImage(box.Object(), "Check", {.size = Vec2(kCheckMarkSize)}, kCheckMarkColor, false),
        kCheckMarkRadius);
    // The toggle sits on the box, the only touchable picture in the row, so a press on the
    // setting's name does not switch it. The mark is 70 wide in a box of 110, which leaves a rim
    // of 20.
    auto& toggle = box.Object().AddComponent<engine::Toggle>();
    toggle.SetCheckGraphic(&mark);
    return toggle;
}

// The button is centred 30 in from the card's top-right corner on both axes. As half its size is
// 55, it reaches 25 beyond the card's edges.
void AddCloseButton(SceneObject& card, uikit::UIPanel& panel) {
    SceneObject& button = AddImage(card, SettingsBuilder::kCloseButtonName,
                                   {.anchorMin = Vec2(1.0f),
                                    .anchorMax = Vec2(1.0f),
                                    .pivot = Vec2(0.5f),
                                    .position = Vec2(-kCardPadding / 2, -kCardPadding / 2),
                                    .size = Vec2(kCloseSize)},
                                   kCloseColor, true, kRoundSprite)
                              .Object();
    AddLabel(button, "X", kCloseFontSize, kTextColor, engine::Alignment::MiddleCenter);
    HudClips::AddButton(button).OnClick().Add([&panel] { panel.Close(0.0f); });
}

// The build's version, small and dim along the card's bottom edge.
void AddVersion(SceneObject& card) {
    SceneObject& line = AddRect(card, SettingsBuilder::kVersionName,
                                {.anchorMin = Vec2(0.0f),
                                 .anchorMax = Vec2(1.0f, 0.0f),
                                 .pivot = Vec2(0.5f, 0.0f),
                                 .size = Vec2(0.0f, kVersionHeight)})
                            .Object();
    // VersionText goes on the text's own object, next to the Text component, and not on the line
    // around it.
    AddLabel(line, "", kVersionFontSize, kVersionColor, engine::Alignment::MiddleCenter)
        .Object()
        .AddComponent<uikit::VersionText>();
}

// Nests the window as canvas, backdrop, card and contents. The panel and the SettingsWindow both
// sit on the backdrop object, so the whole window is handled through that one object.
uikit::UIPanel& BuildWindow() {
    SceneObject& safeArea = HudKit::SafeScreen(std::string(SettingsBuilder::kCanvasName),
                                               SettingsBuilder::kCanvasSortOrder);

    // The backdrop takes every touch around the card while the window is open.
    SceneObject& window =
        AddImage(safeArea, SettingsBuilder::kWindowName,
                 {.anchorMin = Vec2(0.0f), .anchorMax = Vec2(1.0f)}, kBackdropColor, true)
            .Object();
    SceneObject& card =
        HudKit::Round(AddImage(window, "Card", {.size = kCardSize}, kCardColor, true),
                      HudKit::kWindowRadius)
            .Object();
    // "Card" repeats the name given to the child just above; rename both together.
    uikit::UIPanel& panel = HudClips::AddPanel(window, "Card", true);

    SceneObject& title = AddRect(card, "Title",
                                 {.anchorMin = Vec2(0.0f, 1.0f),
                                  .anchorMax = Vec2(1.0f, 1.0f),
                                  .pivot = Vec2(0.5f, 1.0f),
                                  .size = Vec2(0.0f, kTitleHeight)})
                             .Object();
    AddLabel(title, "Settings", kTitleFontSize, kTitleColor, engine::Alignment::MiddleCenter);
    // The three toggles are linked here, but the music is left for SetMusic, which finds this
    // component on the object named kWindowName.
    auto& settings = window.AddComponent<game::SettingsWindow>();
    settings.musicToggle = &AddSwitch(card, SettingsBuilder::kMusicName, "Music", 0);
    settings.soundToggle = &AddSwitch(card, SettingsBuilder::kSoundName, "Sound", 1);
    settings.vibrationToggle = &AddSwitch(card, SettingsBuilder::kVibrationName, "Vibration", 2);
    AddCloseButton(card, panel);
    AddVersion(card);
    return panel;
}

void BuildSettingsButton(SceneObject& safeArea, uikit::UIPanel& window) {
    SceneObject& button = AddCornerButton(safeArea, SettingsBuilder::kSettingsButtonName, 0);
    AddMenuSign(button);
    // The handler refers to the panel component, so the window has to live as long as this button
    // can be pressed.
    button.GetComponent<uikit::AnimatedButton>()->OnClick().Add([&window] { window.Open(0.0f); });
}

// A ring with a dot in it, a target: the button flies the camera over the current goal again.
void BuildFocusButton(SceneObject& safeArea) {
    SceneObject& button = AddCornerButton(safeArea, SettingsBuilder::kFocusButtonName, 0, 1);
    AddImage(button, "Ring", {.size = Vec2(kFocusRingSize)}, kTextColor, false,
             engine::SpriteLibrary::kRing);
    AddImage(button, "Dot", {.size = Vec2(kFocusDotSize)}, kTextColor, false, kRoundSprite);
    button.GetComponent<uikit::AnimatedButton>()->OnClick().Add([] {
        // The controller is looked up at each press and not captured, so the button can be built
        // without one; a press then does nothing.
        if (game::GameController* controller = game::GameController::Instance())
            controller->FocusCurrentMission();
    });
}

}  // namespace

void SettingsBuilder::Build(SceneObject& safeArea) {
    // BuildWindow runs as an argument, so the panel exists before the button that opens it.
    BuildSettingsButton(safeArea, BuildWindow());
    BuildSpeedButton(safeArea);
    BuildFocusButton(safeArea);
}

// Call it after Build: if the window or its component is not found, it returns silently and the
// music stays unlinked. The window keeps only the address, so the source must outlive its use
// there.
void SettingsBuilder::SetMusic(engine::AudioSource& music) {
    if (SceneObject* window = SceneObject::Find(kWindowName)) {
        if (auto* settings = window->GetComponent<game::SettingsWindow>())
            settings->music = &music;
    }
}

}  // namespace content
