// Laid out for the 2880 x 1440 reference canvas; the box is centred, so wider or taller screens only
// get more margin around it.
#include "scene/RankDialogBuilder.h"

#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UISound.h"
#include "UI/RankDialog/RankDialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace {

const Color kRow = Color::FromBytes(36, 41, 52);
const Color kOwnRow = Color::FromBytes(52, 62, 84);
const Color kTab = Color::FromBytes(44, 50, 64);
const Color kMuted = Color::FromBytes(170, 176, 188);

constexpr float kBoxWidth = 1960.0f;
constexpr float kBoxHeight = 1320.0f;
constexpr float kListX = 400.0f;
constexpr float kListWidth = 1520.0f;
// The 32 is the list's left and right padding of 16 each, so rows are 1488 wide and fill the
// padded list exactly; change it together with group->padding.
constexpr float kRowWidth = kListWidth - 32.0f;
constexpr float kRowHeight = 104.0f;

// The children every row shows, list or own: place, medal, name and value.
void RowParts(RectTransform& row) {
    // Place and medal share the left column: the label spans 20 to 180 and the medal 55 to 135, so
    // the two overlap if both are shown.
    UiBuild::LabelAt(row, "RankIndex", "", 46, 20.0f, 0.0f, 160.0f, kRowHeight, TextAlign::MiddleCenter);
    RectTransform* medal = UiBuild::TopLeft(row, "RankIndexIcon", 55.0f, 12.0f, 80.0f, 80.0f);
    medal->gameObject()->AddComponent<Image>()->raycastTarget = false;
    Text* name = UiBuild::LabelAt(row, "UserName", "", 46, 240.0f, 0.0f, 760.0f, kRowHeight);
    // Names come from players, so markup in one is shown as typed and can't restyle the row.
    name->supportRichText = false;
    UiBuild::LabelAt(row, "RankValue", "", 46, 1040.0f, 0.0f, 420.0f, kRowHeight, TextAlign::MiddleCenter,
                     UiPalette::Title());
}

}  // namespace

// Fills the dialog's fields as the objects they point to are created, so a field added to
// RankDialog for an object needs its assignment here. The result is inactive; its opener has to
// activate it.
RankDialog* RankDialogBuilder::Build(RectTransform& parent) {
    RectTransform* dim = UiBuild::Fill(parent, "RankDialog");
    UiBuild::Paint(*dim, UiPalette::Shade(), true);
    auto* dialog = dim->gameObject()->AddComponent<RankDialog>();
    RectTransform* box = UiBuild::Centered(*dim, "Dialog", 0.0f, 0.0f, kBoxWidth, kBoxHeight);
    UiBuild::Paint(*box, UiPalette::Panel(), true);
    UiBuild::LabelAt(*box, "TitleText", "排行榜", 60, 40.0f, 10.0f, 600.0f, 110.0f, TextAlign::MiddleLeft,
                     UiPalette::Title());
    // The button handlers outlive this call and hold a Ref, not the raw pointer: Get is checked on
    // each press, so a press after the dialog is gone does nothing.
    Ref<RankDialog> self(dialog);
    Button* exit = UiBuild::ButtonAt(
        *box, "ExitBtn", "关闭", kBoxWidth - 210.0f, 20.0f, 170.0f, 90.0f, UiPalette::Red(),
        [self] {
            if (RankDialog* d = self.Get()) d->OnClickExitBtn();
        },
        UISoundType::Close);
    dim->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(exit);
    UiBuild::ButtonAt(*box, "RenameBtn", "改名", kBoxWidth - 420.0f, 20.0f, 190.0f, 90.0f, UiPalette::Blue(),
                      [self] {
                          if (RankDialog* d = self.Get()) d->OnClickRenameBtn();
                      });

    // Tabs, one under another on the left.
    RectTransform* tabs = UiBuild::TopLeft(*box, "RankTypeSelectionContent", 40.0f, 140.0f, 320.0f, 420.0f);
    auto* tabGroup = tabs->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With this gap three tabs of 120 take 3 * 120 + 2 * 24 = 408 of the 420 height; a fourth
    // would run past the area made for them.
    tabGroup->spacing = 24.0f;
    dialog->rankTypeSelectionContent = tabs;
    RectTransform* tab = tabs->CreateChild("RankTypeSelection");
    tab->anchorMin = tab->anchorMax = tab->pivot = Vector2{0.0f, 1.0f};
    tab->sizeDelta = {320.0f, 120.0f};
    UiBuild::Paint(*tab, kTab, true);
    RectTransform* selected = UiBuild::Fill(*tab, "Selected");
    UiBuild::Paint(*selected, UiPalette::Yellow(), false);
    UiBuild::ChildLabel(*tab, "Text", "", 50);
    tab->gameObject()->AddComponent<Button>();
    tab->gameObject()->AddComponent<UISound>(UISoundType::Click);
    dialog->rankTypeSelectionTemplate = tab->gameObject();

    // Heading of the list's columns.
    RectTransform* heading = UiBuild::TopLeft(*box, "Heading", kListX, 130.0f, kListWidth, 80.0f);
    // Heading offsets are the row's own plus the list's padding of 16: 20 becomes 36, 240 becomes
    // 256 and 1040 becomes 1056. Move a column in RowParts and its heading must follow.
    UiBuild::LabelAt(*heading, "RankIndexTitle", "排名", 40, 36.0f, 0.0f, 160.0f, 80.0f,
                     TextAlign::MiddleCenter, kMuted);
    UiBuild::LabelAt(*heading, "UserNameTitle", "昵称", 40, 256.0f, 0.0f, 400.0f, 80.0f,
                     TextAlign::MiddleLeft, kMuted);
    // Of the three headings only this one is handed to the dialog, which can then change its text.
    dialog->rankUnitText = UiBuild::LabelAt(*heading, "RankUnitText", "级", 40, 1056.0f, 0.0f, 420.0f, 80.0f,
                                            TextAlign::MiddleCenter, kMuted);

    // The list, scrolled.
    RectTransform* view = UiBuild::TopLeft(*box, "ScrollView", kListX, 210.0f, kListWidth, 900.0f);
    UiBuild::Paint(*view, Color::FromBytes(0, 0, 0, 40), true);
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.0f, 1.0f};
    // Height starts at 0 because the size fitter takes it from the rows: seven need 32 + 7 * 104 +
    // 6 * 10 = 820 and fit the 900 view, eight need 934 and scroll.
    content->sizeDelta = {kListWidth, 0.0f};
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10.0f;
    group->padding = {16.0f, 16.0f, 16.0f, 16.0f};
    content->gameObject()->AddComponent<ContentSizeFitter>();
    view->gameObject()->AddComponent<ScrollRect>()->content = content;
    dialog->rankItemContent = content;
    RectTransform* row = content->CreateChild("RankItemUI");
    row->sizeDelta = {kRowWidth, kRowHeight};
    UiBuild::Paint(*row, kRow, false);
    RowParts(*row);
    dialog->rankItemTemplate = row->gameObject();

    // The player's own place, fixed under the list.
    RectTransform* own =
        UiBuild::TopLeft(*box, "OwnRankItemUI", kListX + 16.0f, 1140.0f, kRowWidth, kRowHeight);
    // Its x of kListX + 16 matches the list's padding and RowParts is shared, so the own row's
    // columns line up under the list's.
    UiBuild::Paint(*own, kOwnRow, false);
    RowParts(*own);
    dialog->ownRankItemUI = own->gameObject();

    // Gold, silver and bronze until the medal art is drawn.
    dialog->rankIndexIcon = {UiPicture{"", Color::FromBytes(236, 190, 60)},
                             UiPicture{"", Color::FromBytes(196, 204, 214)},
                             UiPicture{"", Color::FromBytes(196, 122, 70)}};
    dim->gameObject()->SetActive(false);
    return dialog;
}
