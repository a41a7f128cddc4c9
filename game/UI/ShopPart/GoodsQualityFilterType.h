// The shop's quality filter: member n stands for item quality n; all stands for no filter.
#pragma once

enum class GoodsQualityFilterType {
    all = 0,
    quality1 = 1,
    quality2 = 2,
    quality3 = 3,
    quality4 = 4,
    quality5 = 5,
    quality6 = 6,
};
