// Circular dial.
#include "UI/Widget/CircularProgressBar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void CircularProgressBar::Awake() {
    rect = rectTransform();
    CalculateDimensions();
    if (engine::Image* sector = foregroundSector.Get()) {
        sector->type = engine::Image::Type::Filled;
        sector->fillMethod = engine::Image::FillMethod::Radial360;
        UpdateSector();
    }
    if (handle) UpdateHandle();
}

// The smaller side sets the ring: a 200 by 120 rectangle gives a radius of 60. Run it again after
// a resize, since the handle and pointer code use the stored values.
void CircularProgressBar::CalculateDimensions() {
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    engine::Rect local = r->LocalRect();
    center = local.Center();
    radius = std::min(local.width, local.height) / 2.0f;
}

// A reversed range works too: from 10 down to 0, a value of 5 gives -5 / -10 = 0.5.
float CircularProgressBar::Fraction() const {
    float range = maxValue - minValue;
    if (!(std::fabs(range) > 0.0f)) return 0.0f;
    return (value - minValue) / range;
}

void CircularProgressBar::UpdateSector() {
    engine::Image* sector = foregroundSector.Get();
    if (!sector) return;
    sector->type = engine::Image::Type::Filled;
    sector->fillMethod = engine::Image::FillMethod::Radial360;
    sector->SetFillAmount(Fraction());
    sector->fillClockwise = clockwise;
    float angle = std::fmod(startAngle, 360.0f);
    // The origin is a quarter index, so the start angle is cut down to a multiple of 90: 100
    // degrees gives 1.
    sector->fillOrigin = static_cast<int>(angle / 90.0f);
}

void CircularProgressBar::UpdateHandle() {
    engine::Image* h = handle.Get();
    if (!h) return;
    float angle = (startAngle + Fraction() * (clockwise ? 360.0f : -360.0f)) * kPi / 180.0f;
    h->rectTransform()->anchoredPosition = {radius * std::cos(angle), radius * std::sin(angle)};
}

void CircularProgressBar::UpdateVisuals() {
    UpdateSector();
    UpdateHandle();
}

// Inverts the angle formula of UpdateHandle. With a start angle of 90 and a pointer at 180
// degrees, d is 90: the fraction is 0.25 when clockwise is set and 0.75 otherwise.
void CircularProgressBar::UpdateValueFromPosition(engine::Vector2 position) {
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    engine::Vector2 local = r->ScreenToLocalPoint(position);
    float a = std::atan2(local.y - center.y, local.x - center.x) * 180.0f / kPi;
    // atan2 yields -180 to 180 degrees; this moves the result to 0 to 360.
    if (a < 0.0f) a += 360.0f;
    float d = std::fmod(a - startAngle + 360.0f, 360.0f);
    float fraction = clockwise ? d / 360.0f : (360.0f - d) / 360.0f;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * fraction);
}

void CircularProgressBar::SetValue(float newValue) {
    // std::clamp needs its bounds in order, hence the min and max for reversed ranges. Listeners
    // run after the redraw, even when the value did not change.
    value = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateSector();
    UpdateHandle();
    onValueChanged.Invoke(value);
}
