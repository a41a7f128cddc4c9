// A picture of the interface: a sprite path (empty: none yet) and the tint, so a look still shows as a
// plain colour while its art is missing.
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Image.h"

struct UiPicture {
    std::string sprite;
    engine::Color color = engine::Color::White();

    void ApplyTo(engine::Image& image) const {
        image.sprite = sprite;
        image.color = color;
    }
};
