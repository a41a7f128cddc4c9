// A list of many equal rows of which only those in sight exist: the window of bound rows follows the
// scroll position, rows that leave are handed back and reused, and the content keeps every row's height.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecycledRowList.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class RecycledRowListTest : public uitest::UiTest {
  protected:
    // A 200 x 200 pixel view (400 x 400 units) over rows 100 units tall, 20 apart, 10 from the top.
    void SetUp() override {
        UiTest::SetUp();
        view = Box(Root(), "View", 700.0f, 360.0f, 200.0f, 200.0f);
        view->gameObject()->AddComponent<Mask>();
        content = view->CreateChild("Content");
        content->anchorMin = content->anchorMax = content->pivot = Vector2{0.0f, 1.0f};
        content->sizeDelta = {400.0f, 0.0f};
        list = content->gameObject()->AddComponent<RecycledRowList>();
        list->rowHeight = 100.0f;
        list->spacing = 20.0f;
        list->padding = {0.0f, 0.0f, 10.0f, 10.0f};
        content->gameObject()->AddComponent<ContentSizeFitter>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        list->SetHandlers([this](int index) { return Bind(index); });
    }

    // The owner's pool: the first hidden row is taken, a new one made only when none is free.
    GameObject* Bind(int index) {
        GameObject* row = nullptr;
        for (GameObject* o : pool)
            if (!o->activeSelf()) row = row ? row : o;
        if (!row) {
            row = content->CreateChild("Row")->gameObject();
            RectTransform::Of(row)->sizeDelta = {380.0f, 40.0f};
            pool.push_back(row);
        }
        row->SetActive(true);
        shows[row] = index;
        return row;
    }
    std::vector<int> Shown() const {
        std::vector<int> indexes;
        for (int i = 0; i < content->childCount(); ++i)
            if (GameObject* o = content->GetChild(i)->gameObject(); o->activeSelf())
                indexes.push_back(shows.at(o));
        return indexes;
    }
    // Each shown row lies where its index puts it: 10 + 120 i units (half as many pixels) down from
    // the content's top, as tall as a row.
    void ExpectRowsInPlace() {
        for (int i = 0; i < content->childCount(); ++i) {
            RectTransform* row = content->GetChild(i);
            if (!row->gameObject()->activeSelf()) continue;
            int index = shows.at(row->gameObject());
            EXPECT_EQ(list->RowAt(index), row->gameObject());
            EXPECT_NEAR(row->ScreenRect().y - content->ScreenRect().y, (10.0f + 120.0f * index) / 2.0f,
                        0.01f);
            EXPECT_NEAR(row->ScreenRect().height, 50.0f, 0.01f);
        }
    }
    void DragBy(float dy) {
        Down(700.0f, 360.0f);
        Frame();
        for (int i = 1; i <= 4; ++i) {
            Move(700.0f, 360.0f + dy * static_cast<float>(i) / 4.0f);
            Frame();
        }
        Up(700.0f, 360.0f + dy);
        Frame();
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RecycledRowList* list = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> pool;
    std::map<GameObject*, int> shows;
};

TEST_F(RecycledRowListTest, OnlyTheRowsInSightAndOneBeyondEachEdgeExistWhereverTheListIsScrolled) {
    list->SetRowCount(50);
    Frame();
    // Every row counts in the content's height, so the scroll view moves over the whole list.
    EXPECT_NEAR(content->Size().y, 10.0f + 50 * 100.0f + 49 * 20.0f + 10.0f, 0.01f);
    // Rows 0 to 3 meet the view's 400 units; row 4 waits below it.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    ExpectRowsInPlace();

    // 150 pixels up: 300 units, rows 2 to 5 in sight, 1 and 6 beside them; row 0 gave its object back.
    DragBy(-150.0f);
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 0.01f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ExpectRowsInPlace();

    // To the end and back to the top: the last row ends at the content's padding, the pool stays small.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{45, 46, 47, 48, 49}));
    ExpectRowsInPlace();
    EXPECT_NEAR(list->RowTop(49) + 100.0f + 10.0f, content->Size().y, 0.01f);
    DragBy(150.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{43, 44, 45, 46, 47, 48}));
    ExpectRowsInPlace();
    scroll->SetVerticalNormalizedPosition(1.0f);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_LE(pool.size(), 7u);
}

TEST_F(RecycledRowListTest, ANewCountBindsEveryRowAnewAndHandsTheOldOnesBack) {
    std::vector<GameObject*> released;
    list->SetHandlers([this](int index) { return Bind(index); },
                      [&](GameObject* row) {
                          released.push_back(row);
                          row->SetActive(false);
                      });
    list->SetRowCount(20);
    Frame();
    ASSERT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    // New contents: every row is handed back and asked for again, though the indexes stay.
    list->SetRowCount(2);
    EXPECT_EQ(released.size(), 5u);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(content->Size().y, 10.0f + 2 * 100.0f + 20.0f + 10.0f, 0.01f);
    ExpectRowsInPlace();
    list->SetRowCount(0);
    Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(list->BoundIndexes().empty());
    EXPECT_NEAR(content->Size().y, 20.0f, 0.01f);
    // Shortened while scrolled far down, the list comes back to show its rows instead of nothing.
    list->SetRowCount(50);
    Frame();
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    ASSERT_EQ(Shown(), (std::vector<int>{45, 46, 47, 48, 49}));
    list->SetRowCount(6);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NEAR(content->anchoredPosition.y, content->Size().y - 400.0f, 0.01f);
    ExpectRowsInPlace();
    // A row hidden by someone else is bound again at the next layout.
    list->SetRowCount(3);
    pool.front()->SetActive(false);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
