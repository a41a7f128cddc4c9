// The cell pattern draws what a grid of cell objects with inset faces draws, inside a clip, and tells
// the cell under a point the way a raycast over those objects would.
#include "UiTestSupport.h"
#include "engine/ui/CellPattern.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Checks CellPattern against a reference grid made of one object per cell, each a clear image with
// an inset child as its face. PatternGrid and ObjectGrid build the two with the same cell size,
// spacing, columns and FaceOf colours, and Viewport puts either under a clipping mask. One test
// compares the rectangles both fill at several scroll offsets, the other compares the cell found
// at chosen points. A size changed in one builder has to change in the other, or the comparison no
// longer holds.
constexpr int kColumns = 5;
// 14 full rows. With rows 162 units apart the last one ends at 13 * 162 + 170 = 2276 units, more
// than twice the 1000 the viewport shows, so some rows are out of sight at any offset.
constexpr int kCells = 5 * 14;

// Cells 4, 13, 22 and so on are light. As 9 is no multiple of the 5 columns, they fall in changing
// columns (4, 3, 2, ...), so cells drawn in the wrong order show up in the colours.
Color FaceOf(int i) {
    return i % 9 == 4 ? Color::FromBytes(150, 156, 166) : Color::FromBytes(44, 50, 62);
}

// A viewport that clips its content, the content scrolled by offsetY canvas units.
RectTransform* Viewport(RectTransform& root, const std::string& name, float x, float offsetY) {
    RectTransform* view = root.CreateChild(name);
    view->anchorMin = view->anchorMax = view->pivot = Vector2{0.0f, 1.0f};
    view->anchoredPosition = {x, -40.0f};
    view->sizeDelta = {900.0f, 1000.0f};
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.0f, 1.0f};
    // y points up, so a positive offsetY lifts the content and brings lower rows into sight. The
    // content is what callers get; they reach the viewport through its parent().
    content->anchoredPosition = {20.0f, offsetY};
    return content;
}

CellPattern* PatternGrid(RectTransform& parent) {
    RectTransform* cells = parent.CreateChild("Pattern");
    cells->anchorMin = cells->anchorMax = cells->pivot = Vector2{0.0f, 1.0f};
    auto* pattern = cells->gameObject()->AddComponent<CellPattern>();
    pattern->cellSize = {170.0f, 170.0f};
    // Negative spacing makes neighbours overlap by 8 units: a cell starts every 170 - 8 = 162.
    pattern->spacing = {-8.0f, -8.0f};
    pattern->columns = kColumns;
    pattern->inset = 7.0f;
    pattern->Resize(kCells, Color{});
    for (int i = 0; i < kCells; ++i) pattern->SetColor(i, FaceOf(i));
    cells->SetSize(pattern->SizeFor(kCells));
    return pattern;
}

std::vector<RectTransform*> ObjectGrid(RectTransform& parent) {
    RectTransform* cells = parent.CreateChild("Objects");
    cells->anchorMin = cells->anchorMax = cells->pivot = Vector2{0.0f, 1.0f};
    auto* layout = cells->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {170.0f, 170.0f};
    layout->spacing = {-8.0f, -8.0f};
    layout->constraintCount = kColumns;
    std::vector<RectTransform*> list;
    for (int i = 0; i < kCells; ++i) {
        RectTransform* cell = cells->CreateChild("Cell");
        cell->gameObject()->AddComponent<Image>();
        cell->gameObject()->GetComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
        RectTransform* face = cell->CreateChild("Inner");
        face->anchorMin = {0.0f, 0.0f};
        face->anchorMax = {1.0f, 1.0f};
        // The anchors stretch the face over its cell and this takes 14 off each dimension, 7 a
        // side. That leaves 156 x 156, the same face as the pattern's inset of 7.
        face->sizeDelta = {-14.0f, -14.0f};
        face->gameObject()->AddComponent<Image>()->color = FaceOf(i);
        list.push_back(cell);
    }
    cells->SetSize(layout->SizeFor(kCells));
    layout->ArrangeChildren();
    return list;
}

// Keeps the order of drawing, so that two lists can be compared index by index.
std::vector<UiDrawList::Command> FillsOf(const UiDrawList& list) {
    std::vector<UiDrawList::Command> fills;
    for (const auto& c : list.Commands())
        if (c.kind == UiDrawList::Kind::FillRect) fills.push_back(c);
    return fills;
}

}  // namespace

TEST_F(UiTest, CellPatternDrawsTheFacesOfTheCellsInSightOnly) {
    struct Case {
        float offsetY;  // how far the content is scrolled up
    };
    // The offsets cover the top, a shift of a little more than one 162-unit row, the middle, and a
    // fractional position past the end: 1300.5 shows 1300.5 to 2300.5 while the cells stop at
    // 2276.
    for (Case c : {Case{0.0f}, Case{170.0f}, Case{1000.0f}, Case{1300.5f}}) {
        SCOPED_TRACE(c.offsetY);
        RectTransform* objects = Viewport(Root(), "A", 0.0f, c.offsetY);
        ObjectGrid(*objects);
        UiDrawList expected;
        Ui().Layout();
        Ui().BuildDrawList(expected);
        // The objects go, and a frame runs, before the pattern is built in the same place, so
        // neither draw list holds the other's fills.
        GetScene().Destroy(objects->parent()->gameObject());
        Frame();

        RectTransform* patterned = Viewport(Root(), "A", 0.0f, c.offsetY);
        PatternGrid(*patterned);
        UiDrawList drawn;
        Ui().Layout();
        Ui().BuildDrawList(drawn);
        GetScene().Destroy(patterned->parent()->gameObject());
        Frame();

        auto want = FillsOf(expected);
        auto got = FillsOf(drawn);
        ASSERT_GT(want.size(), 0u);
        ASSERT_LT(want.size(), static_cast<size_t>(kCells)) << "the clip leaves rows out";
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].rect.x, want[i].rect.x, 1e-3f) << i;
            EXPECT_NEAR(got[i].rect.y, want[i].rect.y, 1e-3f) << i;
            EXPECT_NEAR(got[i].rect.width, want[i].rect.width, 1e-3f) << i;
            EXPECT_NEAR(got[i].rect.height, want[i].rect.height, 1e-3f) << i;
            EXPECT_EQ(got[i].color, want[i].color) << i;
        }
    }
}

TEST_F(UiTest, CellPatternFindsTheCellARaycastOverCellObjectsWouldFind) {
    RectTransform* objectsContent = Viewport(Root(), "Objects", 0.0f, 0.0f);
    std::vector<RectTransform*> cells = ObjectGrid(*objectsContent);
    for (RectTransform* cell : cells) cell->gameObject()->GetComponent<Image>()->color = Color::White();
    CellPattern* pattern = PatternGrid(*Viewport(Root(), "Pattern", 0.0f, 0.0f));
    Ui().Layout();
    Frame();
    // The pattern lies where the objects lie; hide the objects' viewport while probing the pattern.
    auto indexOfObjectAt = [&](Vector2 p) {
        // Only one of the two viewports is active during the raycast. The lambda leaves the
        // pattern shown and the objects hidden, and the RaycastAll that follows it in the loop
        // relies on that.
        objectsContent->parent()->gameObject()->SetActive(true);
        pattern->rectTransform()->parent()->parent()->gameObject()->SetActive(false);
        std::vector<GameObject*> hits = Ui().RaycastAll(p);
        pattern->rectTransform()->parent()->parent()->gameObject()->SetActive(true);
        objectsContent->parent()->gameObject()->SetActive(false);
        // Front first.
        for (GameObject* hit : hits)
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i]->gameObject() == hit) return static_cast<int>(i);
        // A miss is -1, which CellAt has to return as well for the point left of the grid.
        return -1;
    };
    Rect first = pattern->CellScreenRect(0);
    Rect seventh = pattern->CellScreenRect(7);
    EXPECT_EQ(first.Center(), cells[0]->ScreenRect().Center());
    EXPECT_EQ(seventh.Center(), cells[7]->ScreenRect().Center());
    float overlapX = pattern->CellScreenRect(1).x + 1.0f;  // inside cells 0 and 1: 1 is drawn on top
    // The fourth point lies in cell 0 but outside its face: one pixel in, where the inset of 7
    // units is 3.5 pixels on the half-size canvas. The whole cell takes hits, not just what is
    // drawn.
    const Vector2 points[] = {first.Center(),
                              seventh.Center(),
                              {overlapX, first.Center().y},
                              {first.x + 1.0f, first.y + 1.0f},
                              {first.x - 5.0f, first.Center().y},
                              pattern->CellScreenRect(14).Center()};
    for (Vector2 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        int byPattern = pattern->CellAt(p);
        EXPECT_EQ(byPattern, indexOfObjectAt(p));
        std::vector<GameObject*> hits = Ui().RaycastAll(p);
        bool isHit = !hits.empty() && hits.front() == pattern->gameObject();
        EXPECT_EQ(isHit, byPattern >= 0) << "the pattern takes the hits of its cells";
    }
    EXPECT_EQ(pattern->CellAt({overlapX, first.Center().y}), 1);
    EXPECT_EQ(pattern->CellAt(pattern->CellScreenRect(14).Center()), 14);
    EXPECT_EQ(pattern->CellAt(pattern->CellScreenRect(kCells - 1).Center()), kCells - 1)
        << "under the viewport's edge the cell is still known";
}
