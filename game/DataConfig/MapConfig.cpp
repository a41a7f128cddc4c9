// The container weights of a map row, and its exit kinds.
#include "DataConfig/MapConfig.h"

// Gathers the row's sixteen container weights into a dictionary keyed by container kind. Kinds of
// weight zero or less get no entry, and the dictionary is emptied first so that a repeated Init
// keeps no old ones.
void MapConfig::Init() {
    containerAppearWeightDict = {};
    for (int32_t kind = 1; kind <= 16; ++kind) {
        int32_t weight = GetContainerAppearWeight(kind);
        if (weight > 0) containerAppearWeightDict[kind] = static_cast<float>(weight);
    }
}

int32_t MapConfig::GetContainerAppearWeight(int32_t containerKind) const {
    // The order of this list ties each kind to its field: kind 1 is at index 0, kind 16 at index
    // 15.
    const int32_t weights[16] = {
        container1AppearWeight,  container2AppearWeight,  container3AppearWeight,  container4AppearWeight,
        container5AppearWeight,  container6AppearWeight,  container7AppearWeight,  container8AppearWeight,
        container9AppearWeight,  container10AppearWeight, container11AppearWeight, container12AppearWeight,
        container13AppearWeight, container14AppearWeight, container15AppearWeight, container16AppearWeight};
    // Kinds beyond the sixteen, such as the safe box's 17, have no weight column.
    if (containerKind < 1 || containerKind > 16) return 0;
    return weights[containerKind - 1];
}

EntranceType MapConfig::GetExitEntranceType(int32_t exitIndex) const {
    if (exitIndex == 1) return exit1Type;
    if (exitIndex == 2) return exit2Type;
    return EntranceType::none;
}
