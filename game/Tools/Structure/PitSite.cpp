// Slot row used for the floating tips' lines.
#include "Tools/Structure/PitSite.h"

// Keeps one flag per slot, true while taken; a size of zero or less makes an empty row, where
// taking a slot gives -1.
PitSite::PitSite(int size) : pits(static_cast<size_t>(size > 0 ? size : 0), false) {}

int PitSite::OccupyAvailablePit() {
    for (size_t i = 0; i < pits.size(); ++i) {
        if (!pits[i]) {
            pits[i] = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PitSite::ReleasePit(int pitIndex) {
    if (pitIndex < 0 || pitIndex >= Size()) return;
    // Releasing a pit that is already free changes nothing.
    pits[static_cast<size_t>(pitIndex)] = false;
}

bool PitSite::IsOccupied(int pitIndex) const {
    return pitIndex >= 0 && pitIndex < Size() && pits[static_cast<size_t>(pitIndex)];
}
