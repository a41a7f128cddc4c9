// Places pictures on square atlas pages in shelves (rows of one height), so the accelerated renderer
// keeps a few big textures instead of one per picture. Freed places are taken again by pictures that
// fit them; a page whose pictures are all gone starts over empty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct AtlasSlot {
    int page = 0;
    int x = 0;  // the picture's top left on its page, inside the padding
    int y = 0;
    int width = 0;
    int height = 0;
};

class AtlasPacker {
  public:
    // padding: see-through pixels kept around each picture, so filtering never reaches a neighbour.
    // reservedRows: rows at the top of every page that are never given out (the owner's own use).
    explicit AtlasPacker(int pageSize, int padding = 1, int reservedRows = 0);

    int PageSize() const { return pageSize; }
    // A picture over half a page either way would leave most of a page unusable: it takes a texture
    // of its own.
    bool IsTooBig(int width, int height) const;
    // A place for width x height pixels, on a new page when the open ones are full; none when it is
    // too big (or empty).
    std::optional<AtlasSlot> Place(int width, int height);
    // The place is free for later pictures.
    void Free(const AtlasSlot& slot);

    int PageCount() const { return static_cast<int>(pages.size()); }
    // Pictures placed on the page and not freed.
    int LiveCount(int page) const { return pages[static_cast<size_t>(page)].live; }

  private:
    struct Span {
        int x0 = 0;  // [x0, x1)
        int x1 = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int end = 0;  // the unused rest of the shelf starts here
        int live = 0;
        std::vector<Span> holes;  // freed places left of end, in order
    };
    struct Page {
        std::vector<Shelf> shelves;  // top to bottom
        int top = 0;                 // below the last shelf
        int live = 0;
    };

    std::optional<AtlasSlot> PlaceOnShelf(int pageIndex, Shelf& shelf, int outerWidth, int outerHeight);
    // Shelves at the bottom of the page that hold nothing any more give their rows back.
    static void TrimEmptyShelves(Page& page);

    Page EmptyPage() const;

    int pageSize = 0;
    int padding = 0;
    int reservedRows = 0;
    std::vector<Page> pages;
};

}  // namespace engine
