// Runs the layout of a subtree: size fitters and layout groups. Groups place children, fitters size
// objects to their content; the passes repeat so a fitted child is placed by its group in one rebuild.
#pragma once

namespace engine {

class RectTransform;

class UiLayout {
  public:
    // At once, e.g. after filling a list and before measuring it.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
