// The pooled floating number over the world: its template's animation moves and fades it, and its
// AnimEffectEndDestroy gives it back when the animation has played.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class JumpText : public engine::ComponentOf<JumpText> {
  public:
    // Colour as 8-bit red, green, blue, alpha.
    void SetText(std::string text, uint32_t color32, engine::Vector3 targetPos);
};
