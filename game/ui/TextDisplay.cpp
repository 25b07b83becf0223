#include "game/ui/TextDisplay.h"

#include <cassert>

#include "engine/scene/Node.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Out to the pop scale and back again.
constexpr int kPopPasses = 2;

}  // namespace

void TextDisplay::Set(std::string_view value) {
    assert(text && "TextDisplay::Set needs its text label set in the scene data");
    assert(body && "TextDisplay::Set needs its body node set in the scene data");
    if (text)
        text->SetText(value);
    if (body)
        Pop();
}

bool TextDisplay::IsPopping() const {
    return engine::Tween::IsActive(popAnimation);
}

void TextDisplay::Pop() {
    // Rewinding first makes the new pop start from the rest scale, not from mid-pop.
    engine::Tween::Rewind(popAnimation);
    engine::Tween::Kill(popAnimation);
    popAnimation = engine::Tween::Scale(*body, kPopScale, kPopDuration)
                       .SetLoops(kPopPasses, engine::LoopType::Yoyo);
}

}  // namespace game
