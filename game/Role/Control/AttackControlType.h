// The fire-button layout of the player's role: one button per side, or one toward the nearest enemy.
#pragma once

enum class AttackControlType {
    twoBtn = 0,
    oneBtn = 1,
};
