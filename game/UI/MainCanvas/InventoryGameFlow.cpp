#include "UI/MainCanvas/InventoryGameFlow.h"

namespace {
InventoryGameFlow* current = nullptr;
}

InventoryGameFlow* InventoryGameFlow::Current() {
    return current;
}

void InventoryGameFlow::Install(InventoryGameFlow* flow) {
    current = flow;
}

InventoryGameState InventoryGameFlow::State() {
    return current ? current->GameState() : InventoryGameState::none;
}
