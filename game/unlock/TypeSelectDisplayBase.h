#pragma once
// One entry of the type-select panel: a type's picture and value, with a preview button and a
// select button (their clicks are wired in the entry's template).
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TypeSelectDisplayBase : public engine::Component {
public:
    // The value label, filled with the type's value.
    static constexpr const char* kMoneyTextFormat = "{0}$";

    // Template data.
    engine::Image* icon = nullptr;
    engine::Text* moneyText = nullptr;

    int Index() const { return index; }
    // The variant the entry's type belongs to; null once it is gone.
    game::UnlockableObjectVariantWithSelectableType* UnlockableObjectVariant() const {
        return variant.Get();
    }

    virtual void Init(int typeIndex, game::UnlockableObjectVariantWithSelectableType& typeVariant,
                      const UnlockableObjectVariantWithSelectableType::TypeData& typeData);
    // Lets the scene show the entry's type; nothing is stored.
    virtual void PrevievClick();
    // Shows the entry's type, then chooses it through the panel.
    virtual void SelectClick();

protected:
    TypeSelectDisplayBase() = default;

    void RaiseSelectType() const;

private:
    engine::Handle<game::UnlockableObjectVariantWithSelectableType> variant;
    int index = 0;
};

}  // namespace game
