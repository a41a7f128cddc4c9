// Script commands for the UI: click PATH, drag FROM TO [SECONDS], expect PATH text|active|interactable
// VALUE, dump-ui FILE, type TEXT (into the focused input field). PATH is an object path from the canvas root,
// e.g. MainCanvas/LoginPanel/LocalLoginBtn.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Safe to call more than once; the UI service calls it when it wakes.
void RegisterUiDriverCommands();
// The canvases as JSON: names, active flags, screen rectangles, texts.
nlohmann::json DumpUiTree();

}  // namespace engine
