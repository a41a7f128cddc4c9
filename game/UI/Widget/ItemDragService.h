// Keeps the drags of item tiles in flight and drives the drag of a tile lifted off a worn plate, so
// that the drag outlives the panel it began in. A panel that hides ends every drag begun in it: the
// item goes back where it came from.
#pragma once

#include <vector>

#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

class ItemEntityUI;

class ItemDragService : public engine::ComponentOf<ItemDragService, SceneSingleton<ItemDragService>> {
  public:
    void Track(ItemEntityUI* tile);
    void Untrack(ItemEntityUI* tile);
    // Ends the drags whose tiles came from inside panel.
    void EndDragsOf(const engine::GameObject* panel);
    void EndAllDrags();
    int ActiveDragCount() const;
    // Drives a tile's drag from the pointer each frame until the pointer is let go.
    void DriveDrag(ItemEntityUI* tile, engine::PointerEventData data);

  private:
    engine::Routine DragUIContinuously(engine::Ref<ItemEntityUI> tile, engine::PointerEventData data);
    std::vector<engine::Ref<ItemEntityUI>> drags;
};
