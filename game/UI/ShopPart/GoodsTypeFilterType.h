// The shop's kind filter; each member but all stands for one or two item types.
#pragma once

enum class GoodsTypeFilterType {
    all = 0,
    weapon = 1,
    accessory = 2,
    armor = 3,
    prop = 4,
};
