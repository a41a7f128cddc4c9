// The UI's script commands. click and drag drive the pointer the way a player does (down, moves,
// up over frames) after checking the object can take it, so a script fails loudly instead of clicking
// past a hidden or covered control.
#include "engine/ui/UiDriverCommands.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Lets scripts click, drag, type, check and dump the UI through commands registered with the
// Driver. Each command checks its arguments, finds objects by path through the current UiSystem,
// and returns false with a message in error when it can't go on. Click, drag and type queue input
// and then run frames, so the UI has handled the input before the next command. Expect and dump-ui
// only read the object tree.
bool ParseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be a finite number: "1.5x" stops before the end, and "inf" or "nan"
    // parse but are refused here.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

RectTransform* FindPath(const std::string& path, std::string& error) {
    UiSystem* ui = UiSystem::Current();
    RectTransform* node = ui ? ui->FindRect(path) : nullptr;
    if (!node) error = "no UI object at " + path;
    return node;
}

bool IsShown(const RectTransform& node) {
    return node.gameObject()->activeInHierarchy();
}

// An object without a Selectable counts as interactable. Visibility is left out on purpose of the
// result, so callers that need it ask IsShown and can report hidden and not interactable as
// different failures.
bool IsInteractable(const RectTransform& node) {
    auto* s = node.GetComponent<Selectable>();
    return !s || (s->interactable && s->enabled());
}

// A point given as PATH (the object's centre) or X,Y in screen pixels.
bool ResolvePoint(const std::string& arg, Vector2& point, std::string& error) {
    // Text with a comma that isn't two numbers falls through to the path lookup, so an object name
    // may contain a comma.
    size_t comma = arg.find(',');
    if (comma != std::string::npos) {
        float x = 0.0f, y = 0.0f;
        if (ParseFloat(arg.substr(0, comma), x) && ParseFloat(arg.substr(comma + 1), y)) {
            point = {x, y};
            return true;
        }
    }
    RectTransform* node = FindPath(arg, error);
    if (!node) return false;
    if (!IsShown(*node)) return error = arg + " is hidden", false;
    point = node->ScreenRect().Center();
    return true;
}

void RunFrames(int count) {
    if (Application* app = Application::Current()) app->RunFrames(count);
}

// An input field's own text comes first, then a Text on the object, then one below it, so a button
// can be checked by its label. Without any of these the result is empty.
std::string TextOf(const RectTransform& node) {
    if (auto* field = node.GetComponent<InputField>()) return field->text();
    if (auto* text = node.GetComponent<Text>()) return text->text;
    if (auto* text = node.gameObject()->GetComponentInChildren<Text>(true)) return text->text;
    return "";
}

bool Click(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 2) return error = "click needs a PATH", false;
    const std::string& path = args[1];
    RectTransform* node = FindPath(path, error);
    if (!node) return false;
    if (!IsShown(*node)) return error = "click: " + path + " is hidden", false;
    if (!IsInteractable(*node)) return error = "click: " + path + " is not interactable", false;
    // Not null here: FindPath returns a node only when there is a current UiSystem.
    UiSystem* ui = UiSystem::Current();
    Vector2 p = node->ScreenRect().Center();
    // The handler is the object itself or its nearest ancestor that answers a press or click. The
    // front object under the centre must lead to the same handler, so a label lying over its own
    // button doesn't count as covering it, while a panel from elsewhere does.
    GameObject* handler = EventSystem::FindHandler(node->gameObject(), kPointerClick | kPointerDown);
    std::vector<GameObject*> hits = ui->RaycastAll(p);
    GameObject* front = hits.empty() ? nullptr : hits.front();
    RectTransform* frontRect = RectTransform::Of(front);
    if (!handler || EventSystem::FindHandler(front, kPointerClick | kPointerDown) != handler)
        return error = "click: " + path + " is covered by " +
                       (frontRect ? frontRect->Path() : std::string("nothing")),
               false;
    Input::QueuePointer(-1, PointerKind::Down, p);
    Input::QueuePointer(-1, PointerKind::Up, p, 1);
    RunFrames(2);
    return true;
}

bool Drag(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 3 && args.size() != 4) return error = "drag needs FROM TO [SECONDS]", false;
    Vector2 from, to;
    if (!ResolvePoint(args[1], from, error) || !ResolvePoint(args[2], to, error)) return false;
    float seconds = 0.3f;
    if (args.size() == 4 && (!ParseFloat(args[3], seconds) || seconds < 0.0f || seconds > 600.0f))
        return error = "drag: SECONDS must be a number from 0 to 600", false;
    Application* app = Application::Current();
    // Without an application the step count assumes 60 frames a second.
    double frameTime = app ? app->Config().frameTime : 1.0 / 60.0;
    // One move per frame: 0.3 seconds at 1/60 gives 18 steps. Zero seconds still gives one step,
    // so there is a move between down and up.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
    Input::QueuePointer(-1, PointerKind::Down, from);
    RunFrames(1);
    // Counting from 1 to steps skips the start, where the pointer already is, and puts the last
    // move exactly on the target before the release. Each move gets a frame of its own, so the
    // drag is seen as a path and not one jump.
    for (int i = 1; i <= steps; ++i) {
        Input::QueuePointer(-1, PointerKind::Move, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        RunFrames(1);
    }
    Input::QueuePointer(-1, PointerKind::Up, to);
    RunFrames(1);
    return true;
}

// Text as the platform's text input delivers it to the focused field; a script that types with no
// field focused fails instead of typing into nothing.
bool Type(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < 2) return error = "type needs TEXT", false;
    if (!TextInput::IsActive()) return error = "type: no input field has the focus", false;
    std::string text = args[1];
    // The words after the command are joined again with single spaces, so the text needs no
    // quoting.
    for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
    TextInput::Queue(text);
    RunFrames(1);
    return true;
}

bool Expect(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < 4) return error = "expect needs PATH text|active|interactable VALUE", false;
    std::string value = args[3];
    for (size_t i = 4; i < args.size(); ++i) value += " " + args[i];
    const std::string& path = args[1];
    const std::string& what = args[2];
    // A missing node isn't an error yet, since "active false" accepts it. In the other cases the
    // message set here is the one returned.
    RectTransform* node = FindPath(path, error);
    if (what == "active") {
        std::string actual = node && IsShown(*node) ? "true" : "false";
        if (!node && value == "false") return true;  // a missing node is not shown
        if (!node) return false;
        if (actual != value) return error = "expect " + path + " active " + value + ", was " + actual, false;
        return true;
    }
    if (!node) return false;
    std::string actual;
    if (what == "text") {
        actual = TextOf(*node);
    } else if (what == "interactable") {
        actual = IsInteractable(*node) ? "true" : "false";
    } else {
        return error = "expect: unknown property " + what, false;
    }
    // Compared as exact strings, so a flag must be written "true" or "false" in lower case.
    if (actual != value)
        return error = "expect " + path + " " + what + " \"" + value + "\", was \"" + actual + "\"", false;
    return true;
}

nlohmann::json DumpNode(const RectTransform& node) {
    const GameObject& o = *node.gameObject();
    nlohmann::json j;
    j["name"] = o.name;
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    Rect r = node.ScreenRect();
    // Rounded to whole pixels, so tiny float differences seldom show up when dumps are compared.
    j["rect"] = {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)};
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (auto* t = o.GetComponent<Text>()) j["text"] = t->text;
    // Runs after the Text check so that an input field's content replaces the text of a Text on
    // the same object.
    if (auto* f = o.GetComponent<InputField>()) j["text"] = f->text();
    // The bare switch, without the enabled check that click and expect apply, so a disabled
    // control can still show true here.
    if (auto* s = o.GetComponent<Selectable>()) j["interactable"] = s->interactable;
    nlohmann::json children = nlohmann::json::array();
    // A child without a RectTransform is left out together with everything below it.
    for (Transform* c : o.transform()->Children())
        if (RectTransform* cr = RectTransform::Of(c->gameObject())) children.push_back(DumpNode(*cr));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

bool DumpUi(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 2) return error = "dump-ui needs a FILE", false;
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    if (!out) return error = "dump-ui: cannot write " + args[1], false;
    out << DumpUiTree().dump(2) << "\n";
    return out.good() ? true : (error = "dump-ui: write failed for " + args[1], false);
}

}  // namespace

// Gives one entry per canvas, its root's tree plus the sorting order, or an empty array when there
// is no UiSystem.
nlohmann::json DumpUiTree() {
    nlohmann::json canvases = nlohmann::json::array();
    if (UiSystem* ui = UiSystem::Current())
        for (Canvas* c : ui->Canvases()) {
            nlohmann::json j = DumpNode(c->Root());
            j["sortingOrder"] = c->sortingOrder;
            canvases.push_back(std::move(j));
        }
    return canvases;
}

// Must run before a script uses these names. The handlers expect their operands from args[1] on.
void RegisterUiDriverCommands() {
    Driver::RegisterCommand("click", Click);
    Driver::RegisterCommand("drag", Drag);
    Driver::RegisterCommand("type", Type);
    Driver::RegisterCommand("expect", Expect);
    Driver::RegisterCommand("dump-ui", DumpUi);
}

}  // namespace engine
