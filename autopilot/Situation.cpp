/*
 * Compares item kinds by pointer; a null item asks whether anything is carried.
 */
#include "autopilot/Situation.h"

#include <algorithm>

namespace autopilot {

bool Situation::Carries(const game::ItemType* item) const {
    return item ? std::find(Carried.begin(), Carried.end(), item) != Carried.end()
                : !Carried.empty();
}

}  // namespace autopilot
