/*
 * Looks the item up by its id and gives background and icon the same fitted size, so the picture
 * covers its quality background exactly.
 */
#include "UI/Widget/LimitSizeItemUI.h"

#include <algorithm>

#include "Services/AssetManager.h"
#include "UI/MainCanvas/InventoryUiTexts.h"

// The longer side becomes 170 and the other keeps the aspect: 2 x 1 gives 170 x 85. Sizes below 1
// count as 1, which also rules out a division by zero.
engine::Vector2 LimitSizeItemUI::FittedSize(int w, int h) {
    float fw = static_cast<float>(std::max(1, w));
    float fh = static_cast<float>(std::max(1, h));
    return fh >= fw ? engine::Vector2{170.0f * fw / fh, 170.0f} : engine::Vector2{170.0f, 170.0f * fh / fw};
}

void LimitSizeItemUI::Init(int newItemId) {
    itemId = newItemId;
    RenderCollectedItemUI();
}

void LimitSizeItemUI::RenderCollectedItemUI() {
    const ItemConfig* config = InventoryUiTexts::FindItem(itemId);
    // An unknown id leaves the earlier picture as it was.
    if (!config) return;
    engine::Vector2 fitted = FittedSize(config->width, config->height);
    if (engine::Image* back = itemBackground.Get()) {
        std::string sprite = AssetManager::GetItemBackgroundSprite(config->level);
        bool hasPicture = InventoryUiTexts::HasPicture(sprite);
        back->sprite = hasPicture ? sprite : "";
        // White leaves the sprite untinted; without a sprite the quality colour alone fills the
        // background.
        back->color = hasPicture ? engine::Color::White() : AssetManager::GetQualityColor(config->level);
        back->rectTransform()->SetSize(fitted);
    }
    if (engine::Image* icon = itemIcon.Get()) {
        icon->sprite = config->imgSrc;
        icon->rectTransform()->SetSize(fitted);
    }
}
