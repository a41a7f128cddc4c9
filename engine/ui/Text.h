// A UTF-8 text on a object: font size, colour, alignment, wrapping and rich text. The layout is cached
// and rebuilt only when the text, its style or the object's width changes.
#pragma once

#include <string>

#include "engine/render/Graphics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Text : public ComponentOf<Text, UiBehaviour> {
  public:
    Text() = default;
    explicit Text(std::string value, int size = 36, Color tint = Color::White())
        : text(std::move(value)), fontSize(size), color(tint) {}

    std::string text;
    int fontSize = 36;
    Color color = Color::White();
    TextAlign alignment = TextAlign::UpperLeft;
    // Wrap at the object's width; off, lines run on past the edge.
    bool isWrap = true;
    // Off for text from outside (names, typed input): tags then show as typed.
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    bool raycastTarget = true;
    // Inline sprites <sprite=N> draw the picture spriteAsset + "/" + N.
    std::string spriteAsset = "Images/TextSprite";

    void SetText(std::string value) { text = std::move(value); }

    // Widest line without wrapping, and the height wrapped at the object's current width.
    float preferredWidth() const;
    float preferredHeight() const;
    const RichText::Layout& CurrentLayout() const;
    // How many times the layout was rebuilt (tests check that an unchanged text is not redone).
    int LayoutBuildCount() const { return buildCount; }

    bool IsRaycastTarget() const override { return raycastTarget; }
    bool HasPreferredSize() const override { return true; }
    Vector2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }
    void Populate(UiDrawList& list, const UiMatrix& toScreen) override;

  private:
    struct Key {
        std::string text;
        int fontSize = 0;
        uint32_t color = 0;
        bool isWrap = false;
        bool isRich = false;
        float lineSpacing = 0.0f;
        float width = 0.0f;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(float width, bool isWrapping) const;
    const RichText::Layout& LayoutFor(float width, bool isWrapping) const;

    mutable Key cachedKey;
    mutable RichText::Layout cached;
    mutable bool hasCache = false;
    mutable Key unwrappedKey;
    mutable float unwrappedWidth = 0.0f;
    mutable bool hasUnwrapped = false;
    mutable int buildCount = 0;
};

}  // namespace engine
