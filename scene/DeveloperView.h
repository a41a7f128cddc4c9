// The developer view: a small entry button on the root canvas and a panel with a button for each
// developer command and a field for an item id or a score.
#pragma once

namespace engine {
class RectTransform;
}
class TestManager;

namespace developerView {

constexpr const char* kViewName = "DeveloperView";
constexpr const char* kEntryName = "TestEntryBtn";
constexpr const char* kPanelName = "TestPanel";

void Build(engine::RectTransform& canvasRoot, TestManager& commands);

}  // namespace developerView
