// Input-field editing. Typed text is outside input: it is shown with rich text off and never
// interpreted.
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Keeps a UTF-8 value that typing and Backspace edit at its end. Changes go through Commit, which
// stores the value, refreshes the label and then tells the listeners. While focused, Update takes
// the text committed by TextInput, then the keys, then presses outside the rectangle; losing focus
// stops TextInput and raises onEndEdit. Populate draws only the caret, placed from the label's
// measurements.
void InputField::RemapReferences(const CloneMap& map) {
    textComponent = map.Map(textComponent);
    placeholder = map.Map(placeholder);
}

// Line breaks go before the cut so they use up none of the limit: with a limit of 3, "a", a line
// break and "bcd" give "abc".
std::string InputField::Limited(std::string_view text) const {
    std::string clean = Utf8::Sanitize(text);
    // One line: line breaks typed or pasted are dropped.
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0) clean = std::string(Utf8::Truncate(clean, static_cast<size_t>(characterLimit)));
    return clean;
}

// The comparison must come before the move. Show runs ahead of the listeners, so they find the
// label already up to date.
void InputField::Commit(std::string next, bool isNotifying) {
    bool isChanged = next != value;
    value = std::move(next);
    Show();
    if (isChanged && isNotifying) onValueChanged.Invoke(value);
}

void InputField::SetText(std::string_view newText) {
    Commit(Limited(newText), true);
}
void InputField::SetTextWithoutNotify(std::string_view newText) {
    Commit(Limited(newText), false);
}

void InputField::Type(std::string_view utf8) {
    if (!IsInteractable()) return;
    std::string clean = Utf8::Sanitize(utf8);
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    if (clean.empty()) return;
    // Each character is its own edit, as typing them one by one would be.
    for (size_t i = 0; i < clean.size();) {
        size_t start = i;
        Utf8::Next(clean, i);
        // Counted afresh on each pass, since a listener run by Commit may have changed the value.
        // With a limit of 5 and "abcd" present, typing "xy" adds only the x.
        if (characterLimit > 0 && Utf8::CodePointCount(value) >= static_cast<size_t>(characterLimit)) break;
        Commit(value + clean.substr(start, i - start), true);
    }
}

void InputField::Backspace() {
    if (!IsInteractable() || value.empty()) return;
    std::string next = value;
    Utf8::PopBack(next);
    Commit(std::move(next), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || isFocusedNow) return;
    isFocusedNow = true;
    // Makes Update skip its outside-press test for the rest of this frame.
    focusFrame = static_cast<int>(Time::frameCount());
    TextInput::Reset();
    TextInput::Start();
    Show();
}

void InputField::DeactivateInputField() {
    // This guard gives one onEndEdit per focus. The flag is cleared before the listeners run, so a
    // listener that deactivates the field again returns here.
    if (!isFocusedNow) return;
    isFocusedNow = false;
    TextInput::Stop();
    Show();
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData& data) {
    (void)data;
    ActivateInputField();
}

void InputField::OnDisable() {
    // Hiding a focused field therefore also stops TextInput and raises onEndEdit.
    DeactivateInputField();
}

void InputField::Update() {
    if (!isFocusedNow) {
        Show();
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Text is taken before the keys, so characters arriving in the same frame as Return are in the
    // value that onEndEdit reports.
    std::string typed = TextInput::TakeCommitted();
    if (!typed.empty()) Type(typed);
    if (Input::GetKeyDown("Backspace")) Backspace();
    // Escape ends the edit just as Return does: the typed text stays.
    if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter") || Input::GetKeyDown("Escape")) {
        DeactivateInputField();
        return;
    }
    // A press elsewhere ends the edit (not the press that focused it).
    if (focusFrame != static_cast<int>(Time::frameCount()))
        for (const PointerEvent& e : Input::PointerEvents())
            if (e.kind == PointerKind::Down && rectTransform() &&
                !rectTransform()->ContainsScreenPoint(e.position)) {
                DeactivateInputField();
                return;
            }
    Show();
}

void InputField::Show() {
    if (RectTransform* t = textComponent.Get())
        if (Text* label = t->GetComponent<Text>()) {
            label->supportRichText = false;
            label->isWrap = false;
            // The composition is only displayed; it enters the value once TextInput hands it over
            // as committed text.
            label->text = isFocusedNow ? value + TextInput::Composition() : value;
        }
    if (RectTransform* p = placeholder.Get())
        p->gameObject()->SetActive(value.empty() && (!isFocusedNow || TextInput::Composition().empty()));
}

void InputField::Populate(UiDrawList& list, const UiMatrix& m) {
    (void)m;
    // The caret: a bar at the end of the shown text.
    if (!isFocusedNow) return;
    RectTransform* t = textComponent.Get();
    Text* label = t ? t->GetComponent<Text>() : nullptr;
    if (!label || !t->gameObject()->activeInHierarchy()) return;
    UiMatrix tm = t->ScreenMatrix();
    Rect r = t->LocalRect();
    float width = label->preferredWidth();
    float height = static_cast<float>(label->fontSize) * 1.2f;
    int column = static_cast<int>(label->alignment) % 3;
    // The caret stands where the text ends: centred text 80 wide in a 200 wide rectangle ends at
    // r.x + 140.
    float x = r.x + (column == 1 ? (r.width + width) * 0.5f : column == 2 ? r.XMax() : width);
    int row = static_cast<int>(label->alignment) / 3;
    // Local y points up, so this is the bar's upper end. Middle alignment with height 40 and a 24
    // high bar gives r.y + 32, down to r.y + 8.
    float top = row == 0 ? r.YMax() : row == 1 ? r.y + (r.height + height) * 0.5f : r.y + height;
    Vector2 a = tm.Apply({x, top});
    Vector2 b = tm.Apply({x + 3.0f, top - height});
    // The matrix may swap the corners, so minimum and absolute difference keep the rectangle
    // positive; the bar stays at least 2 pixels wide on small scales.
    list.FillRect(
        {std::min(a.x, b.x), std::min(a.y, b.y), std::max(2.0f, std::fabs(b.x - a.x)), std::fabs(b.y - a.y)},
        label->color);
}

}  // namespace engine
