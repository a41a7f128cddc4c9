/*
 * Compares the stored coin count with the last one drawn every frame, and on a change rewrites the
 * text and starts the swelling.
 */
#include "UI/Widget/SilverCoin.h"

#include <cmath>

#include "Save/LocalStorage.h"
#include "Tools/Util/NumberFormat.h"
#include "engine/core/Time.h"

void SilverCoin::Update() {
    auto* local = LocalStorage::Instance();
    if (!local) return;
    int64_t coins = local->basicInformation.silverCoin;
    // lastValue starts at 0, so a first count of 0 leaves the text as it was set up.
    if (coins == lastValue) return;
    lastValue = coins;
    if (engine::Text* text = silverCoinText.Get()) {
        text->SetText(NumberFormat::NumberToDigitBit(static_cast<float>(coins), 1));
        StartRoutine(TextShakeRoutine(silverCoinText, fontSize));
    }
}

engine::Routine SilverCoin::TextShakeRoutine(engine::Ref<engine::Text> text, int normalSize) {
    float size = static_cast<float>(normalSize);
    float elapsed = 0.0f;
    while (elapsed <= 0.2f) {
        float dt = engine::Time::deltaTime();
        // Grows by 80 a second, from 72 to about 88 in 0.2 seconds. The sum stays in a float
        // because rounding each small step into the integer font size would distort the growth.
        size += 80.0f * dt;
        if (engine::Text* t = text.Get()) t->fontSize = static_cast<int>(std::nearbyint(size));
        elapsed += dt;
        co_await engine::NextFrame();
    }
    if (engine::Text* t = text.Get()) t->fontSize = normalSize;
}
