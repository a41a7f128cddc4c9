// Storage of the bus's handler lists, alive for the whole process.
#include "Services/GameEventBus.h"

engine::Event<engine::GameObject*, float, engine::Vector3, float> GameEventBus::OnWarFoging;
engine::Event<engine::GameObject*> GameEventBus::OnHideHPBar;
