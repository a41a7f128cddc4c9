// What the inventory rules tell whoever shows the grids: a grid changed, the plates, the backpack
// panels or the warehouse need a redraw, the backpack button's count moved, and the drag's preview and
// highlights; and whoever plays the player's role: its weapons or worn gear may have changed. One set
// lives in the scene's service table; the screens and the game controller listen, the rules only raise.
#pragma once

#include <type_traits>

#include "Grid/ItemStoreArea.h"
#include "engine/core/Event.h"

namespace engine {
class Scene;
}

class InventoryEvents {
  public:
    engine::Event<ItemStoreArea> gridChanged;
    engine::Event<> equipmentSlotsChanged;
    engine::Event<> backpackPanelsChanged;
    engine::Event<> warehouseChanged;
    // The in-raid backpack button's count.
    engine::Event<> backpackCountChanged;
    engine::Event<> previewTintCleared;
    engine::Event<bool> itemInteractorShown;
    // ItemStoreArea::none clears every highlight.
    engine::Event<ItemStoreArea> equipmentSlotHighlighted;
    // The weapon grid or the worn slots changed, or a drag on the weapon grid ended without a change:
    // the role's look and numbers follow.
    engine::Event<> loadoutChanged;

    // The scene's set, made on first use; nullptr without a scene.
    static InventoryEvents* Of(engine::Scene* scene);
    // The current scene's set.
    static InventoryEvents* Find();
    // Raises one of the current scene's events; nothing without a scene.
    template <class... Args>
    static void Raise(engine::Event<Args...> InventoryEvents::*event, std::type_identity_t<Args>... args) {
        if (InventoryEvents* events = Find()) (events->*event).Raise(args...);
    }
};
