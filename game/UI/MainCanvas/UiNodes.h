// Lookups of the fixed child names views rely on ("Text", "Value", "Lock" ...); a missing child gives
// nullptr so callers decide whether that is a fault of the scene.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UiNodes {
  public:
    static engine::RectTransform* Rect(const engine::GameObject* root, std::string_view path) {
        engine::RectTransform* r = engine::RectTransform::Of(root);
        if (!r) return nullptr;
        return path.empty() ? r : r->Find(path);
    }
    static engine::GameObject* Object(const engine::GameObject* root, std::string_view path) {
        engine::RectTransform* r = Rect(root, path);
        return r ? r->gameObject() : nullptr;
    }
    static engine::Text* TextAt(const engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = Object(root, path);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    static engine::Image* ImageAt(const engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = Object(root, path);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    }
    // The first text on the object or below it, depth first.
    static engine::Text* FirstText(engine::GameObject* root);
    static void SetActive(engine::GameObject* o, bool isActive) {
        if (o) o->SetActive(isActive);
    }
    static void SetText(engine::Text* t, std::string value) {
        if (t) t->text = std::move(value);
    }
    // Brings the object in front of its siblings.
    static void SetAsLastSibling(engine::GameObject* o);
    // The vertical scale becomes sign times its size (1 or -1: an arrow pointing up or down).
    static void SetVerticalScaleSign(engine::RectTransform* r, float sign);
};
