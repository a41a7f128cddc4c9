// Kind of an overhead bar: sets its height, its fill colours and which frame it wears.
#pragma once

#include <cstdint>

enum class HPBarType : int32_t {
    player = 0,
    teammate = 1,
    enemy = 2,
    barrier = 3,
    boss = 4,
};
