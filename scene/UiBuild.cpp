// Interface layout helpers.
#include "scene/UiBuild.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using engine::RectTransform;

// Puts both anchors and the pivot at one point, so x and y are the offset between matching points
// of node and parent, with y upwards. Anchor {1, 1} with (-30, -30) sets the node's top-right
// corner 30 units inside the parent's. As the anchors coincide, sizeDelta is the plain size.
RectTransform* UiBuild::Node(RectTransform& parent, const std::string& name, engine::Vector2 anchor, float x,
                             float y, float w, float h) {
    RectTransform* n = parent.CreateChild(name);
    n->anchorMin = n->anchorMax = n->pivot = anchor;
    n->anchoredPosition = {x, y};
    n->sizeDelta = {w, h};
    return n;
}

RectTransform* UiBuild::TopLeft(RectTransform& parent, const std::string& name, float x, float y, float w,
                                float h) {
    // Callers count y downwards from the parent's top, so it is negated: 120 becomes -120.
    return Node(parent, name, {0.0f, 1.0f}, x, -y, w, h);
}

RectTransform* UiBuild::Centered(RectTransform& parent, const std::string& name, float x, float y, float w,
                                 float h) {
    return Node(parent, name, {0.5f, 0.5f}, x, y, w, h);
}

RectTransform* UiBuild::Fill(RectTransform& parent, const std::string& name, float margin) {
    RectTransform* n = parent.CreateChild(name);
    n->anchorMin = {0.0f, 0.0f};
    n->anchorMax = {1.0f, 1.0f};
    // With the anchors stretched over the parent, sizeDelta is the difference from its size: a
    // margin of 8 in a 160 x 80 button leaves 144 x 64. Pivot and position are not set, and equal
    // margins need a centred pivot.
    n->sizeDelta = {-2.0f * margin, -2.0f * margin};
    return n;
}

RectTransform* UiBuild::Panel(RectTransform& parent, const std::string& name, engine::Vector2 anchor, float x,
                              float y, float w, float h, engine::Color color) {
    RectTransform* n = Node(parent, name, anchor, x, y, w, h);
    // Leaves raycastTarget at the Image's default, where Paint has the caller choose.
    n->gameObject()->AddComponent<engine::Image>()->color = color;
    return n;
}

engine::Image* UiBuild::Paint(RectTransform& node, engine::Color color, bool isTarget) {
    auto* image = node.gameObject()->AddComponent<engine::Image>();
    image->color = color;
    // Pass false for decoration, so that pointer hits reach what lies behind it.
    image->raycastTarget = isTarget;
    return image;
}

engine::Text* UiBuild::TextIn(RectTransform& node, const std::string& value, int size,
                              engine::TextAlign align, engine::Color color, bool isWrap) {
    auto* text = node.gameObject()->AddComponent<engine::Text>(value, size, color);
    text->alignment = align;
    // Text takes no hits, so a press on a caption reaches the button under it.
    text->raycastTarget = false;
    text->isWrap = isWrap;
    return text;
}

engine::Text* UiBuild::LabelAt(RectTransform& parent, const std::string& name, const std::string& value,
                               int size, float x, float y, float w, float h, engine::TextAlign align,
                               engine::Color color) {
    return TextIn(*TopLeft(parent, name, x, y, w, h), value, size, align, color);
}

// Adds the text to the node itself and, unlike TextIn, leaves isWrap at its default.
engine::Text* UiBuild::Label(RectTransform& node, const std::string& value, int size, engine::TextAlign align,
                             engine::Color color) {
    auto* t = node.gameObject()->AddComponent<engine::Text>(value, size, color);
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

engine::Text* UiBuild::ChildLabel(RectTransform& parent, const std::string& name, const std::string& value,
                                  int size, engine::TextAlign align, engine::Color color) {
    RectTransform* n = Fill(parent, name);
    return Label(*n, value, size, align, color);
}

RectTransform* UiBuild::ButtonNode(RectTransform& parent, const std::string& name, engine::Vector2 anchor,
                                   float x, float y, float w, float h, engine::Color color,
                                   const std::string& label, int fontSize) {
    RectTransform* b = Panel(parent, name, anchor, x, y, w, h, color);
    b->gameObject()->AddComponent<engine::Button>();
    // Centred and 20 units narrower than the button, so the caption keeps 10 free at each side.
    RectTransform* text = Centered(*b, "Text", 0.0f, 0.0f, w - 20.0f, h);
    Label(*text, label, fontSize);
    return b;
}

engine::Button* UiBuild::ButtonAt(RectTransform& parent, const std::string& name, const std::string& caption,
                                  float x, float y, float w, float h, engine::Color color,
                                  std::function<void()> onClick, UISoundType sound, int fontSize) {
    RectTransform* n = TopLeft(parent, name, x, y, w, h);
    // Painted as a target, because the caption takes no hits and the button needs something to be
    // pressed on.
    Paint(*n, color, true);
    ChildLabel(*n, "Text", caption, fontSize);
    auto* button = n->gameObject()->AddComponent<engine::Button>();
    // An empty onClick is not added as a listener, so a caller may pass none and wire the returned
    // button later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    n->gameObject()->AddComponent<UISound>(sound);
    return button;
}

void UiBuild::CloseByBackKey(RectTransform& panel, RectTransform* closeButton) {
    auto* target = panel.gameObject()->AddComponent<engine::BackKeyTarget>();
    // With a null closeButton, or a node without a Button, the panel still gets its BackKeyTarget,
    // but with no button listed.
    if (auto* button = closeButton ? closeButton->GetComponent<engine::Button>() : nullptr)
        target->closeButtons.emplace_back(button);
}
