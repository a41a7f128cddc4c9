// What the inventory services ask of the game controller and tell the views; every hook may be absent,
// so the inventory works (and is tested) before those parts exist.
#include "Manager/InventoryHooks.h"

InventoryHooks& InventoryHooks::Get() {
    static InventoryHooks hooks;
    return hooks;
}
