// Pinch zoom.
#include "UI/Widget/TwoFingerScale.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

void TwoFingerScale::Update() {
    if (engine::Input::touchCount() != 2) return;
    const engine::Touch& a = engine::Input::GetTouch(0);
    const engine::Touch& b = engine::Input::GetTouch(1);
    // The finger distance of the previous frame is rebuilt from each touch's own movement, so a
    // new pinch starts without a jump.
    initialDistance = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
    currentDistance = (a.position - b.position).Magnitude();
    engine::RectTransform* r = engine::RectTransform::Of(gameObject());
    if (!r) return;
    // Fingers 100 units further apart add 0.1 to the scale; both axes follow x.
    float s = std::clamp(r->localScale.x + (currentDistance - initialDistance) * 0.001f, 0.5f, 2.0f);
    r->localScale = {s, s};
}
