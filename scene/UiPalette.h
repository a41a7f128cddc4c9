// The interface's colours, shared by the canvas and the dialog templates.
#pragma once

#include "engine/render/Color.h"

struct UiPalette {
    static constexpr engine::Color Shade() { return engine::Color::FromBytes(0, 0, 0, 150); }
    static constexpr engine::Color Panel() { return engine::Color::FromBytes(28, 34, 44, 245); }
    static constexpr engine::Color PanelEdge() { return engine::Color::FromBytes(58, 68, 86); }
    static constexpr engine::Color Title() { return engine::Color::FromBytes(240, 200, 110); }
    static constexpr engine::Color Body() { return engine::Color::FromBytes(222, 226, 232); }
    static constexpr engine::Color Green() { return engine::Color::FromBytes(60, 140, 84); }
    static constexpr engine::Color Yellow() { return engine::Color::FromBytes(192, 146, 48); }
    static constexpr engine::Color Red() { return engine::Color::FromBytes(168, 62, 58); }
    static constexpr engine::Color Blue() { return engine::Color::FromBytes(54, 108, 168); }
    static constexpr engine::Color HudButton() { return engine::Color::FromBytes(20, 24, 30, 190); }
    static constexpr engine::Color HudAccent() { return engine::Color::FromBytes(230, 160, 60); }
    static constexpr engine::Color Coin() { return engine::Color::FromBytes(250, 214, 90); }
    // The mark of the silver coins, wherever a price or a balance is in them.
    static constexpr engine::Color SilverCoin() { return engine::Color::FromBytes(200, 204, 214); }
};
