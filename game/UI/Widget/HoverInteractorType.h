// The hover overlay of a tile.
#pragma once

enum class HoverInteractorType {
    nonInteractable = 0,
    interactable = 1,
    hovering = 2,
};
