// The templates of the fight: the bullet and its hit area, the five throwables in flight, the molotov
// fire with its three clips, the flash, explosion and stun areas, the grenade on the ground, and the
// hit sparks. The bullet replaces the flying stand-in that the role templates register.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

// Every effect template path ("Prefabs/SpecialEffect/..").
const std::vector<std::string>& SpecialEffectTemplatePaths();
// Layers first, then every template above.
void RegisterBattleTemplates(engine::Scene& scene);
