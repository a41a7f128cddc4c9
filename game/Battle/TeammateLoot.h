// The AI teammate's take rule: one item of a container per step into the teammate's backpack.
#pragma once

class ItemGridEntity;

class TeammateLoot {
  public:
    // From this many items on, the teammate only swaps its cheapest item for a dearer one.
    static constexpr int fullItemCount = 10;

    // Reveals the container's first unrevealed item and keeps it when the rule allows; a kept item
    // leaves the container. False when nothing was left to reveal.
    static bool TeammateTakeItem(ItemGridEntity& containerGrid, ItemGridEntity& teammateBackpack);
};
