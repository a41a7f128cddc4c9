// The raid's exit zones.
#include "Map/MapExitInteractor.h"

#include "Map/MapRaidContext.h"
#include "engine/core/Log.h"

// The player test here only limits the log; the base class makes the same test again before it
// starts the stay.
void MapExitInteractor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsMainPlayer(other)) engine::Log::Info("[MapExitInteractor] OnTriggerEnter2D");
    MapStayInteractor::OnTriggerEnter2D(other);
}

void MapExitInteractor::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsMainPlayer(other)) engine::Log::Info("[MapExitInteractor] OnTriggerExit2D");
    MapStayInteractor::OnTriggerExit2D(other);
}

void MapExitInteractor::OnCompleteStay() {
    engine::Log::Info("[MapExitInteractor] OnCompleteStay");
    // The base class leaves through exit 1, while this one passes its own index, which decides the
    // next map.
    if (MapRaidContext* raid = MapRaidContext::Find()) raid->TransferToNextMap(exitIndex);
}

std::string MapExitInteractor::StayText() const {
    // Other exit types keep the base text with the seconds to stand, such as "3s后撤离".
    if (exitType == ExitType::nextLevel) return "进入下一关";
    return MapStayInteractor::StayText();
}
