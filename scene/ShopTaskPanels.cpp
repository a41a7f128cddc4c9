// Laid out in canvas units of the 2880 x 1440 reference; rows keep their controls at their right edge,
// so one row layout serves the narrow main-menu tab and the wide in-raid view.
#include "scene/ShopTaskPanels.h"

#include <algorithm>
#include <functional>
#include <string>

#include "UI/MainCanvas/UISound.h"
#include "UI/ShopPart/ShopPart.h"
#include "UI/TaskPart/TaskPart.h"
#include "UI/TaskPart/TaskUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecycledRowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace {

const Color kRow = Color::FromBytes(36, 41, 52);
const Color kIconFrame = Color::FromBytes(22, 26, 34);
const Color kFilter = Color::FromBytes(44, 50, 64);
const Color kMuted = Color::FromBytes(170, 176, 188);
const Color kButton = Color::FromBytes(58, 92, 140);

// Counted twice for each list: as the padding of the content and in the row width, which is the
// list width less 2 x 12. Both must change together.
constexpr float kListPadding = 12.0f;
// Sets both the template's height and the step of the recycled list; if the two differed, rows
// would overlap or leave gaps.
constexpr float kShopRowHeight = 290.0f;
constexpr float kTaskRowHeight = 260.0f;

// Takes no click handler, unlike UiBuild::ButtonAt, so a listener has to be added to the returned
// button. The caption is inset 8 units on each side.
Button* ButtonAt(RectTransform& parent, const std::string& name, const std::string& caption, float x, float y,
                 float w, float h, Color color, int fontSize, UISoundType sound = UISoundType::Click) {
    RectTransform* n = UiBuild::TopLeft(parent, name, x, y, w, h);
    UiBuild::Paint(*n, color, true);
    UiBuild::TextIn(*UiBuild::Fill(*n, "Text", 8.0f), caption, fontSize, TextAlign::MiddleCenter,
                    Color::White());
    auto* button = n->gameObject()->AddComponent<Button>();
    n->gameObject()->AddComponent<UISound>(sound);
    return button;
}

// A vertical list scrolled inside a masked view; its content grows with the rows. With a recycled row
// height, only the rows in sight exist and the content keeps the height of them all.
RectTransform* ScrollList(RectTransform& parent, float x, float y, float w, float h, float spacing,
                          float recycledRowHeight = 0.0f) {
    RectTransform* view = UiBuild::TopLeft(parent, "ScrollView", x, y, w, h);
    // The view is a hit target, so a press in the gap between two rows still lands on it.
    UiBuild::Paint(*view, Color::FromBytes(0, 0, 0, 40), true);
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    // Pinned by its top-left corner, so added height extends the content downwards while its first
    // row stays at the top.
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.0f, 1.0f};
    content->sizeDelta = {w, 0.0f};
    const RectOffset padding{kListPadding, kListPadding, kListPadding, kListPadding};
    // The shop passes its row height and gets the recycled list; the task list leaves it at 0 and
    // gets a plain layout group, where each row is a real object.
    if (recycledRowHeight > 0.0f) {
        auto* list = content->gameObject()->AddComponent<RecycledRowList>();
        list->rowHeight = recycledRowHeight;
        list->spacing = spacing;
        list->padding = padding;
    } else {
        auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->spacing = spacing;
        group->padding = padding;
    }
    // The height of 0 set above is just a start: the fitter sizes the content from whichever
    // layout was added.
    content->gameObject()->AddComponent<ContentSizeFitter>();
    view->gameObject()->AddComponent<ScrollRect>()->content = content;
    return content;
}

// A row of filter buttons spread over the width, each with its "Selected" bar.
template <class T>
void FilterRow(RectTransform& parent, const char* name, float y, float w,
               const std::vector<std::pair<T, const char*>>& entries, std::vector<FilterBtn<T>>& buttons) {
    constexpr float gap = 10.0f;
    constexpr float h = 70.0f;
    RectTransform* row = UiBuild::TopLeft(parent, name, 0.0f, y, w, h);
    // The buttons share what the gaps leave. Seven entries in 1000 units give (1000 - 60) / 7,
    // about 134.3 each. entries must not be empty, as its size is the divisor.
    float each = (w - gap * static_cast<float>(entries.size() - 1)) / static_cast<float>(entries.size());
    float x = 0.0f;
    for (const auto& [type, caption] : entries) {
        // The object name ends in the number of the filter value, so reordering the enum renames
        // the buttons.
        Button* button = ButtonAt(*row, std::string("FilterBtn") + std::to_string(static_cast<int>(type)),
                                  caption, x, 0.0f, each, h, kFilter, 36, UISoundType::Change);
        // The 8-high bar sits flush with the button's lower edge: 62 + 8 = 70.
        RectTransform* selected =
            UiBuild::TopLeft(*button->rectTransform(), "Selected", 0.0f, h - 8.0f, each, 8.0f);
        UiBuild::Paint(*selected, UiPalette::Title(), false);
        // Appended in the order of entries; the vector is not cleared first, so a second call on
        // it would add to the earlier buttons.
        buttons.push_back(FilterBtn<T>{type, Ref<Button>(button)});
        x += each + gap;
    }
}

// Makes the one row the shop uses as its template. The shop is given just the row object, with no
// field for the labels and buttons inside, so child names such as "ItemName" and "BuyBtn" are what
// tells them apart; keep them in step with the code that looks them up.
void BuildGoodsItemTemplate(RectTransform& content, ShopPart& shop, float rowWidth) {
    RectTransform* row = content.CreateChild("GoodsItem");
    row->sizeDelta = {rowWidth, kShopRowHeight};
    UiBuild::Paint(*row, kRow, false);
    // The frame is 10 units larger than the wide icon box, which leaves 5 on each side of an icon
    // of that size.
    constexpr float box = ShopPart::kWideIconBox + 10.0f;
    UiBuild::Paint(*UiBuild::TopLeft(*row, "IconFrame", 12.0f, 12.0f, box, box), kIconFrame, false);
    // Centred in its frame, so a resize keeps it there.
    RectTransform* icon = row->CreateChild("ItemIcon");
    icon->anchorMin = icon->anchorMax = Vector2{0.0f, 1.0f};
    icon->pivot = {0.5f, 0.5f};
    // The anchor is the row's top-left corner and y runs upwards, hence the minus. With a frame of
    // 200 the icon's centre would be at (112, -112).
    icon->anchoredPosition = {12.0f + box * 0.5f, -12.0f - box * 0.5f};
    icon->sizeDelta = {ShopPart::kIconBox, ShopPart::kIconBox};
    icon->gameObject()->AddComponent<Image>();
    icon->gameObject()->AddComponent<Button>();
    icon->gameObject()->AddComponent<UISound>(UISoundType::Click);
    const float textX = 12.0f + box + 24.0f;
    UiBuild::LabelAt(*row, "ItemName", "", 44, textX, 24.0f, 420.0f, 70.0f);
    UiBuild::LabelAt(*row, "ItemSize", "", 36, textX, 104.0f, 200.0f, 56.0f, TextAlign::MiddleLeft, kMuted);
    RectTransform* coin = UiBuild::TopLeft(*row, "SilverCoin", textX, 190.0f, 300.0f, 70.0f);
    UiBuild::Paint(*UiBuild::TopLeft(*coin, "Icon", 0.0f, 12.0f, 46.0f, 46.0f), UiPalette::SilverCoin(),
                   false);
    UiBuild::LabelAt(*coin, "Value", "", 40, 60.0f, 0.0f, 240.0f, 70.0f, TextAlign::MiddleLeft,
                     UiPalette::Coin());
    // Ends 20 units from the row's right edge and is centred in its height: 105 + 80 / 2 = 145,
    // half of 290.
    ButtonAt(*row, "BuyBtn", "购买", rowWidth - 180.0f, 105.0f, 160.0f, 80.0f, UiPalette::Green(), 40,
             UISoundType::buy);
    // Shares the buy button's right edge and height but is wider, so the two overlap if both are
    // shown at once.
    UiBuild::LabelAt(*row, "TipText", "", 36, rowWidth - 230.0f, 105.0f, 210.0f, 80.0f,
                     TextAlign::MiddleCenter, kMuted);
    shop.goodsItemTemplate = row->gameObject();
}

// The row's controls keep to its right edge whatever its width.
void BuildTaskUITemplate(RectTransform& content, TaskPart& part, float rowWidth) {
    RectTransform* rowRect = content.CreateChild("TaskUI");
    rowRect->sizeDelta = {rowWidth, kTaskRowHeight};
    UiBuild::Paint(*rowRect, kRow, false);
    // The row carries a TaskUI whose fields are filled below as each control is made, so code that
    // fills a row need not search for them by name.
    auto* row = rowRect->gameObject()->AddComponent<TaskUI>();
    RectTransform* icon = UiBuild::TopLeft(*rowRect, "TaskIcon", 20.0f, 20.0f, 150.0f, 150.0f);
    row->taskIcon = icon->gameObject()->AddComponent<Image>();
    row->taskIcon.Get()->raycastTarget = false;
    // The right-hand column is 206 wide and ends 20 from the edge; the texts stop 20 before it. In
    // the in-raid view rowWidth is 1656, so right is 1430, textW is 1220 and the texts end at 190
    // + 1220 = 1410.
    const float right = rowWidth - 226.0f;
    const float textW = right - 190.0f - 20.0f;
    row->taskName = UiBuild::LabelAt(*rowRect, "TaskName", "", 44, 190.0f, 12.0f, textW, 60.0f,
                                     TextAlign::MiddleLeft, UiPalette::Title());
    RectTransform* goal = UiBuild::TopLeft(*rowRect, "ContentText", 190.0f, 76.0f, textW, 110.0f);
    row->contentText = UiBuild::TextIn(*goal, "", 32, TextAlign::UpperLeft, UiPalette::Body(), true);
    UiBuild::LabelAt(*rowRect, "ExperienceLabel", "经验", 32, 190.0f, 195.0f, 80.0f, 50.0f,
                     TextAlign::MiddleLeft, kMuted);
    row->experienceValueText =
        UiBuild::LabelAt(*rowRect, "ExperienceValueText", "", 32, 270.0f, 195.0f, 110.0f, 50.0f);
    UiBuild::LabelAt(*rowRect, "SilverCoinLabel", "银币", 32, 390.0f, 195.0f, 80.0f, 50.0f,
                     TextAlign::MiddleLeft, kMuted);
    row->silverCoinValueText = UiBuild::LabelAt(*rowRect, "SilverCoinValueText", "", 32, 470.0f, 195.0f,
                                                140.0f, 50.0f, TextAlign::MiddleLeft, UiPalette::Coin());
    row->tipText = UiBuild::LabelAt(*rowRect, "TipText", "", 36, right, 90.0f, 206.0f, 80.0f,
                                    TextAlign::MiddleCenter, kMuted);
    // Starts at rowWidth - 266, while the silver value on the same line ends at 470 + 140 = 610,
    // so a row narrower than 876 would run the two into each other.
    row->predecessorTaskText = UiBuild::LabelAt(*rowRect, "PredecessorTaskText", "", 26, rowWidth - 266.0f,
                                                195.0f, 256.0f, 50.0f, TextAlign::MiddleRight, kMuted);
    // This button and the two after it fill the same rectangle, and the tip text spans it too, so
    // a row should show one of the four at a time. The button is 10 units narrower than the column
    // at each side.
    row->predecessorTaskBtn =
        ButtonAt(*rowRect, "PredecessorTaskBtn", "前往", right + 10.0f, 90.0f, 186.0f, 80.0f, kButton, 38);
    row->getRewardBtn = ButtonAt(*rowRect, "GetRewardBtn", "领取", right + 10.0f, 90.0f, 186.0f, 80.0f,
                                 UiPalette::Yellow(), 38, UISoundType::buy);
    row->acceptTaskBtn = ButtonAt(*rowRect, "AcceptTaskBtn", "接取", right + 10.0f, 90.0f, 186.0f, 80.0f,
                                  UiPalette::Green(), 38);
    part.taskUITemplate = row;
}

// Puts the TaskPart on the given node and a scrolled list below it, then hands the part its
// content and row template. The tab and the in-raid panel differ here in isCanInteract and in the
// list's place and size.
TaskPart* TaskList(RectTransform& node, float x, float y, float w, float h, bool isCanInteract) {
    auto* part = node.gameObject()->AddComponent<TaskPart>();
    part->isCanInteract = isCanInteract;
    RectTransform* content = ScrollList(node, x, y, w, h, 10.0f);
    part->taskUIContent = content;
    // The rows fit between the left and right padding of the list: a width of 1680 gives rows of
    // 1656.
    BuildTaskUITemplate(*content, *part, w - 2.0f * kListPadding);
    return part;
}

}  // namespace

namespace ShopTaskPanels {

ShopPart* BuildShopPart(RectTransform& parent, float x, float y, float w, float h) {
    RectTransform* node = UiBuild::TopLeft(parent, "ShopPart", x, y, w, h);
    auto* shop = node->gameObject()->AddComponent<ShopPart>();
    constexpr float margin = 20.0f;
    // The two filter rows take 0 to 70 and 85 to 155 of these 160 units.
    RectTransform* filters = UiBuild::TopLeft(*node, "FilterPart", margin, 0.0f, w - 2.0f * margin, 160.0f);
    FilterRow<GoodsQualityFilterType>(*filters, "QualityFilter", 0.0f, w - 2.0f * margin,
                                      {{GoodsQualityFilterType::all, "全部"},
                                       {GoodsQualityFilterType::quality1, "白"},
                                       {GoodsQualityFilterType::quality2, "绿"},
                                       {GoodsQualityFilterType::quality3, "蓝"},
                                       {GoodsQualityFilterType::quality4, "紫"},
                                       {GoodsQualityFilterType::quality5, "橙"},
                                       {GoodsQualityFilterType::quality6, "红"}},
                                      shop->qualityFilterBtns);
    FilterRow<GoodsTypeFilterType>(*filters, "TypeFilter", 85.0f, w - 2.0f * margin,
                                   {{GoodsTypeFilterType::all, "全部"},
                                    {GoodsTypeFilterType::weapon, "武器"},
                                    {GoodsTypeFilterType::accessory, "配件"},
                                    {GoodsTypeFilterType::armor, "护甲"},
                                    {GoodsTypeFilterType::prop, "道具"}},
                                   shop->typeFilterBtns);
    // The whole item table would be hundreds of rows: only those in sight are made.
    RectTransform* content =
        ScrollList(*node, margin, 175.0f, w - 2.0f * margin, h - 185.0f, 10.0f, kShopRowHeight);
    // The list starts at 175, below the filters, and is h - 185 high, so it ends 10 units above
    // the bottom of the part.
    shop->goodsItemContent = content;
    // The width must follow the list above: its own width, w less both margins, then less both
    // paddings. With w = 1000 that is 1000 - 40 - 24 = 936.
    BuildGoodsItemTemplate(*content, *shop, w - 2.0f * margin - 2.0f * kListPadding);
    // The tab starts hidden; whoever shows it has to activate the part's node.
    node->gameObject()->SetActive(false);
    return shop;
}

TaskPart* BuildTaskPart(RectTransform& parent, float x, float y, float w, float h) {
    RectTransform* node = UiBuild::TopLeft(parent, "TaskPart", x, y, w, h);
    constexpr float margin = 20.0f;
    // The node holds no title or filters, so the list takes its full height but for 10 units at
    // the bottom.
    TaskPart* part = TaskList(*node, margin, 0.0f, w - 2.0f * margin, h - 10.0f, true);
    node->gameObject()->SetActive(false);
    return part;
}

TaskPart* BuildTaskPanel(RectTransform& root) {
    constexpr float w = 1800.0f, h = 1100.0f;
    RectTransform* panel =
        UiBuild::Panel(root, "TaskPanel", {0.5f, 0.5f}, 0.0f, 0.0f, w, h, UiPalette::Panel());
    // Anchored at the middle of the top edge with the pivot there too, so -40 puts its upper edge
    // 40 units below the panel's.
    RectTransform* title = UiBuild::Node(*panel, "Title", {0.5f, 1.0f}, 0.0f, -40.0f, 1200.0f, 100.0f);
    UiBuild::Label(*title, "任务", 64, TextAlign::MiddleCenter, UiPalette::Title());
    // The returned Text is not stored, so later code has to find this label by its object name to
    // update the progress.
    UiBuild::LabelAt(*panel, "TotalProgressText", "总进度:0%", 48, 60.0f, 120.0f, 800.0f, 80.0f,
                     TextAlign::MiddleLeft, UiPalette::Body());
    // Anchored to the top-right corner, where negative offsets move the button inwards. ButtonNode
    // adds no click listener, so closing has to be wired to the button elsewhere.
    RectTransform* close = UiBuild::ButtonNode(*panel, "CloseBtn", {1.0f, 1.0f}, -30.0f, -30.0f, 110.0f,
                                               110.0f, Color::FromBytes(80, 40, 40), "X", 56);
    UiBuild::CloseByBackKey(*panel, close);
    // Read-only: the raid is no place to accept tasks or collect rewards.
    TaskPart* part = TaskList(*panel, 60.0f, 220.0f, w - 120.0f, h - 260.0f, false);
    // Hidden only after the list and its template are complete; the TaskPart sits on this same
    // node and is inactive along with it.
    panel->gameObject()->SetActive(false);
    return part;
}

}  // namespace ShopTaskPanels
