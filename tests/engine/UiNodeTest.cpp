// Canvas scaling, node rectangle maths, tree edits and layout groups.
#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Each axis gets its own expectation, so a failure shows which coordinate is off.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(UiCanvasScale, MatchBlendsWidthAndHeightRatios) {
    struct Case {
        float w, h, match, scale, canvasW, canvasH;
    };
    // The expected scales fit a reference of 2880 x 1440 units. For 2400 x 1080 the ratios are
    // 2400/2880 = 0.833 and 1080/1440 = 0.75; match 1 takes the height ratio alone, and the canvas
    // size is the screen divided by the scale, 2400/0.75 = 3200 by 1440.
    const Case cases[] = {
        {2400, 1080, 1.0f, 0.75f, 3200, 1440},        // 20:9 fitted on height
        {1920, 1080, 0.0f, 2.0f / 3.0f, 2880, 1620},  // 16:9 fitted on width
        {2880, 1440, 0.5f, 1.0f, 2880, 1440},
        {1440, 720, 0.5f, 0.5f, 2880, 1440},
        // Half way in log space: the geometric mean of 0.5 and 1.
        {1440, 1440, 0.5f, std::sqrt(0.5f), 1440 / std::sqrt(0.5f), 1440 / std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // The match has to be set before Refresh, since the scale and canvas size read below come
        // from that call.
        canvas.matchWidthOrHeight = c.match;
        canvas.Refresh(static_cast<int>(c.w), static_cast<int>(c.h));
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas.CanvasSize().x, c.canvasW, 0.05f);
        EXPECT_NEAR(canvas.CanvasSize().y, c.canvasH, 0.05f);
    }
}

TEST_F(UiTest, AnchorsPivotAndScaleGiveScreenRectangles) {
    // Top-right corner anchor, pivot at its own top right, 200 x 100 units (100 x 50 pixels).
    RectTransform* n = Root().CreateChild("Corner");
    n->anchorMin = n->anchorMax = n->pivot = Vector2{1.0f, 1.0f};
    n->sizeDelta = {200.0f, 100.0f};
    n->anchoredPosition = {-20.0f, -40.0f};
    Rect r = n->ScreenRect();
    // The canvas scale is 0.5 here, so the 20-unit offset is 10 pixels and the 200-unit width 100
    // pixels, which puts the left edge at 1330.
    EXPECT_NEAR(r.x, 1440.0f - 10.0f - 100.0f, 0.01f);
    // Screen y grows downwards while anchoredPosition.y grows upwards: -40 units is 20 pixels
    // below the top edge.
    EXPECT_NEAR(r.y, 20.0f, 0.01f);
    EXPECT_NEAR(r.width, 100.0f, 0.01f);
    EXPECT_NEAR(r.height, 50.0f, 0.01f);

    // Stretched across the parent with a margin of 100 units on each side.
    RectTransform* fill = n->CreateChild("Fill");
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {1.0f, 1.0f};
    // With stretched anchors sizeDelta is added to the parent's size: 200 - 100 = 100 wide and 100
    // - 50 = 50 high. The child centres on the parent's rectangle, not on the parent's corner
    // pivot.
    fill->sizeDelta = {-100.0f, -50.0f};
    ExpectNear(fill->Size(), {100.0f, 50.0f});
    ExpectNear(fill->Position(), r.Center());

    // A negative scale mirrors the node about its pivot; y up in local units is up on screen.
    RectTransform* child = Root().CreateChild("Mirrored");
    child->sizeDelta = {100.0f, 100.0f};
    // The pivot sits on the left edge at screen x 720, so the mirrored 50 pixels run left to 670.
    // ScreenRect still reports the smaller x as its origin with a positive width.
    child->pivot = {0.0f, 0.5f};
    child->localScale = {-1.0f, 1.0f};
    child->anchoredPosition = {0.0f, 100.0f};
    Rect m = child->ScreenRect();
    EXPECT_NEAR(m.XMax(), 720.0f, 0.01f);
    EXPECT_NEAR(m.x, 670.0f, 0.01f);
    EXPECT_NEAR(child->Position().y, 360.0f - 50.0f, 0.01f);
    EXPECT_TRUE(child->ContainsScreenPoint({700.0f, 310.0f}));
    // x = 740 would be inside if the node were not mirrored, as it would then span 720 to 770.
    EXPECT_FALSE(child->ContainsScreenPoint({740.0f, 310.0f}));
}

TEST_F(UiTest, RotatedNodeHitsByItsTurnedRectangle) {
    RectTransform* bar = Root().CreateChild("Bar");
    bar->sizeDelta = {400.0f, 40.0f};  // 200 x 20 pixels
    bar->rotation = 90.0f;
    ExpectNear(bar->Position(), {720.0f, 360.0f});
    // Turned by 90 degrees the bar is 20 pixels wide and 200 high, so 90 pixels above the centre
    // hits and 90 pixels to the side misses.
    EXPECT_TRUE(bar->ContainsScreenPoint({720.0f, 360.0f - 90.0f}));
    EXPECT_FALSE(bar->ContainsScreenPoint({720.0f + 90.0f, 360.0f}));
    // 50 pixels up the screen is 100 units, and undoing the quarter turn lays them along the bar's
    // own +x axis. A positive rotation is therefore counterclockwise.
    Vector2 local = bar->ScreenToLocalPoint({720.0f, 360.0f - 50.0f});
    ExpectNear(local, {100.0f, 0.0f});
}

TEST_F(UiTest, ReparentingKeepsLayoutOrScreenPosition) {
    RectTransform* a = Root().CreateChild("A");
    a->anchoredPosition = {-400.0f, 0.0f};
    a->localScale = {2.0f, 2.0f};
    RectTransform* b = Root().CreateChild("B");
    b->anchoredPosition = {400.0f, 200.0f};
    RectTransform* item = b->CreateChild("Item");
    item->sizeDelta = {50.0f, 50.0f};
    item->anchoredPosition = {10.0f, 10.0f};
    Rect before = item->ScreenRect();

    // Passing true keeps the screen rectangle by rewriting the local values: A scales by 2, so the
    // item's own scale has to become 0.5.
    item->SetParent(a, true);
    EXPECT_EQ(item->parent(), a);
    Rect kept = item->ScreenRect();
    EXPECT_NEAR(kept.x, before.x, 0.01f);
    EXPECT_NEAR(kept.y, before.y, 0.01f);
    EXPECT_NEAR(kept.width, before.width, 0.01f);

    EXPECT_FLOAT_EQ(item->localScale.x, 0.5f);
    // Passing false keeps the local values instead, so the node may land elsewhere on screen.
    item->SetParent(b, false);
    Vector2 anchored = item->anchoredPosition;
    item->SetParent(a, false);
    ExpectNear(item->anchoredPosition, anchored);
    // 50 units at its own 0.5 under A's 2 on a half-size canvas.
    EXPECT_NEAR(item->ScreenRect().width, 25.0f, 0.01f);

    // A node cannot move under its own descendant.
    RectTransform* inner = a->CreateChild("Inner");
    a->SetParent(inner);
    EXPECT_EQ(a->parent(), &Root());
}

TEST_F(UiTest, PathsSiblingsAndTemplateClones) {
    RectTransform* dialog = Root().CreateChild("Dialog");
    RectTransform* price = dialog->CreateChild("ConsumeBullet")->CreateChild("PriceBackground");
    RectTransform* value = price->CreateChild("ValueText");
    // Find takes a path below the node it is called on, while Path and FindRect start with the
    // canvas name.
    EXPECT_EQ(Root().Find("Dialog/ConsumeBullet/PriceBackground/ValueText"), value);
    EXPECT_EQ(Root().Find("Dialog/Missing/ValueText"), nullptr);
    EXPECT_EQ(value->Path(), "MainCanvas/Dialog/ConsumeBullet/PriceBackground/ValueText");
    EXPECT_EQ(Ui().FindRect("MainCanvas/Dialog/ConsumeBullet"), price->parent());

    RectTransform* first = dialog->CreateChild("First");
    RectTransform* last = dialog->CreateChild("Last");
    // The children start as ConsumeBullet, First, Last. Moving First to the end shifts Last down
    // from index 2 to 1.
    first->transform()->SetAsLastSibling();
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(last->transform()->GetSiblingIndex(), 1);
    first->transform()->SetSiblingIndex(0);
    EXPECT_EQ(dialog->GetChild(0), first);

    // A template with a slider whose fill lives inside it: the clone's slider drives its own fill.
    RectTransform* row = dialog->CreateChild("RowTemplate");
    row->gameObject()->SetActive(false);
    RectTransform* fill = row->CreateChild("Fill");
    auto* slider = row->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    GameObject* copy = GetScene().Instantiate(*row->gameObject(), dialog->transform());
    ASSERT_NE(copy, nullptr);
    RectTransform* clone = RectTransform::Of(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->gameObject()->activeSelf());
    auto* cloneSlider = clone->GetComponent<Slider>();
    ASSERT_NE(cloneSlider, nullptr);
    // The copied reference must point into the clone's own tree; otherwise setting the clone's
    // value would move the template's fill.
    EXPECT_EQ(cloneSlider->fillRect.Get(), clone->Find("Fill"));
    cloneSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(clone->Find("Fill")->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f) << "the template keeps its own fill";
}

TEST_F(UiTest, GridOfItemCellsSpansCellsLessOverlap) {
    RectTransform* grid = Root().CreateChild("Grid");
    grid->pivot = {0.0f, 1.0f};
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {170.0f, 170.0f};
    layout->spacing = {-8.0f, -8.0f};
    layout->constraintCount = 5;
    // n cells of 170 overlap n - 1 times by 8, so 170n - 8(n - 1) = 162n + 8: one row is 170 high,
    // eight are 1304.
    for (int n = 1; n <= 8; ++n) EXPECT_FLOAT_EQ(layout->SizeFor(n * 5).y, 162.0f * n + 8.0f) << n << " rows";
    EXPECT_FLOAT_EQ(layout->SizeFor(5).x, 162.0f * 5 + 8.0f);

    grid->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 12; ++i) cells.push_back(grid->CreateChild("Cell" + std::to_string(i)));
    cells[3]->gameObject()->SetActive(false);  // skipped: the next cell takes its place
    // Sizes and positions are read straight afterwards with no frame in between, so the layout has
    // to be forced. Eleven active cells in five columns make three rows, 494 units high.
    UiLayout::ForceRebuildLayoutImmediate(*grid);
    EXPECT_FLOAT_EQ(grid->Size().x, 818.0f);
    EXPECT_FLOAT_EQ(grid->Size().y, 162.0f * 3 + 8.0f);
    // Cell 7 is the 7th active one: row 1, column 1; its top-left corner is 162 units in each way.
    Vector2 c7 = cells[7]->anchoredPosition;
    // Positions are measured from the grid's top-left corner to the cell's centre, hence the extra
    // 85, half a cell; y is negative going down.
    EXPECT_FLOAT_EQ(c7.x, 162.0f + 85.0f);
    EXPECT_FLOAT_EQ(c7.y, -162.0f - 85.0f);
    EXPECT_FLOAT_EQ(cells[4]->anchoredPosition.x, 3 * 162.0f + 85.0f);
    EXPECT_EQ(cells[0]->Size(), (Vector2{170.0f, 170.0f}));
}

TEST_F(UiTest, VerticalListStacksActiveChildrenAndFitsHeight) {
    RectTransform* list = Root().CreateChild("List");
    list->sizeDelta = {600.0f, 0.0f};
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10.0f;
    // The two 5s narrow the controlled width to 600 - 10 = 590; 20 is the space above the first
    // row and 30 the space below the last.
    group->padding = {5.0f, 5.0f, 20.0f, 30.0f};
    group->isChildControlWidth = true;
    list->gameObject()->AddComponent<ContentSizeFitter>();
    float heights[] = {100.0f, 50.0f, 70.0f};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        rows.push_back(list->CreateChild("Row"));
        rows.back()->sizeDelta = {10.0f, h};
    }
    // A hidden row must take up neither its height nor its spacing, so a single gap of 10 remains
    // and the total is 230.
    rows[1]->gameObject()->SetActive(false);
    UiLayout::ForceRebuildLayoutImmediate(*list);
    EXPECT_FLOAT_EQ(list->Size().y, 20.0f + 100.0f + 10.0f + 70.0f + 30.0f);
    EXPECT_FLOAT_EQ(rows[0]->Size().x, 590.0f);
    // The third row's top is 130 units down and its centre half its height of 70 further, giving
    // -165.
    EXPECT_FLOAT_EQ(rows[2]->anchoredPosition.y, -(20.0f + 100.0f + 10.0f) - 35.0f);
}
