#pragma once
// The HUD readout and button that buy the next level of an upgradeable value with money: the
// current value with the next level's gain in yellow, the next price, and a max-level sign once
// the table's last level is reached.
//
// The level is a keyed integer of the world record under `key` (several displays may share
// one). Once before its first frame the display reads it, draws itself and raises the value's
// OnUpdate with it, so the avatar applies saved upgrades at start; every purchase raises it
// again.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class IntData;
class ItemData;
class UpgradeableValueType;

class UpgradeableValueDisplay : public engine::Component {
public:
    static constexpr const char* kInsufficientMoneyText = "Insufficient money!";
    // Filled with the level number reached (level index + 1).
    static constexpr const char* kUpgradedTextFormat = "Upgraded to level {0}";
    // Filled with the current value and the next level's gain.
    static constexpr const char* kValueTextFormat = "{0}<color=yellow> +({1})";

    // Scene data.
    std::string key;
    engine::SceneObject* maxLevel = nullptr;
    // Its press calls Upgrade.
    engine::SceneObject* upgradeButton = nullptr;
    engine::AudioSource* upgradeSound = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* valueText = nullptr;
    UpgradeableValueType* upgradeableValueType = nullptr;

    // The stored level is the table's last (or beyond it).
    bool IsMaxLevel() const;
    // The stored level index; 0 before the display has started.
    int Level() const;

    void UpdateUI();
    // Buys the next level when there is one and the money suffices, and has the records written
    // at the end of the frame; says so either way.
    void Upgrade();

    // A value as the texts write it: general form, at most 7 significant digits (2 for 2.0).
    static std::string ValueText(float value);
    // The gain from value to next, rounded to the decimals the two values are written with, so
    // the float error of the subtraction never shows (4.6 after 4 gains 0.6, not 0.5999999).
    static std::string GainText(float value, float next);

protected:
    void OnStart() override;

private:
    // Significant digits of a value's text.
    static constexpr int kValueDigits = 7;

    // Decimals in ValueText(value); kValueDigits for a value written with an exponent.
    static int DecimalsOf(float value);

    IntData* data = nullptr;
    ItemData* itemData = nullptr;
};

}  // namespace game
