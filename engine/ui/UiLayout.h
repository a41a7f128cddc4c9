// Runs the layout of a subtree: size fitters and layout groups. Groups place children, fitters size
// nodes to their content; the passes repeat so a fitted child is placed by its group in one rebuild.
#pragma once

namespace engine {

class UiNode;

class UiLayout {
  public:
    // At once, e.g. after filling a list and before measuring it.
    static void ForceRebuildLayoutImmediate(UiNode& root);
};

}  // namespace engine
