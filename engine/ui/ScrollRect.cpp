// Scrolling works in the viewport's local units, so it follows the canvas scale and object scales.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Map(content);
    viewport = map.Map(viewport);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

void ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    viewRect = v ? v->LocalRect() : Rect{};
    if (!c || !v) {
        contentRect = viewRect;
        return;
    }
    // Content to view: the chain of local matrices from the content up to the view.
    UiMatrix m = v->ScreenMatrix().Inverse() * c->ScreenMatrix();
    Rect r = c->LocalRect();
    Vector2 a = m.Apply({r.x, r.y});
    Vector2 b = m.Apply({r.XMax(), r.YMax()});
    contentRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 ScrollRect::Clamped(Vector2 anchored) const {
    RectTransform* c = content.Get();
    if (!c) return anchored;
    Vector2 saved = c->anchoredPosition;
    c->anchoredPosition = anchored;
    Rect cr, vr;
    Bounds(cr, vr);
    c->anchoredPosition = saved;
    Vector2 fix;
    // Smaller content rests at the top (or left); larger content may not leave a gap at an edge.
    if (cr.width <= vr.width)
        fix.x = vr.x - cr.x;
    else if (cr.x > vr.x)
        fix.x = vr.x - cr.x;
    else if (cr.XMax() < vr.XMax())
        fix.x = vr.XMax() - cr.XMax();
    if (cr.height <= vr.height)
        fix.y = vr.YMax() - cr.YMax();
    else if (cr.YMax() < vr.YMax())
        fix.y = vr.YMax() - cr.YMax();
    else if (cr.y > vr.y)
        fix.y = vr.y - cr.y;
    return anchored + ViewToContentParent(fix);
}

Vector2 ScrollRect::ViewToContentParent(Vector2 v) const {
    // The content's anchored position is in its parent's units, the same as the view's when the
    // content sits directly in the view without scale.
    RectTransform* c = content.Get();
    RectTransform* parent = c ? c->parent() : nullptr;
    RectTransform* view = View();
    if (!parent || !view || parent == view) return v;
    return (parent->ScreenMatrix().Inverse() * view->ScreenMatrix()).ApplyVector(v);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 before = c->anchoredPosition;
    Vector2 next = Clamped(position);
    if (!horizontal) next.x = before.x;
    if (!vertical) next.y = before.y;
    c->anchoredPosition = next;
    if (next != before)
        onValueChanged.Invoke(Vector2{horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect cr, vr;
    Bounds(cr, vr);
    float range = cr.height - vr.height;
    if (range <= 0.0f) return 1.0f;
    return std::clamp((vr.y - cr.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cr, vr;
    Bounds(cr, vr);
    float range = cr.height - vr.height;
    if (range <= 0.0f) return;
    float wantedBottom = vr.y - std::clamp(value, 0.0f, 1.0f) * range;
    Vector2 p = c->anchoredPosition;
    p.y += wantedBottom - cr.y;
    bool wasVertical = vertical;
    vertical = true;
    SetContentAnchoredPosition(p);
    vertical = wasVertical;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect cr, vr;
    Bounds(cr, vr);
    float range = cr.width - vr.width;
    if (range <= 0.0f) return 0.0f;
    return std::clamp((vr.x - cr.x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cr, vr;
    Bounds(cr, vr);
    float range = cr.width - vr.width;
    if (range <= 0.0f) return;
    Vector2 p = c->anchoredPosition;
    p.x += (vr.x - std::clamp(value, 0.0f, 1.0f) * range) - cr.x;
    bool wasHorizontal = horizontal;
    horizontal = true;
    SetContentAnchoredPosition(p);
    horizontal = wasHorizontal;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || data.button != 0 || !c->parent()) return;
    isDragging = true;
    startContent = c->anchoredPosition;
    // From where the press began, so the content stays under the finger through the drag threshold.
    startPointer = c->parent()->ScreenToLocalPoint(data.pressPosition);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!isDragging || !c || !c->parent()) return;
    Vector2 p = c->parent()->ScreenToLocalPoint(data.position);
    SetContentAnchoredPosition(startContent + (p - startPointer));
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    (void)data;
    isDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    // A held drag owns the content until it ends.
    if (!c || !v || isDragging) return;
    Vector2 notches = data.scrollDelta;
    // A list that only moves sideways takes the common up-down wheel as left-right (down goes right).
    if (horizontal && !vertical && std::fabs(notches.y) > std::fabs(notches.x)) notches = {-notches.y, 0.0f};
    Rect view = v->LocalRect();
    float step = scrollSensitivity > 0.0f ? scrollSensitivity : (vertical ? view.height : view.width) / 3.0f;
    // Up shows what lies above: the content moves down (view y grows upwards); right moves it left.
    Vector2 move{-notches.x * step, -notches.y * step};
    SetContentAnchoredPosition(c->anchoredPosition + ViewToContentParent(move));
}

}  // namespace engine
