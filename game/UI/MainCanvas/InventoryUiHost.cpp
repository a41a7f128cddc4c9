#include "UI/MainCanvas/InventoryUiHost.h"

#include "engine/core/Log.h"

namespace {
InventoryUiHost* current = nullptr;
}

InventoryUiHost* InventoryUiHost::Current() {
    return current;
}

void InventoryUiHost::Install(InventoryUiHost* host) {
    current = host;
}

void InventoryUiHost::Tip(const std::string& text) {
    if (current)
        current->ShowUpTip(text, 1.5f);
    else
        engine::Log::Info("[InventoryUiHost] " + text);
}
