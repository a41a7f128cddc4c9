// Helpers the scene builders use to lay out interface objects in canvas units: nodes anchored to a
// point of their parent, colour panels, labels, buttons with a "Text" child and the back key's closes.
#pragma once

#include <functional>
#include <string>

#include "UI/MainCanvas/UISound.h"
#include "engine/render/Color.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
}

class UiBuild {
  public:
    // Anchored at (ax, ay) of the parent (0..1, y up) with the pivot there too, offset by (x, y).
    static engine::RectTransform* Node(engine::RectTransform& parent, const std::string& name,
                                       engine::Vector2 anchor, float x, float y, float w, float h);
    // Placed by its top-left corner at (x, y) from the parent's top-left corner, y going down.
    static engine::RectTransform* TopLeft(engine::RectTransform& parent, const std::string& name, float x,
                                          float y, float w, float h);
    // Centred on the parent's centre.
    static engine::RectTransform* Centered(engine::RectTransform& parent, const std::string& name, float x,
                                           float y, float w, float h);
    // Stretched over the parent with a margin.
    static engine::RectTransform* Fill(engine::RectTransform& parent, const std::string& name,
                                       float margin = 0.0f);
    static engine::RectTransform* Panel(engine::RectTransform& parent, const std::string& name,
                                        engine::Vector2 anchor, float x, float y, float w, float h,
                                        engine::Color color);
    // A colour image over the node; only a target for clicks and drops when asked.
    static engine::Image* Paint(engine::RectTransform& node, engine::Color color, bool isTarget = false);
    // A text filling its node, on one line unless asked to wrap.
    static engine::Text* TextIn(engine::RectTransform& node, const std::string& value, int size,
                                engine::TextAlign align, engine::Color color, bool isWrap = false);
    // A one-line text in a node placed by its top-left corner.
    static engine::Text* LabelAt(engine::RectTransform& parent, const std::string& name,
                                 const std::string& value, int size, float x, float y, float w, float h,
                                 engine::TextAlign align = engine::TextAlign::MiddleLeft,
                                 engine::Color color = engine::Color::White());
    // A text filling its node.
    static engine::Text* Label(engine::RectTransform& node, const std::string& value, int size,
                               engine::TextAlign align = engine::TextAlign::MiddleCenter,
                               engine::Color color = engine::Color::White());
    // A child text node stretched over the parent, named name.
    static engine::Text* ChildLabel(engine::RectTransform& parent, const std::string& name,
                                    const std::string& value, int size,
                                    engine::TextAlign align = engine::TextAlign::MiddleCenter,
                                    engine::Color color = engine::Color::White());
    // A button: panel, Button component and a "Text" child.
    static engine::RectTransform* ButtonNode(engine::RectTransform& parent, const std::string& name,
                                             engine::Vector2 anchor, float x, float y, float w, float h,
                                             engine::Color color, const std::string& label, int fontSize);
    // A button placed by its top-left corner: colour panel, a "Text" child over it, the click and its
    // sound.
    static engine::Button* ButtonAt(engine::RectTransform& parent, const std::string& name,
                                    const std::string& caption, float x, float y, float w, float h,
                                    engine::Color color, std::function<void()> onClick,
                                    UISoundType sound = UISoundType::Click, int fontSize = 46);
    // Marks a dialog or panel for the back key, which then clicks its close button. Without one
    // (nullptr) the key does nothing while it is in front.
    static void CloseByBackKey(engine::RectTransform& panel, engine::RectTransform* closeButton);
};
