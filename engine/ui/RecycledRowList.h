// A long list of equal-height rows in a scroll view's content of which only the rows in sight exist,
// with one more beyond each edge: the content keeps the height of every row, so the scroll view moves
// and clamps as over the whole list. Its owner fills a row for an index on request and gets rows back
// (hidden) when they leave the window; the window follows the scroll position at every layout.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class RecycledRowList : public ComponentOf<RecycledRowList, LayoutGroup> {
  public:
    // A row for the index, filled and active under the content, or nullptr when none can be made.
    using BindRow = std::function<GameObject*(int index)>;
    // A row that no longer shows its index; nothing set: it is hidden.
    using ReleaseRow = std::function<void(GameObject* row)>;

    float rowHeight = 100.0f;
    float spacing = 0.0f;
    // Empty: the content's parent, the scroll view.
    Ref<RectTransform> viewport;

    // A copy (a template clone) starts without them: they belong to the original's owner.
    void SetHandlers(BindRow bind, ReleaseRow release = {});
    // Releases every row and binds the window anew for that many rows.
    void SetRowCount(int count);
    int RowCount() const { return rowCount; }
    // The indexes bound now, first to last, and the row of one (nullptr when it is not bound).
    std::vector<int> BoundIndexes() const;
    GameObject* RowAt(int index) const;
    // Distance from the content's top edge to the top of the row.
    float RowTop(int index) const;

    Vector2 PreferredSize() const override;
    void ArrangeChildren() override;
    void RemapReferences(const CloneMap& map) override;

  private:
    struct Handlers {
        Handlers() = default;
        Handlers(const Handlers&) {}
        Handlers& operator=(const Handlers&) { return *this; }
        BindRow bind;
        ReleaseRow release;
    };

    RectTransform* View() const;
    // The indexes in sight with one beyond each edge, [first, end); empty when nothing can be seen.
    std::pair<int, int> Window() const;
    void MoveWindow(bool isRebinding);
    void Release(GameObject* row);

    Handlers handlers;
    int rowCount = 0;
    std::vector<std::pair<int, Ref<GameObject>>> bound;
};

}  // namespace engine
