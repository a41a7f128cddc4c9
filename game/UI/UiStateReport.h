// The "ui" section of dump-state: open panels and dialogs and the tips on screen.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

class UiStateReport : public engine::ComponentOf<UiStateReport> {
  public:
    void Awake() override;
    void OnDestroy() override;
    static nlohmann::json State();
};
