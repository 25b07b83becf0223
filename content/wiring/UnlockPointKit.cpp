/*
 * Assembles a pay point and the thing it pays for. AddPoint makes the object, stores its key and
 * levels, and has BuildPointParts hang the pad, boards and step events on it. MakeUnlockable then
 * reads the point's levels, gives the place one variant for each and links the result back to the
 * point, so the levels must be set before it runs. The parts refer to each other by plain pointers
 * and captured references, so point, pad and unlockable have to live as long as their events can
 * fire.
 */
#include "content/wiring/UnlockPointKit.h"

#include "content/wiring/EffectKit.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/points/StopPoint.h"
#include "game/ui/TextDisplay.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

const engine::Vec4 kUnlockColor{1.0f, 0.85f, 0.25f, 1.0f};
const engine::Vec4 kBarColor{0.3f, 0.95f, 0.4f, 1.0f};
const engine::Vec4 kBarBackColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kBarHeight = 16.0f;
// The build burst flies from over the roof.
constexpr float kBurstHeight = 3.4f;

void BuildBar(SceneObject& board, game::UnlockPoint& point) {
    SceneObject& back = SceneObject::Create("Bar Back", &board.GetNode());
    auto& backRect = back.AddComponent<engine::RectNode>();
    backRect.SetSizeDelta({UnlockPointKit::kBoardSize.x, kBarHeight});
    backRect.SetAnchoredPosition({0.0f, -45.0f});
    back.AddComponent<engine::Image>().SetColor(kBarBackColor);
    SceneObject& bar = SceneObject::Create("Bar", &back.GetNode());
    auto& barRect = bar.AddComponent<engine::RectNode>();
    // Anchors in opposite corners with a zero size delta stretch the bar over its whole backing,
    // 220 by 16, so progress is a matter of the fill amount alone and the rect need not change.
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    barRect.SetSizeDelta({0.0f, 0.0f});
    point.ProggressBar = &bar.AddComponent<engine::Image>();
    point.ProggressBar->SetColor(kBarColor);
    point.ProggressBar->SetFill(engine::FillMethod::Horizontal);
    point.ProggressBar->SetFillAmount(0.0f);
}

}  // namespace

// Needs Variants filled first, since the first one gives the spot; with none the burst starts
// above the place's own origin. The look's local position is used as one in the place's frame,
// which fits a look lying directly under the place: at (2, 0, 1) the effect goes to (2, 3.4, 1).
void UnlockPointKit::AddBuildEffect(game::UnlockableObject& unlockable) {
    SceneObject& object = SceneObject::Create(kBuildEffectName, &unlockable.GetNode());
    const Vec3 look = unlockable.Variants.empty() || !unlockable.Variants.front()
                          ? Vec3(0.0f)
                          : unlockable.Variants.front()->GetNode().LocalPosition();
    object.GetNode().SetLocalPosition(look + Vec3(0.0f, kBurstHeight, 0.0f));
    engine::ParticleEffect& burst = EffectKit::AddEffect(object, EffectKit::kBuildSparkles);
    engine::AudioSource& chime = SoundBank::AddSound(object, SoundBank::Build());
    unlockable.OnUnlockEvent.Add([&burst, &chime] {
        burst.Play();
        chime.Play();
    });
}

// MakePad must come first and leave a StopPoint on the point's own object, because the look-up
// below is dereferenced unchecked.
void UnlockPointKit::BuildPointParts(game::UnlockPoint& point) {
    SceneObject& object = point.Object();
    point.Body = &PadKit::MakePad(object, PadKit::kUnlockPad, kUnlockColor);
    // The pad itself tells the point of the avatar's steps, whatever the player's level: the
    // point shows the required-level popup only while that level is not reached.
    auto& pad = *object.GetComponent<game::StopPoint>();
    pad.OnEnterEvent.Add([&point] { point.OnEnter(); });
    pad.OnExitEvent.Add([&point] { point.OnExit(); });

    point.unlockUI = &PadKit::Board("Unlock UI", object.GetNode(), kBoardOffset, kBoardSize);
    engine::Text& price = PadKit::Label(*point.unlockUI, "Price", "", kPriceFont, 10.0f);
    point.PriceText = &price.Object().AddComponent<game::TextDisplay>();
    point.PriceText->text = &price;
    point.PriceText->body = &price.GetNode();
    point.CurrentLevelText = &PadKit::Label(*point.unlockUI, "Level", "Unlock", kSmallFont, 55.0f);
    BuildBar(*point.unlockUI, point);

    point.lockUI = &PadKit::Board("Lock UI", object.GetNode(), kBoardOffset, kBoardSize);
    point.RequiredLevelText = &PadKit::Label(*point.lockUI, "Required", "", kSmallFont, 0.0f);
}

game::UnlockPoint& UnlockPointKit::AddPoint(engine::Node& world, const std::string& key,
                                            const Vec3& position,
                                            std::vector<game::UnlockPointLevelInfo> levels,
                                            bool defaultActive) {
    SceneObject& object = SceneObject::Create("Unlock Point " + key, &world);
    // A world position, so where the parent stands does not shift the pad.
    object.GetNode().SetPosition(position);
    auto& point = object.AddComponent<game::UnlockPoint>();
    // The bare key, without the prefix of the object's name: "Store 1" here, "Unlock Point Store
    // 1" in the scene.
    point.Key = key;
    point.DefaultActive = defaultActive;
    point.Levels = std::move(levels);
    BuildPointParts(point);
    return point;
}

// Call once per place, as each call adds another unlockable and effect. The number of variants
// follows the point's levels, not the looks: three levels with two looks give the two looks and an
// empty "Level 3".
game::UnlockableObject& UnlockPointKit::MakeUnlockable(SceneObject& place, game::UnlockPoint& point,
                                                       const SitePlaces::BuildLooks* looks) {
    auto& unlockable = place.AddComponent<game::UnlockableObject>();
    unlockable.FocusPoint = &place.GetNode();
    for (size_t i = 0; i < point.Levels.size(); ++i) {
        unlockable.Variants.push_back(
            &VariantObject(place, i, looks).AddComponent<game::UnlockableObjectVariant>());
    }
    if (looks)
        UseLooks(unlockable, *looks);
    // After the loop, because the effect takes its place from the first variant.
    AddBuildEffect(unlockable);
    point.UnlockableObject = &unlockable;
    return unlockable;
}

void UnlockPointKit::UseLooks(game::UnlockableObject& unlockable,
                              const SitePlaces::BuildLooks& looks) {
    if (looks.Placeholder)
        unlockable.PassiveObjects.push_back(looks.Placeholder);
    // Without level looks nothing stacks and there is no body, even if a placeholder was given.
    unlockable.StackVariants = !looks.Levels.empty();
    unlockable.Body = looks.Levels.empty() ? nullptr : looks.Levels.front();
}

SceneObject& UnlockPointKit::VariantObject(SceneObject& place, size_t level,
                                           const SitePlaces::BuildLooks* looks) {
    // Entries within the list must not be null, as they are dereferenced here. Level 0 without a
    // look becomes "Level 1".
    if (looks && level < looks->Levels.size())
        return *looks->Levels[level];
    return SceneObject::Create("Level " + std::to_string(level + 1), &place.GetNode());
}

}  // namespace content
