// Shelf packing: a picture goes on the lowest shelf that is tall enough but not twice its height,
// into a freed place first, then at the shelf's end; a new shelf opens below the last, then a new page.
#include "engine/render/backends/AtlasPacker.h"

#include <algorithm>

namespace engine {
namespace {

// Shelves are made in steps of this many rows, so text lines of near heights share them.
constexpr int kShelfStep = 8;

}  // namespace

AtlasPacker::AtlasPacker(int size, int pad, int reserved)
    : pageSize(std::max(1, size)),
      padding(std::max(0, pad)),
      reservedRows(std::clamp(reserved, 0, pageSize)) {}

AtlasPacker::Page AtlasPacker::EmptyPage() const {
    Page page;
    page.top = reservedRows;
    return page;
}

bool AtlasPacker::IsTooBig(int width, int height) const {
    return width + 2 * padding > pageSize / 2 || height + 2 * padding > pageSize / 2;
}

std::optional<AtlasSlot> AtlasPacker::PlaceOnShelf(int pageIndex, Shelf& shelf, int outerWidth,
                                                   int outerHeight) {
    if (shelf.height < outerHeight || shelf.height >= 2 * outerHeight + kShelfStep) return std::nullopt;
    int x = -1;
    for (auto it = shelf.holes.begin(); it != shelf.holes.end(); ++it) {
        if (it->x1 - it->x0 < outerWidth) continue;
        x = it->x0;
        it->x0 += outerWidth;
        if (it->x0 == it->x1) shelf.holes.erase(it);
        break;
    }
    if (x < 0) {
        if (shelf.end + outerWidth > pageSize) return std::nullopt;
        x = shelf.end;
        shelf.end += outerWidth;
    }
    ++shelf.live;
    ++pages[static_cast<size_t>(pageIndex)].live;
    return AtlasSlot{pageIndex, x + padding, shelf.y + padding, outerWidth - 2 * padding,
                     outerHeight - 2 * padding};
}

std::optional<AtlasSlot> AtlasPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || IsTooBig(width, height)) return std::nullopt;
    const int outerWidth = width + 2 * padding;
    const int outerHeight = height + 2 * padding;
    // The lowest shelf that takes it, so tall shelves stay for tall pictures.
    for (int lowest = outerHeight; lowest <= pageSize && lowest < 2 * outerHeight + kShelfStep;) {
        int next = pageSize + 1;
        for (size_t p = 0; p < pages.size(); ++p)
            for (Shelf& shelf : pages[p].shelves) {
                if (shelf.height == lowest)
                    if (auto slot = PlaceOnShelf(static_cast<int>(p), shelf, outerWidth, outerHeight))
                        return slot;
                if (shelf.height > lowest) next = std::min(next, shelf.height);
            }
        lowest = next;
    }
    const int shelfHeight = std::min(pageSize, (outerHeight + kShelfStep - 1) / kShelfStep * kShelfStep);
    auto page = std::find_if(pages.begin(), pages.end(),
                             [&](const Page& p) { return p.top + shelfHeight <= pageSize; });
    if (page == pages.end()) page = pages.insert(pages.end(), EmptyPage());
    page->shelves.push_back(Shelf{page->top, shelfHeight, 0, 0, {}});
    page->top += shelfHeight;
    return PlaceOnShelf(static_cast<int>(page - pages.begin()), page->shelves.back(), outerWidth,
                        outerHeight);
}

void AtlasPacker::Free(const AtlasSlot& slot) {
    if (slot.page < 0 || slot.page >= PageCount()) return;
    Page& page = pages[static_cast<size_t>(slot.page)];
    const int y = slot.y - padding;
    auto shelf =
        std::find_if(page.shelves.begin(), page.shelves.end(), [&](const Shelf& s) { return s.y == y; });
    if (shelf == page.shelves.end() || shelf->live == 0) return;
    --shelf->live;
    --page.live;
    if (page.live == 0) {
        page = EmptyPage();
        return;
    }
    if (shelf->live == 0) {
        shelf->end = 0;
        shelf->holes.clear();
        TrimEmptyShelves(page);
        return;
    }
    Span freed{slot.x - padding, slot.x + slot.width + padding};
    auto at = std::lower_bound(shelf->holes.begin(), shelf->holes.end(), freed,
                               [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    at = shelf->holes.insert(at, freed);
    // Joined with the holes beside it, and given back to the shelf's end when it reaches it.
    if (at + 1 != shelf->holes.end() && (at + 1)->x0 == at->x1) {
        at->x1 = (at + 1)->x1;
        shelf->holes.erase(at + 1);
    }
    if (at != shelf->holes.begin() && (at - 1)->x1 == at->x0) {
        (at - 1)->x1 = at->x1;
        at = shelf->holes.erase(at) - 1;
    }
    if (at->x1 == shelf->end) {
        shelf->end = at->x0;
        shelf->holes.erase(at);
    }
}

void AtlasPacker::TrimEmptyShelves(Page& page) {
    while (!page.shelves.empty() && page.shelves.back().live == 0) {
        page.top = page.shelves.back().y;
        page.shelves.pop_back();
    }
}

}  // namespace engine
