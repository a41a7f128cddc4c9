/*
 * Holds a non-owning pointer to the installed view; Uninstall ignores any other view, so a late
 * teardown cannot remove its replacement.
 */
#include "Inventory/InventoryView.h"

namespace {

InventoryView* installed = nullptr;

}  // namespace

InventoryView& InventoryView::Current() {
    static InventoryView noView;
    return installed ? *installed : noView;
}

bool InventoryView::IsInstalled() {
    return installed != nullptr;
}

void InventoryView::Install(InventoryView* view) {
    installed = view;
}

void InventoryView::Uninstall(InventoryView* view) {
    if (installed == view) installed = nullptr;
}
