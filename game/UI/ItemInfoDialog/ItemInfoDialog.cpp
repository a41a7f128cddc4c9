// Item-information dialog: the body widens to a long title (unless it wraps) but never beyond 730 for
// the description.
#include "UI/ItemInfoDialog/ItemInfoDialog.h"

#include <algorithm>

#include "Tools/Util/NumberFormat.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

using engine::GameObject;

// The parts are found by their path below this object, so renaming or moving a node in the layout
// breaks the link. The title and description matter most: without either of them
// RenderItemInfoDialog returns before changing anything.
void ItemInfoDialog::Awake() {
    GameObject* self = gameObject();
    dialog = UiNodes::Rect(self, "Dialog");
    verticalLayoutGroup = UiNodes::Rect(self, "Dialog/Layout");
    titleText = UiNodes::TextAt(self, "Dialog/Layout/TitleText");
    descriptionText = UiNodes::TextAt(self, "Dialog/Layout/DescriptionText");
    sellSilverCoinObj = UiNodes::Object(self, "Dialog/Layout/SellSilverCoin");
    sellPriceText = UiNodes::TextAt(self, "Dialog/Layout/SellSilverCoin/ValueText");
    repairSilverCoinObj = UiNodes::Object(self, "Dialog/Layout/RepairSilverCoin");
    repairPriceText = UiNodes::TextAt(self, "Dialog/Layout/RepairSilverCoin/ValueText");
    repairBtn = UiNodes::Object(self, "Dialog/Layout/RepairSilverCoin/RepairBtn");
    if (GameObject* b = repairBtn.Get())
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnClickRepairBtn(); });
}

void ItemInfoDialog::RenderItemInfoDialog(std::string itemName, std::string description, bool isShowPrice,
                                          int price, bool isShowRepairBtn, int repairPrice,
                                          std::function<void()> repairActionValue, bool isTitleWrap) {
    engine::Text* title = titleText.Get();
    engine::Text* body = descriptionText.Get();
    if (!title || !body) return;
    // Both texts go back to the full content width first, so the size left by the previous item
    // does not affect the measuring below.
    title->rectTransform()->SetSizeWithCurrentAnchors(true, kContentWidth);
    body->rectTransform()->SetSizeWithCurrentAnchors(true, kContentWidth);
    title->text = std::move(itemName);
    body->text = std::move(description);

    UiNodes::SetActive(sellSilverCoinObj.Get(), isShowPrice);
    if (isShowPrice) UiNodes::SetText(sellPriceText.Get(), std::to_string(price));
    UiNodes::SetActive(repairSilverCoinObj.Get(), isShowRepairBtn);
    UiNodes::SetActive(repairBtn.Get(), isShowRepairBtn);
    if (isShowRepairBtn) {
        UiNodes::SetText(repairPriceText.Get(),
                         NumberFormat::NumberToDigitBit(static_cast<float>(repairPrice), 0));
        repairAction = std::move(repairActionValue);
    }

    engine::RectTransform* layout = verticalLayoutGroup.Get();
    auto rebuild = [layout] {
        if (layout) engine::UiLayout::ForceRebuildLayoutImmediate(*layout);
    };
    rebuild();
    float wT = title->preferredWidth();
    float hT = title->preferredHeight();
    float wD = body->preferredWidth();
    if (isTitleWrap) wT = std::min(wT, kContentWidth);
    // The description is capped at 730 while the title is capped only when it wraps. A title of
    // 900 over a description of 400 gives 900, or 730 with wrapping; a title of 300 over a
    // description of 1000 gives 730.
    float w = std::max(std::max(wT, 0.0f), std::min(wD, kContentWidth));

    title->rectTransform()->SetSize({w, hT});
    body->rectTransform()->SetSize({w, body->preferredHeight()});
    rebuild();
    // Heights are read a second time because a text's preferred height depends on the width it
    // wraps at, and the final width has only now been applied.
    title->rectTransform()->SetSize({w, title->preferredHeight()});
    body->rectTransform()->SetSize({w, body->preferredHeight()});
    for (GameObject* row : {sellSilverCoinObj.Get(), repairSilverCoinObj.Get()})
        if (row) engine::RectTransform::Of(row)->SetSizeWithCurrentAnchors(true, w);
    if (layout) layout->SetSizeWithCurrentAnchors(true, w);
    rebuild();
    // This needs the rebuild just above, since the layout's height is read here. A width of 730
    // and a layout height of 300 give a dialog of 830 by 380.
    if (engine::RectTransform* d = dialog.Get())
        d->SetSize({w + 100.0f, (layout ? layout->Size().y : 0.0f) + 80.0f});
}

void ItemInfoDialog::OnClickRepairBtn() {
    if (!isActiveAndEnabled()) return;
    // The action is taken out of the member before it runs, so it can run only once, and an action
    // stored by the callback itself is not wiped afterwards. The dialog closes even when there was
    // no action.
    auto action = std::move(repairAction);
    repairAction = nullptr;
    if (action) action();
    gameObject()->SetActive(false);
}
