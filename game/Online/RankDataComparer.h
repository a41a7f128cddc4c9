// The rank order: the higher value first; on equal values whoever reached it earlier.
#pragma once

#include "Online/RankItem.h"

struct RankDataComparer {
    // True when a ranks above b. Rows equal in both keep no fixed order between them.
    bool operator()(const RankItem& a, const RankItem& b) const {
        if (a.rankValue != b.rankValue) return a.rankValue > b.rankValue;
        return a.recordTime < b.recordTime;
    }
};
