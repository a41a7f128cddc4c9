// A single-line input field: click to focus, typed UTF-8 text (with the IME composition shown after
// it) is added at the end, Backspace removes the last character, Return ends the edit. The limit
// counts characters (code points), so a cut never splits a character.
#pragma once

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public ComponentOf<InputField, Selectable> {
  public:
    // The object with the Text that shows the value (its rich text is switched off), and the hint
    // shown while the value is empty.
    Ref<RectTransform> textComponent;
    Ref<RectTransform> placeholder;
    // 0: no limit.
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    // Sanitised and cut to the limit; listeners run when it changes.
    void SetText(std::string_view newText);
    void SetTextWithoutNotify(std::string_view newText);
    bool isFocused() const { return isFocusedNow; }
    void ActivateInputField();
    void DeactivateInputField();
    // One edit as if typed (the driver and tests use it too).
    void Type(std::string_view utf8);
    void Backspace();

    int HandledEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;
    void Populate(UiDrawList& list, const UiMatrix& toScreen) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    std::string Limited(std::string_view text) const;
    void Show();
    void Commit(std::string next, bool isNotifying);

    std::string value;
    bool isFocusedNow = false;
    int focusFrame = -1;
};

}  // namespace engine
