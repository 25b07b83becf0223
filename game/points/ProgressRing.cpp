/*
 * Turns progress reports into a count of shown segments, switching them only when that count
 * changes.
 */
#include "game/points/ProgressRing.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/points/TimeProggressPoint.h"

namespace game {

void ProgressRing::OnCreate() {
    if (!Point)
        return;
    point = Point;
    listenerId = Point->OnChangedProggressEvent.Add([this](float progress) { Show(progress); });
    Show(Point->Proggress());
}

void ProgressRing::OnDestroyed() {
    if (TimeProggressPoint* source = point.Get())
        source->OnChangedProggressEvent.Remove(listenerId);
}

void ProgressRing::Show(float progress) {
    const int count = static_cast<int>(Segments.size());
    // Rounds down: with 8 segments, 0.99 gives floor(7.92) = 7, so the last one waits for 1.
    const int shown = std::clamp(static_cast<int>(std::floor(progress * count)), 0, count);
    // filled starts at -1, so the first call sets every segment even when shown is 0.
    if (shown == filled)
        return;
    filled = shown;
    for (int i = 0; i < count; ++i)
        Segments[static_cast<size_t>(i)]->SetActive(i < shown);
}

}  // namespace game
