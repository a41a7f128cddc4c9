#include "Inventory/InventoryGameContext.h"

namespace {

InventoryGameContext* installed = nullptr;

}  // namespace

InventoryGameContext& InventoryGameContext::Current() {
    static InventoryGameContext noGame;
    return installed ? *installed : noGame;
}

void InventoryGameContext::Install(InventoryGameContext* context) {
    installed = context;
}

void InventoryGameContext::Uninstall(InventoryGameContext* context) {
    if (installed == context) installed = nullptr;
}
