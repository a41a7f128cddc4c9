// Floating number: placed at a world point, its child "Text" gets the text and colour.
#include "View/JumpText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Moves the number to its point and fills its label, which is looked up again on each call.
void JumpText::SetText(std::string text, uint32_t color32, engine::Vector3 targetPos) {
    transform()->SetPosition(targetPos);
    engine::RectTransform* root = engine::RectTransform::Of(gameObject());
    engine::RectTransform* child = root ? root->Find("Text") : nullptr;
    engine::Text* label = child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
    // The position is already set here, so a template without the label still moves.
    if (!label) return;
    label->text = std::move(text);
    // Red sits in the top byte and alpha in the lowest: 0xFF8000FF becomes 255, 128, 0, 255.
    label->color =
        engine::Color::FromBytes(static_cast<uint8_t>(color32 >> 24), static_cast<uint8_t>(color32 >> 16),
                                 static_cast<uint8_t>(color32 >> 8), static_cast<uint8_t>(color32));
}
