// The "ui" section of dump-state: open panels and dialogs and the tips on screen.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/StateProvider.h"
#include "engine/core/Component.h"

class UiStateReport : public engine::ComponentOf<UiStateReport>, public engine::StateProvider {
  public:
    void WriteState(nlohmann::json& state) const override { state["ui"] = State(); }
    static nlohmann::json State();
};
