// A raid made of stand-in values under the real HUD, until the role and the raid flow land: a rifle
// with 12 of 30 bullets at level 3, a bill of 25.3K, two kinds of throwables and a teammate in reach.
#pragma once

#include "engine/core/Component.h"
#include "scene/FixtureHudGame.h"
#include "scene/FixtureHudPlayer.h"

class FixtureRaid : public engine::ComponentOf<FixtureRaid> {
  public:
    FixtureHudPlayer player;
    FixtureHudGame game;

    FixtureRaid();
    FixtureRaid(const FixtureRaid& other);
    void Awake() override;
    void Start() override;
};
