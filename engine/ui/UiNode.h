// A node of the UI tree: name, tag, active flags, ordered children, the rectangle (anchors, pivot,
// anchored position, size delta, scale, z rotation) and its elements.
// Local units are canvas units with y up (anchors and pivot 0 is bottom/left); screen positions are
// pixels from the top left with y down, like the input and drawing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Canvas;

class UiNode : public Object {
  public:
    explicit UiNode(std::string nodeName = "Node");
    ~UiNode() override;
    UiNode(const UiNode&) = delete;
    UiNode& operator=(const UiNode&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    // Size beyond the anchors' span; with both anchors at one point it is the size.
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale{1.0f, 1.0f};
    // Degrees, counter-clockwise as seen on screen.
    float rotation = 0.0f;

    // Tree.
    UiNode* parent() const { return parentNode; }
    const std::vector<std::unique_ptr<UiNode>>& children() const { return childNodes; }
    size_t childCount() const { return childNodes.size(); }
    UiNode* GetChild(size_t index) const {
        return index < childNodes.size() ? childNodes[index].get() : nullptr;
    }
    UiNode* CreateChild(std::string childName);
    // Moves this node under newParent (nullptr detaches it, and the caller then owns it through the
    // returned pointer). isKeepingScreenPosition keeps where it shows on screen; otherwise its local
    // layout values stay as they are.
    std::unique_ptr<UiNode> SetParent(UiNode* newParent, bool isKeepingScreenPosition = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a path "A/B/C" below this node.
    UiNode* Find(std::string_view path) const;
    UiNode* FindChild(std::string_view childName) const;
    // Path from the canvas root, root name included.
    std::string Path() const;
    UiNode* Root();
    Canvas* GetCanvas();
    bool IsChildOf(const UiNode& ancestor) const;

    // A deep copy (elements included, references inside the copy remapped) as the last child of
    // newParent; nullptr when newParent is null.
    UiNode* CloneUnder(UiNode* newParent) const;
    // Ends a held drag on this subtree first, then frees it.
    void Destroy();

    // Activation.
    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Elements.
    template <class T, class... Args>
    T* AddElement(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = element.get();
        AttachElement(std::move(element));
        return raw;
    }
    UiElement* AttachElement(std::unique_ptr<UiElement> element);
    template <class T>
    T* GetElement() const {
        for (auto& e : elements)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetElementInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetElement<T>()) return t;
        for (auto& c : childNodes)
            if (T* t = c->GetElementInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetElementInParent() const {
        for (const UiNode* n = this; n; n = n->parentNode)
            if (T* t = n->GetElement<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<UiElement>>& Elements() const { return elements; }

    // Geometry. Size: the span of the anchors in the parent's rectangle plus sizeDelta.
    Vector2 Size() const;
    // Keeps the anchors and sets sizeDelta so the size becomes this.
    void SetSize(Vector2 size);
    void SetSizeWithCurrentAnchors(bool isHorizontal, float size);
    // Rectangle in local units around the pivot (x, y is the bottom-left corner).
    Rect LocalRect() const;
    // Local to parent, and local to canvas units (canvas origin bottom left, y up).
    UiMatrix LocalMatrix() const;
    UiMatrix CanvasMatrix() const;
    // Local to screen pixels.
    UiMatrix ScreenMatrix() const;
    // The pivot on screen; setting it moves anchoredPosition.
    Vector2 Position() const;
    void SetPosition(Vector2 screenPoint);
    // Bounding box on screen.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;
    // Product of the scales up the tree (the canvas scale included).
    Vector2 LossyScale() const;
    float WorldRotation() const;

  private:
    friend class Canvas;
    void AttachChild(std::unique_ptr<UiNode> child, int index = -1);
    std::unique_ptr<UiNode> DetachFromParent();
    void NotifyActiveChanged(bool isNowActive);
    UiNode* CloneTree(UiNode* newParent, std::unordered_map<const UiNode*, UiNode*>& map) const;

    UiNode* parentNode = nullptr;
    Canvas* ownerCanvas = nullptr;  // set on a canvas root only
    std::vector<std::unique_ptr<UiNode>> childNodes;
    std::vector<std::unique_ptr<UiElement>> elements;
    bool isActiveSelf = true;
};

}  // namespace engine
