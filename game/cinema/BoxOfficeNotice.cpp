/*
 * Explains on screen why a box office has found no space for its head car. Each frame Current
 * derives a message from the box office's state and, after a wait, from the litter on the spaces.
 * OnFrame compares it with the message last shown and calls Show only on a difference, which
 * records it and updates text and board together.
 */
#include "game/cinema/BoxOfficeNotice.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/ClearableArea.h"
#include "game/unlock/UnlockableObject.h"

namespace game {

namespace {

bool IsBuilt(const CarArea& space) {
    return space.UnlockableObject && space.UnlockableObject->IsUnlock();
}

// Litter lies on a built space of a built cinema area.
bool IsLitterInTheWay() {
    for (const CinemaArea* area : CinemaArea::CinemaAreas()) {
        if (!area->IsAvailable())
            continue;
        for (const CarArea* space : area->CarAreas) {
            if (space && IsBuilt(*space) && space->ClearableArea && space->ClearableArea->IsDirty())
                return true;
        }
    }
    return false;
}

}  // namespace

void BoxOfficeNotice::OnStart() {
    // Both messages once, hidden: switching between them in play then finds the text's
    // storage sized for the longer one.
    if (text) {
        text->SetText(kCleanSpaceText);
        text->SetText(kLotFullText);
    }
    // Called directly because shown already starts as None: OnFrame would see no change and leave
    // a board that is active in the scene visible.
    Show(Message::None);
}

void BoxOfficeNotice::OnFrame() {
    const Message message = Current();
    if (message != shown)
        Show(message);
}

BoxOfficeNotice::Message BoxOfficeNotice::Current() {
    if (!boxOffice || boxOffice->CurrentState() != CarBoxOffice::State::FindCinema) {
        // Stopping here makes the next search count from zero: a space found after 1.0 s leaves
        // nothing towards the 1.5 s of the following search.
        waiting.Stop();
        return Message::None;
    }
    if (!waiting.IsStart())
        waiting.Start();
    if (!waiting.IsTimeOut(kShowDelay))
        return Message::None;
    return IsLitterInTheWay() ? Message::CleanSpace : Message::LotFull;
}

void BoxOfficeNotice::Show(Message message) {
    shown = message;
    if (text && message != Message::None)
        text->SetText(message == Message::CleanSpace ? kCleanSpaceText : kLotFullText);
    if (board)
        board->SetActive(message != Message::None);
}

}  // namespace game
