// Rows leave the window before new ones are asked for, so an owner that reuses its first hidden row
// gets back the rows that just scrolled away.
#include "engine/ui/RecycledRowList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void RecycledRowList::SetHandlers(BindRow bind, ReleaseRow release) {
    handlers.bind = std::move(bind);
    handlers.release = std::move(release);
}

void RecycledRowList::SetRowCount(int count) {
    rowCount = std::max(count, 0);
    MoveWindow(true);
}

std::vector<int> RecycledRowList::BoundIndexes() const {
    std::vector<int> indexes;
    for (const auto& [index, row] : bound) indexes.push_back(index);
    return indexes;
}

GameObject* RecycledRowList::RowAt(int index) const {
    for (const auto& [i, row] : bound)
        if (i == index) return row.Get();
    return nullptr;
}

float RecycledRowList::RowTop(int index) const {
    return padding.top + static_cast<float>(index) * (rowHeight + spacing);
}

Vector2 RecycledRowList::PreferredSize() const {
    float width = 0.0f;
    for (const auto& [index, row] : bound)
        if (RectTransform* r = RectTransform::Of(row.Get())) width = std::max(width, r->Size().x);
    float rows = rowCount > 0
                     ? static_cast<float>(rowCount) * rowHeight + static_cast<float>(rowCount - 1) * spacing
                     : 0.0f;
    return {padding.left + padding.right + width, padding.top + padding.bottom + rows};
}

RectTransform* RecycledRowList::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform() ? rectTransform()->parent() : nullptr;
}

std::pair<int, int> RecycledRowList::Window() const {
    RectTransform* content = rectTransform();
    RectTransform* view = View();
    if (!content || !view || rowCount == 0) return {0, 0};
    // The view's rectangle in the content's units, as distances down from the content's top edge.
    UiMatrix toContent = content->ScreenMatrix().Inverse() * view->ScreenMatrix();
    Rect seen = toContent.ApplyBounds(view->LocalRect());
    float top = content->LocalRect().YMax();
    float from = top - seen.YMax() - padding.top;
    float to = top - seen.y - padding.top;
    float pitch = rowHeight + spacing;
    if (!(pitch > 0.0f) || !std::isfinite(from) || !std::isfinite(to)) return {0, 0};
    auto rowOf = [&](float y) {
        return static_cast<int>(std::clamp(std::floor(y / pitch), -1.0f, static_cast<float>(rowCount)));
    };
    int first = std::max(rowOf(from) - 1, 0);
    int end = std::min(rowOf(to) + 2, rowCount);
    return first < end ? std::pair{first, end} : std::pair{0, 0};
}

void RecycledRowList::Release(GameObject* row) {
    if (!row) return;
    if (handlers.release)
        handlers.release(row);
    else
        row->SetActive(false);
}

void RecycledRowList::MoveWindow(bool isRebinding) {
    auto [first, end] = Window();
    std::erase_if(bound, [&](const std::pair<int, Ref<GameObject>>& entry) {
        GameObject* row = entry.second.Get();
        bool isKept = !isRebinding && row && row->activeSelf() && entry.first >= first && entry.first < end;
        if (!isKept) Release(row);
        return !isKept;
    });
    bool isAdded = false;
    if (handlers.bind)
        for (int i = first; i < end; ++i) {
            if (RowAt(i)) continue;
            if (GameObject* row = handlers.bind(i)) {
                bound.emplace_back(i, row);
                isAdded = true;
            }
        }
    if (!isAdded) return;
    // Children in the order of their rows, as a reader of the tree expects them.
    std::sort(bound.begin(), bound.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, row] : bound)
        if (GameObject* o = row.Get()) o->transform()->SetAsLastSibling();
}

void RecycledRowList::ArrangeChildren() {
    // A list shortened while scrolled past its new end would show nothing: its scroll view takes the
    // content back within its edges first, as a drag would.
    RectTransform* view = View();
    auto* scroll = view ? view->GetComponent<ScrollRect>() : nullptr;
    if (scroll && scroll->content.Get() == rectTransform() && !scroll->IsDragging())
        scroll->SetContentAnchoredPosition(rectTransform()->anchoredPosition);
    MoveWindow(false);
    for (const auto& [index, row] : bound)
        if (RectTransform* r = RectTransform::Of(row.Get()))
            PlaceTopLeft(*r, padding.left, RowTop(index), {r->Size().x, rowHeight});
}

void RecycledRowList::RemapReferences(const CloneMap& map) {
    viewport = map.Map(viewport);
    for (auto& [index, row] : bound) row = map.Map(row);
}

}  // namespace engine
