// Templates of the fight's pooled views: the floating number and the buff icon.
#pragma once

#include "engine/core/Scene.h"

class FightViewTemplates {
  public:
    static constexpr const char* kJumpText = "Prefabs/Obj/JumpText";
    static constexpr const char* kBuffUI = "Prefabs/BattleUI/BuffUI";
    static void Register(engine::Scene& scene);
};
