/*
 * Builds the HUD inside a safe-area screen and hands the parts that gameplay drives to the
 * GameController. Fixed parts such as the level bar are made at once, while counters, stars and
 * info lines are stored as templates whose functions build an object when one is needed. Each
 * builder places its part by anchors, with y growing upwards, so distances down from the top edge
 * are negative. The controller is found by name, so it must be in the scene before Build runs for
 * the wiring to happen.
 */
#include "content/hud/HudBuilder.h"

#include <string>

#include "content/hud/HudClips.h"
#include "content/hud/HudKit.h"
#include "content/hud/HudWindows.h"
#include "content/hud/SettingsBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/AnimatedInfoText.h"
#include "game/ui/CollectedItemDisplay.h"
#include "game/ui/CollectedItemDisplayController.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemDisplays.h"
#include "game/ui/ItemParticleSpawner.h"
#include "game/ui/TextDisplay.h"
#include "game/world/GameController.h"
#include "game/world/LevelDisplay.h"
#include "uikit/widgets/AnimatedInfo.h"
#include "uikit/widgets/AnimatedInfoPanel.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec4;
using Place = HudKit::Place;

// Sizes in reference units of the 1080 x 1920 portrait layout. The level bar and the bag
// counters share the top strip, so the HUD keeps to the top edge in a landscape window too.
constexpr float kTopMargin = 40.0f;
constexpr float kSideMargin = 30.0f;
constexpr float kRowHeight = 110.0f;
constexpr float kBadgeSize = kRowHeight;
// Holds the badge at its left end and the star bar at its right: the bar starts at 520 - 390 =
// 130, which leaves 20 units after the 110-wide badge.
constexpr Vec2 kLevelBarSize{520.0f, kBadgeSize};
constexpr Vec2 kStarBarSize{390.0f, 52.0f};
// 30 + 520 + 30 = 580: the counters start 30 units to the right of the level bar. A wider level
// bar moves them along.
constexpr float kRowLeft = kSideMargin + kLevelBarSize.x + 30.0f;
constexpr float kRowSpacing = 30.0f;
constexpr Vec2 kCounterSize{300.0f, kRowHeight};
constexpr float kCounterPadding = 16.0f;
constexpr float kIconSize = 80.0f;
constexpr int kCountFontSize = 60;
constexpr int kLevelFontSize = 64;
constexpr int kStarsFontSize = 40;
// 40 + 110 + 30 = 180 units down, so the sums start 30 units below the top strip.
constexpr float kCollectedTop = kTopMargin + kRowHeight + 30.0f;
constexpr Vec2 kCollectedSize{260.0f, 84.0f};
constexpr float kStarIconSize = 72.0f;
constexpr int kRewardFontSize = 110;
constexpr Vec2 kInfoLineSize{1000.0f, 110.0f};
constexpr int kInfoFontSize = 64;

constexpr Vec4 kBarBackColor{0.0f, 0.0f, 0.0f, 0.5f};
constexpr Vec4 kLevelTextColor{0.25f, 0.12f, 0.02f, 1.0f};
constexpr Vec4 kGoodNewsColor{0.55f, 1.0f, 0.45f, 1.0f};
constexpr Vec4 kBadNewsColor{1.0f, 0.42f, 0.38f, 1.0f};
constexpr const char* kStarSprite = "Circle";
constexpr const char* kInfoName = "Info";

// Label and body are separate because the body may be larger than the text: the star count passes
// its own node, the level number passes the badge around it.
game::TextDisplay& AddTextDisplay(engine::Text& label, engine::Node& body) {
    auto& display = label.Object().AddComponent<game::TextDisplay>();
    display.text = &label;
    display.body = &body;
    return display;
}

// The item display of a counter under root: the kind's icon at the left, the count beside it.
game::ItemDisplay& AddCounterParts(SceneObject& root, int fontSize) {
    auto& display = root.AddComponent<game::ItemDisplay>();
    display.body = &root.GetNode();
    display.iconImage = &HudKit::Picture("Icon", root.GetNode(),
                                         {.anchor = {0.0f, 0.5f},
                                          .pivot = {0.0f, 0.5f},
                                          .position = {kCounterPadding, 0.0f},
                                          .size = Vec2(kIconSize)},
                                         HudKit::kWhite);
    engine::Text& count = HudKit::Label("Text", root.GetNode(), "", fontSize, HudKit::kWhite);
    count.SetAlignment(engine::Alignment::MiddleLeft);
    // The text starts at 2 * 16 + 80 = 112 units: padding, icon, padding again. A long count thus
    // begins clear of the icon whatever the counter's width.
    count.GetRectNode().SetOffsetMin({2.0f * kCounterPadding + kIconSize, 0.0f});
    display.text = &count;
    return display;
}

// One bag counter: a panel that pops as a whole, with the kind's icon and count.
void BuildCounter(SceneObject& root) {
    // Only the size is set; the place comes from the row's layout group once the counter is under
    // it.
    root.AddComponent<engine::RectNode>().SetSizeDelta(kCounterSize);
    auto& panel = HudKit::Round(root.AddComponent<engine::Image>(), HudKit::kPanelRadius);
    panel.SetColor(HudKit::kPanelColor);
    // The panel is only for show, so it must not catch taps meant for what lies beneath it.
    panel.SetRaycastTarget(false);
    AddCounterParts(root, kCountFontSize);
}

// One "+N" counter: the kind's icon and its sum, fading as a whole.
void BuildCollectedCounter(SceneObject& root) {
    root.AddComponent<engine::RectNode>().SetSizeDelta(kCollectedSize);
    // Gives icon and sum one common opacity, so neither has to be faded by itself.
    root.AddComponent<engine::CanvasGroup>();
    AddCounterParts(root, kCountFontSize).text->SetColor(kGoodNewsColor);
    root.AddComponent<game::CollectedItemDisplay>();
}

// Makes the level bar in the top left corner and gives LevelDisplay the three parts it drives: the
// bar, the star count and the level number. Build passes the returned display on to the
// GameController.
game::LevelDisplay& BuildLevelBar(engine::Node& hud) {
    engine::RectNode& root = HudKit::Rect(std::string(HudBuilder::kLevelDisplayName), hud,
                                          {.anchor = {0.0f, 1.0f},
                                           .pivot = {0.0f, 1.0f},
                                           .position = {kSideMargin, -kTopMargin},
                                           .size = kLevelBarSize});
    auto& display = root.Object().AddComponent<game::LevelDisplay>();

    // A pill whose fill is a pill too, round at both ends at any share.
    engine::Image& track =
        HudKit::Panel("Star Bar", root.GetNode(),
                      {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f}, .size = kStarBarSize},
                      kBarBackColor, kStarBarSize.y / 2.0f);
    // A radius of half the bar's height, 52 / 2 = 26, makes the ends full half circles; track and
    // fill must use the same one to match.
    engine::Image& fill =
        HudKit::Panel("Fill", track.GetNode(), {}, HudKit::kGold, kStarBarSize.y / 2.0f);
    // A scrollbar serves as the progress bar, with the fill as its handle. It starts at 0, so no
    // progress shows before a value is set.
    auto& bar = track.Object().AddComponent<engine::Scrollbar>();
    bar.SetHandleRect(&fill.GetRectNode());
    bar.SetValue(0.0f);
    display.proggressBar = &bar;
    engine::Text& stars =
        HudKit::Label("Stars", track.GetNode(), "", kStarsFontSize, HudKit::kWhite);
    display.proggressText = &AddTextDisplay(stars, stars.GetNode());

    engine::Image& badge =
        HudKit::Picture("Badge", root.GetNode(),
                        {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .size = Vec2(kBadgeSize)},
                        HudKit::kGold, kStarSprite);
    engine::Text& level =
        HudKit::Label("Level", badge.GetNode(), "1", kLevelFontSize, kLevelTextColor);
    // The badge is the body here, so the number and the disc behind it are treated as one piece.
    display.levelText = &AddTextDisplay(level, badge.GetNode());
    return display;
}

void BuildItemDisplays(engine::Node& hud) {
    // From beside the level bar to the right edge.
    engine::RectNode& row = HudKit::Rect(std::string(HudBuilder::kItemDisplaysName), hud,
                                         {.anchor = {0.0f, 1.0f},
                                          .pivot = {0.0f, 1.0f},
                                          .position = {kRowLeft, -kTopMargin},
                                          .size = {0.0f, kRowHeight}});
    // Rect was given a single anchor point; this widens it to the whole top edge, so the row
    // follows the window's width. The offsets below are distances from those anchors: left edge at
    // 580, right edge 30 in, top 40 down and bottom 150 down. In a 1080-wide layout the row is
    // 1050 - 580 = 470 units wide.
    row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.SetOffsetMin({kRowLeft, -kTopMargin - kRowHeight});
    row.SetOffsetMax({-kSideMargin, -kTopMargin});
    auto& layout = row.Object().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::Alignment::UpperLeft);
    layout.SetSpacing(kRowSpacing);
    // Only the recipe is stored: no counter exists until ItemDisplays makes one from the template.
    row.Object().AddComponent<game::ItemDisplays>().displayTemplate =
        engine::ObjectTemplate("Item Display", BuildCounter);
}

game::CollectedItemDisplayController& BuildCollectedItems(engine::Node& hud) {
    // A column centred under the top edge, with room for four sums: 4 * 84 = 336 units, from 180
    // down to 516.
    engine::RectNode& column = HudKit::Rect(std::string(HudBuilder::kCollectedItemsName), hud,
                                            {.anchor = {0.5f, 1.0f},
                                             .pivot = {0.5f, 1.0f},
                                             .position = {0.0f, -kCollectedTop},
                                             .size = {kCollectedSize.x, 4.0f * kCollectedSize.y}});
    column.Object().AddComponent<engine::VerticalLayoutGroup>().SetChildAlignment(
        engine::Alignment::UpperCenter);
    auto& controller = column.Object().AddComponent<game::CollectedItemDisplayController>();
    controller.displayTemplate = engine::ObjectTemplate("Collected Item", BuildCollectedCounter);
    return controller;
}

// The stars burst out of the middle of the screen under their count label.
game::ItemParticleSpawner& BuildRewardShow(engine::Node& hud) {
    // A rect of no size, used as a point 62% of the way up. The count label sits 190 units above
    // it, so moving this point moves burst and label together.
    engine::RectNode& root = HudKit::Rect(std::string(HudBuilder::kRewardShowName), hud,
                                          {.anchor = {0.5f, 0.62f}, .size = Vec2(0.0f)});
    auto& spawner = root.Object().AddComponent<game::ItemParticleSpawner>();
    engine::RectNode& label = HudKit::Rect("Count", root.GetNode(),
                                           {.position = {0.0f, 190.0f}, .size = {600.0f, 140.0f}});
    spawner.countText = &HudKit::Label("Text", label.GetNode(), "", kRewardFontSize, HudKit::kGold);
    return spawner;
}

// Describes one flying star. It is a template because a burst needs many copies; each ignores taps
// so that the stars don't block the buttons they pass over.
engine::ObjectTemplate StarIcon() {
    return engine::ObjectTemplate("Star", [](SceneObject& root) {
        root.AddComponent<engine::RectNode>().SetSizeDelta(Vec2(kStarIconSize));
        auto& image = root.AddComponent<engine::Image>();
        image.SetSprite(kStarSprite);
        image.SetColor(HudKit::kGold);
        image.SetRaycastTarget(false);
    });
}

// An info line of one colour: it rises from the info host and fades away.
engine::ObjectTemplate InfoLine(const char* name, Vec4 color) {
    // The colour is captured by value because the function runs later, when InfoLine has returned
    // and its parameters are gone.
    return engine::ObjectTemplate(name, [color](SceneObject& root) {
        root.AddComponent<engine::RectNode>().SetSizeDelta(kInfoLineSize);
        root.AddComponent<engine::CanvasGroup>();
        root.AddComponent<engine::Animator>(HudClips::InfoLine());
        auto& info = root.AddComponent<uikit::AnimatedInfo>();
        info.infoName = kInfoName;
        // Animator and trigger name both come from HudClips and must agree, or the line would
        // appear without playing its rise and fade.
        info.animationTriggerName = HudClips::kPlayTrigger;
        root.AddComponent<game::AnimatedInfoText>().Text =
            &HudKit::Label("Text", root.GetNode(), "", kInfoFontSize, color);
    });
}

// Makes the empty host that the info lines appear in, 55% of the way up. It has the size of one
// line, 1000 units, which leaves 40 on each side of a 1080-wide layout.
uikit::AnimatedInfoPanel& BuildInfoLines(engine::Node& hud) {
    return HudKit::Rect(std::string(HudBuilder::kInfoLinesName), hud,
                        {.anchor = {0.5f, 0.55f}, .size = kInfoLineSize})
        .Object()
        .AddComponent<uikit::AnimatedInfoPanel>();
}

}  // namespace

SceneObject& HudBuilder::Build() {
    SceneObject& safeArea = HudKit::SafeScreen(std::string(kHudName));
    // SafeScreen returns the inner safe area; its parent is the screen itself. Widgets go on the
    // inner node, while the caller gets the outer object, which holds the whole HUD.
    SceneObject& hud = safeArea.GetNode().Parent()->Object();
    engine::Node& node = safeArea.GetNode();
    game::LevelDisplay& levelDisplay = BuildLevelBar(node);
    BuildItemDisplays(node);
    SettingsBuilder::Build(safeArea);
    BuildCollectedItems(node);
    uikit::AnimatedInfoPanel& infoLines = BuildInfoLines(node);
    game::ItemParticleSpawner& rewardShow = BuildRewardShow(node);
    // The windows take no parent from here; of those returned, only the level-up panel is needed
    // below.
    const HudWindows windows = HudWindows::Build();
    SceneObject* manager = SceneObject::Find(kGameControllerName);
    // A missing object and an object without the component both give null. The wiring is then
    // skipped and the HUD is still built and returned, which suits a scene without a game
    // controller.
    if (auto* game = manager ? manager->GetComponent<game::GameController>() : nullptr) {
        game->levelDisplay = &levelDisplay;
        game->itemParticleSpawner = &rewardShow;
        game->starParticle = StarIcon();
        game->levelUpPanel = windows.levelUp;
        game->AnimatedInfoPanel = &infoLines;
        // Good and bad news differ only in template name and colour; size, animation and info name
        // are the same.
        game->pozitiveAnimatedInfoText = InfoLine("Good News", kGoodNewsColor);
        game->negativeAnimatedInfoText = InfoLine("Bad News", kBadNewsColor);
    }
    return hud;
}

}  // namespace content
