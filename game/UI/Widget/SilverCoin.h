// The coin text: follows the player's coins and swells briefly whenever they change.
#pragma once

#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class SilverCoin : public engine::ComponentOf<SilverCoin, engine::UiBehaviour> {
  public:
    engine::Ref<engine::Text> silverCoinText;
    int fontSize = 72;
    int64_t lastValue = 0;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { silverCoinText = map.Map(silverCoinText); }

  private:
    engine::Routine TextShakeRoutine(engine::Ref<engine::Text> text, int normalSize);
};
